// The page around the game: keeps the browser's own gestures off the screen, shows the
// download's progress until the game draws, and registers the service worker that keeps
// the game for offline play. Loaded before the emscripten script, so the Module it
// prepares is the one that script fills in.
(function () {
  'use strict';

  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = loading.querySelector('.fill');
  const statusLine = loading.querySelector('.status');

  // The screen is the game's: no long-press menu, no selection or drag of the canvas, no
  // pinch (Safari ignores user-scalable=no and sends gesture events instead), no scroll or
  // pull-to-refresh from a touch that moves. touch-action: none in page.css covers the
  // browsers that honour it; these cover the ones that do not.
  for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart', 'gesturechange']) {
    document.addEventListener(type, (event) => event.preventDefault());
  }
  document.addEventListener('touchmove', (event) => event.preventDefault(), { passive: false });

  // Progress: the data package reports its bytes through setStatus ("Downloading data...
  // (loaded/total)"); the wasm and the package are run dependencies, counted down as each
  // arrives. The bytes are most of the wait, so they carry most of the bar.
  let dataShare = 0;
  let dependencies = 0;
  let dependenciesLeft = 0;
  let finished = false;

  function showProgress() {
    const done = dependencies > 0 ? (dependencies - dependenciesLeft) / dependencies : 0;
    const share = Math.min(1, 0.85 * dataShare + 0.15 * done);
    const percent = Math.round(share * 100);
    fill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
  }

  function finishLoading() {
    if (finished) {
      return;
    }
    finished = true;
    dataShare = 1;
    dependenciesLeft = 0;
    showProgress();
    statusLine.textContent = '';
    loading.classList.add('done');
    loading.addEventListener('transitionend', () => loading.remove(), { once: true });
  }

  function fail(text) {
    finished = true;
    loading.classList.remove('done');
    loading.classList.add('failed');
    statusLine.textContent = text;
  }

  const Module = (window.Module = window.Module || {});
  Module.canvas = canvas;
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);
  Module.setStatus = function (text) {
    if (finished) {
      return;
    }
    const bytes = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (bytes) {
      dataShare = Number(bytes[2]) > 0 ? Number(bytes[1]) / Number(bytes[2]) : 0;
      statusLine.textContent = 'Loading';
      showProgress();
    } else if (text === '' && dependencies > 0 && dependenciesLeft === 0) {
      // emscripten clears the status once main() runs; the game's own loading screen
      // takes over from here.
      finishLoading();
    } else if (text) {
      statusLine.textContent = text.replace(/\.\.\.$/, '');
    }
  };
  Module.monitorRunDependencies = function (left) {
    dependencies = Math.max(dependencies, left);
    dependenciesLeft = left;
    showProgress();
  };
  Module.onAbort = function () {
    fail('The game stopped. Reload the page to play again.');
  };

  window.addEventListener('error', () => {
    if (!finished) {
      fail('The game could not start in this browser.');
    }
  });

  // Offline play. Service workers need a secure context (https, or localhost); over plain
  // http on the network the game plays but is not kept.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('service_worker.js').catch((error) => {
        console.warn('the game is not kept for offline play: ' + error);
      });
    });
  }
})();
