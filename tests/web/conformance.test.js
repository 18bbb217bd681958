// The scenario table played on the page, in its test build that journals every event
// procedure and every frame shown (a message {kind: 'journal', line} to the page). The
// other runtimes play the same table (tests/conformance).
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { pathToFileURL } = require('node:url');

const { launchBrowser, openPage, pressKeys, programMessages, waitFor } = require('./support/browser');
const { DRAWING_AREA, frameOnScreen } = require('./support/frames');
const { PLACES } = require('./support/page_places');
const { ScenarioPlayer, readScenarios } = require('./support/scenario_table');

const PAGE = pathToFileURL(process.env.DULVOKIDNEY_JOURNAL_PAGE).href;
// How long the page may go without a journal line while a step waits for one.
const QUIET_LIMIT_MS = 10000;
// How long the screen may lag behind the journal.
const SCREEN_LAG_MS = 5000;

// The keys of the table, by their X keysym names, as the browser's keyboard names them.
const KEYS = {
  space: ' ', period: '.', slash: '/', asterisk: '*', comma: ',', plus: '+', minus: '-',
  Escape: 'Escape', a: 'a', bracketleft: '[',
};
const MODIFIERS = { ctrl: 'Control', shift: 'Shift', alt: 'Alt' };

// Runs in the page: every journal line the program sends, in window.journal.
function recordJournal() {
  const PageWorker = window.Worker;
  window.journal = [];
  window.Worker = function (url, options) {
    const worker = new PageWorker(url, options);
    worker.addEventListener('message', (event) => {
      if (event.data.kind === 'journal') window.journal.push(event.data.line);
    });
    return worker;
  };
}

function pageActions(page) {
  let pointer = PLACES.offTheWindow;
  const done = async (action) => { await action(); return ''; };
  return {
    key: (name) => {
      const parts = name.split('+');
      const key = KEYS[parts.pop()];
      if (key === undefined) return `no key ${name} here`;
      return done(() => pressKeys(page, [...parts.map((m) => MODIFIERS[m]), key].join('+')));
    },
    move: (x, y) => {
      pointer = { x: DRAWING_AREA.x + x, y: DRAWING_AREA.y + y };
      return done(() => page.mouse.move(pointer.x, pointer.y));
    },
    click: () => done(async () => { await page.mouse.down(); await page.mouse.up(); }),
    doubleClick: () => done(() => page.mouse.click(pointer.x, pointer.y, { count: 2, delay: 20 })),
    flood: (motions, x1, y1, x2, y2) => done(async () => {
      for (let i = 0; i < motions; i++) {
        const [x, y] = i % 2 === 0 ? [x1, y1] : [x2, y2];
        await page.mouse.move(DRAWING_AREA.x + x, DRAWING_AREA.y + y);
      }
    }),
    close: () => done(() => page.click('.window .close-box')),
    destroy: async () => 'a page has no window that another program can destroy',
    // The browser keeps what the page shows and puts it back itself when another window
    // has been over it: the program is never asked to draw again, so there is nothing to
    // do here; the screen is still checked by the steps after it.
    expose: async () => '',
    shows: async (frame) => {
      let shown = null;
      const seen = await waitFor(async () => (shown = await frameOnScreen(page)) === frame, SCREEN_LAG_MS);
      return seen ? '' : `the screen shows frame ${shown}, not frame ${frame}`;
    },
  };
}

async function play(browser, scenario) {
  const { page } = await openPage(browser, PAGE, recordJournal);
  await page.mouse.move(PLACES.offTheWindow.x, PLACES.offTheWindow.y);
  const player = new ScenarioPlayer(scenario, pageActions(page));
  await player.start();
  let read = 0;
  let lastNews = Date.now();
  while (!player.finished) {
    const ended = (await programMessages(page)).find((m) => ['ended', 'error', 'failure'].includes(m.kind));
    const lines = await page.evaluate((from) => window.journal.slice(from), read);
    read += lines.length;
    if (lines.length > 0) lastNews = Date.now();
    for (const line of lines) await player.onLine(line);
    if (player.finished) break;
    if (ended) {
      player.onEnd(ended.kind === 'ended' ? ended.status : `${ended.kind}`);
      break;
    }
    assert.ok(Date.now() - lastNews < QUIET_LIMIT_MS, `nothing came in ${QUIET_LIMIT_MS} ms while waiting for ${player.waitingFor()}`);
    await new Promise((resolve) => setTimeout(resolve, 2));
  }
  await page.close();
  assert.equal(player.failure, '');
}

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

for (const scenario of readScenarios(process.env.SCENARIO_TABLE)) {
  const skip = scenario.notOn.page || false;
  test(scenario.name, { skip }, () => play(browser, scenario));
}
