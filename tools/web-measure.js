// The browser page's figures, measured in headless Chromium against a plain local server:
// - the gzip size of everything a first visit downloads (the page and its service worker's
//   cache), for a phone and for a desktop, and of the .wasm, against the goals;
// - how long a first visit takes to show the title;
// - the frame rate on the title.
// Usage: node tools/web-measure.js [build/web] [--frames]   (--frames: the frame rate and its cost only)
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const support = path.join(__dirname, '..', 'tests', 'web', 'support');
const { launchBrowser, newContext, openPage, waitFor, sleep, PHONE, DESKTOP } = require(path.join(support, 'browser'));
const { startServer } = require(path.join(support, 'server'));
const { stageBox, waitForScreen } = require(path.join(support, 'game'));
const { firstVisitDownloads, totals, GOALS, MB } = require(path.join(support, 'downloads'));
const { measureFrameCost } = require('./web-frame-cost');

const GOAL_TITLE_SECONDS = 3;
const TITLE_RUNS = 3;
const FRAME_SECONDS = 5;

const framesOnly = process.argv.includes('--frames');
const folderArgument = process.argv.slice(2).find((argument) => !argument.startsWith('--'));
const folder = path.resolve(folderArgument || path.join(__dirname, '..', 'build', 'web'));
const verdict = (ok) => (ok ? 'within the goal' : 'OVER THE GOAL');
const megabytes = (bytes) => `${(bytes / MB).toFixed(2)} MB`;

async function measureSizes(browser) {
  let ok = true;
  for (const [name, device] of [['phone (device pixel ratio 3)', PHONE], ['desktop (device pixel ratio 1)', DESKTOP]]) {
    const { files } = await firstVisitDownloads(browser, device, folder);
    const { total, wasm } = totals(files);
    console.log(`First visit as a ${name}: ${files.length} files`);
    for (const file of files.slice(0, 8)) console.log(`  ${megabytes(file.gzip).padStart(9)}  ${file.path}`);
    if (files.length > 8) console.log(`  ... and ${files.length - 8} smaller files`);
    console.log(`web_first_visit_gzip ${megabytes(total)} (goal ${megabytes(GOALS.total)}: ${verdict(total <= GOALS.total)})`);
    console.log(`web_wasm_gzip ${megabytes(wasm)} (goal ${megabytes(GOALS.wasm)}: ${verdict(wasm > 0 && wasm <= GOALS.wasm)})`);
    ok = ok && total <= GOALS.total && wasm > 0 && wasm <= GOALS.wasm;
  }
  return ok;
}

// From the start of the navigation to the first screenshot that shows the title (an upper bound:
// a screenshot takes some tens of milliseconds), and to the page's line that the title scene has
// come in.
async function measureTitleTime(browser) {
  const server = await startServer(folder);
  const times = [];
  const lines = [];
  try {
    for (let run = 0; run < TITLE_RUNS; ++run) {
      const context = await newContext(browser, PHONE);
      const page = await context.newPage();
      let start = 0;
      let line = null;
      page.on('console', (message) => {
        if (line === null && /^scene 17\b/i.test(message.text())) line = (Date.now() - start) / 1000;
      });
      start = Date.now();
      await page.goto(server.url, { waitUntil: 'commit', timeout: 120000 });
      const box = await waitFor('the canvas', () => stageBox(page), { timeout: 60000, every: 20 });
      await waitForScreen(page, box, 'title', 90000);
      times.push((Date.now() - start) / 1000);
      lines.push(line);
      await context.close();
    }
  } finally {
    await server.stop();
  }
  const worst = Math.max(...times);
  const shown = (list) => list.map((t) => (t === null ? 'none' : t.toFixed(2))).join(', ');
  console.log(`web_title_seconds ${worst.toFixed(2)} s, the slowest of ${TITLE_RUNS} first visits to the title drawn (${shown(times)}; the page's "Scene 17" line at ${shown(lines)}; goal ${GOAL_TITLE_SECONDS} s: ${verdict(worst <= GOAL_TITLE_SECONDS)})`);
  return worst <= GOAL_TITLE_SECONDS;
}

// Animation frames the page gets on the title, as a phone and as a desktop: the game draws in
// them, so a frame it cannot finish in time shows here as a lower rate and long gaps.
async function measureFrameRate(browser) {
  const server = await startServer(folder);
  try {
    for (const [name, device] of [['phone', PHONE], ['desktop', DESKTOP]]) {
      const { context, page } = await openPage(browser, device, server.url);
      const box = await stageBox(page);
      await waitForScreen(page, box, 'title', 90000);
      await sleep(1000);
      const times = await page.evaluate((seconds) => new Promise((done) => {
        const seen = [];
        const frame = (now) => {
          seen.push(now);
          if (now - seen[0] < seconds * 1000) requestAnimationFrame(frame);
          else done(seen);
        };
        requestAnimationFrame(frame);
      }), FRAME_SECONDS);
      await context.close();
      const gaps = times.slice(1).map((t, i) => t - times[i]);
      const span = (times[times.length - 1] - times[0]) / 1000;
      const long = gaps.filter((gap) => gap > 25).length;
      console.log(`web_title_fps_${name} ${(gaps.length / span).toFixed(1)} frames/s over ${span.toFixed(1)} s ` +
        `(${long} of ${gaps.length} frames longer than 25 ms, the longest ${Math.max(...gaps).toFixed(0)} ms)`);
    }
  } finally {
    await server.stop();
  }
}

async function main() {
  if (!fs.existsSync(path.join(folder, 'index.html'))) throw new Error(`${folder}/index.html is missing: build the page first (tools/web.sh)`);
  const browser = await launchBrowser();
  try {
    const sizes = framesOnly || (await measureSizes(browser));
    const title = framesOnly || (await measureTitleTime(browser));
    await measureFrameRate(browser);
    const server = await startServer(folder);
    try {
      await measureFrameCost(browser, server.url, [['phone', PHONE], ['desktop', DESKTOP]]);
    } finally {
      await server.stop();
    }
    if (!sizes || !title) process.exitCode = 1;
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error.message);
  process.exitCode = 1;
});
