// Measures the game page of a 144-tile layout in headless chromium: the time from opening the
// page to its first drawn frame, against a page of one line of text opened in turn in the
// same browser (the browser's own cost of opening a page, which a loaded machine inflates),
// and the cost of a click, over a whole game played with real mouse clicks. Not a test: it
// prints figures.
//   TILVARD_SADA=build/release/tilvard-sada node tests/browser/measure.mjs [runs]
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { runSada, startBrowser } from './browser.mjs';

const runs = Number(process.argv[2] || 10);
const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const folder = mkdtempSync(join(tmpdir(), 'tilvard-mereni-'));
const made = runSada(['hra', '--seed', '1', join(root, 'examples', 'pyramida.mjo'), '-o', folder]);
if (made.status !== 0) throw new Error(made.stderr);
const url = pathToFileURL(join(folder, 'pyramida.html')).href;
writeFileSync(join(folder, 'zaklad.html'), '<!DOCTYPE html><html lang="cs"><head><meta charset="utf-8">' +
  '<title>zaklad</title></head><body><p>Zbyva 144 kostek</p><script>' +
  'requestAnimationFrame(() => performance.mark("prvni-snimek"));</script></body></html>');
const baselineUrl = pathToFileURL(join(folder, 'zaklad.html')).href;
// The baseline of a click: 144 plain buttons where a click hides its button and counts.
let buttons = '';
for (let i = 0; i < 144; i++) {
  buttons += `<button data-tile="${i + 1}" style="position:absolute;left:${(i % 12) * 44}px;top:${Math.floor(i / 12) * 56}px;width:40px;height:52px"></button>`;
}
writeFileSync(join(folder, 'tlacitka.html'), '<!DOCTYPE html><html lang="cs"><head><meta charset="utf-8">' +
  '<title>tlacitka</title></head><body><p id="zbyva">Zbyva 144 kostek</p><div style="position:relative">' + buttons +
  '</div><script id="rozdani" type="application/json">{"poradi":[' + Array.from({ length: 144 }, (_, i) => i + 1).join(',') +
  ']}</script><script>let left = 144; document.addEventListener("click", (e) => { if (e.target.dataset.tile) {' +
  ' e.target.hidden = true; document.getElementById("zbyva").textContent = "Zbyva " + (--left) + " kostek"; } });</script></body></html>');
const buttonsUrl = pathToFileURL(join(folder, 'tlacitka.html')).href;

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const quantile = (values, q) => values.slice().sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * q))];
const ms = (value) => value.toFixed(1) + ' ms';

const browser = await startBrowser();
try {
  // The first contentful paint and the first animation frame after the page's script, for the
  // game page and for the baseline, opened alternately in fresh tabs.
  async function opening(address) {
    const page = await browser.context.newPage();
    await page.goto(address);
    await page.waitForFunction(() => performance.getEntriesByName('prvni-snimek').length > 0 &&
      performance.getEntriesByName('first-contentful-paint').length > 0);
    const times = await page.evaluate(() => [
      performance.getEntriesByName('first-contentful-paint')[0].startTime,
      performance.getEntriesByName('prvni-snimek')[0].startTime]);
    await page.close();
    return times;
  }
  const game = { paint: [], frame: [] };
  const baseline = { paint: [], frame: [] };
  for (let run = 0; run < runs; run++) {
    for (const [address, into] of [[url, game], [baselineUrl, baseline]]) {
      const [paint, frame] = await opening(address);
      into.paint.push(paint);
      into.frame.push(frame);
    }
  }

  // One whole game: every click's handler with the style and layout it causes, measured in
  // the page, and the Event Timing API's duration of every click from the input to the next
  // frame (it reports those of 16 ms or more); the same for the baseline of plain buttons.
  async function playing(address) {
    const page = await browser.context.newPage();
    await page.goto(address);
    await page.evaluate(() => {
      window.costs = [];
      window.slowClicks = [];
      let start = 0;
      document.addEventListener('click', () => { start = performance.now(); }, true);
      window.addEventListener('click', () => {
        document.body.getBoundingClientRect();
        window.costs.push(performance.now() - start);
      });
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) if (entry.name === 'click') window.slowClicks.push(entry.duration);
      }).observe({ type: 'event', durationThreshold: 16 });
    });
    const order = await page.evaluate(() => JSON.parse(document.getElementById('rozdani').textContent).poradi);
    for (const number of order) {
      const box = await page.locator(`[data-tile="${number}"]`).boundingBox();
      await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    }
    const left = await page.locator('#zbyva').textContent();
    await page.waitForTimeout(300);
    const result = await page.evaluate(() => ({ costs: window.costs, slowClicks: window.slowClicks }));
    await page.close();
    return { ...result, left };
  }
  const play = await playing(url);
  const plain = await playing(buttonsUrl);
  const costs = play.costs, left = play.left;
  // A click under 16 ms is not reported: count it as 0 for the median.
  const frameTimes = (run) => run.slowClicks.concat(Array(Math.max(0, run.costs.length - run.slowClicks.length)).fill(0));

  console.log(`chromium headless, 144 tiles (examples/pyramida.mjo), ${runs} loads each, medians:`);
  console.log(`  first contentful paint: game page ${ms(median(game.paint))}, one-line page ${ms(median(baseline.paint))}, ` +
    `ratio ${(median(game.paint) / median(baseline.paint)).toFixed(2)}, difference ${ms(median(game.paint) - median(baseline.paint))}`);
  console.log(`  first frame (requestAnimationFrame after the script): game page ${ms(median(game.frame))}, ` +
    `one-line page ${ms(median(baseline.frame))}, ratio ${(median(game.frame) / median(baseline.frame)).toFixed(2)}`);
  console.log(`one game, ${costs.length} clicks (${left}):`);
  console.log(`  click handler + canvas + style + layout: median ${ms(median(costs))}, 95 % ${ms(quantile(costs, 0.95))}, worst ${ms(Math.max(...costs))}` +
    ` (plain buttons: median ${ms(median(plain.costs))}, worst ${ms(Math.max(...plain.costs))})`);
  console.log(`  input to next frame (Event Timing, 16 ms or more reported): ${play.slowClicks.length} of ${costs.length} clicks,` +
    ` median ${ms(median(frameTimes(play)))}, worst ${ms(Math.max(0, ...play.slowClicks))}` +
    ` (plain buttons: ${plain.slowClicks.length} of ${plain.costs.length}, median ${ms(median(frameTimes(plain)))}, worst ${ms(Math.max(0, ...plain.slowClicks))})`);
} finally {
  await browser.close();
  rmSync(folder, { recursive: true, force: true });
}
