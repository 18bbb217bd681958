// A touch screen gives every command: a row of buttons beneath the window types the keys
// that the title bar lists, a tap is a click, a drag is pointer motion (scrub mode steps
// the frames), and a double-tap is a double-click.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');

const { launchBrowser, openPage, programMessages, waitFor } = require('./support/browser');
const { wrap } = require('./support/frames');
const { CLIENT, PHONE, WINDOW, scaleFor, scaledScreen } = require('./support/scaled_frames');
const { PAGE, startOnScreen } = require('./support/viewer_page');
const { delay } = require('./support/screen_watch');

const SCALE = scaleFor(PHONE);
// Two presses this close in time, near one place, make a double-click.
const DOUBLE_CLICK_MS = 500;
// The page place of a client-area pixel's middle, on the phone.
const placeOf = (pixel) => ({ x: (CLIENT.x + pixel.x + 0.5) * SCALE, y: (CLIENT.y + pixel.y + 0.5) * SCALE });
const MIDDLE = placeOf({ x: 502, y: 302 });

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

async function endedWithStatusZero(page) {
  assert.ok(await waitFor(async () => (await page.$('#ended')) !== null, 5000), 'the program did not end');
  const ended = (await programMessages(page)).find((m) => m.kind === 'ended');
  assert.ok(ended, 'the program did not end itself');
  assert.equal(ended.status, 0);
}

// Polls the scaled screen until it shows a frame other than `from`; that frame, or null.
async function nextFrameShown(screen, from, timeoutMs = 5000) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    const frame = await screen.look();
    if (frame !== from) return frame;
  }
  return null;
}

// The row's key buttons and their labels.
async function touchKeyButtons(page) {
  const buttons = await page.$$('.touch-keys button');
  const labels = await page.$$eval('.touch-keys button', (all) => all.map((button) => button.textContent));
  return { buttons, labels };
}

// A finger on the screen, by the browser's own touch events: start, move to, end.
async function finger(page) {
  const session = await page.createCDPSession();
  const touch = (type, at) => session.send('Input.dispatchTouchEvent', { type, touchPoints: at ? [at] : [] });
  return {
    down: (at) => touch('touchStart', at),
    moveTo: (at) => touch('touchMove', at),
    up: async () => { await touch('touchEnd', null); await session.detach(); },
  };
}

test('the key buttons show on a touch screen only, beneath the window, and each types its key', async () => {
  const { page: desktop } = await openPage(browser, PAGE);
  assert.ok(await waitFor(async () => (await desktop.$('.window')) !== null, 20000));
  assert.equal(await desktop.$eval('.touch-keys', (row) => getComputedStyle(row).display), 'none');
  await desktop.close();

  const page = await startOnScreen(browser, PHONE);
  const { buttons, labels } = await touchKeyButtons(page);
  assert.deepEqual(labels, ['Space', '+', '\u2212', '/', '*', ',', '.', 'Esc']);
  for (let i = 0; i < labels.length; i++) {
    const box = await buttons[i].boundingBox();
    assert.ok(box.y >= WINDOW.height * SCALE && box.y + box.height <= PHONE.height &&
      box.x >= 0 && box.x + box.width <= PHONE.width, `${labels[i]} at ${JSON.stringify(box)}`);
  }
  for (let i = 0; i < labels.length - 1; i++) await buttons[i].tap();
  assert.deepEqual(await page.evaluate(() => window.keysSent), [' ', '+', '-', '/', '*', ',', '.']);
  // The client area keeps the focus: a keyboard, if any, still reaches the program.
  assert.equal(await page.evaluate(() => document.activeElement.className), 'client');
  await buttons[labels.length - 1].tap();
  await endedWithStatusZero(page);
  await page.close();
});

test('a tap enters scrub mode, where a drag down steps forward and a drag up steps back', async () => {
  const page = await startOnScreen(browser, PHONE);
  const screen = scaledScreen(page, SCALE);
  // Paused first ('/'), so that only the drags move the frames.
  const { buttons, labels } = await touchKeyButtons(page);
  await buttons[labels.indexOf('/')].tap();
  await delay(2500);
  let frame = await screen.look();
  await delay(1500);
  assert.equal(await screen.look(), frame, 'the frames went on after "/"');
  await page.touchscreen.tap(MIDDLE.x, MIDDLE.y);
  // A touch soon after the tap, at its place, would be a double-tap.
  await delay(DOUBLE_CLICK_MS + 200);
  const drag = await finger(page);
  await drag.down(MIDDLE);
  // 12 client pixels down, then 12 up, as the pointer's own motions.
  await drag.moveTo({ x: MIDDLE.x, y: MIDDLE.y + 12 * SCALE });
  assert.equal(await nextFrameShown(screen, frame), wrap(frame + 1), 'a drag down');
  frame = wrap(frame + 1);
  await drag.moveTo(MIDDLE);
  assert.equal(await nextFrameShown(screen, frame), wrap(frame - 1), 'a drag up');
  await drag.up();
  assert.equal(await page.$('#ended'), null, 'the program ended');
  await page.close();
});

test('a double-tap on the picture ends the program', async () => {
  const page = await startOnScreen(browser, PHONE);
  await page.touchscreen.tap(MIDDLE.x, MIDDLE.y);
  await page.touchscreen.tap(MIDDLE.x, MIDDLE.y);
  await endedWithStatusZero(page);
  await page.close();
});
