// Installed before the page's own scripts (page.addInitScript), for measuring only. It
// watches every run of emscripten's main loop that draws and notes, in milliseconds:
//
// - frames: with `probe.waitForGpu` set, each frame from the start of the main loop until
//   the GPU has finished it. Chromium's gl.finish() returns at once, the GPU process
//   drawing later; a one-pixel readPixels of the screen waits for everything drawn before
//   it, so the software rasteriser's work is counted. It also stalls the next frame's
//   start on it, so this is the frame's whole cost, an upper bound;
// - gaps: the time from one drawn frame's start to the next one's, with nothing waited for:
//   the pace the player sees (at most the game's 30 frames a second);
// - selectShownAt: when the first frame that shows the level select screen had been drawn,
//   since navigation. A frame shows it once a pixel low in the middle of the screen has the
//   screen's own background colour, past the loading screen's fade (read only until then).
'use strict';

function installFrameProbe() {
  // The level select screen's background low on the screen, and how far (the sum of the
  // three channels' differences) a pixel there may be from it.
  const SELECT_BACKGROUND = [245, 172, 129];
  const SELECT_TOLERANCE = 45;
  const probe = { frames: [], gaps: [], selectShownAt: null, recording: false, waitForGpu: false };
  window.__frameProbe = probe;
  let gl = null;
  let draws = 0;
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
    const context = getContext.call(this, kind, ...rest);
    if (context && kind === 'webgl2' && gl === null) {
      gl = context;
      for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced']) {
        const draw = context[name];
        context[name] = function (...args) {
          draws += 1;
          return draw.apply(this, args);
        };
      }
    }
    return context;
  };

  const pixel = new Uint8Array(4);
  // Reads one pixel of the screen, at (x, y) in shares of it from the bottom left, leaving
  // the bindings as the game had them.
  function readScreenPixel(x, y) {
    const framebuffer = gl.getParameter(gl.FRAMEBUFFER_BINDING);
    const packBuffer = gl.getParameter(gl.PIXEL_PACK_BUFFER_BINDING);
    gl.bindFramebuffer(gl.FRAMEBUFFER, null);
    gl.bindBuffer(gl.PIXEL_PACK_BUFFER, null);
    gl.readPixels(Math.floor(x * gl.drawingBufferWidth), Math.floor(y * gl.drawingBufferHeight),
                  1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    gl.bindBuffer(gl.PIXEL_PACK_BUFFER, packBuffer);
    gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
    return pixel;
  }

  let started = 0;
  let lastStart = null;
  const Module = (window.Module = window.Module || {});
  Module.preMainLoop = () => {
    draws = 0;
    started = performance.now();
  };
  Module.postMainLoop = () => {
    if (gl === null || draws === 0) {
      return;
    }
    if (probe.selectShownAt === null) {
      const [r, g, b] = readScreenPixel(0.6, 0.08);
      const off = Math.abs(r - SELECT_BACKGROUND[0]) + Math.abs(g - SELECT_BACKGROUND[1]) +
                  Math.abs(b - SELECT_BACKGROUND[2]);
      if (off <= SELECT_TOLERANCE) {
        probe.selectShownAt = performance.now();
      }
    }
    if (!probe.recording) {
      lastStart = null;
      return;
    }
    if (probe.waitForGpu) {
      readScreenPixel(0, 0);
      probe.frames.push(performance.now() - started);
    }
    if (lastStart !== null) {
      probe.gaps.push(started - lastStart);
    }
    lastStart = started;
  };
}

module.exports = { installFrameProbe };
