// What a screenshot shows in a region, the region given in shares of the picture (left,
// top, right, bottom), so that a pixel or two of drift does not matter.
'use strict';

function bounds(picture, box) {
  const left = Math.floor(Math.max(0, box[0]) * picture.width);
  const top = Math.floor(Math.max(0, box[1]) * picture.height);
  const right = Math.max(left + 1, Math.floor(Math.min(1, box[2]) * picture.width));
  const bottom = Math.max(top + 1, Math.floor(Math.min(1, box[3]) * picture.height));
  return { left, top, right, bottom };
}

// Calls visit(r, g, b, x, y) for every step-th pixel of the region.
function eachPixel(picture, box, step, visit) {
  const { left, top, right, bottom } = bounds(picture, box);
  for (let y = top; y < bottom; y += step) {
    for (let x = left; x < right; x += step) {
      const i = (y * picture.width + x) * 4;
      visit(picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2], x, y);
    }
  }
}

function mean(picture, box) {
  const total = [0, 0, 0];
  let count = 0;
  eachPixel(picture, box, 2, (r, g, b) => {
    total[0] += r;
    total[1] += g;
    total[2] += b;
    count++;
  });
  return total.map((value) => value / count);
}

// How far the region's pixels lie from its mean: a flat fill has none.
function spread(picture, box) {
  const centre = mean(picture, box);
  let total = 0;
  let count = 0;
  eachPixel(picture, box, 3, (r, g, b) => {
    total += Math.abs(r - centre[0]) + Math.abs(g - centre[1]) + Math.abs(b - centre[2]);
    count++;
  });
  return total / count;
}

function distance(a, b) {
  return a.reduce((sum, value, i) => sum + Math.abs(value - b[i]), 0);
}

// The share of the region's pixels that differ between two pictures of one size by more
// than `channel` in some channel.
function shareDiffering(a, b, box, channel = 40) {
  let off = 0;
  let count = 0;
  eachPixel(a, box, 1, (r, g, bl, x, y) => {
    const i = (y * b.width + x) * 4;
    count++;
    if (Math.abs(r - b.rgba[i]) > channel || Math.abs(g - b.rgba[i + 1]) > channel ||
        Math.abs(bl - b.rgba[i + 2]) > channel) {
      off++;
    }
  });
  return off / Math.max(count, 1);
}

// The share of the region's pixels in a lit star's yellow (#FFEB04 and its shading).
function yellowShare(picture, box) {
  let lit = 0;
  let count = 0;
  eachPixel(picture, box, 1, (r, g, b) => {
    count++;
    if (r > 200 && g > 190 && b < 90) {
      lit++;
    }
  });
  return lit / Math.max(count, 1);
}

function rounded(colour) {
  return colour.map((value) => Math.round(value));
}

module.exports = { mean, spread, distance, shareDiffering, yellowShare, rounded };
