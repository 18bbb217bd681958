// The page as a window: one self-contained file that plays from disk and from a web
// server, the window's title, place and border, and the frames in order at the start pace.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');

const { launchBrowser, openPage, passTimes, textOf } = require('./support/browser');
const { DRAWING_AREA, frameOnScreen, screenRgb } = require('./support/frames');
const { CAPTION } = require('./support/page_places');
const { framesUntil } = require('./support/screen_watch');
const { serveFolder } = require('./support/static_server');

const PAGE = process.env.DULVOKIDNEY_PAGE;
let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

test('the page is one file of under 3 MiB', () => {
  const size = fs.statSync(PAGE).size;
  assert.ok(size < 3 * 1024 * 1024, `${size} bytes`);
});

// Collects what the page's content security policy refused, in window.refused.
function noteRefusals() {
  window.refused = [];
  document.addEventListener('securitypolicyviolation', (event) => {
    window.refused.push(`${event.effectiveDirective} ${event.blockedURI}`);
  });
}

// Frame 0 shows while the frames load, then one frame a second: the screen shows them in
// order, and each comes to the page between 0.9 and 1.6 s after the one before (a pass
// counts a second, then shows); the screenshots are too slow to time them themselves.
// The page's own policy refuses none of what it does.
async function checkPlaysInOrder(url) {
  const { page, requests } = await openPage(browser, url, noteRefusals);
  const seen = await framesUntil(page, [], (frames) => frames.length >= 5, 20000);
  assert.deepEqual(seen, [0, 1, 2, 3, 4]);
  // The window's empty client area, frame 0, then the loop's frames 1, 2, 3, 4.
  const passes = (await passTimes(page)).slice(2, 6);
  assert.equal(passes.length, 4);
  for (let i = 1; i < passes.length; i++) {
    const seconds = (passes[i] - passes[i - 1]) / 1000;
    assert.ok(seconds >= 0.9 && seconds <= 1.6, `frame ${i + 1} came ${seconds} s after frame ${i}`);
  }
  // The whole drawing area, pixel for pixel: the frame unscaled from its top-left.
  const whole = await frameOnScreen(page, DRAWING_AREA);
  assert.notEqual(whole, null, 'the drawing area shows no frame exactly');
  // Everything comes from the one file: the worker's script is made from it in memory.
  const elsewhere = requests.filter((r) => r !== url && !r.startsWith('blob:') && !r.startsWith('data:'));
  assert.deepEqual(elsewhere, []);
  assert.deepEqual(await page.evaluate(() => window.refused), []);
  await page.close();
}

test('from disk it plays the frames in order, one a second', async () => {
  await checkPlaysInOrder(pathToFileURL(PAGE).href);
});

test('from a web server it plays the frames in order, one a second', async () => {
  const server = await serveFolder(path.dirname(PAGE));
  try {
    await checkPlaysInOrder(`${server.url}/${path.basename(PAGE)}`);
  } finally {
    await server.close();
  }
});

test('the page\'s policy lets no request out, to its own server or any other', async () => {
  const server = await serveFolder(path.dirname(PAGE));
  try {
    const { page } = await openPage(browser, `${server.url}/${path.basename(PAGE)}`, noteRefusals);
    await framesUntil(page, [], (frames) => frames.length > 0);
    const policy = await page.evaluate(
      () => document.querySelector('meta[http-equiv="Content-Security-Policy"]').content);
    assert.match(policy, /default-src 'none'/);
    // What a script injected into the page would try: each is refused before it leaves.
    const outcomes = await page.evaluate(async (base) => {
      const tries = [
        () => fetch(`${base}/probe-fetch`),
        () => new Promise((resolve, reject) => {
          const image = new Image();
          image.onload = resolve;
          image.onerror = reject;
          image.src = `${base}/probe-image`;
        }),
      ];
      const results = [];
      for (const attempt of tries) {
        results.push(await attempt().then(() => 'went out', () => 'refused'));
      }
      return results;
    }, server.url);
    assert.deepEqual(outcomes, ['refused', 'refused']);
    const refused = await page.evaluate(() => window.refused);
    assert.ok(refused.includes(`connect-src ${server.url}/probe-fetch`), refused.join('; '));
    assert.ok(refused.includes(`img-src ${server.url}/probe-image`), refused.join('; '));
    assert.deepEqual(server.asked, [`/${path.basename(PAGE)}`]);
    await page.close();
  } finally {
    await server.close();
  }
});

test('the window: title, title bar with a close box, client area at (3, 29), sunken border', async () => {
  const { page } = await openPage(browser, pathToFileURL(PAGE).href);
  await page.waitForSelector('.window canvas');
  assert.equal(CAPTION.length, 111);
  assert.equal(await page.evaluate(() => document.querySelector('title').textContent), CAPTION);
  assert.equal(await textOf(page, '.window .title-bar .caption'), CAPTION);
  const client = await page.evaluate(() => {
    const r = document.querySelector('.window canvas').getBoundingClientRect();
    return [r.left, r.top, r.width, r.height];
  });
  assert.deepEqual(client, [3, 29, 1018, 736]);
  const closeBox = await page.evaluate(() => {
    const r = document.querySelector('.window .close-box').getBoundingClientRect();
    return [r.left, r.top, r.right, r.bottom];
  });
  assert.ok(closeBox[0] > 900 && closeBox[2] <= 1021 && closeBox[1] >= 3 && closeBox[3] <= 29,
    `close box at ${closeBox}`);
  // The frame whole at (5, 31); around it two lines, darker on the top and left than on
  // the right (the bottom ones lie below the window's edge).
  await framesUntil(page, [], (frames) => frames.length > 0);
  assert.notEqual(await frameOnScreen(page, DRAWING_AREA), null);
  const column = async (x) => screenRgb(page, { x, y: 300, width: 1, height: 1 });
  const brightness = (rgb) => rgb[0] + rgb[1] + rgb[2];
  for (const [outer, inner] of [[3, 1020], [4, 1019]]) {
    assert.ok(brightness(await column(outer)) < brightness(await column(inner)),
      `left line at ${outer} against right line at ${inner}`);
  }
  await page.close();
});
