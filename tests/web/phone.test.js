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

const { POINTS, stageBox, stageView, waitForScreen, tap, levelButton, hero, toggleAClosed } = game;

// The floor he walks on in level 1 before toggle B drops him: his middle is about this high.
const UPPER_FLOOR_Y = [225, 250];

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

// The hero's middle once `wanted` holds for it, polled from the drawn screen.
function waitForHero(page, box, what, wanted, timeout = 60000) {
  return waitFor(what, async () => {
    const seen = hero(await stageView(page, box));
    return seen && wanted(seen) ? seen : { ok: false, seen };
  }, { timeout, every: 100 });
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

  test('plays level 1 to its end card', { timeout: 300000 }, async () => {
    const { page } = session;
    const { box, view } = await toWorldOne(page);
    assert.equal(levelButton(view, 2), 'locked', 'a first visit has level 2 closed');

    // The hint asks for a level first, then PLAY.
    await tap(page, box, POINTS.level[1]);
    await waitFor('level 1 selected', async () => levelButton(await stageView(page, box), 1) === 'selected');
    await tap(page, box, POINTS.pagePlay);
    await waitForScreen(page, box, 'levelOne');

    // He drops in and walks right, toward the gap that toggle A closes, a second's walk from his
    // landing: close it at once, as the level shows (a slow machine shows it late). A tap that
    // the level's opening did not take yet is tapped again, as a player would.
    for (let taps = 1; ; ++taps) {
      await tap(page, box, POINTS.toggleA);
      const closed = await waitFor('toggle A closed', async () => toggleAClosed(await stageView(page, box)), {
        timeout: 5000,
      }).catch(() => false);
      if (closed) break;
      assert.ok(taps < 3, `toggle A did not close after ${taps} taps`);
    }

    // Once he is seen walking right past toggle B, open it: he goes on to the right wall and, on
    // his way back, drops through it to the last coin and the exit, however late the tap lands.
    let before = null;
    await waitForHero(page, box, 'the hero walking right past toggle B', (h) => {
      const onTop = h.y >= UPPER_FLOOR_Y[0] && h.y <= UPPER_FLOOR_Y[1];
      const right = onTop && before !== null && h.x >= 135 && h.x > before.x + 2;
      before = onTop ? h : null;
      return right;
    });
    await tap(page, box, POINTS.toggleB);

    // The last coin and the exit are a second's walk below: the card comes down over the level.
    await waitForScreen(page, box, 'endCard', 60000);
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
