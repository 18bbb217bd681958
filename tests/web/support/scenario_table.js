// The scenario table (tests/conformance/scenarios.txt) read, and one scenario played
// against the journal that the page's test build writes: each line matched against the
// expectation due, the steps that act after it run at once. The table's format is in
// its own head; the C++ players read it the same way.
'use strict';

const fs = require('node:fs');

const ACTIONS = new Set(['key', 'move', 'click', 'double-click', 'flood', 'close', 'destroy',
  'expose', 'shows']);
const EXPECTATIONS = new Set(['expect', 'expect-run', 'expect-any', 'end']);

// A run of lines that each match, of one line or more (expect-run) or of any length.
const isRun = (step) => step.verb === 'expect-run' || step.verb === 'expect-any';
const runMayEnd = (step, length) => step.verb === 'expect-any' || length > 0;

// [{name, notOn: {runtime: why}, steps: [{verb, words, line}]}]
function readScenarios(path) {
  const scenarios = [];
  fs.readFileSync(path, 'utf8').split('\n').forEach((text, index) => {
    const words = text.trim().split(/\s+/).filter((word) => word !== '');
    if (words.length === 0 || words[0].startsWith('#')) return;
    const [verb, ...rest] = words;
    const where = `${path}:${index + 1}`;
    if (verb === 'scenario') {
      scenarios.push({ name: rest.join(' '), notOn: {}, steps: [] });
      return;
    }
    if (scenarios.length === 0) throw new Error(`${where}: a step before the first scenario`);
    const scenario = scenarios[scenarios.length - 1];
    if (verb === 'not-on') {
      scenario.notOn[rest[0]] = rest.slice(1).join(' ');
      return;
    }
    if (!ACTIONS.has(verb) && !EXPECTATIONS.has(verb)) throw new Error(`${where}: no step is called ${verb}`);
    scenario.steps.push({ verb, words: rest, line: index + 1 });
  });
  return scenarios;
}

// Whether journal line `line` is `pattern`, where a word * stands for any one word.
function lineMatches(line, pattern) {
  const words = line.split(' ');
  return words.length === pattern.length && pattern.every((word, i) => word === '*' || word === words[i]);
}

// Plays `scenario` with `actions`, an object with an async method for each step that
// acts (key, move, click, doubleClick, flood, close, destroy, expose, shows), each
// resolving to '' or to what went wrong.
class ScenarioPlayer {
  constructor(scenario, actions) {
    this.steps = scenario.steps;
    this.actions = actions;
    this.next = 0;
    this.runLength = 0;
    this.lastFrame = -1;
    this.finished = false;
    this.failure = '';
  }

  waitingFor() {
    const step = this.steps[this.next];
    return step ? `line ${step.line}: ${step.verb} ${step.words.join(' ')}` : 'nothing';
  }

  fail(what) {
    if (this.finished) return;
    this.finished = true;
    this.failure = `waiting for ${this.waitingFor()}: ${what}`;
  }

  async start() { await this.runActions(); }

  async runActions() {
    while (!this.finished) {
      const step = this.steps[this.next];
      if (!step) {
        this.finished = true;
        return;
      }
      if (EXPECTATIONS.has(step.verb)) return;
      const n = step.words.map(Number);
      const a = this.actions;
      const problem = await {
        key: () => a.key(step.words[0]),
        move: () => a.move(n[0], n[1]),
        click: () => a.click(),
        'double-click': () => a.doubleClick(),
        flood: () => a.flood(n[0], n[1], n[2], n[3], n[4]),
        close: () => a.close(),
        destroy: () => a.destroy(),
        expose: () => a.expose(),
        shows: () => a.shows(this.lastFrame),
      }[step.verb]();
      if (problem) {
        this.fail(problem);
        return;
      }
      this.next++;
    }
  }

  async onLine(line) {
    if (this.finished) return;
    const words = line.split(' ');
    if (words.length === 2 && words[0] === 'frame') this.lastFrame = Number(words[1]);
    for (;;) {
      const step = this.steps[this.next];
      if (!step || step.verb === 'end') {
        this.fail(`the journal went on: "${line}"`);
        return;
      }
      if (isRun(step)) {
        if (lineMatches(line, step.words)) {
          this.runLength++;
          return;
        }
        if (!runMayEnd(step, this.runLength)) {
          this.fail(`the journal has "${line}"`);
          return;
        }
        this.runLength = 0;
        this.next++;
        continue;
      }
      if (!lineMatches(line, step.words)) {
        this.fail(`the journal has "${line}"`);
        return;
      }
      this.next++;
      await this.runActions();
      return;
    }
  }

  onEnd(status) {
    if (this.finished) return;
    let step = this.steps[this.next];
    if (step && isRun(step) && runMayEnd(step, this.runLength)) {
      this.runLength = 0;
      step = this.steps[++this.next];
    }
    if (!step || step.verb !== 'end' || step.words[0] !== String(status)) {
      this.fail(`the program ended with status ${status}`);
      return;
    }
    this.next++;
    this.finished = true;
  }
}

module.exports = { ScenarioPlayer, readScenarios };
