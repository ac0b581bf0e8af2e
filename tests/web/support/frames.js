// What the page's frames cost and ask of WebGL, counted in the page itself.
'use strict';
const { sleep } = require('./browser');

// Runs in the page before its own script: counts and times every WebGL call and what the
// animation frame callbacks cost, and notes the attributes of the game canvas's context.
function countFrames() {
  const stats = { frames: 0, callbackMs: 0, worstMs: 0, calls: {}, uploadBytes: 0, attributes: null };
  window.frameCost = stats;
  const byteSize = (value) => (typeof value === 'number' ? value : (value && value.byteLength) || 0);
  // Every WebGL call is counted and timed: one that waits for the GPU shows as time here.
  const proto = WebGLRenderingContext.prototype;
  for (const name of Object.getOwnPropertyNames(proto)) {
    const descriptor = Object.getOwnPropertyDescriptor(proto, name);
    if (typeof descriptor.value !== 'function' || name === 'constructor') continue;
    const original = descriptor.value;
    proto[name] = function (...args) {
      const start = performance.now();
      try {
        return original.apply(this, args);
      } finally {
        // A query is named by what it asks: some the browser answers at once, others from the GPU.
        const key = name === 'getParameter' ? `getParameter(0x${Number(args[0]).toString(16)})` : name;
        const call = stats.calls[key] || (stats.calls[key] = { count: 0, ms: 0 });
        call.count += 1;
        call.ms += performance.now() - start;
        if (name === 'bufferData' || name === 'bufferSubData') stats.uploadBytes += byteSize(args[1]);
        if (name === 'texImage2D' || name === 'texSubImage2D') stats.uploadBytes += byteSize(args[args.length - 1]);
      }
    };
  }
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...args) {
    const context = getContext.apply(this, args);
    if (context && context.getContextAttributes && this.id === 'canvas') stats.attributes = context.getContextAttributes();
    return context;
  };
  const raf = window.requestAnimationFrame;
  window.requestAnimationFrame = function (callback) {
    return raf.call(window, (now) => {
      const start = performance.now();
      try {
        callback(now);
      } finally {
        const spent = performance.now() - start;
        stats.callbackMs += spent;
        stats.worstMs = Math.max(stats.worstMs, spent);
        stats.frames += 1;
      }
    });
  };
}

// The frames of the next `seconds`: { frames, span (ms), callbackMs, worstMs, calls: { name:
// { count, ms } }, uploadBytes, attributes, buffer: [width, height] }. The page's context must
// have countFrames as an init script.
async function sampleFrames(page, seconds) {
  await page.evaluate(() => {
    Object.assign(window.frameCost, { frames: 0, callbackMs: 0, worstMs: 0, calls: {}, uploadBytes: 0, since: performance.now() });
  });
  await sleep(seconds * 1000);
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return { ...window.frameCost, span: performance.now() - window.frameCost.since, buffer: [canvas.width, canvas.height] };
  });
}

module.exports = { countFrames, sampleFrames };
