// The web backend's side in the page's JavaScript: what html5.h does not offer.
mergeInto(LibraryManager.library, {
  // The page's env(safe-area-inset-*) in CSS pixels, which the shell's style gives its root
  // as the properties --safe-top, --safe-right, --safe-bottom and --safe-left (0 top, 1 right,
  // 2 bottom, 3 left).
  qt_safe_inset: function(side) {
    var names = ['--safe-top', '--safe-right', '--safe-bottom', '--safe-left'];
    var value = getComputedStyle(document.documentElement).getPropertyValue(names[side]);
    var inset = parseFloat(value);
    return isFinite(inset) ? inset : 0;
  },

  // Browsers start sound only in the handler of a touch that ends or of a click, and may
  // suspend it again (a call, another tab playing); each such event asks it to run.
  qt_resume_sound__deps: ['$AL'],
  qt_resume_sound: function() {
    var context = AL.currentCtx;
    if (context && context.audioCtx && context.audioCtx.state !== 'running') {
      context.audioCtx.resume();
    }
  },

  // pagehide has no html5.h callback; a page the browser brings back from its cache
  // after that starts again as a fresh visit, from what it stored.
  qt_listen_for_page_leaving__deps: ['qt_web_page_hidden'],
  qt_listen_for_page_leaving: function() {
    window.addEventListener('pagehide', function() {
      _qt_web_page_hidden();
    });
    window.addEventListener('pageshow', function(event) {
      if (event.persisted) {
        location.reload();
      }
    });
  },

  // Mounts IDBFS on the folder and reads what IndexedDB keeps into it, then calls
  // qt_web_storage_mounted(refused, why). Where the browser refuses (no IndexedDB, private
  // browsing, no quota) the folder stays in memory.
  //
  // One tab at a time keeps the progress: it holds the lock "quarterturn-progress" for as
  // long as it lives. A second tab of the game reads what is kept but never writes it, or
  // its stale copy would overwrite the first tab's progress. The lock is waited for a
  // moment, since a tab that reloads may find its old page still holding it.
  qt_mount_browser_storage__deps: ['$FS', '$IDBFS', 'qt_web_storage_mounted'],
  qt_mount_browser_storage: function(folderText) {
    var folder = UTF8ToString(folderText);
    var done = function(error) {
      var text = allocateUTF8(error ? String((error && error.message) || error) : '');
      _qt_web_storage_mounted(error ? 1 : 0, text);
      _free(text);
    };
    try {
      FS.mkdirTree(folder);
    } catch (error) {
      // It is there already.
    }
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) {
        throw new Error('no IndexedDB');
      }
      FS.mount(IDBFS, {}, folder);
    } catch (error) {
      done(error);
      return;
    }
    var read = function(keeps) {
      FS.syncfs(true, function(error) {
        if (!error && keeps) {
          Module.qtBrowserFolder = folder;
        }
        done(error || (keeps ? null : new Error('the game is open in another tab, which keeps it')));
      });
    };
    var locks = typeof navigator !== 'undefined' && navigator.locks;
    if (!locks || typeof AbortController === 'undefined') {
      // Browsers without locks (and pages outside a secure context) keep as before.
      read(true);
      return;
    }
    var waiting = new AbortController();
    var patience = setTimeout(function() {
      waiting.abort();
    }, 1000);
    var granted = false;
    locks.request('quarterturn-progress', { signal: waiting.signal }, function() {
      granted = true;
      clearTimeout(patience);
      read(true);
      // Held until the page goes.
      return new Promise(function() {});
    }).catch(function() {
      if (!granted) {
        read(false);
      }
    });
  },

  // Writes the folder's state to IndexedDB, one write at a time: a change while one runs
  // asks for one more after it, so the last state always gets there.
  qt_keep_in_browser__deps: ['$FS', 'qt_web_storage_refused'],
  qt_keep_in_browser: function() {
    if (!Module.qtBrowserFolder) {
      return;
    }
    if (Module.qtSyncRunning) {
      Module.qtSyncAgain = true;
      return;
    }
    var run = function() {
      Module.qtSyncRunning = true;
      Module.qtSyncAgain = false;
      FS.syncfs(false, function(error) {
        Module.qtSyncRunning = false;
        if (error) {
          var text = allocateUTF8(String((error && error.message) || error));
          _qt_web_storage_refused(text);
          _free(text);
        }
        if (Module.qtSyncAgain) {
          run();
        }
      });
    };
    run();
  },
});
