// A person's session on a phone, in the browser: the web build's page in headless Chromium
// at 390 x 844 CSS pixels, device pixel ratio 3, played with real touch events. Level 1's
// photograph is touched on the level select screen, the tiles that join its road are
// touched, the car drives to the level-complete panel; the page is reloaded and the
// progress is still there; the page is hidden and the car stops, shown again and it drives
// on; the server is stopped and the network cut, and a reload still starts the game from
// the service worker's cache. A screenshot after each step is checked on regions for what
// it must show.
//
//   QT_WEB_PAGE=<the built page folder> QT_SCREEN_POINTS=<native qt_screen_points> \
//     node --test tests/web/phone_session.test.js
//
// QT_WEB_SHOTS=DIR keeps the screenshots there; on a failure they are kept anyway and the
// folder is named.
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const test = require('node:test');

const { launchChromium, newPhone, servePage } = require('./lib/browser');
const { Session, screenPoints } = require('./lib/session');
const { shareDiffering } = require('./lib/regions');
const { around, levelSelectShown, boardShown, tileTurned, panelShown, progressShown } = require('./lib/screens');
const { storedPrefs, hidePage, showPage } = require('./lib/page_state');

const RATIO = 3;
// The bolts of a new player.
const FULL_BOLTS = 5;
const pageDir = process.env.QT_WEB_PAGE;
const pointsTool = process.env.QT_SCREEN_POINTS;

// Every value the loading bar shows, from the first moment of the page.
function watchLoadingBar() {
  window.__loadingSteps = [];
  new MutationObserver((changes) => {
    for (const change of changes) {
      window.__loadingSteps.push(Number(change.target.getAttribute('aria-valuenow')));
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['aria-valuenow'] });
}

// Two screenshots of the board a second apart, and the share of the board that changed.
async function boardChange(session, step) {
  const before = await session.screenshot(`${step}-a`);
  await session.page.waitForTimeout(1000);
  const after = await session.screenshot(`${step}-b`);
  return shareDiffering(after, before, [0, 0.15, 1, 0.95], 24);
}

test('a phone session in the browser: play, reload, hide, offline', { timeout: 300000 }, async (t) => {
  if (!pageDir || !pointsTool) {
    t.skip('QT_WEB_PAGE and QT_SCREEN_POINTS name the built page and qt_screen_points');
    return;
  }
  assert.ok(fs.existsSync(pointsTool), `no ${pointsTool}: build the debug preset first`);
  const points = screenPoints(pointsTool, RATIO);
  assert.ok(points.photo, 'the level select screen shows no photograph of level 1');
  const shots = process.env.QT_WEB_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'phone-session-'));
  fs.mkdirSync(shots, { recursive: true });
  const server = await servePage(pageDir);
  const browser = await launchChromium();
  const logs = [];
  try {
    const context = await newPhone(browser, RATIO);
    const page = await context.newPage();
    page.on('console', (message) => logs.push(message.text()));
    page.on('pageerror', (error) => logs.push(`page error: ${error.message}`));
    const session = new Session(page, shots);

    // The first visit over a phone's network (1.5 MB/s), the loading bar's steps noted.
    await page.addInitScript(watchLoadingBar);
    const network = await context.newCDPSession(page);
    await network.send('Network.enable');
    await network.send('Network.emulateNetworkConditions',
                       { offline: false, latency: 40, downloadThroughput: 1.5e6, uploadThroughput: 5e5 });
    await page.goto(server.url);
    await session.waitFor('level-select', levelSelectShown(points), 30);
    const steps = await page.evaluate(() => window.__loadingSteps);
    assert.ok(steps.some((step) => step > 0 && step < 100) && steps.at(-1) === 100,
              `the loading bar went ${steps.join(', ')}: no progress shown on the way to 100`);
    await network.send('Network.emulateNetworkConditions',
                       { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    // The start-up fade: until it is over the photograph takes no touch.
    await page.waitForTimeout(1000);
    const select = await session.screenshot('level-select');

    await session.tap(points.photo);
    const board = await session.waitFor('level-1', boardShown(select, points), 20);
    // The camera glides in as the level starts: touch where it comes to rest.
    await page.waitForTimeout(points.settleSeconds * 1000);
    for (const [number, point] of points.taps.entries()) {
      const before = await session.screenshot(`before-tap-${number + 1}`);
      await session.tap(point);
      await session.waitFor(`tap-${number + 1}`, tileTurned(point, before), 5);
    }
    await session.waitFor('level-panel', panelShown(board), 40);
    const played = await storedPrefs(page);
    assert.ok(played.l0_start > 0, `level 1 is stored without stars: ${JSON.stringify(played)}`);
    assert.equal(played.l1_lock, 0, `level 2 is stored locked: ${JSON.stringify(played)}`);
    assert.equal(played.bolt, FULL_BOLTS - 1,
                 `entering level 1 spent no bolt, or more than one: ${JSON.stringify(played)}`);

    // A reload: the game starts again from what the browser kept.
    await page.reload();
    await session.waitFor('reloaded', progressShown(select, points), 30);
    const kept = await storedPrefs(page);
    for (const key of ['l0_start', 'l1_lock', 'bolt']) {
      assert.equal(kept[key], played[key], `after the reload ${key} is ${kept[key]}, not ${played[key]}`);
    }

    // Level 1 again, its road joined, and the page hidden while the car drives on it.
    await page.waitForTimeout(1000);
    const again = await session.screenshot('level-select-again');
    await session.tap(points.photo);
    const replay = await session.waitFor('level-1-again', boardShown(again, points), 20);
    await page.waitForTimeout(points.settleSeconds * 1000);
    for (const point of points.taps) {
      await session.tap(point);
      await page.waitForTimeout(700);
    }
    const driving = await boardChange(session, 'driving');
    assert.ok(driving > 0.02, `the board does not move while the car drives (${driving.toFixed(3)})`);
    await hidePage(page);
    await page.waitForTimeout(300);
    const hidden = await boardChange(session, 'hidden');
    assert.ok(hidden < 0.002, `the board moves with the page hidden (${hidden.toFixed(3)} changed)`);
    // The game stores progress as the page goes: the bolt this second entry spent is kept,
    // though the level is not over.
    const paused = await storedPrefs(page);
    assert.equal(paused.bolt, kept.bolt - 1,
                 `with the page hidden the stored bolts are ${paused.bolt}, not ${kept.bolt - 1}`);
    await showPage(page);
    const shown = await boardChange(session, 'shown');
    assert.ok(shown > 0.02, `the car does not drive on once the page shows (${shown.toFixed(3)})`);
    await session.waitFor('level-panel-again', panelShown(replay), 40);

    // Offline: no server and no network, and the game still starts from the cache.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await server.stop();
    await context.setOffline(true);
    await page.reload();
    await session.waitFor('offline', levelSelectShown(points), 30);
    await context.close();
  } catch (failure) {
    failure.message += `\nthe screenshots are in ${shots}\nthe page's log:\n${logs.slice(-40).join('\n')}`;
    throw failure;
  } finally {
    await browser.close();
    await server.stop();
  }
  if (!process.env.QT_WEB_SHOTS) {
    fs.rmSync(shots, { recursive: true, force: true });
  }
});
