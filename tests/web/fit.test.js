// The window on a page smaller than itself: a laptop's browser and a phone's. It shows
// whole, scaled down from the page's corner, never up; the frames are the program's,
// scaled; and the pointer's place is mapped back to the client area's own pixels, so
// that the program's scale units are exact (the picture's bottom-right corner still gives
// the slowest pace).
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');

const { EMULATES_TOUCH, POINTER_IN_WHOLE_PIXELS, launchBrowser } = require('./support/browser');
const { FRAME_COUNT } = require('./support/frames');
const { CLIENT, PHONE, WINDOW, scaleFor, scaledScreen } = require('./support/scaled_frames');
const { startOnScreen } = require('./support/viewer_page');

// The phone's mobile layout and touch are emulated only where the engine's driver can.
const SCREENS = [
  { name: 'a laptop browser of 1366 x 650', screen: { width: 1366, height: 650 } },
  ...(EMULATES_TOUCH ? [{ name: 'a phone of 390 x 844, by touch', screen: PHONE }] : []),
];

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

for (const { name, screen } of SCREENS) {
  const scale = scaleFor(screen);

  test(`${name}: the whole window shows, scaled down to fit, with nothing to scroll`, async () => {
    const page = await startOnScreen(browser, screen);
    const seen = await page.evaluate(() => {
      const box = document.querySelector('.window').getBoundingClientRect();
      const root = document.documentElement;
      return { box: { left: box.left, top: box.top, width: box.width, height: box.height },
        scrollWidth: root.scrollWidth, scrollHeight: root.scrollHeight, scrollY: window.scrollY,
        focused: document.activeElement.className };
    });
    assert.ok(Math.abs(seen.box.left) < 0.01 && Math.abs(seen.box.top) < 0.01, `window at ${JSON.stringify(seen.box)}`);
    assert.ok(Math.abs(seen.box.width - WINDOW.width * scale) < 0.5, `width ${seen.box.width}`);
    assert.ok(Math.abs(seen.box.height - WINDOW.height * scale) < 0.5, `height ${seen.box.height}`);
    assert.ok(seen.scrollWidth <= screen.width && seen.scrollHeight <= screen.height,
      `the page scrolls: ${seen.scrollWidth} x ${seen.scrollHeight}`);
    // The client area holds the keys, and focusing it scrolled nothing out of view.
    assert.equal(seen.focused, 'client');
    assert.equal(seen.scrollY, 0);
    await page.close();
  });

  test(`${name}: the drawing area shows the program's frames, scaled`, async () => {
    const page = await startOnScreen(browser, screen);
    const screenWatch = scaledScreen(page, scale);
    // Two looks, a frame or more apart: each shows one frame, nearer to it than to any
    // other by a wide margin (the browser's own filter is not ours: no exact match).
    const shown = [await screenWatch.look()];
    await new Promise((resolve) => setTimeout(resolve, 1500));
    shown.push(await screenWatch.look());
    // At the start pace a pass lasts a second: the frames go on.
    assert.notEqual(shown[1], shown[0], `frame ${shown[0]} held`);
    assert.ok(shown.every((slot) => slot >= 0 && slot < FRAME_COUNT));
    await page.close();
  });

  test(`${name}: the pointer names the client area's own pixels`, async () => {
    const page = await startOnScreen(browser, screen);
    // Client-area pixels and the page places to point at: each pixel's middle, as scaled.
    // Firefox's driver moves the pointer to whole page pixels only: there the place is the
    // whole page pixel that holds the middle, and the pixel named is the client pixel
    // under that page pixel's top-left corner.
    const toPointer = POINTER_IN_WHOLE_PIXELS ? Math.floor : (coordinate) => coordinate;
    const middleOf = (pixel) => ({
      x: toPointer((CLIENT.x + pixel.x + 0.5) * scale),
      y: toPointer((CLIENT.y + pixel.y + 0.5) * scale),
    });
    const named = (at) => [Math.floor(at.x / scale) - CLIENT.x, Math.floor(at.y / scale) - CLIENT.y];
    const cases = [
      { what: "the drawing area's top-left pixel", pixel: { x: 2, y: 2 } },
      { what: 'a middle pixel', pixel: { x: 502, y: 302 } },
      { what: "the drawing area's bottom-right pixel", pixel: { x: 1015, y: 735 } },
    ];
    for (const { what, pixel } of cases) {
      const at = middleOf(pixel);
      await page.mouse.move(at.x, at.y);
      const sent = await page.evaluate(() => window.movesSent[window.movesSent.length - 1]);
      assert.deepEqual(sent, POINTER_IN_WHOLE_PIXELS ? named(at) : [pixel.x, pixel.y],
        `${what}, at page (${at.x}, ${at.y})`);
    }
    // The picture's very corner, just inside it, is still its bottom-right pixel.
    const corner = { x: toPointer((CLIENT.x + 1016) * scale - 0.01), y: toPointer((CLIENT.y + 736) * scale - 0.01) };
    await page.mouse.move(corner.x, corner.y);
    assert.deepEqual(await page.evaluate(() => window.movesSent[window.movesSent.length - 1]), [1015, 735],
      'the corner of the picture');
    await page.close();
  });
}
