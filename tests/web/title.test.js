// The page on a desktop: it draws the title, and the mouse plays as one finger.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser, openPage, DESKTOP } = require('./support/browser');
const { startServer } = require('./support/server');
const { webFolder } = require('./support/site');
const { POINTS, stageBox, waitForScreen, click, levelButton } = require('./support/game');

let server;
let browser;

before(async () => {
  server = await startServer(webFolder());
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

test('the page draws the title, and a click on PLAY opens world one', { timeout: 240000 }, async () => {
  const { page, errors } = await openPage(browser, DESKTOP, server.url);
  const box = await stageBox(page);
  assert.ok(box, 'the page has a canvas');
  await waitForScreen(page, box, 'title', 90000);
  await click(page, box, POINTS.titlePlay);
  const view = await waitForScreen(page, box, 'worldOne');
  // The first visit: only level 1 is open.
  assert.equal(levelButton(view, 1), 'open');
  assert.equal(levelButton(view, 2), 'locked');
  assert.deepEqual(errors, []);
});
