// The page's tests run in one of Debian's browsers (engines.js), which WEB_ENGINE picks
// (chromium unless said). Each page gets a 1024 x 768 viewport, the screen that the window
// covers, unless a test gives it another.
'use strict';

const puppeteer = require('puppeteer-core');
const { launchOptions } = require('./engines');
const { prepareFrames } = require('./frames');

const ENGINE = process.env.WEB_ENGINE || 'chromium';
// Touch screens are emulated through Chromium's DevTools protocol; WebDriver BiDi has no
// such emulation.
const EMULATES_TOUCH = ENGINE === 'chromium';
// Firefox's driver puts the pointer on whole page pixels; Chromium's anywhere.
const POINTER_IN_WHOLE_PIXELS = ENGINE === 'firefox';

async function launchBrowser() {
  prepareFrames();
  return puppeteer.launch(launchOptions(ENGINE));
}

// Wraps the page's Worker so that every message the program sends is noted with the
// page's time of arrival. Images and shows mark the passes of the loop, one each: their
// times go to window.passTimes (at the quickest pace, tens of thousands a second); the
// other messages to window.programMessages, [{kind, time, status}].
function recordProgramMessages() {
  const PageWorker = window.Worker;
  window.programMessages = [];
  window.passTimes = [];
  window.Worker = function (url, options) {
    const worker = new PageWorker(url, options);
    worker.addEventListener('message', (event) => {
      const { kind, status } = event.data;
      if (kind === 'image' || kind === 'show') window.passTimes.push(performance.now());
      else window.programMessages.push({ kind, time: performance.now(), status });
    });
    return worker;
  };
}

// A new page with `url` open; `requests` collects every URL it asked for. `beforeLoad`, if
// given, runs in the page before its own script. `screen` gives the page's other
// viewport: its width and height, touch, a mobile layout (puppeteer's viewport fields).
async function openPage(browser, url, beforeLoad = null, screen = {}) {
  const { page, requests, loaded } = await startOpening(browser, url, beforeLoad, screen);
  await loaded;
  return { page, requests };
}

// As openPage, but without waiting for the page to load: `loaded` settles once it has.
async function startOpening(browser, url, beforeLoad = null, screen = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768, ...screen });
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  // First, so that it sees the browser's own Worker, not the recording one.
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.evaluateOnNewDocument(recordProgramMessages);
  return { page, requests, loaded: page.goto(url) };
}

// The text of the element that `selector` finds.
async function textOf(page, selector) {
  return page.$eval(selector, (element) => element.textContent);
}

// Presses a key or a chord of keys named as "Control+Period": the modifiers held down
// around the last key.
async function pressKeys(page, chord) {
  const keys = chord.length > 1 ? chord.split('+') : [chord];
  const key = keys.pop();
  for (const modifier of keys) await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  for (const modifier of keys.reverse()) await page.keyboard.up(modifier);
}

// The program's messages so far other than its passes.
async function programMessages(page) {
  return page.evaluate(() => window.programMessages);
}

// The times of the passes (images and shows) noted so far, from the `from`th on.
async function passTimes(page, from = 0) {
  return page.evaluate((start) => window.passTimes.slice(start), from);
}

// How many passes have been noted so far.
async function passCount(page) {
  return page.evaluate(() => window.passTimes.length);
}

async function waitFor(condition, timeoutMs, intervalMs = 20) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    if (await condition()) return true;
    if (Date.now() > deadline) return false;
    await new Promise((resolve) => setTimeout(resolve, intervalMs));
  }
}

module.exports = { EMULATES_TOUCH, POINTER_IN_WHOLE_PIXELS, launchBrowser, openPage, startOpening, textOf,
  pressKeys, programMessages, passCount, passTimes, waitFor };
