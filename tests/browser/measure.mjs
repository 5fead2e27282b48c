// Measures the game page of a 144-tile layout in headless chromium: the time from opening the
// page to its first drawn frame, and the cost of a click, over a whole game played with real
// mouse clicks. Not a test: it prints figures.
//   TILVARD_SADA=build/release/tilvard-sada node tests/browser/measure.mjs [runs]
import { mkdtempSync, rmSync } from 'node:fs';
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

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const quantile = (values, q) => values.slice().sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * q))];
const ms = (value) => value.toFixed(1) + ' ms';

const browser = await startBrowser();
try {
  const firstPaint = [];
  const firstFrame = [];
  for (let run = 0; run < runs; run++) {
    const page = await browser.context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('prvni-snimek').length > 0 &&
      performance.getEntriesByName('first-contentful-paint').length > 0);
    const [paint, frame] = await page.evaluate(() => [
      performance.getEntriesByName('first-contentful-paint')[0].startTime,
      performance.getEntriesByName('prvni-snimek')[0].startTime]);
    firstPaint.push(paint);
    firstFrame.push(frame);
    await page.close();
  }

  // One whole game: every click's handler with the style and layout it causes, measured in
  // the page, and the Event Timing API's record of any click whose next frame came 16 ms or
  // more after the input.
  const page = await browser.context.newPage();
  await page.goto(url);
  await page.evaluate(() => {
    window.costs = [];
    window.slowEvents = [];
    let start = 0;
    document.addEventListener('click', () => { start = performance.now(); }, true);
    window.addEventListener('click', () => {
      document.body.getBoundingClientRect();
      void document.getElementById('hromada').offsetHeight;
      window.costs.push(performance.now() - start);
    });
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.slowEvents.push([entry.name, entry.duration]);
    }).observe({ type: 'event', durationThreshold: 16 });
  });
  const order = await page.evaluate(() => JSON.parse(document.getElementById('rozdani').textContent).poradi);
  for (const number of order) {
    const box = await page.locator(`.k[data-tile="${number}"]`).boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  }
  const left = await page.locator('#zbyva').textContent();
  await page.waitForTimeout(200);
  const { costs, slowEvents } = await page.evaluate(() => ({ costs: window.costs, slowEvents: window.slowEvents }));
  await page.close();

  console.log(`chromium headless, 144 tiles (examples/pyramida.mjo), ${runs} loads:`);
  console.log(`  first contentful paint: median ${ms(median(firstPaint))}, worst ${ms(Math.max(...firstPaint))}`);
  console.log(`  first frame (requestAnimationFrame after the pile is built): median ${ms(median(firstFrame))}, worst ${ms(Math.max(...firstFrame))}`);
  console.log(`one game, ${costs.length} clicks (${left}):`);
  console.log(`  click handler + style + layout: median ${ms(median(costs))}, 95 % ${ms(quantile(costs, 0.95))}, worst ${ms(Math.max(...costs))}`);
  console.log(`  clicks whose next frame came 16 ms or more after the input (Event Timing): ${slowEvents.filter(([name]) => name === 'click').length}`);
} finally {
  await browser.close();
  rmSync(folder, { recursive: true, force: true });
}
