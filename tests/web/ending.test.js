// Ending the program: Esc, a double-click and the close box stop the worker, take the
// window away and leave the page saying so and how to start again; Esc waits for the
// count in progress, the close box does not. The program ends itself on each, with
// status 0; a program that does not hear its close box is stopped from outside.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');

const { launchBrowser, programMessages, passCount, passTimes, textOf, waitFor } = require('./support/browser');
const { frameOnScreen } = require('./support/frames');
const { PLACES } = require('./support/page_places');
const { delay, loopBegun } = require('./support/screen_watch');
const { startViewer } = require('./support/viewer_page');

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

// The worker gone, the window gone, and the page saying it ended. Firefox tells its driver
// of a worker stopped in the middle of a count a second or two late, though the worker
// stops taking the processor at once; hence the wait.
async function expectEnded(page) {
  assert.ok(await waitFor(async () => page.workers().length === 0, 5000), 'the worker still runs');
  assert.equal(await page.$('.window'), null, 'the window is still there');
  assert.equal(await frameOnScreen(page), null, 'a frame is still on screen');
  const notice = await textOf(page, '#ended');
  assert.match(notice, /has ended/);
  assert.match(notice, /reload this page/);
}

async function passStartedAQuarterAgo(page) {
  const count = await passCount(page);
  assert.ok(await waitFor(async () => (await passCount(page)) > count, 3000), 'no pass began');
  const started = (await passTimes(page)).pop();
  const now = await page.evaluate(() => performance.now());
  await delay(Math.max(0, 250 - (now - started)));
  return started;
}

test('Esc, a double-click and the close box each end it', async () => {
  const cases = [
    ['Esc', (page) => page.keyboard.press('Escape')],
    ['a double-click on the picture', (page) => page.mouse.click(PLACES.middlePixel.x, PLACES.middlePixel.y, { count: 2 })],
    ['the close box', (page) => page.click('.window .close-box')],
  ];
  for (const [name, end] of cases) {
    const page = await startViewer(browser);
    await end(page);
    await waitFor(async () => (await page.$('#ended')) !== null, 3000);
    await expectEnded(page).catch((error) => { error.message = `${name}: ${error.message}`; throw error; });
    await page.close();
  }
});

test('Esc a quarter into a one-second count ends it when the count is over, not before', async () => {
  const page = await startViewer(browser);
  const started = await passStartedAQuarterAgo(page);
  await page.keyboard.press('Escape');
  assert.ok(await waitFor(async () => (await page.$('#ended')) !== null, 3000), 'it did not end');
  const ended = (await programMessages(page)).find((m) => m.kind === 'ended');
  assert.ok(ended, 'the program did not say it ended');
  const after = ended.time - started;
  assert.ok(after >= 950 && after <= 1600, `ended ${after} ms into the pass`);
  await expectEnded(page);
  await page.close();
});

test('the close box a quarter into a one-second count ends it at once', async () => {
  const page = await startViewer(browser);
  assert.equal(page.workers().length, 1);
  const workerGone = new Promise((resolve) => page.once('workerdestroyed', () => resolve(Date.now())));
  const box = await page.evaluate(() => {
    const r = document.querySelector('.window .close-box').getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await passStartedAQuarterAgo(page);
  const clicked = Date.now();
  await page.mouse.click(box.x, box.y);
  const took = (await workerGone) - clicked;
  assert.ok(took <= 250, `the worker stopped ${took} ms after the click`);
  const ended = (await programMessages(page)).find((m) => m.kind === 'ended');
  assert.ok(ended, 'the program was stopped from outside rather than ending itself');
  assert.equal(ended.status, 0);
  // No pass comes after it.
  const passes = await passCount(page);
  await delay(1500);
  assert.equal(await passCount(page), passes);
  await expectEnded(page);
  await page.close();
});

// Runs in the page: the close box's word never reaches the program, as if it were held up.
function closeNeverHeard() {
  const post = Worker.prototype.postMessage;
  Worker.prototype.postMessage = function (message, transfer) {
    if (message && message.kind === 'close') return undefined;
    return post.call(this, message, transfer);
  };
}

test('a close box the program does not hear stops it from outside after a second', async () => {
  const page = await startViewer(browser, PLACES.offTheWindow, closeNeverHeard);
  const clicked = Date.now();
  await page.click('.window .close-box');
  await delay(Math.max(0, 500 - (Date.now() - clicked)));
  assert.equal(page.workers().length, 1, 'stopped before the program had its second to end');
  assert.ok(await waitFor(async () => (await page.$('#ended')) !== null, 3000), 'it was never stopped');
  await expectEnded(page);
  assert.equal((await programMessages(page)).find((m) => m.kind === 'ended'), undefined);
  await page.close();
});

test('after the end, the page starts it again', async () => {
  const page = await startViewer(browser);
  await page.keyboard.press('Escape');
  assert.ok(await waitFor(async () => (await page.$('#ended')) !== null, 3000));
  // The button reloads the page: the screen is looked at once the new page has loaded.
  await Promise.all([page.waitForNavigation(), page.click('#ended button')]);
  assert.ok(await loopBegun(page), 'it did not play again');
  assert.equal(await page.$('#ended'), null);
  await page.close();
});
