// The program started in a fresh page of the browser, its loop begun.
'use strict';

const assert = require('node:assert/strict');
const { pathToFileURL } = require('node:url');

const { openPage, passCount, waitFor } = require('./browser');
const { PLACES } = require('./page_places');
const { loopBegun } = require('./screen_watch');

const PAGE = pathToFileURL(process.env.DULVOKIDNEY_PAGE).href;

// Opens the page with the pointer resting at `pointerAt`, whose place sets the pace (off
// the window: none, the start pace stays), and waits for the loop to begin. `beforeLoad`,
// if given, runs in the page before its own script; `screen` gives the page another
// viewport (see openPage).
async function startViewer(browser, pointerAt = PLACES.offTheWindow, beforeLoad = null, screen = {}) {
  const { page } = await openPage(browser, PAGE, beforeLoad, screen);
  await page.mouse.move(pointerAt.x, pointerAt.y);
  assert.ok(await loopBegun(page), 'the loop never began');
  return page;
}

// Runs in the page: notes what the page passes to the program, each key in
// window.keysSent and each pointer motion in window.movesSent (the client-area pixel it
// names).
function recordInputsSent() {
  const post = Worker.prototype.postMessage;
  window.keysSent = [];
  window.movesSent = [];
  Worker.prototype.postMessage = function (message, transfer) {
    if (message && message.kind === 'input' && message.type === 'key') window.keysSent.push(message.key);
    if (message && message.kind === 'input' && message.type === 'move') window.movesSent.push([message.x, message.y]);
    return post.call(this, message, transfer);
  };
}

// Opens the page on `screen` (see openPage), noting the inputs sent, and waits for its
// loop to begin: frame 0 and the loop's first frame have come. Told by the program's
// messages, so that it holds where the window is scaled and no frame shows exactly.
async function startOnScreen(browser, screen) {
  const { page } = await openPage(browser, PAGE, recordInputsSent, screen);
  assert.ok(await waitFor(async () => (await passCount(page)) >= 3, 20000), 'the loop never began');
  return page;
}

module.exports = { PAGE, recordInputsSent, startOnScreen, startViewer };
