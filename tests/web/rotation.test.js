// A notched phone turned on its side and back, as a player turns it: the page follows each turn,
// the stage drawn whole and sharp, taps landing where it is seen, and the game's screen set-up
// takes the safe area of the new shape. The browser gives the page the phone's insets through
// env(safe-area-inset-*), as a notched phone's does (the DevTools override of the safe area).
'use strict';
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser, newContext, collectErrors, waitFor, PHONE } = require('./support/browser');
const { startServer } = require('./support/server');
const { webFolder } = require('./support/site');
const { POINTS, stageBox, waitForScreen, tap } = require('./support/game');

// The phone's notch and home bar, in CSS pixels, as it holds them upright and on its side.
const UPRIGHT = { size: { width: 390, height: 844 }, insets: { top: 47, right: 0, bottom: 34, left: 0 } };
const ON_ITS_SIDE = { size: { width: 844, height: 390 }, insets: { top: 0, right: 47, bottom: 21, left: 47 } };

// The stage's insets after the screen set-up, in stage pixels (left, top, right, bottom). Upright,
// the bars above and below the stage hold the notch and the home bar; on its side the home bar's
// 63 device pixels reach 52 into the stage, half of that in stage pixels, mirrored to the top.
const UPRIGHT_ON_STAGE = [0, 0, 0, 0];
const ON_ITS_SIDE_ON_STAGE = [0, 26, 0, 26];

describe('a phone turned on its side and back', () => {
  let server;
  let browser;
  let page;
  let cdp;
  let errors;

  const turn = async (shape) => {
    await page.setViewportSize(shape.size);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: shape.insets });
  };
  const stageInsets = (want, what) =>
    waitFor(what, async () => {
      const seen = await page.evaluate(() => window.gloamwhirl && window.gloamwhirl.insets);
      return JSON.stringify(seen) === JSON.stringify(want) ? seen : { ok: false, seen };
    }, { timeout: 30000 });
  // The drawing buffer is the canvas's CSS size at the phone's pixel density once more.
  const sharpAt = (shape) =>
    waitFor(`a drawing buffer of ${shape.size.width} x ${shape.size.height} at 3 pixels each`, async () => {
      const seen = await page.evaluate(() => [document.querySelector('canvas').width, document.querySelector('canvas').height]);
      return seen[0] === shape.size.width * 3 && seen[1] === shape.size.height * 3 ? seen : { ok: false, seen };
    }, { timeout: 30000 });

  before(async () => {
    server = await startServer(webFolder());
    browser = await launchBrowser();
    const context = await newContext(browser, PHONE);
    page = await context.newPage();
    errors = collectErrors(page);
    cdp = await context.newCDPSession(page);
    await turn(UPRIGHT);
    await page.goto(server.url, { waitUntil: 'load', timeout: 120000 });
  });

  after(async () => {
    if (browser) await browser.close();
    if (server) await server.stop();
  });

  test('follows each turn with the insets of the new shape', { timeout: 300000 }, async () => {
    await waitForScreen(page, await stageBox(page), 'title', 90000);
    await stageInsets(UPRIGHT_ON_STAGE, 'the upright insets on the stage');

    await turn(ON_ITS_SIDE);
    await sharpAt(ON_ITS_SIDE);
    await stageInsets(ON_ITS_SIDE_ON_STAGE, 'the insets of the phone on its side');
    // Drawn whole between the bars, and a tap on PLAY lands on PLAY.
    const side = await stageBox(page);
    await waitForScreen(page, side, 'title');
    await tap(page, side, POINTS.titlePlay);
    await waitForScreen(page, side, 'worldOne');

    await turn(UPRIGHT);
    await sharpAt(UPRIGHT);
    await stageInsets(UPRIGHT_ON_STAGE, 'the upright insets again');
    await waitForScreen(page, await stageBox(page), 'worldOne');
    assert.deepEqual(errors, []);
  });
});
