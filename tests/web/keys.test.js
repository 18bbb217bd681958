// Every key of the command table, typed with no click first: the canvas has the focus
// from the start. Each check compares the sequence of frames the screen shows.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');

const { launchBrowser, pressKeys, programMessages, waitFor } = require('./support/browser');
const { frameOnScreen } = require('./support/frames');
const { firstFrames, framesUntilHeld, framesUntilShown, wrap } = require('./support/screen_watch');
const { PLACES } = require('./support/page_places');
const { recordInputsSent, startViewer } = require('./support/viewer_page');

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

// Types "/" in start-up play, which steps one frame back and pauses; returns the frame held.
async function pauseStartUpPlay(page) {
  const before = await frameOnScreen(page);
  await page.keyboard.press('/');
  const seen = await framesUntilHeld(page, before);
  assert.ok(seen, 'no frame held after "/"');
  // Play may show one more frame before the key's pass; that pass then steps back.
  const n = seen.length;
  assert.ok(n >= 2 && n <= 3 && seen[n - 1] === wrap(seen[n - 2] - 1), `start-up play then "/": ${seen}`);
  return seen[n - 1];
}

async function stepTo(page, frame, target) {
  while (frame !== target) {
    const forward = wrap(target - frame) <= 12;
    const next = wrap(frame + (forward ? 1 : -1));
    await page.keyboard.press(forward ? '.' : '/');
    assert.deepEqual(await framesUntilShown(page, frame, next), [frame, next]);
    frame = next;
  }
  return frame;
}

test('keys work from the start and, while paused, each step key moves one frame and holds it', async () => {
  const page = await startViewer(browser);
  let frame = await pauseStartUpPlay(page);
  const steps = [['.', 1], ['/', -1], [' ', 1], ['*', 1], ['/', -1], ['/', -1]];
  for (const [key, step] of steps) {
    const next = wrap(frame + step);
    await page.keyboard.press(key);
    assert.deepEqual(await framesUntilShown(page, frame, next), [frame, next], `"${key}" from frame ${frame}`);
    frame = next;
  }
  // Characters that are no command leave the pause as it is, also those beyond the
  // single-byte set (which the keyboard driver cannot type: sent as the DOM would).
  for (const key of ['a', '=', '_', 'Enter', 'ArrowUp', 'Shift']) await page.keyboard.press(key);
  await page.evaluate(() => {
    for (const key of ['\u20ac', '\u00e9']) {
      document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));
    }
  });
  assert.deepEqual(await framesUntilHeld(page, frame), [frame], 'a key that is no command moved the frame');
  await page.close();
});

test('play keys skip one frame, then play on; "/" holds the frame reached', async () => {
  const page = await startViewer(browser);
  let frame = await pauseStartUpPlay(page);
  const cases = [
    ['"-" skips back over the wrap, then plays backwards', '-', 1, [23, 22, 21]],
    ['"+" skips forward over the wrap, then plays forwards', '+', 22, [0, 1, 2]],
    ['"," plays forwards like "+"', ',', 5, [7, 8, 9]],
  ];
  for (const [name, key, from, played] of cases) {
    frame = await stepTo(page, frame, from);
    await page.keyboard.press(key);
    assert.deepEqual(await firstFrames(page, from, played.length + 1), [from, ...played], name);
    const direction = wrap(played[1] - played[0]) === 1 ? 1 : -1;
    await page.keyboard.press('/');
    const reached = await frameOnScreen(page);
    const seen = await framesUntilHeld(page, reached);
    assert.ok(seen, `${name}: no frame held after "/"`);
    // The pass that reads the key may have begun just before it came.
    assert.ok(seen.length === 1 || (seen.length === 2 && seen[1] === wrap(reached + direction)),
      `${name}: after "/": ${seen}`);
    frame = seen[seen.length - 1];
  }
  await page.close();
});

test('Ctrl chords: the browser keeps its own, the others type as on the desktop, Ctrl+[ is Esc', async () => {
  const page = await startViewer(browser, PLACES.offTheWindow, recordInputsSent);
  const frame = await pauseStartUpPlay(page);
  for (const chord of ['Control+Minus', 'Control+Digit1', 'Control+KeyA', 'Control+Tab', 'Meta+Period']) {
    await pressKeys(page, chord);
  }
  assert.deepEqual(await page.evaluate(() => window.keysSent), ['/'], 'a chord of the browser reached the program');
  assert.deepEqual(await framesUntilHeld(page, frame), [frame], 'a chord of the browser moved the frame');
  // Ctrl with '.' makes no control character: it steps forward, as '.' does.
  await pressKeys(page, 'Control+Period');
  const next = wrap(frame + 1);
  assert.deepEqual(await framesUntilShown(page, frame, next), [frame, next], 'Ctrl+. did not step');
  await pressKeys(page, 'Control+BracketLeft');
  assert.ok(await waitFor(async () => (await page.$('#ended')) !== null, 3000), 'Ctrl+[ did not end it');
  const ended = (await programMessages(page)).find((m) => m.kind === 'ended');
  assert.ok(ended, 'the program did not end itself');
  assert.equal(ended.status, 0);
  await page.close();
});
