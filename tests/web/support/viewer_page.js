// The program started in a fresh page of the browser, its loop begun.
'use strict';

const assert = require('node:assert/strict');
const { pathToFileURL } = require('node:url');

const { openPage } = require('./browser');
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

// Runs in the page: notes each key the page passes to the program, in window.keysSent.
function recordKeysSent() {
  const post = Worker.prototype.postMessage;
  window.keysSent = [];
  Worker.prototype.postMessage = function (message, transfer) {
    if (message && message.kind === 'input' && message.type === 1) window.keysSent.push(message.key);
    return post.call(this, message, transfer);
  };
}

module.exports = { PAGE, recordKeysSent, startViewer };
