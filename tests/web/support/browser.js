// Debian's Chromium, headless, driven over the DevTools protocol; the page's errors collected; and
// what the page drew read back from screenshots.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');
const { decodePng } = require('./png');

// WebGL on the CPU, and nothing that reaches for the network (this machine has none) or for a
// first-run page. Playwright gives each launch a fresh profile, and passes --no-sandbox itself.
const CHROMIUM_ARGS = [
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-quic',
];

// GLOAMWHIRL_CHROMIUM names the program; else the first chromium on PATH; else Debian's.
function chromiumPath() {
  if (process.env.GLOAMWHIRL_CHROMIUM) return process.env.GLOAMWHIRL_CHROMIUM;
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(folder, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  return '/usr/bin/chromium';
}

async function launchBrowser() {
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args: CHROMIUM_ARGS, timeout: 120000 });
}

// The phone the tests hold: its screen in CSS pixels at three device pixels each, touch only.
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const DESKTOP = { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1 };

// Every error the page shows: thrown ones, console errors, failed loads the console reports, and
// the WebGL errors Chromium reports as warnings.
function collectErrors(page) {
  const errors = [];
  page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(`console error: ${message.text()}`);
    else if (/^WebGL: [A-Z_]+:/.test(message.text())) errors.push(`WebGL error: ${message.text()}`);
  });
  page.on('crash', () => errors.push('the page crashed'));
  return errors;
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Polls `probe` until it returns something truthy, which it gives back; the wait is bounded and
// its failure names what was awaited and what was last seen.
async function waitFor(what, probe, { timeout = 60000, every = 100 } = {}) {
  const until = Date.now() + timeout;
  let last;
  for (;;) {
    last = await probe();
    if (last && last.ok !== false) return last;
    if (Date.now() > until) {
      const seen = last && last.seen !== undefined ? `; last seen: ${JSON.stringify(last.seen)}` : '';
      throw new Error(`waited ${timeout / 1000} s for ${what}${seen}`);
    }
    await sleep(every);
  }
}

// The page's drawing in CSS pixels, of the whole page or of the `clip` rectangle:
// { width, height, data, at(x, y) -> [r, g, b] }.
async function look(page, clip) {
  const image = decodePng(await page.screenshot({ type: 'png', scale: 'css', animations: 'allow', caret: 'initial', clip }));
  image.at = (x, y) => {
    const i = (Math.round(y) * image.width + Math.round(x)) * 4;
    return [image.data[i], image.data[i + 1], image.data[i + 2]];
  };
  return image;
}

module.exports = { launchBrowser, chromiumPath, CHROMIUM_ARGS, PHONE, DESKTOP, collectErrors, waitFor, sleep, look };

// A new page of its own context (its own storage and service workers) on `url`, its errors
// collected from the first moment.
async function openPage(browser, device, url) {
  const context = await browser.newContext(device);
  const page = await context.newPage();
  const errors = collectErrors(page);
  await page.goto(url, { waitUntil: 'load', timeout: 120000 });
  return { context, page, errors };
}

module.exports.openPage = openPage;
