// The game page that the built tilvard-sada writes, played in a real headless chromium.
//   TILVARD_SADA=build/release/tilvard-sada TILVARD_EXAMPLES=examples node --test tests/browser/
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { runSada, startBrowser } from './browser.mjs';

const examples = process.env.TILVARD_EXAMPLES;
const SEED = '2024';

// The faces that may go together, as the game has it; kept apart from the page's own code.
const matchGroup = (face) => (face >= 39 ? 39 : face >= 35 ? 35 : face);

// The lists of a layout file ("&o=", "&p=", "&x=", "&y=") by name.
function fileLists(text) {
  const lists = {};
  for (const item of text.split('&')) {
    const [name, value] = item.split('=');
    if (['o', 'p', 'x', 'y'].includes(name)) lists[name] = value.split(',').map(Number);
  }
  return lists;
}

let browser;
let folder;
let server;
let generatedPage; // the page of a generated .mjo: its deal comes from the file
let generatedFile;
let seededPage; // the page of a manual layout dealt from the seed
let httpUrl;

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'tilvard-hra-'));
  generatedFile = join(folder, 'pyramida.mjo');
  const dealt = runSada(['rozdej', '--seed', SEED, join(examples, 'pyramida.mjo'), '-o', generatedFile]);
  assert.equal(dealt.status, 0, dealt.stderr);
  const fromFile = runSada(['hra', generatedFile, '-o', join(folder, 'ze-souboru')]);
  assert.equal(fromFile.status, 0, fromFile.stderr);
  generatedPage = join(folder, 'ze-souboru', 'pyramida.html');
  const seeded = runSada(['hra', '--seed', SEED, join(examples, 'schody.mjo'), '-o', join(folder, 'seminko')]);
  assert.equal(seeded.status, 0, seeded.stderr);
  seededPage = join(folder, 'seminko', 'schody.html');

  const page = readFileSync(generatedPage);
  server = createServer((request, response) => {
    if (request.url === '/pyramida.html') {
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end(page);
    } else {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  httpUrl = `http://127.0.0.1:${server.address().port}/pyramida.html`;
  browser = await startBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await new Promise((resolve) => server.close(resolve));
  if (folder) rmSync(folder, { recursive: true, force: true });
});

// A fresh tab on the page; every request the tab makes is recorded.
async function open(url) {
  const page = await browser.context.newPage();
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(url);
  return { page, requests, errors };
}

const dealOf = (page) => page.evaluate(() => JSON.parse(document.getElementById('rozdani').textContent));
const tile = (page, number) => page.locator(`.k[data-tile="${number}"]`);
const tilesLeft = (page) => page.locator('#zbyva').textContent();
const attribute = (page, number, name) => tile(page, number).getAttribute(name);

describe('the page of a generated layout file', () => {
  it('is one small file whose tiles carry the file\'s deal', async () => {
    assert.ok(statSync(generatedPage).size < 200 * 1024, 'a 144-tile page stays under 200 KB');
    const { page, errors } = await open(pathToFileURL(generatedPage).href);
    const lists = fileLists(readFileSync(generatedFile, 'latin1'));
    assert.equal(lists.o.length, 144);
    assert.equal(await page.title(), 'pyramida');
    assert.equal(await tilesLeft(page), 'Zbyva 144 kostek');
    const faces = await page.locator('.k').evaluateAll((elements) => Object.fromEntries(
      elements.map((element) => [element.dataset.tile, Number(element.dataset.face)])));
    assert.deepEqual(lists.o.map((_, k) => faces[k + 1]), lists.o);
    const deal = await dealOf(page);
    assert.deepEqual(deal.kostky.map(([, layer, x, y]) => [layer, x, y]),
      lists.p.map((layer, k) => [layer, lists.x[k], lists.y[k]]));
    assert.deepEqual(deal.poradi, lists.o.map((_, k) => k + 1));
    assert.equal(deal.seminko, null);
    assert.match(await attribute(page, 1, 'aria-label'), /^(Kruhy|Bambusy|Znaky) [1-9]$|^Vitr |drak$|^Kvetina [1-4]$|^Rocni obdobi /);
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('is won by taking the pairs off along the clearing order, and asks for nothing', async () => {
    const { page, requests, errors } = await open(httpUrl);
    const deal = await dealOf(page);
    const order = deal.poradi;
    // Which of the tiles are free and which are still shown, in one look.
    const states = (numbers) => page.evaluate((list) => list.map((number) => {
      const element = document.querySelector(`.k[data-tile="${number}"]`);
      return [element.dataset.free, element.hidden];
    }), numbers);
    for (let k = 0; k < order.length; k += 2) {
      const pair = [order[k], order[k + 1]];
      assert.deepEqual(await states(pair), [['1', false], ['1', false]], `pair ${pair} is free in its turn`);
      await tile(page, pair[0]).click();
      assert.equal(await attribute(page, pair[0], 'aria-pressed'), 'true');
      await tile(page, pair[1]).click();
      assert.equal(await tilesLeft(page), `Zbyva ${order.length - k - 2} kostek`);
      assert.deepEqual((await states(pair)).map(([, hidden]) => hidden), [true, true]);
    }
    assert.equal(await tilesLeft(page), 'Zbyva 0 kostek');
    assert.match(await page.locator('#zprava').textContent(), /Vyhra/);
    assert.deepEqual(requests, [httpUrl], 'the page requests nothing but itself');
    assert.deepEqual(errors, []);
    await page.close();
  });
});

describe('playing by hand', () => {
  let page;
  let deal;
  before(async () => {
    ({ page } = await open(pathToFileURL(seededPage).href));
    deal = await dealOf(page);
  });
  after(async () => page.close());

  const faceOf = (number) => deal.kostky.find(([n]) => n === number)[4];
  async function freeTiles() {
    return page.locator('.k[data-free="1"]:visible').evaluateAll((elements) =>
      elements.map((element) => Number(element.dataset.tile)));
  }

  it('keeps the seed it was dealt from', async () => {
    assert.equal(deal.seminko, Number(SEED));
    assert.match(await page.locator('footer').textContent(), new RegExp(`--seed ${SEED}`));
  });

  it('removes nothing for a tile that is not free or a pair that does not match', async () => {
    await page.locator('#znovu').click();
    const free = await freeTiles();
    // A tile that nothing lies on but that both sides hold in: a real click reaches it.
    const blocked = await page.locator('.k[data-free="0"]').evaluateAll((elements) =>
      elements.map((element) => Number(element.dataset.tile)));
    const reachable = [];
    for (const number of blocked) {
      const box = await tile(page, number).boundingBox();
      const hit = await page.evaluate(([x, y]) => document.elementFromPoint(x, y)?.closest('.k')?.dataset.tile,
        [box.x + box.width / 2, box.y + box.height / 2]);
      if (hit === String(number)) reachable.push(number);
    }
    assert.ok(reachable.length > 0, 'the layout has a blocked tile that shows its face');
    await tile(page, free[0]).click();
    // Forced past the check that the tile is enabled: it is marked aria-disabled, yet a person
    // can click it.
    await tile(page, reachable[0]).click({ force: true });
    assert.equal(await tilesLeft(page), `Zbyva ${deal.kostky.length} kostek`);
    assert.equal(await attribute(page, reachable[0], 'data-free'), '0');
    assert.equal(await page.locator('.k[aria-pressed="true"]').count(), 0);

    const unlike = [];
    for (const a of free) {
      for (const b of free) {
        if (a < b && matchGroup(faceOf(a)) !== matchGroup(faceOf(b))) unlike.push([a, b]);
      }
    }
    assert.ok(unlike.length > 0, 'two free tiles that do not match');
    const [a, b] = unlike[0];
    await tile(page, a).click();
    await tile(page, b).click();
    assert.equal(await tilesLeft(page), `Zbyva ${deal.kostky.length} kostek`);
    assert.equal(await attribute(page, a, 'aria-pressed'), 'false');
    assert.equal(await attribute(page, b, 'aria-pressed'), 'true', 'the second tile is selected instead');
    await tile(page, b).click();
  });

  it('shows a hint whose pair is free and matching, and undoes what was taken', async () => {
    await page.locator('#znovu').click();
    await page.locator('#napoveda').click();
    const hinted = await page.locator('.k[data-rada="1"]').evaluateAll((elements) =>
      elements.map((element) => Number(element.dataset.tile)));
    assert.equal(hinted.length, 2);
    const free = await freeTiles();
    for (const number of hinted) assert.ok(free.includes(number), `hinted tile ${number} is free`);
    assert.equal(matchGroup(faceOf(hinted[0])), matchGroup(faceOf(hinted[1])));

    const total = deal.kostky.length;
    const pairsBefore = await page.locator('#pary').textContent();
    await tile(page, hinted[0]).click();
    await tile(page, hinted[1]).click();
    assert.equal(await tilesLeft(page), `Zbyva ${total - 2} kostek`);
    assert.equal(await page.locator('.k[data-rada="1"]').count(), 0, 'a move clears the hint');
    await page.locator('#zpet').click();
    assert.equal(await tilesLeft(page), `Zbyva ${total} kostek`);
    assert.equal(await page.locator('#pary').textContent(), pairsBefore);
    for (const number of hinted) {
      assert.ok(await tile(page, number).isVisible());
      assert.equal(await attribute(page, number, 'data-free'), '1');
    }
    assert.equal(await page.locator('#zpet').isDisabled(), true, 'nothing left to undo');
  });

  it('plays a pair from the keyboard with a visible focus', async () => {
    await page.locator('#znovu').click();
    await page.locator('#znovu').blur();
    const [a, b] = deal.poradi;
    const focused = () => page.evaluate(() => document.activeElement?.dataset?.tile ?? null);
    // Arrows step from free tile to free tile.
    await page.keyboard.press('ArrowRight');
    const first = await focused();
    assert.notEqual(first, null);
    assert.equal(await attribute(page, Number(first), 'data-free'), '1');
    await page.keyboard.press('ArrowDown');
    const second = await focused();
    assert.equal(await attribute(page, Number(second), 'data-free'), '1');
    const outline = await tile(page, Number(second)).evaluate((element) => getComputedStyle(element).outlineStyle);
    assert.notEqual(outline, 'none', 'the focused tile shows its focus');
    // Tab reaches every free tile; Enter picks the first, Space the second.
    for (const [target, key] of [[a, 'Enter'], [b, ' ']]) {
      for (let step = 0; step < 200 && (await focused()) !== String(target); step++) {
        await page.keyboard.press('Tab');
      }
      assert.equal(await focused(), String(target), `Tab reaches tile ${target}`);
      await page.keyboard.press(key);
    }
    assert.equal(await tilesLeft(page), `Zbyva ${deal.kostky.length - 2} kostek`);
    assert.notEqual(await focused(), null, 'the focus moves on to a free tile');
    await page.keyboard.press('z');
    assert.equal(await tilesLeft(page), `Zbyva ${deal.kostky.length} kostek`);
  });

  it('after every move shows what drawing the whole position afresh shows', async () => {
    // The board's size and a digest of its pixels once the frames after the last step (in
    // which a new message may change the room the board has) are drawn; a window of another
    // size and back again draws the whole board anew.
    const pixels = () => page.evaluate(async () => {
      for (let frame = 0; frame < 2; frame++) await new Promise((resolve) => requestAnimationFrame(resolve));
      const board = document.querySelector('#hromada canvas');
      const data = board.getContext('2d').getImageData(0, 0, board.width, board.height).data;
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', data));
      return `${board.width}x${board.height} ${Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('')}`;
    });
    const boardWidth = () => document.querySelector('#hromada canvas').width;
    const redrawnWhole = async () => {
      const size = page.viewportSize();
      const width = await page.evaluate(boardWidth);
      await page.setViewportSize({ width: size.width - 150, height: size.height - 100 });
      await page.waitForFunction((shown) => document.querySelector('#hromada canvas').width !== shown, width);
      await page.setViewportSize(size);
      await page.waitForFunction((shown) => document.querySelector('#hromada canvas').width === shown, width);
      return pixels();
    };
    await page.locator('#znovu').click();
    const start = await pixels();
    assert.equal(await redrawnWhole(), start);
    const order = deal.poradi;
    // Pairs taken off, one put back, a tile selected and a hint shown, with the blocked tiles
    // dimmed and then not.
    const taken = order.length - 6;
    for (const number of order.slice(0, taken)) await tile(page, number).click();
    await page.locator('#zpet').click();
    await page.locator('#zvyraznit').check();
    await tile(page, order[taken - 2]).click();
    await page.locator('#napoveda').click();
    const dimmed = await pixels();
    assert.equal(dimmed.split(' ')[0], start.split(' ')[0], 'the messages leave the board its size');
    assert.notEqual(dimmed, start);
    assert.equal(await redrawnWhole(), dimmed);
    await page.locator('#zvyraznit').uncheck();
    await tile(page, order[taken - 2]).click();
    const played = await pixels();
    assert.notEqual(played, dimmed);
    assert.equal(await redrawnWhole(), played);
    await page.locator('#znovu').click();
    assert.equal(await pixels(), start, 'a new game draws the start again');
  });

  it('shows its board pixel for pixel at any device pixel ratio', async () => {
    for (const ratio of [1, 1.25, 1.5, 2]) {
      const tab = await browser.context.newPage();
      const session = await browser.context.newCDPSession(tab);
      await session.send('Emulation.setDeviceMetricsOverride',
        { width: 1000, height: 760, deviceScaleFactor: ratio, mobile: false });
      await tab.goto(pathToFileURL(generatedPage).href);
      const board = await tab.evaluate(() => {
        const canvas = document.querySelector('#hromada canvas');
        const box = canvas.getBoundingClientRect();
        return { left: box.left, top: box.top, width: box.width, height: box.height, pixels: [canvas.width, canvas.height] };
      });
      const whole = (value) => Math.abs(value * ratio - Math.round(value * ratio)) < 1e-3;
      assert.ok(whole(board.left) && whole(board.top), `the board starts on a device pixel at ratio ${ratio}`);
      assert.deepEqual([board.width * ratio, board.height * ratio], board.pixels, `at ratio ${ratio}`);
      await tab.close();
    }
  });

  it('fits the window and is redrawn when the window changes', async () => {
    for (const size of [{ width: 1200, height: 900 }, { width: 480, height: 420 }]) {
      await page.setViewportSize(size);
      await page.waitForFunction(([w]) => {
        const box = document.getElementById('hromada').getBoundingClientRect();
        return box.right <= w && box.left >= 0;
      }, [size.width]);
      const board = await page.locator('#hromada').boundingBox();
      const area = await page.locator('#plocha').boundingBox();
      assert.ok(board.x >= area.x - 0.5 && board.x + board.width <= area.x + area.width + 0.5);
      assert.ok(board.y >= area.y - 0.5 && board.y + board.height <= area.y + area.height + 0.5);
      assert.ok(board.width > area.width * 0.9 || board.height > area.height * 0.9,
        'the pile fills the room in one direction');
    }
  });
});
