// Where the title's frame time goes in headless Chromium: what the page's frame callback costs on
// the main thread (the program's frame: logic, drawing and the GL calls it issues), what it asks
// of WebGL per frame (draws, uploads, clears), the context the canvas got, and, for comparison, the
// frame rate of a bare WebGL page of the same drawing buffer that only clears it and lays N
// full-screen textured quads, which is what the browser's own GL fill rate allows.
'use strict';
const path = require('node:path');
const support = path.join(__dirname, '..', 'tests', 'web', 'support');
const { newContext, sleep } = require(path.join(support, 'browser'));
const { countFrames, sampleFrames } = require(path.join(support, 'frames'));
const { stageBox, waitForScreen } = require(path.join(support, 'game'));

const SAMPLE_SECONDS = 3;

async function frameCost(browser, device, url) {
  const context = await newContext(browser, device);
  await context.addInitScript(countFrames);
  const page = await context.newPage();
  await page.goto(url, { waitUntil: 'load', timeout: 120000 });
  const box = await stageBox(page);
  await waitForScreen(page, box, 'title', 90000);
  await sleep(1000);
  const stats = await sampleFrames(page, SAMPLE_SECONDS);
  await context.close();
  return stats;
}

// A page of one canvas filling the view at the device's pixel ratio, that clears it and draws
// `quads` full-screen quads of a texture every frame; its frames per second.
async function bareRate(browser, device, quads, attributes) {
  const context = await browser.newContext(device);
  const page = await context.newPage();
  // The page's own viewport line: without it a phone lays the page out 980 CSS pixels wide.
  await page.setContent('<!DOCTYPE html><html><head><meta name="viewport" content="width=device-width, initial-scale=1">' +
    '</head><body style="margin:0;overflow:hidden;background:#000">' +
    '<canvas id="c" style="position:fixed;left:0;top:0;width:100%;height:100%"></canvas></body></html>');
  const rate = await page.evaluate(({ quads, attributes, seconds }) => new Promise((done) => {
    const canvas = document.getElementById('c');
    canvas.width = Math.round(canvas.clientWidth * devicePixelRatio);
    canvas.height = Math.round(canvas.clientHeight * devicePixelRatio);
    const gl = canvas.getContext('webgl', attributes);
    const shader = (type, text) => {
      const s = gl.createShader(type);
      gl.shaderSource(s, text);
      gl.compileShader(s);
      return s;
    };
    const program = gl.createProgram();
    gl.attachShader(program, shader(gl.VERTEX_SHADER, 'attribute vec2 p; varying vec2 uv; void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }'));
    gl.attachShader(program, shader(gl.FRAGMENT_SHADER, 'precision mediump float; uniform sampler2D t; varying vec2 uv; void main() { gl_FragColor = texture2D(t, uv) * 0.5; }'));
    gl.linkProgram(program);
    gl.useProgram(program);
    const buffer = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, -1, 1, 1, -1, 1, 1]), gl.STATIC_DRAW);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
    const texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    const side = 256;
    const pixels = new Uint8Array(side * side * 4).map((_, i) => (i * 37) & 255);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, side, side, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.enable(gl.BLEND);
    gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    const times = [];
    const frame = (now) => {
      gl.clearColor(0.1, 0.1, 0.2, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      for (let q = 0; q < quads; ++q) gl.drawArrays(gl.TRIANGLES, 0, 6);
      times.push(now);
      if (now - times[0] < seconds * 1000) requestAnimationFrame(frame);
      else done((times.length - 1) / ((now - times[0]) / 1000));
    };
    requestAnimationFrame(() => requestAnimationFrame(frame));
  }), { quads, attributes, seconds: SAMPLE_SECONDS });
  await context.close();
  return rate;
}

function describeCost(name, stats) {
  const frames = Math.max(1, stats.frames);
  const calls = Object.entries(stats.calls).sort((a, b) => b[1].ms - a[1].ms);
  const glMs = calls.reduce((sum, [, call]) => sum + call.ms, 0) / frames;
  const count = calls.reduce((sum, [, call]) => sum + call.count, 0) / frames;
  const a = stats.attributes || {};
  console.log(`web_frame_cost_${name}: drawing buffer ${stats.buffer.join(' x ')}, ${(stats.frames / (stats.span / 1000)).toFixed(1)} frames/s ` +
    `instrumented; the frame callback ${(stats.callbackMs / frames).toFixed(2)} ms a frame (worst ${stats.worstMs.toFixed(1)} ms), ` +
    `of which ${glMs.toFixed(2)} ms in ${count.toFixed(0)} WebGL calls`);
  const named = (list) => list.map(([call, { count, ms }]) => `${call} ${(count / frames).toFixed(1)} (${(ms / frames).toFixed(2)} ms)`).join(', ');
  console.log(`  per frame, the costliest: ${named(calls.slice(0, 6)) || 'no GL calls'}`);
  const wanted = ['drawArrays', 'drawElements', 'texImage2D', 'texSubImage2D', 'bufferData', 'bufferSubData', 'clear'];
  console.log(`  per frame: ${named(wanted.filter((call) => stats.calls[call]).map((call) => [call, stats.calls[call]]))}; ` +
    `${(stats.uploadBytes / frames / 1024).toFixed(1)} KiB uploaded`);
  console.log(`  context: antialias ${a.antialias}, alpha ${a.alpha}, depth ${a.depth}, stencil ${a.stencil}, ` +
    `preserveDrawingBuffer ${a.preserveDrawingBuffer}`);
}

async function measureFrameCost(browser, url, devices) {
  for (const [name, device] of devices) {
    describeCost(name, await frameCost(browser, device, url));
    const rates = [];
    for (const quads of [0, 1, 2, 4]) rates.push(`${quads} quads ${(await bareRate(browser, device, quads, { antialias: false, alpha: false })).toFixed(1)}`);
    console.log(`  a bare WebGL page of that buffer clearing it and drawing full-screen quads: ${rates.join(', ')} frames/s`);
  }
}

module.exports = { measureFrameCost, bareRate };
