// A runtime error (a frame that does not decode) reaches the user in the page's own
// message box, in our words; then the program has ended.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { pathToFileURL } = require('node:url');

const { launchBrowser, openPage, textOf, waitFor } = require('./support/browser');

const DAMAGED_PAGE = pathToFileURL(process.env.DULVOKIDNEY_DAMAGED_PAGE).href;
let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

test("a damaged frame's error shows in the page's message box, then the page says it ended", async () => {
  const { page } = await openPage(browser, DAMAGED_PAGE);
  await page.waitForSelector('#error-box', { timeout: 10000 });
  assert.equal(await textOf(page, '#error-box .title-bar'), 'DulvoKidney: error');
  assert.match(await textOf(page, '#error-box .message'), /^Image7 yields no picture: ./);
  assert.ok(await waitFor(async () => page.workers().length === 0, 2000), 'the worker still runs');
  assert.equal(await page.$('.window'), null, 'the window is still there');
  assert.equal(await page.$('#ended'), null, 'the end is told before the error box is dismissed');
  await page.click('#error-box button');
  assert.equal(await page.$('#error-box'), null);
  assert.match(await textOf(page, '#ended'), /has ended/);
  await page.close();
});
