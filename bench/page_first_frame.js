// 7. The page's first frame: from navigation to frame 0 drawn, beside a minimal page that
// shows Image1.jpg alone (as a data: address in an img, at the drawing area's place), and
// beside the page's floor: the same page with its program swapped for a worker that shows
// a plain picture the moment it runs. The three are opened in turn in one run of each
// engine, headless Chromium and Firefox ESR. The floor is the least any program the page
// starts in its worker can take: what the page's loading, its worker's start and the
// drawing cost by themselves.
// Usage (NODE_PATH holding puppeteer-core):
//   node page_first_frame.js PAGE FRAMES_DIR RUNS
// Prints RESULT lines for each engine and, where BENCH_TABLE names a file, adds the rows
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
function minimalPage(folder) {
  const jpeg = fs.readFileSync(path.join(framesDir, 'Image1.jpg')).toString('base64');
  const file = path.join(folder, 'minimal.html');
  fs.writeFileSync(file, '<!DOCTYPE html><html><body style="margin:0">' +
    `<img id="frame" style="position:absolute;left:5px;top:31px" src="data:image/jpeg;base64,${jpeg}">` +
    '</body></html>');
  return file;
}

// The page's floor: the page byte for byte but for its program's loader, which becomes a
// worker of the same length that opens the window and shows a client area of one colour
// at once, as the program's first picture, and takes no notice of the parts the page
// hands it. The page's own script, its policy and its parts are untouched.
function floorPage(folder) {
  const viewer = fs.readFileSync(page, 'utf8');
  const opening = '<script type="text/plain" id="dulvokidney-program">';
  const start = viewer.indexOf(opening) + opening.length;
  const end = viewer.indexOf('</script>', start);
  const caption = /<title>([^<]*)<\/title>/.exec(viewer);
  if (start < opening.length || end < 0 || !caption) {
    throw new Error(`${page} holds no program loader where the floor expects one`);
  }
  const [left, top, width, height] = [3, 29, 1018, 736];
  const worker = `postMessage({ kind: 'window', caption: ${JSON.stringify(caption[1])}, ` +
    `left: ${left}, top: ${top}, width: ${width}, height: ${height}, typingKeys: [], captionKeys: [] });` +
    `var canvas = new OffscreenCanvas(${width}, ${height});` +
    "var context = canvas.getContext('2d', { alpha: false });" +
    "context.fillStyle = '#d4d0c8'; context.fillRect(0, 0, canvas.width, canvas.height);" +
    'var bitmap = canvas.transferToImageBitmap();' +
    "postMessage({ kind: 'image', id: 1, bitmap: bitmap }, [bitmap]);";
  const padding = Math.max(0, end - start - worker.length - 4);
  const file = path.join(folder, 'floor.html');
  fs.writeFileSync(file, viewer.slice(0, start) + worker + `/*${' '.repeat(padding)}*/` +
    viewer.slice(end));
  return file;
}

// Every page notes, in window.drawn, the time of the first animation frame after its
// picture is there: the program's first image with a picture in it, the img's load. The
// program's image 0 is its window's client area with no picture, shown before frame 0.
function noteViewerFrameZero() {
  const PageWorker = window.Worker;
  window.drawn = null;
  window.Worker = function (url, options) {
    const worker = new PageWorker(url, options);
    worker.addEventListener('message', (event) => {
      if (event.data.kind === 'image' && event.data.id > 0 && window.drawn === null) {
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

function row(label, figure, ours, referenceName, reference, target) {
  return [`${label}. ${figure} (median of ${runs}): ${median(ours).toFixed(1)} ms`,
    `${referenceName} (median of ${runs}): ${median(reference).toFixed(1)} ms`,
    (median(ours) / median(reference)).toFixed(2), target];
}

async function measure({ engine, label, name }, minimal, floor) {
  const browser = await puppeteer.launch(launchOptions(engine));
  const ours = [];
  const least = [];
  const reference = [];
  // One of each first, unmeasured: the browser's own first start is no page's.
  await timeToDrawn(browser, page, noteViewerFrameZero);
  await timeToDrawn(browser, floor, noteViewerFrameZero);
  await timeToDrawn(browser, minimal, noteImageLoaded);
  for (let run = 0; run < runs; run++) {
    ours.push(await timeToDrawn(browser, page, noteViewerFrameZero));
    least.push(await timeToDrawn(browser, floor, noteViewerFrameZero));
    reference.push(await timeToDrawn(browser, minimal, noteImageLoaded));
  }
  await browser.close();
  const rows = [
    row(label, `page in ${name}: navigation to frame 0 drawn`, ours,
      'minimal page with Image1.jpg', reference, '<= 2.00'),
    row(`${label}'`, `the page's floor in ${name}: its worker shows a picture at once`, least,
      'minimal page with Image1.jpg', reference, 'none: the bound'),
  ];
  for (const r of rows) {
    console.log(`RESULT  ${r[0]}  vs  ${r[1]}  ratio ${r[2]}  target ${r[3]}`);
    if (process.env.BENCH_TABLE) fs.appendFileSync(process.env.BENCH_TABLE, r.join('\t') + '\n');
  }
}

(async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'first-frame-'));
  try {
    const minimal = minimalPage(folder);
    const floor = floorPage(folder);
    for (const engine of ENGINES) await measure(engine, minimal, floor);
  } finally {
    fs.rmSync(folder, { recursive: true });
  }
})().catch((error) => {
  console.error(`page_first_frame: ${error.message}`);
  process.exit(1);
});
