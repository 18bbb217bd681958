// The page as the browser reads it: the program starts, and shows frame 0, while the later
// frames are still on their way; a page that comes cut short says so in its message box.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');

const { launchBrowser, openPage, programMessages, startOpening, textOf, waitFor } = require('./support/browser');
const { framesUntil } = require('./support/screen_watch');
const { servePageInTwo } = require('./support/static_server');

const PAGE = process.env.DULVOKIDNEY_PAGE;
let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

// Where the page's element of the frame file of holder Image<holder> begins.
function frameElementAt(page, holder) {
  const text = fs.readFileSync(page, 'latin1');
  const at = text.indexOf(`data-holder="${holder}"`);
  assert.ok(at > 0, `the page holds no element for Image${holder}`);
  return text.lastIndexOf('<script', at);
}

// Where the page's element of the program's WebAssembly holds its middle byte.
function middleOfProgram(page) {
  const text = fs.readFileSync(page, 'latin1');
  const start = text.indexOf('<script type="text/plain" class="dulvokidney-part">');
  assert.ok(start > 0, 'the page holds no element for its program');
  return Math.floor((start + text.indexOf('</script>', start)) / 2);
}

// Opens the page from a server that holds back everything after Image1's file, and waits
// for the program's window and its first two images (its empty client area, then frame 0).
async function openWithTheLaterFramesHeld() {
  const server = await servePageInTwo(PAGE, frameElementAt(PAGE, 2), 'held');
  const { page, loaded } = await startOpening(browser, server.url);
  // A screenshot taken sooner waits for the page's first paint.
  await page.waitForFunction(() => window.passTimes.length >= 2, { timeout: 10000 });
  return { page, loaded, server };
}

test('frame 0 shows while the later frames are still on their way; play goes on once they come', async () => {
  const { page, loaded, server } = await openWithTheLaterFramesHeld();
  try {
    assert.deepEqual(await framesUntil(page, [], (seen) => seen.length > 0), [0]);
    assert.equal(await page.evaluate(() => document.readyState), 'loading',
      'the browser had read the whole page before frame 0 showed');
    server.release();
    await loaded;
    assert.deepEqual(await framesUntil(page, [0], (seen) => seen.length >= 3), [0, 1, 2]);
    await page.close();
  } finally {
    await server.close();
  }
});

test('the close box, while the later frames are still on their way, ends the program at once', async () => {
  const { page, loaded, server } = await openWithTheLaterFramesHeld();
  try {
    await page.click('.window .close-box');
    // Within half the second after which the page would stop a program that does not hear it.
    assert.ok(await waitFor(async () => (await programMessages(page)).some((m) => m.kind === 'ended'), 500),
      'the program did not end itself');
    assert.equal((await programMessages(page)).find((m) => m.kind === 'ended').status, 0);
    server.release();
    await loaded;
    await page.close();
  } finally {
    await server.close();
  }
});

const CUT_SHORT = [
  {
    name: 'in the middle of its program',
    at: () => middleOfProgram(PAGE),
    images: 0,
    message: /^DulvoKidney could not start: its program (is damaged|does not compile) \(.+\)[;:] .*load (the page|it) again\.$/,
  },
  {
    name: 'after its first frame',
    at: () => frameElementAt(PAGE, 2),
    // The window's empty client area, then frame 0.
    images: 2,
    message: /^Image2 yields no picture: the page holds no such frame \(it may have been cut short: load it again\)$/,
  },
];

for (const { name, at, images, message } of CUT_SHORT) {
  test(`a page cut short ${name} says so in its message box`, async () => {
    const server = await servePageInTwo(PAGE, at(), 'dropped');
    try {
      const { page } = await openPage(browser, server.url);
      await page.waitForSelector('#error-box', { timeout: 10000 });
      assert.equal(await textOf(page, '#error-box .title-bar'), 'DulvoKidney: error');
      assert.match(await textOf(page, '#error-box .message'), message);
      assert.equal(await page.evaluate(() => window.passTimes.length), images,
        'the images that came from the program before it ended');
      await page.close();
    } finally {
      await server.close();
    }
  });
}
