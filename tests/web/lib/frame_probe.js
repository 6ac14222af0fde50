// Installed before the page's own scripts (page.addInitScript), for measuring only: times
// every run of emscripten's main loop, from its start until the GPU has finished what the
// frame drew (gl.finish, so that the software rasteriser's work is counted too), and notes
// when the first frame that drew anything was done, in milliseconds since navigation.
'use strict';

function installFrameProbe() {
  const probe = { frames: [], firstDrawnAt: null, draws: 0, recording: false };
  window.__frameProbe = probe;
  let gl = null;
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
    const context = getContext.call(this, kind, ...rest);
    if (context && kind === 'webgl2' && gl === null) {
      gl = context;
      for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced']) {
        const draw = context[name];
        context[name] = function (...args) {
          probe.draws += 1;
          return draw.apply(this, args);
        };
      }
    }
    return context;
  };
  let started = 0;
  const Module = (window.Module = window.Module || {});
  Module.preMainLoop = () => {
    probe.draws = 0;
    started = performance.now();
  };
  Module.postMainLoop = () => {
    if (gl === null || probe.draws === 0) {
      return;
    }
    gl.finish();
    const now = performance.now();
    if (probe.firstDrawnAt === null) {
      probe.firstDrawnAt = now;
    }
    if (probe.recording) {
      probe.frames.push(now - started);
    }
  };
}

module.exports = { installFrameProbe };
