// Debian's Chromium, headless, driven over the DevTools protocol; the page's errors collected; and
// what the page drew read back from its canvas.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');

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

// Runs in the page before its own script: the canvas's pixels are copied, when a test asks, right
// after an animation frame that drew them. They hold only until the browser shows that frame (the
// canvas keeps no drawing buffer), so they are read there or not at all.
function canvasCopies() {
  const asked = [];
  let drawnIn = null; // the frame whose callbacks drew into a WebGL canvas
  let frameNow = null;
  for (const name of ['drawArrays', 'drawElements', 'clear']) {
    const original = WebGLRenderingContext.prototype[name];
    WebGLRenderingContext.prototype[name] = function (...args) {
      drawnIn = frameNow;
      return original.apply(this, args);
    };
  }
  // Null when no frame drew within `waitMs` (a page still loading, or hidden).
  window.copyOfCanvas = (clip, size, waitMs) => new Promise((resolve, reject) => {
    const entry = { clip, size, resolve, reject };
    asked.push(entry);
    setTimeout(() => {
      const at = asked.indexOf(entry);
      if (at >= 0) asked.splice(at, 1), resolve(null);
    }, waitMs);
  });
  const copy = ({ clip, size, resolve, reject }) => {
    try {
      const canvas = document.querySelector('canvas');
      const shown = canvas.getBoundingClientRect();
      const { width, height } = size;
      const target = document.createElement('canvas');
      target.width = width;
      target.height = height;
      const drawing = target.getContext('2d');
      // Each pixel as drawn, not blended with its neighbours: the colours stay the game's own.
      drawing.imageSmoothingEnabled = false;
      const sx = canvas.width / shown.width;
      const sy = canvas.height / shown.height;
      drawing.drawImage(canvas, (clip.x - shown.left) * sx, (clip.y - shown.top) * sy, clip.width * sx, clip.height * sy, 0, 0, width, height);
      resolve(target);
    } catch (error) {
      reject(error);
    }
  };
  const request = window.requestAnimationFrame;
  window.requestAnimationFrame = function (callback) {
    return request.call(window, (now) => {
      frameNow = now;
      try {
        callback(now);
      } finally {
        if (asked.length && drawnIn === now) asked.splice(0).forEach(copy);
      }
    });
  };
}

// What the page's canvas shows in the `clip` rectangle (CSS pixels of the page), as its next frame
// draws it, in an image of `size` (the clip's own size in CSS pixels unless given):
// { width, height, data, at(x, y) -> [r, g, b] }. It is read
// from the canvas in the page, not photographed: a screenshot of a phone's 1170 x 2532 pixels
// takes long enough on a loaded machine to make a tap that follows it late.
const LOOK_WAIT_MS = 5000;
async function look(page, clip, size = { width: Math.max(1, Math.round(clip.width)), height: Math.max(1, Math.round(clip.height)) }) {
  const seen = await page.evaluate(async ({ clip, size, waitMs }) => {
    const target = window.copyOfCanvas && (await window.copyOfCanvas(clip, size, waitMs));
    if (!target) return { ...size, pixels: '' };
    const data = target.getContext('2d').getImageData(0, 0, target.width, target.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return { width: target.width, height: target.height, pixels: btoa(text) };
  }, { clip, size, waitMs: LOOK_WAIT_MS });
  const data = seen.pixels ? Buffer.from(seen.pixels, 'base64') : Buffer.alloc(seen.width * seen.height * 4);
  const image = { width: seen.width, height: seen.height, data };
  image.at = (x, y) => {
    const i = (Math.round(y) * image.width + Math.round(x)) * 4;
    return [image.data[i], image.data[i + 1], image.data[i + 2]];
  };
  return image;
}

module.exports = { launchBrowser, chromiumPath, CHROMIUM_ARGS, PHONE, DESKTOP, collectErrors, waitFor, sleep, look };

// A context of its own (its own storage and service workers) as `device`, whose pages let a test
// look at their canvas.
async function newContext(browser, device) {
  const context = await browser.newContext(device);
  await context.addInitScript(canvasCopies);
  return context;
}

// A new page of its own context on `url`, its errors collected from the first moment.
async function openPage(browser, device, url) {
  const context = await newContext(browser, device);
  const page = await context.newPage();
  const errors = collectErrors(page);
  await page.goto(url, { waitUntil: 'load', timeout: 120000 });
  return { context, page, errors };
}

module.exports.openPage = openPage;
module.exports.newContext = newContext;
