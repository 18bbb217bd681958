// The page stays responsive while the program counts: a timer of the page keeps firing
// through a one-second count, and the page answers at once.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');

const { launchBrowser, passCount, waitFor } = require('./support/browser');
const { startViewer } = require('./support/viewer_page');

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

test("a page timer fires all through a one-second count", async () => {
  const page = await startViewer(browser);
  // A 10 ms timer from the start of one pass to the start of the next.
  const count = await passCount(page);
  assert.ok(await waitFor(async () => (await passCount(page)) > count, 3000));
  await page.evaluate(() => {
    window.ticks = [];
    window.tickTimer = setInterval(() => window.ticks.push(performance.now()), 10);
  });
  assert.ok(await waitFor(async () => (await passCount(page)) > count + 1, 3000));
  const [pass, ticks] = await page.evaluate(() => {
    clearInterval(window.tickTimer);
    return [window.passTimes.slice(-2), window.ticks];
  });
  const inCount = ticks.filter((t) => t > pass[0] + 50 && t < pass[1] - 50);
  assert.ok(inCount.length >= 40, `${inCount.length} ticks in the count`);
  let longestGap = 0;
  for (let i = 1; i < inCount.length; i++) longestGap = Math.max(longestGap, inCount[i] - inCount[i - 1]);
  assert.ok(longestGap <= 100, `the timer stopped for ${longestGap} ms`);
  await page.close();
});
