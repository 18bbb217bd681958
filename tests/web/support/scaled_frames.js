// The frames as a page smaller than the window shows them: scaled down from the page's
// corner by the browser's own filter, so matched to the nearest, not exactly.
'use strict';

const { decodedFrames, screenRgb } = require('./frames');

const WINDOW = { width: 1024, height: 768 };
// The client area's top-left in the window, and the drawing area's in the client area.
const CLIENT = { x: 3, y: 29 };
const DRAWING = { x: 2, y: 2 };

// A phone's browser: its width, touch, and a mobile viewport (puppeteer's viewport fields).
const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };

// The window's scale on a page of `screen`'s size: down to fit, never up.
function scaleFor(screen) {
  return Math.min(1, screen.width / WINDOW.width, screen.height / WINDOW.height);
}

// Each frame's drawing area as it should look in `area` of the page at `scale`: every
// page pixel the mean of the frame's pixels whose centres fall inside it.
function scaledFrames(area, scale) {
  const origin = { x: CLIENT.x + DRAWING.x, y: CLIENT.y + DRAWING.y };
  const span = (page, from) => [Math.ceil(page / scale - from - 0.5), Math.ceil((page + 1) / scale - from - 0.5)];
  return decodedFrames().map((frame) => {
    const out = new Float64Array(area.width * area.height * 3);
    for (let row = 0; row < area.height; row++) {
      const [top, bottom] = span(area.y + row, origin.y);
      for (let column = 0; column < area.width; column++) {
        const [left, right] = span(area.x + column, origin.x);
        const sum = [0, 0, 0];
        for (let y = top; y < bottom; y++) {
          for (let x = left; x < right; x++) {
            for (let c = 0; c < 3; c++) sum[c] += frame.rgb[(y * frame.width + x) * 3 + c];
          }
        }
        const n = (bottom - top) * (right - left);
        for (let c = 0; c < 3; c++) out[(row * area.width + column) * 3 + c] = sum[c] / n;
      }
    }
    return out;
  });
}

function meanDifference(rgb, reference) {
  let total = 0;
  for (let i = 0; i < reference.length; i++) total += Math.abs(rgb[i] - reference[i]);
  return total / reference.length;
}

// Page pixels well inside the drawing area at `scale`, away from its scaled edges.
function innerArea(scale) {
  const client = { left: 60, top: 60, right: 960, bottom: 680 };
  const area = {
    x: Math.ceil((CLIENT.x + client.left) * scale),
    y: Math.ceil((CLIENT.y + client.top) * scale),
  };
  area.width = Math.floor((CLIENT.x + client.right) * scale) - area.x;
  area.height = Math.floor((CLIENT.y + client.bottom) * scale) - area.y;
  return area;
}

// Watches the scaled drawing area: look() gives the slot of the frame on screen, nearer
// to it than to any other by a wide margin (half the distance), or throws.
function scaledScreen(page, scale) {
  const area = innerArea(scale);
  const references = scaledFrames(area, scale);
  return {
    async look() {
      const rgb = await screenRgb(page, area);
      const differences = references.map((reference) => meanDifference(rgb, reference));
      const [nearest, next] = differences.map((d, slot) => slot).sort((a, b) => differences[a] - differences[b]);
      if (!(differences[nearest] * 2 < differences[next])) {
        throw new Error(`no frame clearly on screen: frame ${nearest} at ${differences[nearest].toFixed(2)}, ` +
          `frame ${next} at ${differences[next].toFixed(2)}`);
      }
      return nearest;
    },
  };
}

module.exports = { CLIENT, PHONE, WINDOW, scaleFor, scaledScreen };
