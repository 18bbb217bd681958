// One count step lasts one microsecond: a pass at k = 1,000,000 (the start pace) and at
// k = 10,000 (the scrub pace, kept when scrub mode is left) lasts k microseconds, within
// 5 %. Passes are timed as their frames reach the page. A figure is the median of groups
// of passes, so that a moment when another program has the processor does not count as
// the pace.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');

const { launchBrowser, passCount, passTimes } = require('./support/browser');
const { PLACES } = require('./support/page_places');
const { delay } = require('./support/screen_watch');
const { startViewer } = require('./support/viewer_page');

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

// The median over groups of `perGroup` consecutive passes of the mean pass length, in
// milliseconds, from the passes of the next `ms` milliseconds.
async function passLength(page, ms, perGroup) {
  const before = await passCount(page);
  await delay(ms);
  const times = await passTimes(page, before);
  const means = [];
  for (let first = 0; first + perGroup < times.length; first += perGroup) {
    means.push((times[first + perGroup] - times[first]) / perGroup);
  }
  assert.ok(means.length >= 3, `only ${times.length} passes in ${ms} ms`);
  means.sort((a, b) => a - b);
  return means[Math.floor(means.length / 2)];
}

function expectWithin5Percent(measuredMs, k) {
  const ratio = measuredMs / (k / 1000);
  console.log(`k = ${k}: a pass lasts ${measuredMs.toFixed(3)} ms, ${ratio.toFixed(4)} of k microseconds`);
  assert.ok(ratio >= 0.95 && ratio <= 1.05, `k = ${k}: ${measuredMs} ms a pass, ratio ${ratio}`);
}

test('a pass at the start pace, k = 1,000,000, lasts a second', async () => {
  const page = await startViewer(browser);
  expectWithin5Percent(await passLength(page, 5500, 1), 1000000);
  await page.close();
});

test('a pass at the scrub pace, k = 10,000, lasts 10 ms', async () => {
  const page = await startViewer(browser, PLACES.middlePixel);
  // Into scrub mode, one motion (k = 10,000), out again: start-up play goes on at 10 ms.
  await page.mouse.down();
  await page.mouse.up();
  await delay(100);
  await page.mouse.move(PLACES.middlePixel.x, PLACES.middlePixel.y + 12);
  await delay(100);
  await page.mouse.down();
  await page.mouse.up();
  // A turn of 24 frames first: each frame's first showing makes its image.
  await delay(1500);
  expectWithin5Percent(await passLength(page, 4000, 25), 10000);
  await page.close();
});
