// Debian's Chromium, headless, driven by playwright-core: never a browser of the test
// tool's own. Each page gets a 1024 x 768 viewport, the screen that the window covers,
// unless a test gives it another.
'use strict';

const { chromium } = require('playwright-core');
const { prepareFrames } = require('./frames');

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
// A fresh profile each time, nothing fetched in the background: the machine may have no
// network, and the page needs none.
const FLAGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

async function launchBrowser() {
  prepareFrames();
  return chromium.launch({ executablePath: CHROMIUM, args: FLAGS, headless: true });
}

// Wraps the page's Worker so that every message the program sends is noted with the
// page's time of arrival: window.programMessages, [{kind, time, status}]. Images and shows mark
// the passes of the loop, one each.
function recordProgramMessages() {
  const PageWorker = window.Worker;
  window.programMessages = [];
  window.Worker = function (url, options) {
    const worker = new PageWorker(url, options);
    worker.addEventListener('message', (event) => {
      window.programMessages.push({ kind: event.data.kind, time: performance.now(), status: event.data.status });
    });
    return worker;
  };
}

// A new page with `url` open; `requests` collects every URL it asked for. `beforeLoad`, if
// given, runs in the page before its own script. `screen` gives the page's other
// viewport, touch and the like (playwright's page options).
async function openPage(browser, url, beforeLoad = null, screen = {}) {
  const page = await browser.newPage({ viewport: { width: 1024, height: 768 }, ...screen });
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  // First, so that it sees the browser's own Worker, not the recording one.
  if (beforeLoad) await page.addInitScript(beforeLoad);
  await page.addInitScript(recordProgramMessages);
  await page.goto(url);
  return { page, requests };
}

// The program's messages so far, from the `from`th on.
async function programMessages(page, from = 0) {
  return page.evaluate((start) => window.programMessages.slice(start), from);
}

// The times of the passes (images and shows) noted so far.
async function passTimes(page) {
  const messages = await programMessages(page);
  return messages.filter((m) => m.kind === 'image' || m.kind === 'show').map((m) => m.time);
}

async function waitFor(condition, timeoutMs, intervalMs = 20) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    if (await condition()) return true;
    if (Date.now() > deadline) return false;
    await new Promise((resolve) => setTimeout(resolve, intervalMs));
  }
}

module.exports = { launchBrowser, openPage, programMessages, passTimes, waitFor };
