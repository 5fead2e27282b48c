'use strict';
// The game page's script: draws the dealt pile from the JSON in #rozdani and plays it.
// Everything the page shows is made here; nothing is fetched.
(function () {
  const data = JSON.parse(document.getElementById('rozdani').textContent);

  // Board units: a cell is CW x CH, a tile covers 2 x 2 cells; each layer above lies
  // SHIFT_X, SHIFT_Y up and to the left, so the pile reads in depth.
  const CW = 20, CH = 26, SHIFT_X = 5, SHIFT_Y = 6, PAD = 8, DEPTH = 6;
  const TILE_W = 2 * CW, TILE_H = 2 * CH;

  // ---- Faces -------------------------------------------------------------------------
  // 1-9 circles, 10-18 bamboo, 19-27 characters, 28-31 winds, 32-34 dragons, 35-38
  // flowers, 39-42 seasons. Each suit has its own shape and a corner index, so no face is
  // told by its colour alone; the colours are from a palette safe for colour blindness.
  const BLUE = '#0072B2', GREEN = '#009E73', VERMILION = '#D55E00', ORANGE = '#E69F00';
  const PURPLE = '#CC79A7', SKY = '#56B4E9', INK = '#1a1a1a';
  const SUITS = ['Kruhy', 'Bambusy', 'Znaky'];
  const WINDS = ['vychod', 'jih', 'zapad', 'sever'];
  const WIND_LETTERS = ['V', 'J', 'Z', 'S'];
  const DRAGONS = ['Cerveny drak', 'Zeleny drak', 'Bily drak'];
  const SEASONS = ['jaro', 'leto', 'podzim', 'zima'];

  function faceName(f) {
    if (f <= 27) return SUITS[Math.floor((f - 1) / 9)] + ' ' + (((f - 1) % 9) + 1);
    if (f <= 31) return 'Vitr ' + WINDS[f - 28];
    if (f <= 34) return DRAGONS[f - 32];
    if (f <= 38) return 'Kvetina ' + (f - 34);
    return 'Rocni obdobi ' + SEASONS[f - 39];
  }

  // Faces 1-34 match only themselves, any two of 35-38 match, any two of 39-42 match.
  function group(f) { return f >= 39 ? 39 : f >= 35 ? 35 : f; }
  function matches(a, b) { return group(a) === group(b); }

  // The faces are drawn with the canvas API in a 40 x 52 box.
  function shape(g, path, fill, stroke, width) {
    const outline = new Path2D(path);
    if (fill) { g.fillStyle = fill; g.fill(outline); }
    if (stroke) { g.strokeStyle = stroke; g.lineWidth = width; g.stroke(outline); }
  }
  function circle(g, x, y, r, fill, stroke, width) {
    g.beginPath();
    g.arc(x, y, r, 0, 2 * Math.PI);
    if (fill) { g.fillStyle = fill; g.fill(); }
    if (stroke) { g.strokeStyle = stroke; g.lineWidth = width; g.stroke(); }
  }
  function box(g, x, y, w, h, r, fill, stroke, width) {
    g.beginPath();
    if (g.roundRect) g.roundRect(x, y, w, h, r); else g.rect(x, y, w, h);
    if (fill) { g.fillStyle = fill; g.fill(); }
    if (stroke) { g.strokeStyle = stroke; g.lineWidth = width; g.stroke(); }
  }
  function rotated(g, angle, cx, cy, draw) {
    g.save();
    g.translate(cx, cy);
    g.rotate(angle * Math.PI / 180);
    g.translate(-cx, -cy);
    draw();
    g.restore();
  }
  // The letters and digits of the faces are drawn as strokes, not with a font: a canvas
  // font has to be found and loaded before its first text, which costs more than all the
  // faces' shapes. Each glyph lies in a box 6 wide and 10 high, its baseline at 10.
  const GLYPHS = {
    1: 'M1 2.5L3.5 0V10',
    2: 'M0.5 2.5C0.5 -0.5 5.5 -0.5 5.5 2.8C5.5 5.2 0.5 7 0.5 10H5.5',
    3: 'M0.6 0.3H5.2L2.4 4.1C6.2 3.9 6.3 10 3 10C1.6 10 0.8 9.4 0.3 8.6',
    4: 'M4.2 10V0L0.3 6.8H5.8',
    5: 'M5.3 0.2H1.1L0.7 4.5C3.6 3.1 5.8 4.6 5.8 7C5.8 10.5 1.6 10.7 0.3 8.9',
    6: 'M4.9 0.7C2.1 -0.7 0.3 2.3 0.3 6.2C0.3 11 5.7 10.9 5.7 7.1C5.7 3.7 1.2 3.7 0.4 6.4',
    7: 'M0.3 0.2H5.7L2.1 10',
    8: 'M3 4.7C-0.4 4.7 -0.2 0 3 0C6.2 0 6.4 4.7 3 4.7C-0.6 4.7 -0.6 10 3 10C6.6 10 6.6 4.7 3 4.7Z',
    9: 'M5.6 3.8C4.8 6.4 0.3 6.2 0.3 3C0.3 -0.9 5.7 -0.9 5.7 3.9C5.7 7.7 4 10.9 1.1 9.3',
    V: 'M0.2 0L3 10L5.8 0',
    J: 'M5 0V7C5 10.6 0.6 10.6 0.3 7.8',
    Z: 'M0.4 0.2H5.6L0.4 9.8H5.8',
    S: 'M5.4 1.4C4.1 -0.6 0.4 0 0.4 2.6C0.4 5.3 5.7 4.6 5.7 7.4C5.7 10.6 1.5 10.6 0.3 8.5',
    D: 'M0.5 0.2V9.8H2.4C7.1 9.8 7.1 0.2 2.4 0.2Z',
    R: 'M0.5 10V0.2H3.4C6.4 0.2 6.4 5 3.4 5H0.5M3.2 5L5.7 10',
    A: 'M0.1 10L3 0.2L5.9 10M1.1 6.6H4.9',
    K: 'M0.5 0V10M5.5 0.2L0.6 6M2.4 3.9L5.7 10',
  };
  const glyphPaths = {};
  // A line of glyphs whose capitals are as high as those of a bold font of the given size.
  function label(g, x, y, size, colour, value, centred) {
    const text = String(value);
    const unit = size * 0.072, advance = 8 * unit;
    const width = text.length * advance - 2 * unit;
    g.save();
    g.translate(centred ? x - width / 2 : x, y - 10 * unit);
    g.scale(unit, unit);
    g.strokeStyle = colour;
    g.lineWidth = Math.max(1.3, size * 0.14) / unit;
    for (const c of text) {
      g.stroke(glyphPaths[c] || (glyphPaths[c] = new Path2D(GLYPHS[c])));
      g.translate(8, 0);
    }
    g.restore();
  }
  const corner = (g, value, fill) => label(g, 3.5, 10, 9, fill, value, false);

  const DOTS = [null,
    [[20, 30]], [[20, 20], [20, 40]], [[11, 17], [20, 30], [29, 43]],
    [[13, 21], [27, 21], [13, 39], [27, 39]],
    [[12, 19], [28, 19], [20, 30], [12, 41], [28, 41]],
    [[13, 17], [27, 17], [13, 30], [27, 30], [13, 43], [27, 43]],
    [[10, 15], [20, 20], [30, 25], [13, 35], [27, 35], [13, 45], [27, 45]],
    [[13, 15], [27, 15], [13, 25], [27, 25], [13, 35], [27, 35], [13, 45], [27, 45]],
    [[10, 17], [20, 17], [30, 17], [10, 30], [20, 30], [30, 30], [10, 43], [20, 43], [30, 43]]];
  const DOT_RADIUS = [0, 9, 7, 5.5, 5.5, 5, 5, 4.2, 4.4, 4.4];

  function circles(g, n) {
    const r = DOT_RADIUS[n];
    corner(g, n, BLUE);
    // All rings in one path and all centres in another: the dots do not overlap.
    const rings = new Path2D(), centres = new Path2D();
    for (const [x, y] of DOTS[n]) {
      rings.moveTo(x + r, y);
      rings.arc(x, y, r, 0, 2 * Math.PI);
      centres.moveTo(x + r * 0.45, y);
      centres.arc(x, y, r * 0.45, 0, 2 * Math.PI);
    }
    g.strokeStyle = BLUE;
    g.lineWidth = 1.6;
    g.stroke(rings);
    g.fillStyle = BLUE;
    g.fill(centres);
  }

  const STICKS = [null,
    [[20, 30, 28]], [[20, 20, 14], [20, 40, 14]], [[20, 19, 14], [13, 40, 14], [27, 40, 14]],
    [[13, 20, 14], [27, 20, 14], [13, 40, 14], [27, 40, 14]],
    [[11, 20, 14], [29, 20, 14], [20, 30, 14], [11, 40, 14], [29, 40, 14]],
    [[10, 20, 14], [20, 20, 14], [30, 20, 14], [10, 40, 14], [20, 40, 14], [30, 40, 14]],
    [[20, 15, 10], [10, 29, 10], [20, 29, 10], [30, 29, 10], [10, 43, 10], [20, 43, 10],
      [30, 43, 10]],
    [[8, 21, 14], [16, 21, 14], [24, 21, 14], [32, 21, 14], [8, 40, 14], [16, 40, 14],
      [24, 40, 14], [32, 40, 14]],
    [[10, 17, 10], [20, 17, 10], [30, 17, 10], [10, 30, 10], [20, 30, 10], [30, 30, 10],
      [10, 43, 10], [20, 43, 10], [30, 43, 10]]];

  function bamboo(g, n) {
    const w = n === 1 ? 7 : 4.4;
    corner(g, n, GREEN);
    // The sticks do not overlap: their bodies, outlines and joints are drawn in one path each.
    const sticks = new Path2D(), joints = new Path2D();
    for (const [x, y, h] of STICKS[n]) {
      if (sticks.roundRect) sticks.roundRect(x - w / 2, y - h / 2, w, h, 2); else sticks.rect(x - w / 2, y - h / 2, w, h);
      joints.moveTo(x - w / 2, y);
      joints.lineTo(x + w / 2, y);
    }
    g.fillStyle = GREEN;
    g.fill(sticks);
    g.strokeStyle = INK;
    g.lineWidth = 0.6;
    g.stroke(sticks);
    g.strokeStyle = '#fff';
    g.lineWidth = 1;
    g.stroke(joints);
  }

  function character(g, n) {
    corner(g, n, VERMILION);
    label(g, 20, 32, 24, VERMILION, n, true);
    shape(g, 'M11 38h18M13 42.5h14M15 47h10M20 35v13', null, INK, 1.6);
  }

  function wind(g, i) {
    label(g, 20, 30, 22, INK, WIND_LETTERS[i], true);
    rotated(g, [0, 90, 180, -90][i], 20, 42,
      () => shape(g, 'M13 42h14M22 37.5l5 4.5-5 4.5', null, INK, 2.2));
  }

  function dragon(g, i) {
    if (i === 0) {
      circle(g, 20, 28, 12, VERMILION);
      shape(g, 'M20 18v20M10 28h20', null, '#fff', 3);
    } else if (i === 1) {
      shape(g, 'M20 14L33 39H7Z', GREEN);
      shape(g, 'M20 23L27 36H13Z', '#fff');
    } else {
      box(g, 9, 14, 22, 28, 0, null, BLUE, 3);
      box(g, 13.5, 18.5, 13, 19, 0, null, BLUE, 1.4);
    }
    label(g, 20, 49, 8, INK, 'DRAK', true);
  }

  function flower(g, i) {
    const petals = [4, 5, 6, 8][i];
    box(g, 2.5, 2.5, 35, 47, 3, null, PURPLE, 1.5);
    corner(g, i + 1, PURPLE);
    // The petals around the centre (20, 30), each 9 out from it, in one path.
    g.beginPath();
    for (let k = 0; k < petals; k++) {
      const angle = 2 * Math.PI * k / petals;
      const x = 20 + 9 * Math.sin(angle), y = 30 - 9 * Math.cos(angle);
      g.moveTo(x + 3.6 * Math.cos(angle), y + 3.6 * Math.sin(angle));
      g.ellipse(x, y, 3.6, 7.5, angle, 0, 2 * Math.PI);
    }
    g.fillStyle = PURPLE;
    g.fill();
    circle(g, 20, 30, 3.6, ORANGE, INK, 0.6);
  }

  function season(g, i) {
    box(g, 2.5, 2.5, 35, 47, 3, null, ORANGE, 1.2);
    box(g, 5, 5, 30, 42, 2, null, ORANGE, 1.2);
    corner(g, i + 1, INK);
    if (i === 0) { // spring: a sprout
      shape(g, 'M20 44V24', null, GREEN, 2.4);
      shape(g, 'M20 30C12 30 10 24 10 19C16 19 20 23 20 30ZM20 26C28 26 30 20 30 15C24 15 20 19 20 26Z', GREEN);
    } else if (i === 1) { // summer: the sun
      circle(g, 20, 28, 7, ORANGE, INK, 0.6);
      for (let k = 0; k < 8; k++) rotated(g, 45 * k, 20, 28, () => shape(g, 'M20 17v-5', null, ORANGE, 2.2));
    } else if (i === 2) { // autumn: a leaf
      shape(g, 'M20 14C31 21 31 34 20 42C9 34 9 21 20 14Z', VERMILION);
      shape(g, 'M20 17V46M20 26l-5-4M20 32l5-4M20 37l-5-4', null, '#fff', 1.2);
    } else { // winter: a snowflake
      for (let k = 0; k < 3; k++) {
        rotated(g, 60 * k, 20, 29, () => shape(g, 'M20 16v26M17 19l3 3 3-3M17 39l3-3 3 3', null, BLUE, 2));
      }
    }
  }

  function drawFace(g, f) {
    if (f <= 9) circles(g, f);
    else if (f <= 18) bamboo(g, f - 9);
    else if (f <= 27) character(g, f - 18);
    else if (f <= 31) wind(g, f - 28);
    else if (f <= 34) dragon(g, f - 32);
    else if (f <= 38) flower(g, f - 35);
    else season(g, f - 39);
  }

  // ---- The pile ----------------------------------------------------------------------
  const tiles = data.kostky.map(([n, l, x, y, f]) => ({
    n, l, x, y, f, gone: false, free: null, above: [], left: [], right: [], el: null,
  }));
  const byNumber = new Map(tiles.map((t) => [t.n, t]));

  // The free rule of the layout model: a tile is free when no tile of the layer above
  // touches it and its left side (tiles two cells to the left, a row above to a row below)
  // or its right side is open.
  const place = (l, x, y) => (l * 1024 + x + 1) * 1024 + y + 1;
  const at = new Map(tiles.map((t) => [place(t.l, t.x, t.y), t]));
  const tileAt = (l, x, y) => at.get(place(l, x, y));
  for (const t of tiles) {
    for (let dy = -1; dy <= 1; dy++) {
      const left = tileAt(t.l, t.x - 2, t.y + dy), right = tileAt(t.l, t.x + 2, t.y + dy);
      if (left) t.left.push(left);
      if (right) t.right.push(right);
      for (let dx = -1; dx <= 1; dx++) {
        const above = tileAt(t.l + 1, t.x + dx, t.y + dy);
        if (above) t.above.push(above);
      }
    }
  }
  const present = (t) => !t.gone;
  function isFree(t) {
    return !t.gone && !t.above.some(present) && (!t.left.some(present) || !t.right.some(present));
  }

  let minX = Infinity, minY = Infinity, maxX = -Infinity, maxY = -Infinity, maxL = 1;
  for (const t of tiles) {
    minX = Math.min(minX, t.x); maxX = Math.max(maxX, t.x);
    minY = Math.min(minY, t.y); maxY = Math.max(maxY, t.y);
    maxL = Math.max(maxL, t.l);
  }
  for (const t of tiles) {
    t.px = PAD + (t.x - minX) * CW + (maxL - t.l) * SHIFT_X;
    t.py = PAD + (t.y - minY) * CH + (maxL - t.l) * SHIFT_Y;
  }
  const boardW = tiles.length ? 2 * PAD + (maxX - minX) * CW + TILE_W + (maxL - 1) * SHIFT_X + DEPTH : 0;
  const boardH = tiles.length ? 2 * PAD + (maxY - minY) * CH + TILE_H + (maxL - 1) * SHIFT_Y + DEPTH : 0;

  // Painted bottom layer first and, within a layer, from the left and from the top, so a
  // tile covers the edges of the tiles behind it.
  const paintOrder = tiles.slice().sort((a, b) => a.l - b.l || a.x - b.x || a.y - b.y);
  for (const t of tiles) t.free = isFree(t);
  const heap = document.getElementById('hromada');
  const area = document.getElementById('plocha');
  // The tiles are drawn on one canvas under their buttons, which are transparent: the
  // buttons carry the structure, the focus and the clicks. They are written in their first
  // state and placed in percentages of the pile's box, so a new size moves them all at once.
  const board = document.createElement('canvas');
  board.setAttribute('aria-hidden', 'true');
  heap.append(board);
  const percent = (value, whole) => (100 * value / whole).toFixed(4) + '%';
  heap.style.setProperty('--kw', percent(TILE_W, boardW));
  heap.style.setProperty('--kh', percent(TILE_H, boardH));
  let buttons = '';
  for (const t of paintOrder) {
    buttons += '<button type="button" class="k" data-tile="' + t.n + '" data-face="' + t.f +
      '" data-free="' + (t.free ? '1' : '0') + '" aria-pressed="false" aria-label="' +
      faceName(t.f) + '" tabindex="' + (t.free ? '0"' : '-1" aria-disabled="true"') +
      ' style="left:' + percent(t.px, boardW) + ';top:' + percent(t.py, boardH) + '"></button>';
  }
  let dimBlocked = false;

  // ---- Play --------------------------------------------------------------------------
  const counter = document.getElementById('zbyva');
  const pairsShown = document.getElementById('pary');
  const message = document.getElementById('zprava');
  const undoButton = document.getElementById('zpet');
  const history = [];
  let selected = null;
  let hinted = [];
  let note = '';

  function select(t) {
    if (selected) selected.el.setAttribute('aria-pressed', 'false');
    selected = t;
    if (t) t.el.setAttribute('aria-pressed', 'true');
  }

  function showHint(pair) {
    for (const t of hinted) { t.el.classList.remove('rada'); t.el.removeAttribute('data-rada'); }
    hinted = pair;
    for (const t of hinted) { t.el.classList.add('rada'); t.el.setAttribute('data-rada', '1'); }
  }

  function freePairs() {
    const groups = new Map();
    for (const t of tiles) {
      if (!t.free) continue;
      const g = group(t.f);
      if (groups.has(g)) groups.get(g).push(t); else groups.set(g, [t]);
    }
    return groups;
  }

  // What the page shows is kept here and written only where it changed: reading the page
  // back or writing the same text again costs style and layout work in the next frame.
  const shownText = new Map();
  function show(element, text) {
    if (shownText.get(element) === text) return;
    shownText.set(element, text);
    element.textContent = text;
  }

  function update() {
    let left = 0;
    for (const t of tiles) {
      const free = isFree(t);
      if (free !== t.free) {
        t.free = free;
        t.el.dataset.free = free ? '1' : '0';
        t.el.tabIndex = free ? 0 : -1;
        if (free) t.el.removeAttribute('aria-disabled'); else t.el.setAttribute('aria-disabled', 'true');
      }
      if (Boolean(t.hidden) !== t.gone) t.el.hidden = t.hidden = t.gone;
      if (!t.gone) left++;
    }
    let pairs = 0;
    for (const members of freePairs().values()) pairs += members.length * (members.length - 1) / 2;
    show(counter, 'Zbyva ' + left + ' kostek');
    show(pairsShown, 'Volne pary: ' + pairs);
    if (undoButton.disabled !== (history.length === 0)) undoButton.disabled = history.length === 0;
    let shown = note;
    if (left === 0) shown = 'Vyhra! Vsechny kostky jsou odebrane.';
    else if (pairs === 0) shown = 'Zadny volny par uz nezbyva. Vratte tah (Zpet) nebo hrajte Znovu.';
    show(message, shown);
    drawBoard(false);
  }

  // The board is drawn in device pixels: each tile at a whole pixel, copied pixel for pixel
  // from a sprite that holds the whole tile (shadow, thickness, body and face) of every face
  // in each body colour, drawn once at the board's resolution. A sprite cell is drawn when a
  // tile first needs it, so opening the page draws the plain tiles only.
  const EDGES = [[4, '#8c7a4c'], [3, '#c4b27f'], [2, '#d8c89c'], [1, '#e3d5ad']];
  const BODIES = { plain: '#fbf6e9', selected: '#ffd966', hinted: '#e6f3ff' };
  let resolution = 0;
  let cellW = 0, cellH = 0;
  let sprites = {};
  let veil = null;

  function spriteOf(kind) {
    let sprite = sprites[kind];
    if (!sprite) {
      sprite = sprites[kind] = { canvas: document.createElement('canvas'), drawn: new Set() };
      sprite.canvas.width = 7 * cellW;
      sprite.canvas.height = 6 * cellH;
    }
    return sprite;
  }

  // A tile without its face: its shadow, its thickness below and to the right in darkening
  // steps and its body.
  function blankOf(kind) {
    const sprite = spriteOf(kind);
    if (!sprite.blank) {
      sprite.blank = document.createElement('canvas');
      sprite.blank.width = cellW;
      sprite.blank.height = cellH;
      const g = sprite.blank.getContext('2d');
      g.setTransform(resolution, 0, 0, resolution, 0, 0);
      box(g, 5, 6, TILE_W, TILE_H, 5, 'rgba(0,0,0,.3)');
      for (const [d, edge] of EDGES) box(g, d, d, TILE_W, TILE_H, 4, edge);
      box(g, 0.5, 0.5, TILE_W - 1, TILE_H - 1, 4, BODIES[kind], '#5a4a2a', 1);
    }
    return sprite.blank;
  }

  // Draws the cells of the given faces that the kind's sprite lacks.
  function drawCells(kind, faces) {
    const sprite = spriteOf(kind);
    const missing = faces.filter((f) => !sprite.drawn.has(f));
    if (!missing.length) return;
    const blank = blankOf(kind);
    const g = sprite.canvas.getContext('2d');
    g.imageSmoothingEnabled = false;
    g.lineCap = 'round';
    g.lineJoin = 'round';
    for (const f of missing) {
      sprite.drawn.add(f);
      const x = ((f - 1) % 7) * cellW, y = Math.floor((f - 1) / 7) * cellH;
      g.setTransform(1, 0, 0, 1, 0, 0);
      g.drawImage(blank, x, y);
      g.setTransform(resolution, 0, 0, resolution, x, y);
      drawFace(g, f);
    }
  }

  // Sizes the sprites for a new resolution; the cells are drawn again as they are needed.
  function setResolution(value) {
    resolution = value;
    cellW = Math.ceil((TILE_W + DEPTH) * resolution) + 1;
    cellH = Math.ceil((TILE_H + DEPTH) * resolution) + 1;
    sprites = {};
    veil = document.createElement('canvas');
    veil.width = cellW;
    veil.height = cellH;
    const g = veil.getContext('2d');
    g.setTransform(resolution, 0, 0, resolution, 0, 0);
    box(g, 0, 0, TILE_W, TILE_H, 4, 'rgba(0,0,0,.3)'); // over a tile that is not free
    for (const t of tiles) {
      t.dx = Math.round(t.px * resolution);
      t.dy = Math.round(t.py * resolution);
    }
  }

  // How a tile looks now: what the board last drew for it is kept to redraw only the
  // tiles whose look changed.
  function kindOf(t) { return t === selected ? 'selected' : hinted.includes(t) ? 'hinted' : 'plain'; }
  function lookOf(t) {
    if (t.gone) return 'gone';
    return dimBlocked && !t.free ? kindOf(t) + ' dim' : kindOf(t);
  }

  function drawTile(g, t) {
    const look = lookOf(t);
    t.drawn = look;
    if (look === 'gone') return;
    const kind = kindOf(t);
    drawCells(kind, [t.f]);
    g.drawImage(spriteOf(kind).canvas, ((t.f - 1) % 7) * cellW, Math.floor((t.f - 1) / 7) * cellH,
      cellW, cellH, t.dx, t.dy, cellW, cellH);
    if (look.endsWith(' dim')) g.drawImage(veil, t.dx, t.dy);
  }

  // Redraws the whole board, or only the places of the tiles whose look changed: each such
  // place is cleared and every tile that reaches into it is drawn again in paint order.
  function drawBoard(whole) {
    const g = board.getContext('2d');
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.imageSmoothingEnabled = false;
    if (whole) {
      drawCells('plain', [...new Set(tiles.map((t) => t.f))]);
      g.clearRect(0, 0, board.width, board.height);
      for (const t of paintOrder) drawTile(g, t);
      return;
    }
    const changed = paintOrder.filter((t) => t.drawn !== lookOf(t));
    for (const c of changed) {
      g.save();
      g.beginPath();
      g.rect(c.dx, c.dy, cellW, cellH);
      g.clip();
      g.clearRect(c.dx, c.dy, cellW, cellH);
      for (const t of paintOrder) {
        if (Math.abs(t.dx - c.dx) < cellW && Math.abs(t.dy - c.dy) < cellH) drawTile(g, t);
      }
      g.restore();
    }
  }

  function centre(t) { return [t.px + TILE_W / 2, t.py + TILE_H / 2]; }

  // The free tile nearest to a point, or the first in reading order without one.
  function nearestFree(point) {
    let best = null, bestDistance = Infinity;
    for (const t of tiles) {
      if (!t.free) continue;
      const [x, y] = centre(t);
      const distance = point ? Math.hypot(x - point[0], y - point[1]) : y * 1e4 + x;
      if (distance < bestDistance) { best = t; bestDistance = distance; }
    }
    return best;
  }

  // The free tile that lies in the arrow's direction from the given one, nearest along it
  // and least off to the side.
  function freeTowards(from, dx, dy) {
    const [fx, fy] = centre(from);
    let best = null, bestScore = Infinity;
    for (const t of tiles) {
      if (!t.free || t === from) continue;
      const [x, y] = centre(t);
      const along = (x - fx) * dx + (y - fy) * dy;
      if (along <= 0) continue;
      const score = along + 2 * Math.abs((x - fx) * dy - (y - fy) * dx);
      if (score < bestScore) { best = t; bestScore = score; }
    }
    return best;
  }

  function pick(t) {
    showHint([]);
    if (t.gone) return;
    note = '';
    if (!t.free) {
      select(null);
      note = 'Tato kostka neni volna.';
    } else if (selected === t) {
      select(null);
    } else if (selected && matches(selected.f, t.f)) {
      const pair = [selected, t];
      const hadFocus = pair.some((p) => p.el === document.activeElement);
      select(null);
      for (const p of pair) p.gone = true;
      history.push(pair);
      update();
      if (hadFocus) {
        const next = nearestFree(centre(t));
        if (next) next.el.focus({ preventScroll: true });
      }
      return;
    } else {
      if (selected) note = 'Tyto kostky k sobe nepatri.';
      select(t);
    }
    update();
  }

  function undo() {
    const pair = history.pop();
    if (!pair) return;
    for (const t of pair) t.gone = false;
    select(null);
    showHint([]);
    note = 'Vracen posledni par.';
    update();
  }

  function restart() {
    for (const t of tiles) t.gone = false;
    history.length = 0;
    select(null);
    showHint([]);
    note = 'Nova hra se stejnym rozdanim.';
    update();
  }

  function hint() {
    for (const group of freePairs().values()) {
      if (group.length >= 2) {
        showHint(group.slice(0, 2));
        note = 'Napoveda: ' + faceName(group[0].f) + ' a ' + faceName(group[1].f) + '.';
        update();
        return;
      }
    }
    showHint([]);
    note = 'Zadny volny par neni.';
    update();
  }

  heap.addEventListener('click', (event) => {
    const el = event.target.closest('.k');
    if (el) pick(byNumber.get(Number(el.dataset.tile)));
  });
  undoButton.addEventListener('click', undo);
  document.getElementById('znovu').addEventListener('click', restart);
  document.getElementById('napoveda').addEventListener('click', hint);
  document.getElementById('zvyraznit').addEventListener('change', (event) => {
    dimBlocked = event.target.checked;
    drawBoard(false);
  });

  const ARROWS = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
  document.addEventListener('keydown', (event) => {
    if (event.altKey || event.metaKey) return;
    const key = event.key;
    if (event.ctrlKey) {
      if (key === 'z' || key === 'Z') { event.preventDefault(); undo(); }
      return;
    }
    const arrow = ARROWS[key];
    const focused = document.activeElement && document.activeElement.classList &&
      document.activeElement.classList.contains('k')
      ? byNumber.get(Number(document.activeElement.dataset.tile)) : null;
    if (arrow) {
      if (!focused && document.activeElement && document.activeElement.tagName === 'INPUT') return;
      event.preventDefault();
      const next = focused ? freeTowards(focused, arrow[0], arrow[1]) : nearestFree(null);
      if (next) next.el.focus({ preventScroll: true });
    } else if (key === 'z' || key === 'Z' || key === 'Backspace') {
      event.preventDefault();
      undo();
    } else if (key === 'n' || key === 'N') {
      hint();
    }
  });

  // Scaled to the room the window leaves it and centred there; redrawn when that changes.
  // The canvas holds as many pixels as the screen shows, so the faces stay sharp and a click
  // repaints only what it changed.
  let shownScale = 0;
  function pixelStep(ratio) {
    for (let k = 1; k <= 64 * 16; k++) {
      const device = k / 64 * ratio;
      if (Math.abs(device - Math.round(device)) < 1e-6) return k / 64;
    }
    return 0;
  }
  function fit() {
    const width = area.clientWidth, height = area.clientHeight;
    const scale = boardW ? Math.max(0.05, Math.min(width / boardW, height / boardH, 4)) : 1;
    const ratio = window.devicePixelRatio || 1;
    // The pile starts on a whole device pixel, where the page may place the room at a
    // fraction of one, so that the canvas is shown pixel for pixel. The browser places boxes
    // in 64ths of a CSS pixel: the step is the smallest such length that is a whole number of
    // device pixels (none at an odd ratio, where the pile starts on a whole CSS pixel).
    const step = pixelStep(ratio);
    const room = area.getBoundingClientRect();
    const onPixel = (start, offset) =>
      step ? Math.round((start + offset) / step) * step - start : Math.round(offset);
    heap.style.left = onPixel(room.left + area.clientLeft, (width - boardW * scale) / 2) + 'px';
    heap.style.top = onPixel(room.top + area.clientTop, (height - boardH * scale) / 2) + 'px';
    if (scale === shownScale && scale * ratio === resolution) return;
    shownScale = scale;
    heap.style.width = boardW * scale + 'px';
    heap.style.height = boardH * scale + 'px';
    setResolution(scale * ratio);
    board.width = Math.ceil(boardW * resolution);
    board.height = Math.ceil(boardH * resolution);
    board.style.width = board.width / ratio + 'px';
    board.style.height = board.height / ratio + 'px';
    drawBoard(true);
  }

  // The room is measured before the buttons are in the page, so that measuring lays out
  // the page without them; they are laid out once, with the first frame.
  fit();
  heap.insertAdjacentHTML('beforeend', buttons);
  for (const el of heap.querySelectorAll('.k')) byNumber.get(Number(el.dataset.tile)).el = el;
  window.addEventListener('resize', fit);
  if (window.ResizeObserver) new ResizeObserver(fit).observe(area);
  update();
  requestAnimationFrame(() => performance.mark('prvni-snimek'));
})();
