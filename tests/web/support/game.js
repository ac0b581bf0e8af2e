// The game as a player sees it on the page: where its stage is drawn, what each screen looks
// like, and taps and clicks at stage points.
'use strict';
const { look, waitFor, sleep } = require('./browser');

const STAGE_WIDTH = 320;
const STAGE_HEIGHT = 480;

// The stage is drawn whole and centred in the canvas, the bars taking the rest.
async function stageBox(page) {
  const rect = await page.evaluate(() => {
    const canvas = document.querySelector('canvas');
    if (!canvas) return null;
    const r = canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  if (!rect || rect.width <= 0 || rect.height <= 0) return null;
  const scale = Math.min(rect.width / STAGE_WIDTH, rect.height / STAGE_HEIGHT);
  return {
    scale,
    left: rect.left + (rect.width - STAGE_WIDTH * scale) / 2,
    top: rect.top + (rect.height - STAGE_HEIGHT * scale) / 2,
  };
}

function toPage(box, x, y) {
  return { x: box.left + x * box.scale, y: box.top + y * box.scale };
}

// What the stage shows, read in stage points: view.at(x, y) is the colour drawn at stage point
// (x, y). One pixel a point is all the tests need, and the smaller copy is read sooner.
async function stageView(page, box) {
  const clip = { x: box.left, y: box.top, width: STAGE_WIDTH * box.scale, height: STAGE_HEIGHT * box.scale };
  return viewOf(await look(page, clip, { width: STAGE_WIDTH, height: STAGE_HEIGHT }), { scale: 1, left: 0, top: 0 });
}

function viewOf(image, box) {
  return {
    image,
    at(x, y) {
      const p = toPage(box, x, y);
      return image.at(Math.min(image.width - 1, Math.max(0, p.x)), Math.min(image.height - 1, Math.max(0, p.y)));
    },
    // The share of the points of a stage rectangle, taken every `step` points, whose colour passes.
    share(x0, y0, x1, y1, test, step = 2) {
      let hits = 0;
      let all = 0;
      for (let y = y0; y <= y1; y += step) {
        for (let x = x0; x <= x1; x += step) {
          ++all;
          if (test(this.at(x, y))) ++hits;
        }
      }
      return all ? hits / all : 0;
    },
    // Every page pixel inside a stage rectangle whose colour passes, in stage points.
    pixels(x0, y0, x1, y1, test) {
      const a = toPage(box, x0, y0);
      const b = toPage(box, x1, y1);
      const found = [];
      for (let y = Math.max(0, Math.floor(a.y)); y < Math.min(image.height, Math.ceil(b.y)); ++y) {
        for (let x = Math.max(0, Math.floor(a.x)); x < Math.min(image.width, Math.ceil(b.x)); ++x) {
          if (test(image.at(x, y))) found.push({ x: (x - box.left) / box.scale, y: (y - box.top) / box.scale });
        }
      }
      return found;
    },
  };
}

const near = (want, within) => ([r, g, b]) =>
  Math.abs(r - want[0]) <= within && Math.abs(g - want[1]) <= within && Math.abs(b - want[2]) <= within;

// The game's own colours, from the sample pack.
const PLAY_RED = near([224, 79, 95], 30);
const LETTER_TILE = ([r, g, b]) => r >= 200 && g >= 170 && b <= 235 && r - b >= 20;
const LEVEL_OPEN = ([r, g, b]) => r >= 180 && g >= 120 && b <= 130 && r - b >= 100; // orange, or the selected ring's gold
const LEVEL_DONE = near([76, 175, 80], 30);
const LEVEL_LOCKED = near([92, 92, 102], 25);
// The hero's blue: bluer than the level's blue toggle block, whose blue is no deeper than its green by half as much.
const HERO_BLUE = ([r, g, b]) => near([58, 143, 216], 28)([r, g, b]) && b - g >= 55;
const CARD_YELLOW = ([r, g, b]) => r >= 200 && g >= 150 && b <= 120 && r - b >= 100;
const TOGGLE_B_OUT = near([192, 128, 64], 30);
const TOGGLE_A_OUT = near([64, 160, 192], 30);

// Stage points of the title's PLAY, world one's level buttons and PLAY, and level 1's toggles.
const POINTS = {
  titlePlay: [160, 384],
  level: { 1: [80, 142], 2: [160, 142], 4: [240, 142] },
  pagePlay: [160, 428],
  toggleA: [192, 272],
  toggleB: [96, 272],
};

// What each screen shows, from the drawn pixels alone.
const SCREENS = {
  title: (view) => view.share(110, 366, 210, 402, PLAY_RED) >= 0.5 && view.share(80, 112, 240, 200, LETTER_TILE) >= 0.3,
  worldOne: (view) =>
    view.share(115, 418, 205, 440, PLAY_RED) >= 0.4 && view.share(80, 112, 240, 200, LETTER_TILE) < 0.05 &&
    levelButton(view, 1) !== 'none',
  levelOne: (view) => view.share(70, 264, 122, 280, TOGGLE_B_OUT) >= 0.4,
  endCard: (view) => view.share(100, 150, 220, 330, CARD_YELLOW) >= 0.6,
};

const toggleAClosed = (view) => view.share(168, 264, 216, 280, TOGGLE_A_OUT) >= 0.4;

// Level buttons: 'open' (orange), 'selected' (a gold ring), 'done' (green), 'locked'
// (grey) or 'none'; the highlight and the number are left out of the sampled ring.
function levelButton(view, level) {
  const [cx, cy] = POINTS.level[level];
  const ring = [];
  for (let a = 0; a < 16; ++a) ring.push(view.at(cx + 17 * Math.cos((a * Math.PI) / 8), cy + 17 * Math.sin((a * Math.PI) / 8)));
  for (const [state, test] of [['open', LEVEL_OPEN], ['done', LEVEL_DONE], ['locked', LEVEL_LOCKED]]) {
    if (ring.filter(test).length < 10) continue;
    // A selected level is a ring: the page shows through its middle.
    if (state === 'open' && !LEVEL_OPEN(view.at(cx, cy))) return 'selected';
    return state;
  }
  return 'none';
}

// The hero's middle in stage points, or null when he is not seen.
function hero(view) {
  const found = view.pixels(0, 0, STAGE_WIDTH, STAGE_HEIGHT, HERO_BLUE);
  if (found.length < 40) return null;
  let x = 0;
  let y = 0;
  for (const p of found) {
    x += p.x;
    y += p.y;
  }
  return { x: x / found.length, y: y / found.length, size: found.length };
}

// The DevTools session each page's fingers go through, opened at its first tap: opening one for
// every tap would delay the tap itself on a loaded machine.
const fingers = new WeakMap();
function fingerSession(page) {
  if (!fingers.has(page)) fingers.set(page, page.context().newCDPSession(page));
  return fingers.get(page);
}

// A finger's tap at a stage point: down, held as briefly as a finger does, up.
async function tap(page, box, [x, y], holdMs = 70) {
  const p = toPage(box, x, y);
  const session = await fingerSession(page);
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: p.x, y: p.y, id: 1 }] });
  await sleep(holdMs);
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function click(page, box, [x, y], holdMs = 70) {
  const p = toPage(box, x, y);
  await page.mouse.click(p.x, p.y, { delay: holdMs });
}

// The scene the page says the engine shows (its root element's data-scene), as a number.
async function sceneOf(page) {
  const id = await page.evaluate(() => document.documentElement.dataset.scene);
  return id === undefined || id === '' ? null : Number(id);
}

// The scene each screen belongs to.
const SCENE_OF = { title: 17, worldOne: 16, levelOne: 1, endCard: 1 };

// Waits until the page is in the screen's scene and draws it; gives back the view that showed it.
// A failure says which scene the page was in and which screens its drawing looked like.
async function waitForScreen(page, box, name, timeout = 60000) {
  return waitFor(`the ${name} screen`, async () => {
    const scene = await sceneOf(page);
    const view = await stageView(page, box);
    if (scene === SCENE_OF[name] && SCREENS[name](view)) return view;
    return { ok: false, seen: { scene, looksLike: Object.keys(SCREENS).filter((other) => SCREENS[other](view)) } };
  }, { timeout, every: 150 });
}

module.exports = {
  STAGE_WIDTH, STAGE_HEIGHT, POINTS, SCREENS, stageBox, toPage, stageView, viewOf, levelButton, hero, tap, click,
  waitForScreen, sceneOf, SCENE_OF, toggleAClosed, near, PLAY_RED, LETTER_TILE, LEVEL_OPEN, LEVEL_LOCKED, HERO_BLUE, CARD_YELLOW,
};
