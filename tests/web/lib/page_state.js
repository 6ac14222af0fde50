// What the test reads from and does to the page beyond touches and screenshots.
'use strict';

// The progress the game stored, as the browser keeps it: prefs.json in the IndexedDB
// database that emscripten's IDBFS keeps the data folder in (its "FILE_DATA" store, one
// record a file, keyed by path). Waits until the file is there; returns its values.
async function storedPrefs(page, seconds = 10) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const text = await page.evaluate(async () => {
      const request = (r) => new Promise((resolve, reject) => {
        r.onsuccess = () => resolve(r.result);
        r.onerror = () => reject(r.error);
      });
      for (const { name } of await indexedDB.databases()) {
        const db = await request(indexedDB.open(name));
        try {
          if (!db.objectStoreNames.contains('FILE_DATA')) {
            continue;
          }
          const files = db.transaction('FILE_DATA').objectStore('FILE_DATA');
          const keys = await request(files.getAllKeys());
          const key = keys.find((path) => String(path).endsWith('/prefs.json'));
          if (key !== undefined) {
            const record = await request(files.get(key));
            return new TextDecoder().decode(record.contents);
          }
        } finally {
          db.close();
        }
      }
      return null;
    });
    if (text !== null) {
      const stored = JSON.parse(text);
      return stored.values ?? stored;
    }
    if (Date.now() > deadline) {
      throw new Error('the game stored no prefs.json in the browser');
    }
    await page.waitForTimeout(250);
  }
}

// Headless Chromium keeps every page visible, whatever is done to its window; a phone
// hides the page when the player switches away. The page is told so the way the browser
// tells it: document.hidden and visibilityState turn and "visibilitychange" is sent. The
// animation frames go on, which a phone's browser would stop: so the game has to stop on
// the notice itself, and the test sees that it does.
async function hidePage(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

async function showPage(page) {
  await page.evaluate(() => {
    delete document.hidden;
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

module.exports = { storedPrefs, hidePage, showPage };
