// The committed frames, decoded by djpeg (libjpeg-turbo's own tool), independently of
// the page, and the page's screen read back through screenshots (PNG to RGB by netpbm's
// pngtopnm), so that what the page shows is matched pixel for pixel against them.
'use strict';

const { execFileSync } = require('node:child_process');
const path = require('node:path');

const FRAMES_DIR = process.env.FRAMES_DIR;
const FRAME_COUNT = 24;
// The drawing area's part that the window shows: page pixel (5, 31), 1014 x 734 (the
// client area at (3, 29) inside a 2-pixel border, cut off by the client area's bottom).
const DRAWING_AREA = { x: 5, y: 31, width: 1014, height: 734 };
// A band of drawing-area rows through the middle of the mechanism, where every frame
// differs from every other: read in a fraction of a whole screenshot's time.
const MIDDLE_BAND = { x: 5, y: 31 + 360, width: 1014, height: 8 };

// Parses a binary PPM (P6, maxval 255): {width, height, rgb}.
function parsePpm(bytes) {
  const fields = [];
  let at = 0;
  while (fields.length < 4) {
    while (/\s/.test(String.fromCharCode(bytes[at]))) at++;
    const start = at;
    while (!/\s/.test(String.fromCharCode(bytes[at]))) at++;
    fields.push(bytes.toString('latin1', start, at));
  }
  if (fields[0] !== 'P6' || fields[3] !== '255') throw new Error('not an 8-bit PPM');
  return { width: Number(fields[1]), height: Number(fields[2]), rgb: bytes.subarray(at + 1) };
}

function run(program, args, input) {
  return execFileSync(program, args, { input, maxBuffer: 64 << 20 });
}

let decoded = null;
// Image1 ... Image24, decoded once.
function decodedFrames() {
  if (!decoded) {
    decoded = [];
    for (let holder = 1; holder <= FRAME_COUNT; holder++) {
      decoded.push(parsePpm(run('djpeg', ['-pnm', path.join(FRAMES_DIR, `Image${holder}.jpg`)])));
    }
  }
  return decoded;
}

// The RGB bytes of `area` (page pixels) of each frame, as the page should show it.
function cropFrames(area) {
  return decodedFrames().map((frame) => {
    const crop = Buffer.alloc(area.width * area.height * 3);
    for (let row = 0; row < area.height; row++) {
      const from = ((area.y - DRAWING_AREA.y + row) * frame.width + (area.x - DRAWING_AREA.x)) * 3;
      frame.rgb.copy(crop, row * area.width * 3, from, from + area.width * 3);
    }
    return crop;
  });
}

const cropsByArea = new Map();
function cropsOf(area) {
  const key = JSON.stringify(area);
  if (!cropsByArea.has(key)) cropsByArea.set(key, cropFrames(area));
  return cropsByArea.get(key);
}

// Decodes the frames and cuts the usual areas from them now, so that the first look at
// the screen is as quick as the others.
function prepareFrames() {
  cropsOf(MIDDLE_BAND);
  cropsOf(DRAWING_AREA);
}

// The slot of the frame that `rgb` (of `area`) shows exactly, or null.
function matchFrame(rgb, area) {
  const index = cropsOf(area).findIndex((crop) => crop.equals(rgb));
  return index >= 0 ? index : null;
}

// The RGB bytes of `area` of the page's screen.
async function screenRgb(page, area) {
  const png = await page.screenshot({ clip: area });
  const image = parsePpm(run('pngtopnm', [], png));
  if (image.width !== area.width || image.height !== area.height) {
    throw new Error(`screenshot of ${image.width} x ${image.height}`);
  }
  return Buffer.from(image.rgb.subarray(0, area.width * area.height * 3));
}

// The slot of the frame on screen, read from `area` (the middle band unless said), or null
// when no frame shows there.
async function frameOnScreen(page, area = MIDDLE_BAND) {
  return matchFrame(await screenRgb(page, area), area);
}

function wrap(slot) {
  return ((slot % FRAME_COUNT) + FRAME_COUNT) % FRAME_COUNT;
}

module.exports = { DRAWING_AREA, MIDDLE_BAND, FRAME_COUNT, decodedFrames, prepareFrames, matchFrame, screenRgb,
  frameOnScreen, wrap };
