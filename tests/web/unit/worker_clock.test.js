// The worker's clock (worker.js, dulvoWorker.now) on the clocks browsers give a worker:
// Chromium's in steps of 0.1 ms, Firefox's in whole milliseconds, whose steps come at a
// jittered moment within each millisecond. Run in node on a simulated time line: the
// count reads the clock in a tight loop, one read a microsecond of real time here.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const WORKER_SCRIPT = path.join(__dirname, '../../../viewer/runtime/web/worker.js');

// A worker's clock in steps of `stepMs`. With `jitter`, the step to each next value comes
// at a random moment within the millisecond before it (as Firefox does it), else at the
// value itself. `real` is the simulated real time, in milliseconds.
function browserClock(stepMs, jitter, seed = 1) {
  let state = seed;
  const random = () => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state / 2147483648;
  };
  const switchAt = new Map();
  return (real) => {
    const floor = Math.floor(real / stepMs) * stepMs;
    if (!jitter) return floor;
    if (!switchAt.has(floor)) switchAt.set(floor, random() * stepMs);
    return real - floor >= switchAt.get(floor) ? floor + stepMs : floor;
  };
}

// The worker script in a sandbox of its own, reading `clock` at the simulated real time.
function workerOn(clock) {
  const timeline = { real: 0 };
  const sandbox = {
    performance: { now: () => clock(timeline.real) },
    scheduler: { postTask: () => Promise.resolve() },
    Module: {},
    self: { addEventListener: () => {} },
    postMessage: () => {},
  };
  vm.runInNewContext(fs.readFileSync(WORKER_SCRIPT, 'utf8'), sandbox);
  return { worker: sandbox.dulvoWorker, timeline };
}

// Reads the clock once a microsecond until it says `lengthMs` have passed since the first
// read, as a count does; returns the real time that took.
function count(worker, timeline, lengthMs) {
  const began = timeline.real;
  const start = worker.now();
  while (worker.now() < start + lengthMs) timeline.real += 0.001;
  return timeline.real - began;
}

const CLOCKS = [
  { name: "Firefox's whole milliseconds, jittered", clock: browserClock(1, true), stepMs: 1 },
  { name: 'whole milliseconds', clock: browserClock(1, false), stepMs: 1 },
  { name: "Chromium's 0.1 ms", clock: browserClock(0.1, false), stepMs: 0.1 },
];

// How far from its time a count may end, on the mean: a tenth of a whole millisecond, and
// one step of a clock of 0.1 ms, which is taken as it is.
const COUNT_TOLERANCE_MS = 0.1;

for (const { name, clock, stepMs } of CLOCKS) {
  test(`on ${name}, counts back to back last their time`, () => {
    const { worker, timeline } = workerOn(clock);
    count(worker, timeline, 50);  // what the reads a step are, learnt
    for (const lengthMs of [10.001, 2.6, 0.017]) {
      let total = 0;
      const counts = 200;
      for (let i = 0; i < counts; i++) total += count(worker, timeline, lengthMs);
      const mean = total / counts;
      assert.ok(Math.abs(mean - lengthMs) <= COUNT_TOLERANCE_MS, `a count of ${lengthMs} ms lasted ${mean.toFixed(4)} ms`);
    }
  });

  test(`on ${name}, the clock never runs back, nor behind the browser's or up to its next step`, () => {
    const { worker, timeline } = workerOn(clock);
    let last = -Infinity;
    // Before the first count the program reads the clock now and then: two reads close
    // together, then one after a while, and so on; then the tight loop of a count.
    const pauses = [0.0004, 30, 0.0004, 12.5, 0.0004, 0.0004, 40];
    for (let read = 0; read < 20000; read++) {
      const told = worker.now();
      const browsers = clock(timeline.real);
      assert.ok(told >= last, `the clock ran back from ${last} to ${told}`);
      assert.ok(told >= browsers && told < browsers + stepMs, `${told} where the browser's says ${browsers}`);
      last = told;
      // Some reads come in a tight loop, some after a pause (a pass's other work).
      if (read < pauses.length) timeline.real += pauses[read];
      else timeline.real += read % 500 === 0 ? 0.37 : 0.001;
    }
  });
}
