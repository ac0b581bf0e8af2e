// What a first visit downloads: the page and what its service worker caches, as the server's log
// lists it, with each file's gzip size (what a host that compresses would send).
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { openPage, waitFor, sleep } = require('./browser');
const { startServer } = require('./server');
const { stageBox, waitForScreen } = require('./game');

const QUIET_SECONDS = 3;

// The paths the server's log says it sent whole (200).
function served(log) {
  const paths = new Set();
  for (const match of log.matchAll(/"GET (\S+) HTTP\/[\d.]+" 200 /g)) paths.add(decodeURIComponent(match[1].split('?')[0]));
  return [...paths];
}

// A first visit with the given device, on a server of its own: until the title shows, the service
// worker controls the page and the server has been quiet for a while (the worker's cache is
// full). Gives back [{ path, gzip }], largest first, and the page's errors.
async function firstVisitDownloads(browser, device, folder) {
  const server = await startServer(folder);
  try {
    const { context, page, errors } = await openPage(browser, device, server.url);
    try {
      const box = await stageBox(page);
      await waitForScreen(page, box, 'title', 90000);
      await waitFor('the service worker in control', () => page.evaluate(() => !!navigator.serviceWorker.controller), {
        timeout: 60000,
      });
      let heard = server.log().length;
      for (let quiet = 0; quiet < QUIET_SECONDS;) {
        await sleep(1000);
        quiet = server.log().length === heard ? quiet + 1 : 0;
        heard = server.log().length;
      }
    } finally {
      await context.close();
    }
    const files = [];
    for (const urlPath of served(server.log())) {
      const file = path.join(folder, urlPath, urlPath.endsWith('/') ? 'index.html' : '');
      if (!fs.existsSync(file)) continue;
      files.push({ path: urlPath, gzip: zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length });
    }
    files.sort((a, b) => b.gzip - a.gzip);
    return { files, errors };
  } finally {
    await server.stop();
  }
}

const MB = 1000 * 1000;
// The goals: everything a first visit downloads, and the program's .wasm, gzip.
const GOALS = { total: 8 * MB, wasm: 2.5 * MB };

function totals(files) {
  const sum = (list) => list.reduce((all, file) => all + file.gzip, 0);
  return { total: sum(files), wasm: sum(files.filter((file) => file.path.endsWith('.wasm'))) };
}

module.exports = { firstVisitDownloads, totals, GOALS, MB };
