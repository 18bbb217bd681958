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
// if given, runs in the page before its own script.
async function startViewer(browser, pointerAt = PLACES.offTheWindow, beforeLoad = null) {
  const { page } = await openPage(browser, PAGE, beforeLoad);
  await page.mouse.move(pointerAt.x, pointerAt.y);
  assert.ok(await loopBegun(page), 'the loop never began');
  return page;
}

module.exports = { PAGE, startViewer };
