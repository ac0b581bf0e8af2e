// What a first visit downloads, the page and what its service worker caches: within the size
// goals (gzip), and one image scale only, the one the page draws with.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser, PHONE, DESKTOP } = require('./support/browser');
const { webFolder } = require('./support/site');
const { firstVisitDownloads, totals, GOALS, MB } = require('./support/downloads');

let browser;

before(async () => {
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
});

const mb = (bytes) => `${(bytes / MB).toFixed(2)} MB`;

for (const [name, device] of [['a phone', PHONE], ['a desktop', DESKTOP]]) {
  test(`a first visit from ${name} downloads no more than the goals`, { timeout: 240000 }, async () => {
    const { files, errors } = await firstVisitDownloads(browser, device, webFolder());
    const { total, wasm } = totals(files);
    const list = files.map((file) => `${file.path} ${mb(file.gzip)}`).join(', ');
    assert.ok(wasm > 0, `the visit fetched no .wasm: ${list}`);
    assert.ok(total <= GOALS.total, `${mb(total)} in all, over ${mb(GOALS.total)}: ${list}`);
    assert.ok(wasm <= GOALS.wasm, `${mb(wasm)} of .wasm, over ${mb(GOALS.wasm)}`);
    const scales = files.map((file) => /data-(\d+(?:\.\d+)?x)\./.exec(file.path)).filter(Boolean).map((match) => match[1]);
    assert.equal(new Set(scales).size, 1, `image scales fetched: ${scales.join(', ') || 'none'}`);
    assert.deepEqual(errors, []);
  });
}
