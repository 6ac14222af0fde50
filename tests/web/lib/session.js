// A person at the phone's screen: touches through the browser's input pipeline, and
// screenshots checked until they show what they must; and where the game puts what is
// touched, from the native qt_screen_points.
'use strict';

const { execFileSync } = require('child_process');
const path = require('path');

const { PHONE } = require('./browser');
const { readPng } = require('./png');

// Where the game puts level 1's photograph and tiles on this phone's screen, from the game's
// own camera and interface run natively at the screen's size in device pixels, in CSS
// pixels from the top left.
function screenPoints(pointsTool, ratio) {
  const width = PHONE.width * ratio;
  const height = PHONE.height * ratio;
  const printed = execFileSync(pointsTool, [String(width), String(height)],
                               { encoding: 'utf8', timeout: 60000 });
  const points = JSON.parse(printed);
  const css = (point) => (point ? [point[0] / ratio, point[1] / ratio] : null);
  return {
    photo: css(points.photo),
    photo2: css(points.photo2),
    bolts: css(points.bolts),
    taps: points.taps.map(css),
    settleSeconds: points.settle_frames / 30,
  };
}

class Session {
  constructor(page, shots) {
    this.page = page;
    this.shots = shots;
    this.count = 0;
    this.touch = null;
  }

  async screenshot(step) {
    this.count += 1;
    const file = path.join(this.shots, `${String(this.count).padStart(2, '0')}-${step}.png`);
    const png = await this.page.screenshot({ path: file, scale: 'css' });
    return readPng(png);
  }

  // Screenshots until `check` passes on one (it returns null) or the time is up.
  async waitFor(step, check, seconds) {
    const deadline = Date.now() + seconds * 1000;
    let why = 'no screenshot';
    while (Date.now() < deadline) {
      const picture = await this.screenshot(step);
      why = check(picture);
      if (why === null) {
        return picture;
      }
      await this.page.waitForTimeout(250);
    }
    throw new Error(`${step}: ${why}`);
  }

  // A finger down, held as long as a person's tap, and up again: touch events through the
  // browser's input pipeline, as a touch screen sends them.
  async tap(point) {
    this.touch ??= await this.page.context().newCDPSession(this.page);
    const touchPoints = [{ x: point[0], y: point[1], id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    await this.touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
    await this.page.waitForTimeout(120);
    await this.touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
}

module.exports = { Session, screenPoints };
