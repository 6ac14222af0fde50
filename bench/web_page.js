#!/usr/bin/env node
// The web build in headless Chromium with software GL (SwiftShader) at a phone's 390 x 844
// CSS pixels: the frames of level play at device pixel ratio 1 and 3, and the time from
// navigation to the first drawn frame of the level select screen with the game already in
// the service worker's cache. Each figure is a median over repetitions, each repetition in
// a browser context of its own; the machine's load moves single runs.
//
//   node bench/web_page.js PAGE_DIR SCREEN_POINTS [--repetitions N] [--seconds S]
//
// SCREEN_POINTS is the native qt_screen_points (build/release/tests/qt_screen_points). Each
// play of level 1 is watched for S seconds (6 unless given) as it comes, for the pace of
// its frames, then S seconds with every frame waited for until the GPU has finished it,
// for what a frame costs (tests/web/lib/frame_probe.js says how). Prints one line a figure,
// and exits 1 when the median frame cost at ratio 1 is over 33 ms or the level select
// screen is drawn later than 1.5 s after navigation.
'use strict';

const { execFileSync } = require('child_process');
const path = require('path');

const web = path.join(__dirname, '..', 'tests', 'web', 'lib');
const { PHONE, launchChromium, newPhone, servePage } = require(path.join(web, 'browser'));
const { installFrameProbe } = require(path.join(web, 'frame_probe'));

const FRAME_BUDGET_MS = 33;
const FIRST_FRAME_BUDGET_MS = 1500;

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 ? Number(process.argv[at + 1]) : fallback;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
}

function screenPoints(tool, ratio) {
  const points = JSON.parse(execFileSync(tool, [String(PHONE.width * ratio), String(PHONE.height * ratio)],
                                         { encoding: 'utf8', timeout: 60000 }));
  const css = (point) => [point[0] / ratio, point[1] / ratio];
  return { photo: css(points.photo), taps: points.taps.map(css), settleMs: (points.settle_frames / 30) * 1000 };
}

async function touch(page, cdp, point) {
  const touchPoints = [{ x: point[0], y: point[1], id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
  await page.waitForTimeout(120);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function waitForSelectScreen(page) {
  await page.waitForFunction(() => window.__frameProbe.selectShownAt !== null, null, { timeout: 60000 });
  return page.evaluate(() => window.__frameProbe.selectShownAt);
}

// `seconds` of frames as they come, then `seconds` of frames each waited for.
async function watchFrames(page, seconds) {
  await page.evaluate(() => {
    window.__frameProbe.recording = true;
  });
  await page.waitForTimeout(seconds * 1000);
  await page.evaluate(() => {
    window.__frameProbe.waitForGpu = true;
  });
  await page.waitForTimeout(seconds * 1000);
  return page.evaluate(() => {
    const probe = window.__frameProbe;
    probe.recording = false;
    probe.waitForGpu = false;
    return { costs: probe.frames.slice(), gaps: probe.gaps.slice() };
  });
}

// One play of level 1 from a fresh context, once its tiles are turned and the car drives.
async function levelPlayFrames(browser, url, points, ratio, seconds) {
  const context = await newPhone(browser, ratio);
  await context.addInitScript(installFrameProbe);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  try {
    await page.goto(url);
    await waitForSelectScreen(page);
    // The level select screen's fade: until it is over the photograph takes no touch.
    await page.waitForTimeout(1500);
    await touch(page, cdp, points.photo);
    await page.waitForTimeout(points.settleMs + 1500);
    for (const point of points.taps) {
      await touch(page, cdp, point);
      await page.waitForTimeout(300);
    }
    const frames = await watchFrames(page, seconds);
    if (frames.costs.length < 3 || frames.gaps.length < 3) {
      throw new Error(`level play at ratio ${ratio} drew ${frames.gaps.length} frames, then ` +
                      `${frames.costs.length} waited for: too few to measure`);
    }
    return frames;
  } finally {
    await context.close();
  }
}

// Navigation to the first drawn frame, the game in the service worker's cache: a first visit
// fills the cache, then each reload is timed.
async function firstFrameTimes(browser, url, repetitions) {
  const context = await newPhone(browser, 3);
  await context.addInitScript(installFrameProbe);
  const page = await context.newPage();
  try {
    await page.goto(url);
    await waitForSelectScreen(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    const times = [];
    for (let i = 0; i < repetitions; i++) {
      await page.reload();
      times.push(await waitForSelectScreen(page));
    }
    return times;
  } finally {
    await context.close();
  }
}

async function main() {
  const [pageDir, pointsTool] = process.argv.slice(2).filter((word, i, all) => !word.startsWith('--') &&
                                                                    !(all[i - 1] || '').startsWith('--'));
  if (!pageDir || !pointsTool) {
    console.error('usage: node bench/web_page.js PAGE_DIR SCREEN_POINTS [--repetitions N] [--seconds S]');
    return 2;
  }
  const repetitions = option('--repetitions', 5);
  const seconds = option('--seconds', 6);
  const server = await servePage(pageDir);
  const browser = await launchChromium();
  let failed = false;
  try {
    for (const ratio of [1, 3]) {
      const points = screenPoints(pointsTool, ratio);
      const runs = [];
      for (let i = 0; i < repetitions; i++) {
        runs.push(await levelPlayFrames(browser, server.url, points, ratio, seconds));
      }
      const size = `${PHONE.width * ratio} x ${PHONE.height * ratio}`;
      const costs = runs.map((run) => median(run.costs));
      const cost = median(costs);
      console.log(`level play at ratio ${ratio} (${size}), a frame's cost: median ${cost.toFixed(1)} ms, ` +
                  `90th percentile ${median(runs.map((run) => percentile(run.costs, 0.9))).toFixed(1)} ms ` +
                  `(medians of ${repetitions} runs: ${costs.map((m) => m.toFixed(1)).join(', ')}; ` +
                  `${runs.map((run) => run.costs.length).join(', ')} frames)`);
      const gaps = runs.map((run) => median(run.gaps));
      console.log(`level play at ratio ${ratio} (${size}), frame to frame: median ${median(gaps).toFixed(1)} ms, ` +
                  `90th percentile ${median(runs.map((run) => percentile(run.gaps, 0.9))).toFixed(1)} ms ` +
                  `(medians of ${repetitions} runs: ${gaps.map((m) => m.toFixed(1)).join(', ')})`);
      if (ratio === 1 && cost > FRAME_BUDGET_MS) {
        console.log(`  over the ${FRAME_BUDGET_MS} ms a frame may take`);
        failed = true;
      }
    }
    const times = await firstFrameTimes(browser, server.url, repetitions);
    const first = median(times);
    console.log(`navigation to the first drawn frame of the level select screen, cached: median ${first.toFixed(0)} ms ` +
                `(${times.map((time) => time.toFixed(0)).join(', ')})`);
    if (first > FIRST_FRAME_BUDGET_MS) {
      console.log(`  later than ${FIRST_FRAME_BUDGET_MS} ms`);
      failed = true;
    }
  } finally {
    await browser.close();
    await server.stop();
  }
  return failed ? 1 : 0;
}

main().then((code) => process.exit(code), (error) => {
  console.error(error);
  process.exit(1);
});
