// The browsers the page is tried in: Debian's own, headless, each as puppeteer-core
// launches it (Chromium over its DevTools protocol, Firefox ESR over WebDriver BiDi);
// never a browser of the test tool's own. Shared by the page's tests and its benchmark.
'use strict';

// A fresh profile each time, nothing fetched in the background: the machine may have no
// network, and the page needs none. Puppeteer gives Firefox such a profile of its own.
const CHROMIUM_FLAGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

const ENGINES = {
  chromium: { browser: 'chrome', executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: CHROMIUM_FLAGS },
  firefox: { browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr' },
};

// Puppeteer's launch options for `engine`.
function launchOptions(engine) {
  if (!ENGINES[engine]) throw new Error(`no such engine: ${engine} (chromium or firefox)`);
  return { ...ENGINES[engine], headless: true, defaultViewport: null };
}

module.exports = { launchOptions };
