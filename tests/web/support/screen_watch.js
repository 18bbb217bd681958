// Watching the frames go by on the page's screen. The program reads input only between
// two passes, and at the start pace a pass lasts a second, so every check polls the
// screen until the expected frames show and compares the sequence seen.
'use strict';

const { frameOnScreen, wrap } = require('./frames');

// How long a check may wait for frames that come at the start pace.
const FRAMES_TIMEOUT_MS = 15000;
// A frame held this long at the start pace is paused, not playing.
const HOLD_MS = 2500;

function delay(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Polls until `enough(seen)` holds or time is up; `seen` grows by each frame that showed
// next, each once. Returns the frames seen.
async function framesUntil(page, seen, enough, timeoutMs = FRAMES_TIMEOUT_MS) {
  const deadline = Date.now() + timeoutMs;
  while (!enough(seen) && Date.now() < deadline) {
    const frame = await frameOnScreen(page);
    if (frame !== null && (seen.length === 0 || seen[seen.length - 1] !== frame)) seen.push(frame);
  }
  return seen;
}

// The frames shown from `from` on, `from` included, until `count` have shown.
function firstFrames(page, from, count) {
  return framesUntil(page, [from], (seen) => seen.length >= count);
}

// The frames shown from `from` on until `target` shows.
function framesUntilShown(page, from, target) {
  return framesUntil(page, [from], (seen) => seen[seen.length - 1] === target);
}

// The frames shown from `from` on until one has stayed for HOLD_MS, the held one last;
// null if none held (a screenshot with no frame breaks a hold too).
async function framesUntilHeld(page, from) {
  const seen = [from];
  let since = Date.now();
  const deadline = since + FRAMES_TIMEOUT_MS + HOLD_MS;
  while (Date.now() < deadline) {
    const frame = await frameOnScreen(page);
    const now = Date.now();
    if (frame === null || frame !== seen[seen.length - 1]) since = now;
    if (frame !== null && frame !== seen[seen.length - 1]) seen.push(frame);
    if (frame !== null && now - since >= HOLD_MS) return seen;
  }
  return null;
}

// Waits for the loop to have begun: a frame other than frame 0 on screen.
async function loopBegun(page) {
  const seen = await framesUntil(page, [], (s) => s.length > 0 && s[s.length - 1] !== 0);
  return seen.length > 0 && seen[seen.length - 1] !== 0;
}

module.exports = { FRAMES_TIMEOUT_MS, HOLD_MS, delay, framesUntil, firstFrames, framesUntilShown,
  framesUntilHeld, loopBegun, wrap };
