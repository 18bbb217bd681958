// The pointer: its place sets the pace, a click toggles scrub mode, where vertical motion
// steps the frames, also outside the window while a button pressed over it is held.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');

const { launchBrowser, passCount, passTimes } = require('./support/browser');
const { frameOnScreen } = require('./support/frames');
const { PLACES, BOTTOM_RIGHT_COUNT } = require('./support/page_places');
const { delay, firstFrames, framesUntilHeld, framesUntilShown, wrap } =
  require('./support/screen_watch');
const { startViewer } = require('./support/viewer_page');

// Two presses this close in time, near one place, make a double-click.
const DOUBLE_CLICK_MS = 500;

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

// The median length of the passes of the next `ms` milliseconds, in milliseconds.
async function medianPass(page, ms) {
  const before = await passCount(page);
  await delay(ms);
  const times = await passTimes(page, before);
  const lengths = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
  assert.ok(lengths.length >= 3, `only ${lengths.length} passes in ${ms} ms`);
  return lengths[Math.floor(lengths.length / 2)];
}

test('the pointer near the top left plays far faster than near the bottom right', async () => {
  const page = await startViewer(browser, PLACES.offTheWindow);
  await page.mouse.move(PLACES.bottomRightPixel.x, PLACES.bottomRightPixel.y);
  await delay(1500);  // the second in progress, then the new pace
  const bottomRight = await medianPass(page, 1500);
  await page.mouse.move(PLACES.topLeftPixel.x, PLACES.topLeftPixel.y);
  await delay(200);
  const topLeft = await medianPass(page, 1500);
  // No pass is shorter than its count: about 12.8 ms at the bottom right.
  assert.ok(bottomRight >= BOTTOM_RIGHT_COUNT / 1000, `${bottomRight} ms a pass at the bottom right`);
  // At the top left a pass counts nothing and lasts only as long as showing a frame.
  assert.ok(topLeft * 3 <= bottomRight, `${topLeft} ms a pass at the top left, ${bottomRight} at the bottom right`);
  // Over the border a motion sets no pace: the quick pace stays.
  await page.mouse.move(PLACES.onTheBorder.x, PLACES.onTheBorder.y);
  await delay(200);
  assert.ok((await medianPass(page, 1000)) * 3 <= bottomRight, 'a motion over the border set a pace');
  await page.close();
});

test('after a click each motion down steps forward and each motion up steps back', async () => {
  const page = await startViewer(browser, PLACES.offTheWindow);
  // A quick pace first, so that each motion is read within milliseconds.
  await page.mouse.move(PLACES.middlePixel.x, PLACES.middlePixel.y);
  const before = await frameOnScreen(page);
  await page.keyboard.press('/');
  const held = await framesUntilHeld(page, before);
  assert.ok(held, 'no frame held after "/"');
  let frame = held[held.length - 1];
  await page.mouse.down();
  await page.mouse.up();
  const clickedAt = Date.now();
  let at = { ...PLACES.middlePixel };
  const motions = [
    ['down', 0, 12, 1], ['down again', 0, 12, 1], ['level, to the right', 15, 0, 1],
    ['up', 0, -12, -1], ['up again', 0, -12, -1], ['up a third time', 0, -12, -1],
    ['down after up', -15, 12, 1],
  ];
  for (const [name, dx, dy, step] of motions) {
    const next = wrap(frame + step);
    at = { x: at.x + dx, y: at.y + dy };
    await page.mouse.move(at.x, at.y);
    assert.deepEqual(await framesUntilShown(page, frame, next), [frame, next], `${name} from frame ${frame}`);
    frame = next;
  }
  // Held down over the picture and dragged above the window, the pointer is still the
  // picture area's: a motion up. Released there, it makes no click: still scrub mode.
  // The motions end where the click was, so the press waits out the double-click time
  // (500 ms), which quick steps may not have used up: with the click it would end the program.
  const sinceClick = Date.now() - clickedAt;
  if (sinceClick <= DOUBLE_CLICK_MS) await delay(DOUBLE_CLICK_MS + 100 - sinceClick);
  await page.mouse.down();
  await page.mouse.move(PLACES.aboveTheWindow.x, PLACES.aboveTheWindow.y);
  assert.deepEqual(await framesUntilShown(page, frame, wrap(frame - 1)), [frame, wrap(frame - 1)],
    'a motion outside with the button held');
  frame = wrap(frame - 1);
  await page.mouse.up();
  // Without a button, motion outside the window does not reach it.
  await page.mouse.move(at.x, at.y + 40);
  assert.deepEqual(await framesUntilShown(page, frame, wrap(frame + 1)), [frame, wrap(frame + 1)]);
  frame = wrap(frame + 1);
  await page.mouse.move(PLACES.aboveTheWindow.x, PLACES.aboveTheWindow.y);
  assert.deepEqual(await framesUntilHeld(page, frame), [frame], 'a motion outside with no button held');
  await page.close();
});

test('two clicks further apart than the double-click time toggle scrub mode twice and never quit', async () => {
  // On the border clicks count but set no pace: every pass lasts a second.
  const page = await startViewer(browser, PLACES.onTheBorder);
  let frame = await frameOnScreen(page);
  const change = await firstFrames(page, frame, 2);
  frame = change[1];
  await page.mouse.down();
  await page.mouse.up();
  await delay(700);
  await page.mouse.down();
  await page.mouse.up();
  // Scrub mode entered and left: start-up play goes on at the start pace.
  const next = await firstFrames(page, frame, 3);
  assert.deepEqual(next, [frame, wrap(frame + 1), wrap(frame + 2)]);
  assert.equal(await page.$('#ended'), null, 'the program ended');
  await page.close();
});
