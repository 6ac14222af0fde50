// The whole download of the web build's page, gzipped, stays within 2 MB: what a phone
// fetches on its first visit (wasm, script, data package, page, manifest, icons and
// service worker).
//
//   QT_WEB_PAGE=<the built page folder> node --test tests/web/download_size.test.js
'use strict';

const assert = require('assert/strict');
const test = require('node:test');
const { downloadSizes } = require('./lib/download');

// In megabytes of a million bytes, as a phone's data plan counts them.
const BUDGET = 2 * 1000 * 1000;

test('the gzipped download of the page fits its budget', (t) => {
  const pageDir = process.env.QT_WEB_PAGE;
  if (!pageDir) {
    t.skip('QT_WEB_PAGE names the built page');
    return;
  }
  const sizes = downloadSizes(pageDir);
  for (const kind of ['index.html', 'manifest.webmanifest', 'service_worker.js', '.wasm', '.js', '.data']) {
    assert.ok(sizes.some(({ file }) => file.endsWith(kind)), `the page has no ${kind}`);
  }
  const total = sizes.reduce((sum, { gzipped }) => sum + gzipped, 0);
  for (const { file, bytes, gzipped } of sizes) {
    t.diagnostic(`${file}: ${bytes} bytes, ${gzipped} gzipped`);
  }
  t.diagnostic(`in all ${total} bytes gzipped (${(total / 1e6).toFixed(2)} MB of ${BUDGET / 1e6})`);
  assert.ok(total <= BUDGET, `the page downloads ${total} bytes gzipped, over ${BUDGET}`);
});
