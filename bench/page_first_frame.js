// 7. The page's first frame: from navigation to frame 0 drawn, beside a minimal page that
// shows Image1.jpg alone (as a data: address in an img, at the drawing area's place), the
// two opened in turn in one run of each engine, headless Chromium and Firefox ESR.
// Usage (NODE_PATH holding puppeteer-core):
//   node page_first_frame.js PAGE FRAMES_DIR RUNS
// Prints a RESULT line for each engine and, where BENCH_TABLE names a file, adds the rows
// to that table.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const puppeteer = require('puppeteer-core');
const { launchOptions } = require('../tests/web/support/engines');

// Each engine as the page's tests launch it, and its row's label.
const ENGINES = [
  { engine: 'chromium', label: '7a', name: 'Chromium' },
  { engine: 'firefox', label: '7b', name: 'Firefox' },
];

const [page, framesDir, runsText] = process.argv.slice(2);
const runs = Number(runsText);
if (!page || !framesDir || !(runs > 0)) {
  console.error('usage: node page_first_frame.js PAGE FRAMES_DIR RUNS');
  process.exit(2);
}

// The minimal page, written next to nothing of the viewer's.
function minimalPage() {
  const jpeg = fs.readFileSync(path.join(framesDir, 'Image1.jpg')).toString('base64');
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'first-frame-')), 'minimal.html');
  fs.writeFileSync(file, '<!DOCTYPE html><html><body style="margin:0">' +
    `<img id="frame" style="position:absolute;left:5px;top:31px" src="data:image/jpeg;base64,${jpeg}">` +
    '</body></html>');
  return file;
}

// Both pages note, in window.drawn, the time of the first animation frame after their
// picture is there: the page's first image from the program, the img's load.
function noteViewerFrameZero() {
  const PageWorker = window.Worker;
  window.drawn = null;
  window.Worker = function (url, options) {
    const worker = new PageWorker(url, options);
    worker.addEventListener('message', (event) => {
      if (event.data.kind === 'image' && window.drawn === null) {
        requestAnimationFrame(() => { window.drawn = window.drawn || performance.now(); });
      }
    });
    return worker;
  };
}
function noteImageLoaded() {
  window.drawn = null;
  document.addEventListener('DOMContentLoaded', () => {
    const frame = document.getElementById('frame');
    const drawn = () => requestAnimationFrame(() => { window.drawn = performance.now(); });
    if (frame.complete) drawn(); else frame.onload = drawn;
  });
}

async function timeToDrawn(browser, file, noteDrawn) {
  const tab = await browser.newPage();
  await tab.setViewport({ width: 1024, height: 768 });
  await tab.evaluateOnNewDocument(noteDrawn);
  await tab.goto(pathToFileURL(file).href);
  await tab.waitForFunction(() => window.drawn !== null, { timeout: 30000 });
  const milliseconds = await tab.evaluate(() => window.drawn);
  await tab.close();
  return milliseconds;
}

function median(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

async function measure({ engine, label, name }, minimal) {
  const browser = await puppeteer.launch(launchOptions(engine));
  const ours = [];
  const reference = [];
  // One of each first, unmeasured: the browser's own first start is no page's.
  await timeToDrawn(browser, page, noteViewerFrameZero);
  await timeToDrawn(browser, minimal, noteImageLoaded);
  for (let run = 0; run < runs; run++) {
    ours.push(await timeToDrawn(browser, page, noteViewerFrameZero));
    reference.push(await timeToDrawn(browser, minimal, noteImageLoaded));
  }
  await browser.close();
  const row = [
    `${label}. page in ${name}: navigation to frame 0 drawn (median of ${runs}): ${median(ours).toFixed(1)} ms`,
    `minimal page with Image1.jpg (median of ${runs}): ${median(reference).toFixed(1)} ms`,
    (median(ours) / median(reference)).toFixed(2),
    '<= 2.00',
  ];
  console.log(`RESULT  ${row[0]}  vs  ${row[1]}  ratio ${row[2]}  target ${row[3]}`);
  if (process.env.BENCH_TABLE) fs.appendFileSync(process.env.BENCH_TABLE, row.join('\t') + '\n');
}

(async () => {
  const minimal = minimalPage();
  try {
    for (const engine of ENGINES) await measure(engine, minimal);
  } finally {
    fs.rmSync(path.dirname(minimal), { recursive: true });
  }
})().catch((error) => {
  console.error(`page_first_frame: ${error.message}`);
  process.exit(1);
});
