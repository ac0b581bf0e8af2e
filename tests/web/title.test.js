// The page on a desktop: it draws the title, the mouse plays as one finger, and the title's frames
// do not wait for the GPU.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser, newContext, openPage, collectErrors, DESKTOP } = require('./support/browser');
const { countFrames, sampleFrames } = require('./support/frames');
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

// What the browser answers from its own state: the bound framebuffer and array buffer. Any other
// query goes to the GPU process and makes the frame wait until the GPU has drawn all before it.
const ANSWERED_AT_ONCE = new Set(['getParameter(0x8ca6)', 'getParameter(0x8894)']);

test('the title draws on the canvas the game asks for, and its frames wait for nothing from the GPU', { timeout: 240000 }, async () => {
  const context = await newContext(browser, DESKTOP);
  await context.addInitScript(countFrames);
  const page = await context.newPage();
  const errors = collectErrors(page);
  await page.goto(server.url, { waitUntil: 'load', timeout: 120000 });
  const box = await stageBox(page);
  await waitForScreen(page, box, 'title', 90000);
  const frames = await sampleFrames(page, 2);
  await context.close();
  assert.ok(frames.frames > 0, 'the title drew frames');
  // A stencil for turned clips, and no samples: the stage is laid into the canvas as one copy,
  // where samples would smooth nothing and cost a clear and a resolve at every frame. And no
  // query that waits.
  const { stencil, antialias } = frames.attributes || {};
  const waits = Object.keys(frames.calls).filter((call) => /^(get|check|read|finish|isEnabled)/.test(call) && !ANSWERED_AT_ONCE.has(call));
  assert.deepEqual({ stencil, antialias, waits }, { stencil: true, antialias: false, waits: [] });
  assert.deepEqual(errors, []);
});
