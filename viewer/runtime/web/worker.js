// The worker's half of the link between the program and its page (page_link.h): runs in
// the Web Worker before the program starts. Messages to the page:
//   {kind: 'window', caption, left, top, width, height, typingKeys, captionKeys}  the window
//   {kind: 'image', id, bitmap}                           a new client-area image, shown
//   {kind: 'show', id}                                    show an image the page holds
//   {kind: 'hide'}                                        hide the window
//   {kind: 'error', title, message}                       show an error box; it has ended
//   {kind: 'ended', status}                               the program has ended
//   {kind: 'failure', message}                            it failed outside our checks
// and from the page:
//   {kind: 'code', module}                                the program's compiled WebAssembly
//   {kind: 'frame', holder, bytes}                        the file of frame holder Image<holder>
//   {kind: 'read'}                                        the page has handed over all it holds
//   {kind: 'input', type ('key', 'down', 'up', 'move'), key, x, y, button, buttons,
//    modifiers, time}                                      for the pump
//   {kind: 'drawn'}                                       the window is on screen
//   {kind: 'close'}                                       its close box was pressed

var dulvoWorker = {
  // Input from the page, taken by the pump only; `next` is the oldest not yet taken.
  inputs: [],
  next: 0,
  // What the page says that does not wait for the pump: the program reads it whenever it
  // comes back from the event loop, in a count too.
  closeRequested: false,
  windowDrawn: false,
  // Where the browser has a task scheduler, a task of ours at the usual priority comes back
  // after the page's messages that are waiting, and needs no other thread to run (a
  // message to ourselves does, which a loaded machine may hold up for milliseconds); a
  // timer may not come back for 4 ms.
  wake: typeof scheduler !== 'undefined' && scheduler.postTask ? null : new MessageChannel(),
  canvas: null,
  context: null,
  // The program's WebAssembly, until the loader asks for it (see instantiateWasm below).
  code: null,
  onCode: null,
  // The frame files the page has handed over and the program has not yet taken, by holder
  // number; once the page has read all it holds, a holder it has not handed over has none.
  frames: {},
  pageRead: false,
  onFile: null,
  // The clock, as now() tells it: see there.
  clock: { step: Infinity, steps: 0, tick: -1, readsSinceTick: 0, readsPerTick: 0, told: -Infinity },

  postWindow: function (caption, left, top, width, height, typingKeys, captionKeys) {
    this.canvas = new OffscreenCanvas(width, height);
    this.context = this.canvas.getContext('2d', { alpha: false });
    postMessage({
      kind: 'window', caption: caption, left: left, top: top, width: width, height: height,
      typingKeys: typingKeys, captionKeys: captionKeys,
    });
  },

  // The image goes to the page as a bitmap it keeps, so showing it again costs the
  // worker nothing; the canvas only turns pixels into a bitmap.
  postNewImage: function (id, rgba, width, height) {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    this.context.putImageData(new ImageData(pixels, width, height), 0, 0);
    var bitmap = this.canvas.transferToImageBitmap();
    postMessage({ kind: 'image', id: id, bitmap: bitmap }, [bitmap]);
  },

  postShowImage: function (id) { postMessage({ kind: 'show', id: id }); },

  postHideWindow: function () { postMessage({ kind: 'hide' }); },

  postErrorBox: function (title, message) {
    postMessage({ kind: 'error', title: title, message: message });
  },

  yieldToEventLoop: function () {
    if (!this.wake) return scheduler.postTask(function () {}, { priority: 'user-visible' });
    var wake = this.wake;
    return new Promise(function (resolve) {
      wake.port1.onmessage = function () { resolve(); };
      wake.port2.postMessage(null);
    });
  },

  // The program's clock, in milliseconds. Some browsers (Firefox, unless the page is
  // cross-origin isolated) give a worker a clock that moves in whole milliseconds only;
  // by it a count of k microseconds would last until the clock's next step, so that no
  // pass could be shorter than a millisecond and a count of 10,001 microseconds would
  // last 11. On such a clock the time between two steps is told by the reads themselves:
  // a count reads the clock in a tight loop, so the reads since the last step, against the
  // mean reads from one step to the next, say how far into the step the time is.
  // The clock's step is the smallest seen, and it is trusted only once a tight loop has
  // seen it several times in a row: before the first count the program reads the clock
  // now and then, tens of milliseconds apart. A clock that moves in steps of less than
  // half a millisecond is taken as it is. The estimate stops short of the next step, and
  // the clock never runs back.
  now: function () {
    var time = performance.now();
    var clock = this.clock;
    if (time !== clock.tick) {
      var step = time - clock.tick;
      if (clock.tick >= 0 && step < clock.step) {
        clock.step = step;
        clock.steps = 0;
        clock.readsPerTick = 0;
      }
      // Only a step of the clock's own size, reached in one go, counts towards the mean.
      if (step === clock.step && clock.readsSinceTick > 0) {
        clock.steps++;
        clock.readsPerTick = clock.readsPerTick === 0 ? clock.readsSinceTick
          : clock.readsPerTick + (clock.readsSinceTick - clock.readsPerTick) / 16;
      }
      clock.tick = time;
      clock.readsSinceTick = 0;
    } else {
      clock.readsSinceTick++;
      if (clock.step >= 0.5 && clock.steps >= 8) {
        time += clock.step * Math.min(0.999, clock.readsSinceTick / clock.readsPerTick);
      }
    }
    if (time < clock.told) return clock.told;
    clock.told = time;
    return time;
  },

  // 1 when the close box has been pressed, plus 2 when the window was drawn since the
  // last call.
  takeNews: function () {
    var news = (this.closeRequested ? 1 : 0) | (this.windowDrawn ? 2 : 0);
    this.windowDrawn = false;
    return news;
  },

  inputsWaiting: function () { return this.inputs.length - this.next; },

  // The numbers of the page's input record types, as the program reads them (page_link.cpp).
  inputTypes: { key: 1, down: 2, up: 3, move: 4 },

  // Writes the oldest input record into the program's memory; returns its type's number,
  // or 0 when none is waiting.
  takeInput: function (numbers, time, key, keySize) {
    if (this.next >= this.inputs.length) {
      this.inputs = [];
      this.next = 0;
      return 0;
    }
    var input = this.inputs[this.next];
    this.inputs[this.next++] = undefined;
    var at = numbers >> 2;
    HEAP32[at] = input.x | 0;
    HEAP32[at + 1] = input.y | 0;
    HEAP32[at + 2] = input.button | 0;
    HEAP32[at + 3] = input.buttons | 0;
    HEAP32[at + 4] = input.modifiers | 0;
    HEAPF64[time >> 3] = +input.time || 0;
    stringToUTF8(String(input.key || ''), key, keySize);
    return this.inputTypes[input.type] | 0;
  },

  receiveCode: function (module) {
    this.code = module;
    if (this.onCode) this.onCode(module);
  },

  receiveFile: function (holder, bytes) {
    if (holder !== null) this.frames[holder] = new Uint8Array(bytes);
    else this.pageRead = true;
    var wake = this.onFile;
    this.onFile = null;
    if (wake) wake();
  },

  // The size of holder Image<holder>'s file; -1 while the page may still hand it over.
  frameSize: function (holder) {
    var file = this.frames[holder];
    if (file) return file.length;
    return this.pageRead ? 0 : -1;
  },

  // Copies holder Image<holder>'s file into the program's memory at `to`, and lets it go.
  takeFrame: function (holder, to) {
    var file = this.frames[holder];
    if (file) HEAPU8.set(file, to);
    delete this.frames[holder];
  },

  // Resolves once holder Image<holder>'s file is here or the page has read all it holds,
  // or after `patience` milliseconds, whichever comes first.
  awaitFile: function (holder, patience) {
    if (this.frameSize(holder) >= 0) return Promise.resolve();
    var worker = this;
    return new Promise(function (resolve) {
      var timer = setTimeout(function () {
        worker.onFile = null;
        resolve();
      }, patience);
      worker.onFile = function () {
        clearTimeout(timer);
        resolve();
      };
    });
  },

  fail: function (message) {
    postMessage({ kind: 'failure', message: String(message) });
    self.close();
  },
};

// The program needs no network, and its worker has no fetch.
self.fetch = undefined;

// The page reads the program's WebAssembly after this script, compiles it while this
// worker starts, and hands it over: the loader waits for it here, and fetches nothing.
Module['instantiateWasm'] = function (imports, receiveInstance) {
  dulvoWorker.onCode = function (module) {
    dulvoWorker.onCode = null;
    WebAssembly.instantiate(module, imports).then(function (instance) {
      receiveInstance(instance, module);
    }, function (error) { dulvoWorker.fail(error && error.message ? error.message : error); });
  };
  if (dulvoWorker.code) dulvoWorker.onCode(dulvoWorker.code);
  return {};
};

self.onmessage = function (event) {
  var m = event.data;
  if (!m) return;
  if (m.kind === 'input') dulvoWorker.inputs.push(m);
  else if (m.kind === 'close') dulvoWorker.closeRequested = true;
  else if (m.kind === 'drawn') dulvoWorker.windowDrawn = true;
  else if (m.kind === 'frame') dulvoWorker.receiveFile(m.holder, m.bytes);
  else if (m.kind === 'read') dulvoWorker.receiveFile(null);
  else if (m.kind === 'code') dulvoWorker.receiveCode(m.module);
};

// The program ends by exiting: the page takes the window away and says so.
Module['onExit'] = function (status) {
  postMessage({ kind: 'ended', status: status });
  self.close();
};
Module['onAbort'] = function (what) { dulvoWorker.fail(what); };
// A failure that escapes the program's own checks surfaces here once the program has
// yielded to the event loop at least once.
self.addEventListener('unhandledrejection', function (event) {
  if (event.reason && event.reason.name === 'ExitStatus') return;
  dulvoWorker.fail(event.reason && event.reason.message ? event.reason.message : event.reason);
});
