// Two tabs of the game in one browser share one save: the first keeps it, and the second,
// opened while the first still runs, says so in one line and stores nothing, so its stale
// copy of the progress never overwrites what the first tab stored. Here the first tab
// spends a bolt (level 1 entered) and stores it as it is hidden; then the second tab,
// which read the progress before that, is hidden and closed, which would store it.
//
//   QT_WEB_PAGE=<the built page folder> QT_SCREEN_POINTS=<native qt_screen_points> \
//     node --test tests/web/two_tabs.test.js
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const test = require('node:test');

const { launchChromium, newPhone, servePage } = require('./lib/browser');
const { Session, screenPoints } = require('./lib/session');
const { levelSelectShown, boardShown } = require('./lib/screens');
const { storedPrefs, hidePage } = require('./lib/page_state');

const RATIO = 1;
const FULL_BOLTS = 5;
const OTHER_TAB = /open in another tab/;
const pageDir = process.env.QT_WEB_PAGE;
const pointsTool = process.env.QT_SCREEN_POINTS;

async function openTab(context, url, shots, name) {
  const page = await context.newPage();
  const logs = [];
  page.on('console', (message) => logs.push(message.text()));
  page.on('pageerror', (error) => logs.push(`page error: ${error.message}`));
  const folder = path.join(shots, name);
  fs.mkdirSync(folder, { recursive: true });
  await page.goto(url);
  return { page, logs, session: new Session(page, folder) };
}

test('a second tab does not store over the first tab\'s progress', { timeout: 180000 }, async (t) => {
  if (!pageDir || !pointsTool) {
    t.skip('QT_WEB_PAGE and QT_SCREEN_POINTS name the built page and qt_screen_points');
    return;
  }
  const points = screenPoints(pointsTool, RATIO);
  const shots = fs.mkdtempSync(path.join(os.tmpdir(), 'two-tabs-'));
  const server = await servePage(pageDir);
  const browser = await launchChromium();
  const tabs = [];
  try {
    const context = await newPhone(browser, RATIO);
    const first = await openTab(context, server.url, shots, 'first');
    tabs.push(first);
    const select = await first.session.waitFor('level-select', levelSelectShown(points), 60);
    const second = await openTab(context, server.url, shots, 'second');
    tabs.push(second);
    await second.session.waitFor('level-select', levelSelectShown(points), 60);
    assert.equal(second.logs.filter((line) => OTHER_TAB.test(line)).length, 1,
                 'the second tab does not say once that another tab keeps the game');
    assert.ok(!first.logs.some((line) => OTHER_TAB.test(line)), 'the first tab says another one keeps the game');

    // The start-up fade: until it is over the photograph takes no touch.
    await first.page.waitForTimeout(1000);
    await first.session.tap(points.photo);
    await first.session.waitFor('level-1', boardShown(select, points), 30);
    await hidePage(first.page);
    const stored = await storedPrefs(first.page);
    assert.equal(stored.bolt, FULL_BOLTS - 1, `the first tab stored ${stored.bolt} bolts, not ${FULL_BOLTS - 1}`);

    await hidePage(second.page);
    await second.page.close({ runBeforeUnload: true });
    // Time enough for a store that should not happen to reach IndexedDB.
    await first.page.waitForTimeout(2000);
    const after = await storedPrefs(first.page);
    assert.equal(after.bolt, stored.bolt, `the second tab stored over the first one's bolts: ${after.bolt}`);
    await context.close();
  } catch (failure) {
    const logs = tabs.map(({ logs }, i) => `tab ${i + 1}:\n${logs.slice(-20).join('\n')}`).join('\n');
    failure.message += `\nthe screenshots are in ${shots}\n${logs}`;
    throw failure;
  } finally {
    await browser.close();
    await server.stop();
  }
  fs.rmSync(shots, { recursive: true, force: true });
});
