// Starts the program in a Web Worker, hands it its parts as the page is read, and carries
// out what its messages ask (see worker.js): the window, its images, hiding it, its error
// box and its end.
// A program that does not hear its close box within this long is stopped from outside.
var CLOSE_GRACE_MS = 1000;
var worker = null;
var ended = false;

// Sends `message` to the running program, handing over what `transfer` lists; false when
// there is none.
function tell(message, transfer) {
  if (!worker || ended) return false;
  worker.postMessage(message, transfer || []);
  return true;
}

// The program ends itself, as it would for Esc, and says so; only one that does not
// come back to its event loop in time is stopped from outside.
function requestClose() {
  if (!tell({ kind: 'close' })) return;
  setTimeout(function () {
    if (ended) return;
    end();
    showEndNotice();
  }, CLOSE_GRACE_MS);
}

function openWindow(m) {
  var client = showWindow(m);
  drawInto(client);
  takeInput(client, m.typingKeys);
  // As a window system asks for a window's contents once it is on screen.
  requestAnimationFrame(function () { tell({ kind: 'drawn' }); });
}

// The worker stops at once, wherever it is, and the window goes with it.
function end() {
  if (ended) return;
  ended = true;
  if (worker) worker.terminate();
  removeWindow();
  dropImages();
}

function fail(message) {
  end();
  showErrorBox('DulvoKidney: error', message);
}

function onMessage(event) {
  var m = event.data;
  if (ended) return;
  switch (m.kind) {
    case 'window': openWindow(m); break;
    case 'image': addImage(m.id, m.bitmap); break;
    case 'show': show(m.id); break;
    case 'hide': hideWindow(); break;
    case 'error': end(); showErrorBox(m.title, m.message); break;
    case 'ended': end(); showEndNotice(); break;
    case 'failure': fail('DulvoKidney stopped unexpectedly: ' + m.message); break;
  }
}

function start() {
  var missing = ['Worker', 'WebAssembly', 'OffscreenCanvas', 'createImageBitmap'].filter(
    function (name) { return !(name in window); });
  if (missing.length > 0) {
    fail('DulvoKidney cannot run in this browser: it lacks ' + missing.join(', ') + '.');
    return;
  }
  var program = document.getElementById('dulvokidney-program').textContent;
  try {
    worker = new Worker(URL.createObjectURL(new Blob([program], { type: 'text/javascript' })));
  } catch (e) {
    fail('DulvoKidney could not start its worker: ' + e.message);
    return;
  }
  worker.onmessage = onMessage;
  worker.onerror = function (e) {
    e.preventDefault();
    fail('DulvoKidney stopped unexpectedly: ' + (e.message || 'its worker failed'));
  };
  handOverParts(tell, function (reason) { fail('DulvoKidney could not start: ' + reason + '.'); });
}

start();
