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

  function text(x, y, size, fill, value, anchor) {
    return '<text x="' + x + '" y="' + y + '" font-size="' + size + '" font-weight="700" ' +
      'font-family="sans-serif" fill="' + fill + '"' +
      (anchor ? ' text-anchor="middle"' : '') + '>' + value + '</text>';
  }
  const corner = (value, fill) => text(3.5, 10, 9, fill, value, false);

  const DOTS = [null,
    [[20, 30]], [[20, 20], [20, 40]], [[11, 17], [20, 30], [29, 43]],
    [[13, 21], [27, 21], [13, 39], [27, 39]],
    [[12, 19], [28, 19], [20, 30], [12, 41], [28, 41]],
    [[13, 17], [27, 17], [13, 30], [27, 30], [13, 43], [27, 43]],
    [[10, 15], [20, 20], [30, 25], [13, 35], [27, 35], [13, 45], [27, 45]],
    [[13, 15], [27, 15], [13, 25], [27, 25], [13, 35], [27, 35], [13, 45], [27, 45]],
    [[10, 17], [20, 17], [30, 17], [10, 30], [20, 30], [30, 30], [10, 43], [20, 43], [30, 43]]];
  const DOT_RADIUS = [0, 9, 7, 5.5, 5.5, 5, 5, 4.2, 4.4, 4.4];

  function circles(n) {
    const r = DOT_RADIUS[n];
    let s = corner(n, BLUE);
    for (const [x, y] of DOTS[n]) {
      s += '<circle cx="' + x + '" cy="' + y + '" r="' + r + '" fill="none" stroke="' + BLUE +
        '" stroke-width="1.6"/><circle cx="' + x + '" cy="' + y + '" r="' + (r * 0.45) +
        '" fill="' + BLUE + '"/>';
    }
    return s;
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

  function bamboo(n) {
    const w = n === 1 ? 7 : 4.4;
    let s = corner(n, GREEN);
    for (const [x, y, h] of STICKS[n]) {
      s += '<rect x="' + (x - w / 2) + '" y="' + (y - h / 2) + '" width="' + w + '" height="' + h +
        '" rx="2" fill="' + GREEN + '" stroke="' + INK + '" stroke-width=".6"/><path d="M' +
        (x - w / 2) + ' ' + y + 'h' + w + '" stroke="#fff" stroke-width="1"/>';
    }
    return s;
  }

  function character(n) {
    return corner(n, VERMILION) + text(20, 32, 24, VERMILION, n, true) +
      '<path d="M11 38h18M13 42.5h14M15 47h10M20 35v13" stroke="' + INK +
      '" stroke-width="1.6" fill="none"/>';
  }

  function wind(i) {
    const angle = [0, 90, 180, -90][i];
    return text(20, 30, 22, INK, WIND_LETTERS[i], true) +
      '<g transform="rotate(' + angle + ' 20 42)"><path d="M13 42h14M22 37.5l5 4.5-5 4.5" ' +
      'stroke="' + INK + '" stroke-width="2.2" fill="none"/></g>';
  }

  function dragon(i) {
    if (i === 0) {
      return '<circle cx="20" cy="28" r="12" fill="' + VERMILION + '"/><path d="M20 18v20M10 28h20" ' +
        'stroke="#fff" stroke-width="3"/>' + text(20, 49, 8, INK, 'DRAK', true);
    }
    if (i === 1) {
      return '<path d="M20 14L33 39H7Z" fill="' + GREEN + '"/><path d="M20 23L27 36H13Z" ' +
        'fill="#fff"/>' + text(20, 49, 8, INK, 'DRAK', true);
    }
    return '<rect x="9" y="14" width="22" height="28" fill="none" stroke="' + BLUE +
      '" stroke-width="3"/><rect x="13.5" y="18.5" width="13" height="19" fill="none" stroke="' +
      BLUE + '" stroke-width="1.4"/>' + text(20, 49, 8, INK, 'DRAK', true);
  }

  function flower(i) {
    const petals = [4, 5, 6, 8][i];
    let s = '<rect x="2.5" y="2.5" width="35" height="47" rx="3" fill="none" stroke="' + PURPLE +
      '" stroke-width="1.5"/>' + corner(i + 1, PURPLE);
    for (let k = 0; k < petals; k++) {
      s += '<ellipse cx="20" cy="21" rx="3.6" ry="7.5" fill="' + PURPLE + '" transform="rotate(' +
        (360 * k / petals) + ' 20 30)"/>';
    }
    return s + '<circle cx="20" cy="30" r="3.6" fill="' + ORANGE + '" stroke="' + INK +
      '" stroke-width=".6"/>';
  }

  function season(i) {
    let s = '<rect x="2.5" y="2.5" width="35" height="47" rx="3" fill="none" stroke="' + ORANGE +
      '" stroke-width="1.2"/><rect x="5" y="5" width="30" height="42" rx="2" fill="none" ' +
      'stroke="' + ORANGE + '" stroke-width="1.2"/>' + corner(i + 1, INK);
    if (i === 0) { // spring: a sprout
      s += '<path d="M20 44V24" stroke="' + GREEN + '" stroke-width="2.4"/><path d="M20 30C12 30 ' +
        '10 24 10 19C16 19 20 23 20 30ZM20 26C28 26 30 20 30 15C24 15 20 19 20 26Z" fill="' +
        GREEN + '"/>';
    } else if (i === 1) { // summer: the sun
      s += '<circle cx="20" cy="28" r="7" fill="' + ORANGE + '" stroke="' + INK +
        '" stroke-width=".6"/>';
      for (let k = 0; k < 8; k++) {
        s += '<path d="M20 17v-5" stroke="' + ORANGE + '" stroke-width="2.2" transform="rotate(' +
          (45 * k) + ' 20 28)"/>';
      }
    } else if (i === 2) { // autumn: a leaf
      s += '<path d="M20 14C31 21 31 34 20 42C9 34 9 21 20 14Z" fill="' + VERMILION +
        '"/><path d="M20 17V46M20 26l-5-4M20 32l5-4M20 37l-5-4" stroke="#fff" stroke-width="1.2" ' +
        'fill="none"/>';
    } else { // winter: a snowflake
      for (let k = 0; k < 3; k++) {
        s += '<g transform="rotate(' + (60 * k) + ' 20 29)"><path d="M20 16v26M17 19l3 3 3-3M17 39' +
          'l3-3 3 3" stroke="' + BLUE + '" stroke-width="2" fill="none"/></g>';
      }
    }
    return s;
  }

  function faceDrawing(f) {
    if (f <= 9) return circles(f);
    if (f <= 18) return bamboo(f - 9);
    if (f <= 27) return character(f - 18);
    if (f <= 31) return wind(f - 28);
    if (f <= 34) return dragon(f - 32);
    if (f <= 38) return flower(f - 35);
    return season(f - 39);
  }

  // All faces go into one SVG image inside the page (a data: address, never fetched), a
  // sprite of 7 x 6 faces shown as the background of the tiles: the browser draws one
  // image, not one per face or per tile.
  let sprite = '';
  let faceStyles = '';
  for (let f = 1; f <= 42; f++) {
    const col = (f - 1) % 7, row = Math.floor((f - 1) / 7);
    sprite += '<svg x="' + col * 40 + '" y="' + row * 52 + '" width="40" height="52" ' +
      'viewBox="0 0 40 52">' + faceDrawing(f) + '</svg>';
    faceStyles += '.k[data-face="' + f + '"]{background-position:' + (col * 100 / 6) + '% ' +
      (row * 100 / 5) + '%}\n';
  }
  const sheet = '<svg xmlns="http://www.w3.org/2000/svg" width="280" height="312" ' +
    'viewBox="0 0 280 312">' + sprite + '</svg>';
  faceStyles += '.k{background-image:url("data:image/svg+xml,' + encodeURIComponent(sheet) +
    '")}\n';
  const faceSheet = document.createElement('style');
  faceSheet.textContent = faceStyles;
  document.head.appendChild(faceSheet);

  // ---- The pile ----------------------------------------------------------------------
  const tiles = data.kostky.map(([n, l, x, y, f]) => ({
    n, l, x, y, f, gone: false, free: null, above: [], left: [], right: [], el: null,
  }));
  const byNumber = new Map(tiles.map((t) => [t.n, t]));

  // The free rule of the layout model: a tile is free when no tile of the layer above
  // touches it and its left side (tiles two cells to the left, a row above to a row below)
  // or its right side is open.
  for (const a of tiles) {
    for (const b of tiles) {
      if (a === b) continue;
      const dx = b.x - a.x, dy = b.y - a.y;
      if (Math.abs(dy) > 1) continue;
      if (b.l === a.l) {
        if (dx === -2) a.left.push(b);
        else if (dx === 2) a.right.push(b);
      } else if (b.l === a.l + 1 && Math.abs(dx) <= 1) {
        a.above.push(b);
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
  const heap = document.getElementById('hromada');
  const area = document.getElementById('plocha');
  let html = '';
  for (const t of paintOrder) {
    html += '<button type="button" class="k" data-tile="' + t.n + '" data-face="' + t.f +
      '" data-free="0" aria-pressed="false" aria-label="' + faceName(t.f) + '" tabindex="-1" ' +
      'style="left:' + t.px + 'px;top:' + t.py + 'px"></button>';
  }
  heap.innerHTML = html;
  heap.style.width = boardW + 'px';
  heap.style.height = boardH + 'px';
  for (const el of heap.children) byNumber.get(Number(el.dataset.tile)).el = el;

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
      if (t.el.hidden !== t.gone) t.el.hidden = t.gone;
      if (!t.gone) left++;
    }
    let pairs = 0;
    for (const members of freePairs().values()) pairs += members.length * (members.length - 1) / 2;
    counter.textContent = 'Zbyva ' + left + ' kostek';
    pairsShown.textContent = 'Volne pary: ' + pairs;
    undoButton.disabled = history.length === 0;
    let shown = note;
    if (left === 0) shown = 'Vyhra! Vsechny kostky jsou odebrane.';
    else if (pairs === 0) shown = 'Zadny volny par uz nezbyva. Vratte tah (Zpet) nebo hrajte Znovu.';
    if (message.textContent !== shown) message.textContent = shown;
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
        if (next) next.el.focus();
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
    document.body.classList.toggle('volne', event.target.checked);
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
      if (next) next.el.focus();
    } else if (key === 'z' || key === 'Z' || key === 'Backspace') {
      event.preventDefault();
      undo();
    } else if (key === 'n' || key === 'N') {
      hint();
    }
  });

  // Scaled to the room the window leaves it and centred there; redrawn when that changes.
  function fit() {
    const width = area.clientWidth, height = area.clientHeight;
    const scale = boardW ? Math.max(0.05, Math.min(width / boardW, height / boardH, 4)) : 1;
    heap.style.transform = 'translate(' + (width - boardW * scale) / 2 + 'px,' +
      (height - boardH * scale) / 2 + 'px) scale(' + scale + ')';
  }
  window.addEventListener('resize', fit);
  if (window.ResizeObserver) new ResizeObserver(fit).observe(area);

  update();
  fit();
  requestAnimationFrame(() => performance.mark('prvni-snimek'));
})();
