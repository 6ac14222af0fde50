// What the game's screens must show on a phone's screenshot, checked on regions: each check
// takes a picture and returns null when it shows what it should, or says what it shows.
// Points are CSS pixels from the top left, as qt_screen_points gives them divided by the
// device pixel ratio.
'use strict';

const { PHONE } = require('./browser');
const { mean, spread, distance, shareDiffering, yellowShare, rounded } = require('./regions');

// The level select screen's own colours: its background below the pages, near the first
// page's low colour (#F7A072 towards #FDE2B5).
const SELECT_BACKGROUND = [245, 172, 129];
const BOTTOM = [0.3, 0.86, 0.95, 0.97];
const MIDDLE = [0.3, 0.4, 0.7, 0.6];
// The panel's card above its stars, left of the level's number.
const CARD = [0.16, 0.3, 0.38, 0.4];

// A box around a point in CSS pixels, in shares of the screen.
function around(point, width, height) {
  const x = point[0] / PHONE.width;
  const y = point[1] / PHONE.height;
  return [x - width, y - height, x + width, y + height];
}

function levelSelectShown(points) {
  return (picture) => {
    const bottom = mean(picture, BOTTOM);
    if (distance(bottom, SELECT_BACKGROUND) > 45 || spread(picture, BOTTOM) > 45) {
      return `the bottom of the screen is ${rounded(bottom)}, not the level select's background`;
    }
    if (spread(picture, around(points.photo, 0.08, 0.05)) < 20) {
      return `no photograph at ${points.photo}: the region there is one flat colour`;
    }
    return null;
  };
}

function tileBox(point) {
  return around(point, 0.06, 0.03);
}

function boardShown(select, points) {
  return (picture) => {
    const moved = distance(mean(picture, [0, 0, 1, 1]), mean(select, [0, 0, 1, 1]));
    if (moved < 20) {
      return `the screen still looks like the level select screen (moved ${moved.toFixed(0)})`;
    }
    for (const [name, box] of [['middle', MIDDLE], ['bottom', BOTTOM]]) {
      if (spread(picture, box) < 80) {
        return `the ${name} of the screen is too even for the board`;
      }
    }
    for (const point of points.taps) {
      if (spread(picture, tileBox(point)) < 10) {
        return `the tile at ${point} is one flat colour`;
      }
    }
    return null;
  };
}

function tileTurned(point, before) {
  return (picture) => {
    const moved = shareDiffering(picture, before, tileBox(point));
    return moved < 0.2 ? `the tile at ${point} did not turn (${moved.toFixed(2)} of it changed)` : null;
  };
}

function panelShown(board) {
  return (picture) => {
    const card = mean(picture, CARD);
    if (Math.min(...card) < 190 || spread(picture, CARD) > 40) {
      return `no light panel in the middle (it is ${rounded(card)})`;
    }
    const dimmed = mean(picture, BOTTOM).reduce((a, b) => a + b) /
                   Math.max(mean(board, BOTTOM).reduce((a, b) => a + b), 1);
    if (dimmed > 0.75) {
      return `the board behind is not darkened (${dimmed.toFixed(2)} of its brightness)`;
    }
    if (yellowShare(picture, [0.1, 0.3, 0.9, 0.6]) < 0.01) {
      return 'no lit star on the panel';
    }
    return null;
  };
}

// The level select screen after level 1 was played: level 1's photograph carries lit stars
// it did not have at the start, level 2's lock is gone and the bolt counter shows another
// number.
function progressShown(first, points) {
  const shown = levelSelectShown(points);
  return (picture) => {
    const why = shown(picture);
    if (why !== null) {
      return why;
    }
    const photo = around(points.photo, 0.2, 0.12);
    const stars = yellowShare(picture, photo) - yellowShare(first, photo);
    if (stars < 0.005) {
      return `level 1's photograph shows no more lit stars than at the start (${stars.toFixed(3)})`;
    }
    const unlocked = shareDiffering(picture, first, around(points.photo2, 0.12, 0.08));
    if (unlocked < 0.05) {
      return `level 2's photograph looks as it did at the start (${unlocked.toFixed(2)} changed)`;
    }
    const bolts = shareDiffering(picture, first, around(points.bolts, 0.08, 0.025));
    if (bolts < 0.01) {
      return `the bolt counter looks as it did at the start (${bolts.toFixed(3)} changed)`;
    }
    return null;
  };
}

module.exports = { around, levelSelectShown, boardShown, tileTurned, panelShown, progressShown };
