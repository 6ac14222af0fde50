// The service worker keeps the build that is served and no other: after a first visit
// every file of the page is in one cache named after the build; once a new build is
// served (here a copy of the page with a changed index.js, completed again by the build's
// own cmake/web_page.cmake), the next visits fetch it, fill a cache of its own, delete the
// old one and serve the new files.
//
//   QT_WEB_PAGE=<the built page folder> node --test tests/web/service_worker.test.js
'use strict';

const assert = require('assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const test = require('node:test');

const { REPOSITORY, launchChromium, newPhone, servePage } = require('./lib/browser');

// Completes a page folder as the build does, with the icons it had.
function completePage(pageDir, iconsDir) {
  const icons = fs.readdirSync(iconsDir).map((name) => path.join(iconsDir, name)).join(';');
  execFileSync('cmake', [`-DPAGE_DIR=${pageDir}`, `-DSOURCE_DIR=${path.join(REPOSITORY, 'web')}`,
                         `-DICONS=${icons}`, '-P', path.join(REPOSITORY, 'cmake', 'web_page.cmake')],
               { stdio: 'pipe' });
}

function cacheName(pageDir) {
  const worker = fs.readFileSync(path.join(pageDir, 'service_worker.js'), 'utf8');
  return /const CACHE = '([^']+)'/.exec(worker)[1];
}

async function cachedBuild(page) {
  return page.evaluate(async () => {
    const names = await caches.keys();
    const files = [];
    for (const name of names) {
      const cache = await caches.open(name);
      files.push(...(await cache.keys()).map((request) => new URL(request.url).pathname));
    }
    return { names, files: files.sort() };
  });
}

// Until the worker that serves `name` controls the page and it alone is cached.
async function waitForBuild(page, name) {
  const deadline = Date.now() + 30000;
  for (;;) {
    const cached = await cachedBuild(page);
    const serving = await page.evaluate(() => navigator.serviceWorker.controller?.scriptURL ?? null);
    if (serving && cached.names.length === 1 && cached.names[0] === name) {
      return cached;
    }
    if (Date.now() > deadline) {
      throw new Error(`the caches are ${cached.names.join(', ') || 'none'}, not ${name} alone`);
    }
    await page.waitForTimeout(250);
  }
}

test('the service worker caches the served build and moves to the next one', { timeout: 120000 }, async (t) => {
  const built = process.env.QT_WEB_PAGE;
  if (!built) {
    t.skip('QT_WEB_PAGE names the built page');
    return;
  }
  const pageDir = fs.mkdtempSync(path.join(os.tmpdir(), 'page-builds-'));
  fs.cpSync(built, pageDir, { recursive: true });
  const server = await servePage(pageDir);
  const browser = await launchChromium();
  try {
    const context = await newPhone(browser);
    const page = await context.newPage();
    await page.goto(server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const first = await waitForBuild(page, cacheName(pageDir));
    const listed = /const FILES = \[([^\]]*)\]/.exec(fs.readFileSync(path.join(pageDir, 'service_worker.js'), 'utf8'))[1];
    const expected = listed.split(',').map((file) => '/' + file.trim().replace(/'/g, '')).sort();
    assert.deepEqual(first.files, expected, 'the cache holds other files than the build lists');
    for (const kind of ['/index.html', '/index.wasm', '/index.data', '/manifest.webmanifest']) {
      assert.ok(first.files.includes(kind), `the cache lacks ${kind}`);
    }
    // The worker fills its cache from what the page has just fetched, checked with the
    // server: the big files come over the network once.
    for (const file of ['/index.wasm', '/index.data']) {
      const whole = server.requests.filter((line) => line.includes(`"GET ${file} `) && / 200 /.test(line));
      assert.equal(whole.length, 1, `the first visit fetched ${file} whole ${whole.length} times:\n` +
                   server.requests.join('\n'));
    }

    // A new build: the game's script changed, the folder completed again.
    const marker = `// build ${Date.now()}`;
    fs.appendFileSync(path.join(pageDir, 'index.js'), `\n${marker}\n`);
    completePage(pageDir, path.join(built, 'icons'));
    const next = cacheName(pageDir);
    assert.notEqual(next, first.names[0], 'a changed file left the cache name as it was');

    // The visit after the deploy finds the new worker; it takes over and clears the old
    // cache, and the visit after that runs the new build.
    await page.reload();
    await waitForBuild(page, next);
    await page.reload();
    const served = await page.evaluate(() => fetch('index.js').then((answer) => answer.text()));
    assert.ok(served.includes(marker), 'the page still gets the old build\'s index.js');
    await context.close();
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(pageDir, { recursive: true, force: true });
  }
});
