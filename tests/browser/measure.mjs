// Measures the game page of a 144-tile layout in headless chromium against baselines opened in
// the same browser, so that a loaded machine moves both alike: the time from opening the page
// to its first drawn frame against a page of one line of text, and the cost of a click over a
// whole game played with real mouse clicks against 144 plain buttons. With --trace it also
// records one opening of each page and a stretch of clicks with chromium's tracing and sums
// where the renderer's main thread spent its time. Not a test: it prints figures.
//   TILVARD_SADA=build/release/tilvard-sada node tests/browser/measure.mjs \
//       [--runs N] [--trace] [--page FILE]... [--layout FILE] [--window WxH] [--dpr N]
// --page adds another game page (e.g. one written by an older build) to every comparison;
// --layout measures the page of another layout (examples/pyramida.mjo by default; layouts/
// holds piles that stress the page in other ways); --window and --dpr give the browser's
// window in CSS pixels (1000x760) and its device pixel ratio (1).
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import { runSada, startBrowser } from './browser.mjs';

const { values: options } = parseArgs({
  options: {
    runs: { type: 'string', default: '10' },
    trace: { type: 'boolean', default: false },
    page: { type: 'string', multiple: true, default: [] },
    layout: { type: 'string' },
    window: { type: 'string', default: '1000x760' },
    dpr: { type: 'string', default: '1' },
  },
});
const [windowWidth, windowHeight] = options.window.split('x').map(Number);
const runs = Number(options.runs);
const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const folder = mkdtempSync(join(tmpdir(), 'tilvard-mereni-'));
const layout = resolve(options.layout || join(root, 'examples', 'pyramida.mjo'));
const made = runSada(['hra', '--seed', '1', layout, '-o', folder]);
if (made.status !== 0) throw new Error(made.stderr);
const written = made.stdout.match(/-> (.*\.html)/);
if (!written) throw new Error(`no page written: ${made.stdout}`);

const page = (title, file) => ({ title, url: pathToFileURL(file).href });
const games = [page('game page', written[1]),
  ...options.page.map((file) => page(basename(file), resolve(file)))];

// The baseline of an opening: one line of text and the same first-frame mark as the game.
writeFileSync(join(folder, 'zaklad.html'), '<!DOCTYPE html><html lang="cs"><head><meta charset="utf-8">' +
  '<title>zaklad</title></head><body><p>Zbyva 144 kostek</p><script>' +
  'requestAnimationFrame(() => performance.mark("prvni-snimek"));</script></body></html>');
const baseline = page('one-line page', join(folder, 'zaklad.html'));
// The baseline of a click: 144 plain buttons where a click hides its button and counts.
let buttons = '';
for (let i = 0; i < 144; i++) {
  buttons += `<button data-tile="${i + 1}" style="position:absolute;left:${(i % 12) * 44}px;top:${Math.floor(i / 12) * 56}px;width:40px;height:52px"></button>`;
}
writeFileSync(join(folder, 'tlacitka.html'), '<!DOCTYPE html><html lang="cs"><head><meta charset="utf-8">' +
  '<title>tlacitka</title></head><body><p id="zbyva">Zbyva 144 kostek</p><div style="position:relative">' + buttons +
  '</div><script id="rozdani" type="application/json">{"poradi":[' + Array.from({ length: 144 }, (_, i) => i + 1).join(',') +
  ']}</script><script>let left = 144; document.addEventListener("click", (e) => { if (e.target.dataset.tile) {' +
  ' e.target.hidden = true; document.getElementById("zbyva").textContent = "Zbyva " + (--left) + " kostek"; } });' +
  'requestAnimationFrame(() => performance.mark("prvni-snimek"));</script></body></html>');
const plainButtons = page('plain buttons', join(folder, 'tlacitka.html'));

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const quantile = (values, q) => values.slice().sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * q))];
const ms = (value) => value.toFixed(1) + ' ms';
const firstFrame = () => performance.getEntriesByName('prvni-snimek').length > 0 &&
  performance.getEntriesByName('first-contentful-paint').length > 0;

// The first contentful paint (the first frame the browser presented with the page's content)
// and the start of the first animation frame after the page's script, from the navigation's
// start, in a fresh tab.
async function opening(browser, address) {
  const tab = await browser.context.newPage();
  await tab.goto(address);
  await tab.waitForFunction(firstFrame);
  const times = await tab.evaluate(() => [
    performance.getEntriesByName('first-contentful-paint')[0].startTime,
    performance.getEntriesByName('prvni-snimek')[0].startTime]);
  await tab.close();
  return times;
}

// One whole game along the clearing order: each click's handler with the style and layout it
// causes, measured in the page; the time from the input to the end of the main-thread work of
// the frame after it; and the Event Timing API's duration of every click from the input to the
// next frame presented (it reports those of 16 ms or more, in steps of 8 ms).
async function playing(browser, address) {
  const tab = await browser.context.newPage();
  await tab.goto(address);
  await tab.waitForFunction(firstFrame);
  await tab.evaluate(() => {
    window.costs = [];
    window.slowClicks = [];
    window.toFrame = [];
    let start = 0;
    document.addEventListener('click', (event) => {
      start = performance.now();
      // The frame after the click has done its main-thread work (style, layout, paint and
      // the canvas's commit) when a message posted from its animation frame arrives.
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => window.toFrame.push(performance.now() - event.timeStamp);
        channel.port2.postMessage(0);
      });
    }, true);
    window.addEventListener('click', () => {
      document.body.getBoundingClientRect();
      window.costs.push(performance.now() - start);
    });
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) if (entry.name === 'click') window.slowClicks.push(entry.duration);
    }).observe({ type: 'event', durationThreshold: 16 });
  });
  const order = await tab.evaluate(() => JSON.parse(document.getElementById('rozdani').textContent).poradi);
  for (const number of order) {
    const box = await tab.locator(`[data-tile="${number}"]`).boundingBox();
    await tab.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  }
  const left = await tab.locator('#zbyva').textContent();
  await tab.waitForTimeout(300);
  const result = await tab.evaluate(() => ({ costs: window.costs, slowClicks: window.slowClicks, toFrame: window.toFrame }));
  await tab.close();
  // A click under 16 ms is not reported: it counts as 0 for the median.
  const frames = result.slowClicks.concat(Array(Math.max(0, result.costs.length - result.slowClicks.length)).fill(0));
  return { ...result, frames, left };
}

const TRACE_CATEGORIES = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8.execute',
  'blink.user_timing', 'loading', 'toplevel', 'blink', 'cc'].join(',');

// Records one opening (and, with clicks, that many clicks along the clearing order) and returns
// the renderer main thread's self time by kind of work: the time of each slice less that of the
// slices inside it, so nothing is counted twice.
async function traced(browser, address, clicks) {
  const tab = await browser.context.newPage();
  await tab.goto('about:blank');
  const client = await browser.context.newCDPSession(tab);
  const events = [];
  client.on('Tracing.dataCollected', ({ value }) => events.push(...value));
  const done = new Promise((resolve) => client.once('Tracing.tracingComplete', resolve));
  await client.send('Tracing.start', { categories: TRACE_CATEGORIES, transferMode: 'ReportEvents' });
  await tab.goto(address);
  await tab.waitForFunction(firstFrame);
  await tab.evaluate(() => performance.mark('kliky'));
  if (clicks) {
    const order = await tab.evaluate(() => JSON.parse(document.getElementById('rozdani').textContent).poradi);
    for (const number of order.slice(0, clicks)) {
      const box = await tab.locator(`[data-tile="${number}"]`).boundingBox();
      await tab.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    }
    await tab.waitForTimeout(200);
  }
  await client.send('Tracing.end');
  await done;
  await tab.close();

  const frame = events.find((e) => e.name === 'prvni-snimek');
  const paint = events.find((e) => e.name === 'firstContentfulPaint' && e.pid === frame.pid);
  const navigation = events.filter((e) => e.name === 'navigationStart' && e.pid === frame.pid &&
    e.ts <= frame.ts && e.args?.data?.documentLoaderURL === address).pop();
  const main = events.filter((e) => e.pid === frame.pid && e.tid === frame.tid && e.ph === 'X')
    .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const selfTimes = (from, to) => {
    const totals = new Map();
    const stack = [];
    const close = (until) => {
      while (stack.length && stack[stack.length - 1].end <= until) {
        const slice = stack.pop();
        if (slice.ts >= from && slice.end <= to) totals.set(slice.name, (totals.get(slice.name) || 0) + slice.self);
      }
    };
    for (const e of main) {
      close(e.ts);
      const slice = { name: e.name, ts: e.ts, end: e.ts + (e.dur || 0), self: e.dur || 0 };
      if (stack.length) stack[stack.length - 1].self -= slice.end - slice.ts;
      stack.push(slice);
    }
    close(Infinity);
    return totals;
  };
  const clicksFrom = events.find((e) => e.name === 'kliky' && e.pid === frame.pid).ts;
  return {
    frame: (frame.ts - navigation.ts) / 1000,
    paint: paint ? (paint.ts - navigation.ts) / 1000 : NaN,
    opening: selfTimes(navigation.ts, frame.ts),
    span: (frame.ts - navigation.ts) / 1000,
    clicks: clicks ? selfTimes(clicksFrom, Infinity) : null,
  };
}

function printTotals(title, totals, against) {
  const rows = [...totals].filter(([, dur]) => dur >= 500).sort((a, b) => b[1] - a[1]).slice(0, 14);
  console.log(`  ${title}, main thread self time by kind (ms):`);
  for (const [name, dur] of rows) {
    const other = against ? `  ${((against.get(name) || 0) / 1000).toFixed(1).padStart(7)}` : '';
    console.log(`    ${(dur / 1000).toFixed(1).padStart(7)}${other}  ${name}`);
  }
}

const browser = await startBrowser({ viewport: { width: windowWidth, height: windowHeight },
  deviceScaleFactor: Number(options.dpr) });
try {
  const openings = new Map([baseline, ...games].map((p) => [p, { paint: [], frame: [] }]));
  for (let run = 0; run < runs; run++) {
    for (const [p, into] of openings) {
      const [paint, frame] = await opening(browser, p.url);
      into.paint.push(paint);
      into.frame.push(frame);
    }
  }
  const base = openings.get(baseline);
  const tiles = await (async () => {
    const tab = await browser.context.newPage();
    await tab.goto(games[0].url);
    const count = await tab.locator('.k').count();
    await tab.close();
    return count;
  })();
  console.log(`chromium headless, window ${options.window} at ${options.dpr} device pixels a pixel, ` +
    `${tiles} tiles (${basename(layout)}, --seed 1), ${runs} openings each, alternating, medians:`);
  console.log(`  ${baseline.title}: first contentful paint ${ms(median(base.paint))}, first frame ${ms(median(base.frame))}`);
  for (const game of games) {
    const o = openings.get(game);
    console.log(`  ${game.title}: first contentful paint ${ms(median(o.paint))} (ratio ${(median(o.paint) / median(base.paint)).toFixed(2)}, ` +
      `${ms(median(o.paint) - median(base.paint))} more), first frame ${ms(median(o.frame))} (ratio ${(median(o.frame) / median(base.frame)).toFixed(2)})`);
  }

  const plain = await playing(browser, plainButtons.url);
  console.log(`one whole game (${tiles} clicks), against ${plainButtons.title} (144 clicks): handler + style + layout ` +
    `median ${ms(median(plain.costs))}, worst ${ms(Math.max(...plain.costs))}; input to its frame's end median ${ms(median(plain.toFrame))}, ` +
    `95 % ${ms(quantile(plain.toFrame, 0.95))}; input to next frame presented median ${ms(median(plain.frames))}, ` +
    `worst ${ms(Math.max(0, ...plain.slowClicks))}, ${plain.slowClicks.length} of ${plain.costs.length} at 16 ms or more`);
  for (const game of games) {
    const play = await playing(browser, game.url);
    console.log(`  ${game.title} (${play.left}): handler + canvas + style + layout median ${ms(median(play.costs))}, ` +
      `95 % ${ms(quantile(play.costs, 0.95))}, worst ${ms(Math.max(...play.costs))}; input to its frame's end median ${ms(median(play.toFrame))} ` +
      `(ratio ${(median(play.toFrame) / median(plain.toFrame)).toFixed(2)}), 95 % ${ms(quantile(play.toFrame, 0.95))}; ` +
      `input to next frame presented median ${ms(median(play.frames))} ` +
      `(ratio ${(Math.max(median(play.frames), 16) / Math.max(median(plain.frames), 16)).toFixed(2)}), 95 % ${ms(quantile(play.frames, 0.95))}, ` +
      `worst ${ms(Math.max(0, ...play.slowClicks))}, ${play.slowClicks.length} of ${play.costs.length} at 16 ms or more`);
  }

  if (options.trace) {
    console.log('traced (tracing slows the page; compare within a trace):');
    const traceBase = await traced(browser, baseline.url, 0);
    console.log(`  ${baseline.title}: first frame at ${ms(traceBase.frame)}, first contentful paint at ${ms(traceBase.paint)}`);
    const tracePlain = await traced(browser, plainButtons.url, 40);
    for (const game of games) {
      const trace = await traced(browser, game.url, 40);
      console.log(`  ${game.title}: first frame at ${ms(trace.frame)}, first contentful paint at ${ms(trace.paint)}`);
      printTotals(`${game.title}, opening to the first frame (${baseline.title} beside)`, trace.opening, traceBase.opening);
      printTotals(`${game.title}, 40 clicks (${plainButtons.title} beside)`, trace.clicks, tracePlain.clicks);
    }
  }
} finally {
  await browser.close();
  rmSync(folder, { recursive: true, force: true });
}
