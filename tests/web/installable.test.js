// The page can be added to a phone's home screen: Chromium's own installability check finds
// nothing missing (a manifest with a name, a start address, a full-screen or standalone
// display and icons large enough), and the manifest asks for what the game needs.
//
//   QT_WEB_PAGE=<the built page folder> node --test tests/web/installable.test.js
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const test = require('node:test');

const { launchPhoneWithProfile, servePage } = require('./lib/browser');

test('the page can be added to the home screen', { timeout: 120000 }, async (t) => {
  const pageDir = process.env.QT_WEB_PAGE;
  if (!pageDir) {
    t.skip('QT_WEB_PAGE names the built page');
    return;
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'phone-profile-'));
  const server = await servePage(pageDir);
  const context = await launchPhoneWithProfile(profile);
  try {
    const page = context.pages()[0] ?? (await context.newPage());
    await page.goto(server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], 'Chromium would not install the page');

    const { errors, manifest } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, [], 'the manifest has faults');
    const parsed = JSON.parse(fs.readFileSync(path.join(pageDir, 'manifest.webmanifest'), 'utf8'));
    assert.equal(parsed.short_name, 'Quarter Turn');
    assert.equal(parsed.orientation, 'portrait');
    assert.ok(['fullscreen', 'standalone'].includes(parsed.display), `display is ${parsed.display}`);
    for (const size of ['192x192', '512x512']) {
      assert.ok(parsed.icons.some((icon) => icon.sizes === size), `no icon of ${size}`);
    }
    t.diagnostic(`Chromium reads: ${JSON.stringify(manifest ?? {})}`);
  } finally {
    await context.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
