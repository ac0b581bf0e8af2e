// The page as a phone, played by touch as a player would, from what it draws: level 1 to its end
// card, the progress kept over a reload, and a start with the server gone. The tests follow on
// from each other in one page, as one player's visits do.
'use strict';
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const http = require('node:http');
const { launchBrowser, openPage, waitFor, PHONE } = require('./support/browser');
const { startServer } = require('./support/server');
const { webFolder } = require('./support/site');
const game = require('./support/game');

const { POINTS, SCREENS, SCENE_OF, stageBox, stageView, sceneOf, waitForScreen, tap, levelButton, hero, toggleAClosed } = game;

// The floor he walks on in level 1 before toggle B drops him: his middle is about this high.
const UPPER_FLOOR_Y = [225, 250];
// His middle is past the first coin, and so past toggle B, from here on.
const FIRST_COIN_PASSED_X = 135;

function refused(url) {
  return new Promise((resolve) => {
    const request = http.get(url, () => resolve(false));
    request.on('error', () => resolve(true));
    request.setTimeout(5000, () => {
      request.destroy();
      resolve(true);
    });
  });
}

// How long a tap may take to show before the player taps again: a tap the level's opening did not
// take yet is lost, and a second tap on a toggle that did take the first would undo it.
const RETAP_MS = 1500;
const TRIES = 5;

// Level 1 from its first look to its end card, as a player plays it from what the screen shows.
// He drops in and walks right, toward the gap that toggle A closes: close it as soon as the
// level shows. Once he is seen past the first coin on the upper floor, open toggle B: he goes on
// to the right wall and, on his way back, drops through it to the last coin and the exit, however
// late the tap lands. When he is lost (a tap too late on a slow machine), the level starts again
// with A open and B shut, and so does the player. Gives back which try won.
async function playLevelOne(page, box) {
  let tries = 0;
  let tapA = -Infinity;
  let tapB = -Infinity;
  let passedCoin = false;
  let played = true; // toggle A was seen closed: seen open again, the level has started over
  await waitFor('level 1 won', async () => {
    const scene = await sceneOf(page);
    const view = await stageView(page, box);
    if (scene !== SCENE_OF.endCard) return { ok: false, seen: { scene, tries } };
    if (SCREENS.endCard(view)) return true;
    const aClosed = toggleAClosed(view);
    const bShut = SCREENS.levelOne(view);
    const seen = hero(view);
    const now = Date.now();
    if (!aClosed && bShut && played) {
      ++tries;
      assert.ok(tries <= TRIES, `level 1 was lost ${TRIES} times`);
      played = false;
      passedCoin = false;
      tapA = tapB = -Infinity;
    }
    if (aClosed) played = true;
    if (!aClosed && bShut && now - tapA > RETAP_MS) {
      await tap(page, box, POINTS.toggleA);
      tapA = Date.now();
    }
    const onTop = seen && seen.y >= UPPER_FLOOR_Y[0] && seen.y <= UPPER_FLOOR_Y[1];
    if (onTop && seen.x >= FIRST_COIN_PASSED_X) passedCoin = true;
    if (aClosed && bShut && passedCoin && onTop && now - tapB > RETAP_MS) {
      await tap(page, box, POINTS.toggleB);
      tapB = Date.now();
    }
    return { ok: false, seen: { scene, tries, aClosed, bShut, hero: seen } };
  }, { timeout: 240000, every: 50 });
  return { tries };
}

// From the title to world one's page, by touch; the page as drawn.
async function toWorldOne(page) {
  const box = await stageBox(page);
  assert.ok(box, 'the page has a canvas');
  await waitForScreen(page, box, 'title', 90000);
  await tap(page, box, POINTS.titlePlay);
  return { box, view: await waitForScreen(page, box, 'worldOne') };
}

describe('a phone, by touch', () => {
  let server;
  let browser;
  let session;
  let errorsBefore = 0;
  const newErrors = () => session.errors.slice(errorsBefore);

  before(async () => {
    server = await startServer(webFolder());
    browser = await launchBrowser();
    session = await openPage(browser, PHONE, server.url);
  });

  after(async () => {
    if (browser) await browser.close();
    if (server) await server.stop();
  });

  test('plays level 1 to its end card', { timeout: 300000 }, async (t) => {
    const { page } = session;
    const { box, view } = await toWorldOne(page);
    assert.equal(levelButton(view, 2), 'locked', 'a first visit has level 2 closed');

    // The hint asks for a level first, then PLAY.
    await tap(page, box, POINTS.level[1]);
    await waitFor('level 1 selected', async () => levelButton(await stageView(page, box), 1) === 'selected');
    await tap(page, box, POINTS.pagePlay);

    // Played as a player would, from what the screen shows, again if he is lost: the level must
    // end won, by touch, with its end card.
    const { tries } = await playLevelOne(page, box);
    t.diagnostic(`level 1 won at try ${tries}`);
    // The card goes by itself, back to world one, whose next levels are open now.
    const after = await waitForScreen(page, box, 'worldOne', 60000);
    assert.deepEqual([1, 2, 4].map((level) => levelButton(after, level)), ['done', 'open', 'open']);
    assert.deepEqual(newErrors(), []);
  });

  test('keeps the progress over a reload', { timeout: 240000 }, async () => {
    errorsBefore = session.errors.length;
    const { page } = session;
    await page.reload({ waitUntil: 'load', timeout: 120000 });
    const { view } = await toWorldOne(page);
    assert.deepEqual([1, 2, 4].map((level) => levelButton(view, level)), ['done', 'open', 'open']);
    assert.deepEqual(newErrors(), []);
  });

  test('starts again with the server gone', { timeout: 240000 }, async () => {
    errorsBefore = session.errors.length;
    const { page } = session;
    await waitFor('the page controlled by its service worker', () => page.evaluate(() => !!navigator.serviceWorker.controller), {
      timeout: 60000,
    });
    await server.stop();
    assert.ok(await refused(server.url), 'the server still answers');
    await page.reload({ waitUntil: 'load', timeout: 120000 });
    const { view } = await toWorldOne(page);
    assert.deepEqual([1, 2, 4].map((level) => levelButton(view, level)), ['done', 'open', 'open']);
    assert.deepEqual(newErrors(), []);
  });
});
