// Writes docs/hra.png: the game page of examples/pyramida.mjo half played, one tile selected
// and a hint shown, as headless chromium draws it.
//   TILVARD_SADA=build/release/tilvard-sada node tests/browser/screenshot.mjs
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { runSada, startBrowser } from './browser.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const folder = mkdtempSync(join(tmpdir(), 'tilvard-obrazek-'));
const made = runSada(['hra', '--seed', '7', join(root, 'examples', 'pyramida.mjo'), '-o', folder]);
if (made.status !== 0) throw new Error(made.stderr);
const browser = await startBrowser();
try {
  const page = await browser.context.newPage();
  await page.setViewportSize({ width: 960, height: 720 });
  await page.goto(pathToFileURL(join(folder, 'pyramida.html')).href);
  const order = await page.evaluate(() => JSON.parse(document.getElementById('rozdani').textContent).poradi);
  for (const number of order.slice(0, 72)) await page.locator(`.k[data-tile="${number}"]`).click();
  await page.locator('#napoveda').click();
  const hinted = await page.locator('.k[data-rada="1"]').evaluateAll((tiles) => tiles.map((t) => t.dataset.tile));
  const other = await page.locator('.k[data-free="1"]:visible').evaluateAll(
    (tiles, skip) => tiles.map((t) => t.dataset.tile).find((n) => !skip.includes(n)), hinted);
  await page.locator(`.k[data-tile="${other}"]`).click();
  await page.locator('#napoveda').click();
  await page.screenshot({ path: join(root, 'docs', 'hra.png') });
  console.log(`docs/hra.png: ${await page.locator('#zbyva').textContent()}`);
} finally {
  await browser.close();
  rmSync(folder, { recursive: true, force: true });
}
