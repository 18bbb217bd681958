// The page's half of the link between the program and its page (see worker.js): starts
// the program in a Web Worker, draws the window it asks for, shows the client-area
// images it sends and forwards the user's keys and pointer to it. The worker alone
// decides what they mean.
(function () {
  'use strict';

  var INPUT_KEY = 1;
  var INPUT_DOWN = 2;
  var INPUT_UP = 3;
  var INPUT_MOVE = 4;
  // A program that does not hear its close box within this long is stopped from outside.
  var CLOSE_GRACE_MS = 1000;

  var worker = null;
  var ended = false;
  var frame = null;     // the window
  var canvas = null;    // its client area
  var context = null;
  var images = new Map();
  var shown = null;     // the id of the image on show
  var drawPending = false;
  // The named keys that type something, as the program lists them; other named keys
  // (arrows, F5...) stay the browser's.
  var typingKeys = [];
  var touchKeys = null;  // the row of keys beneath the window, for touch screens
  // The keys that the title bar lists, as the row's buttons type them: [key, label].
  var TITLE_KEYS = [[' ', 'Space'], ['+', '+'], ['-', '\u2212'], ['/', '/'], ['*', '*'],
                    [',', ','], ['.', '.'], ['Escape', 'Esc']];

  function element(tag, className, text) {
    var e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function closeBoxIcon() {
    var ns = 'http://www.w3.org/2000/svg';
    var svg = document.createElementNS(ns, 'svg');
    svg.setAttribute('width', '8');
    svg.setAttribute('height', '7');
    var path = document.createElementNS(ns, 'path');
    path.setAttribute('d', 'M0 0L8 7M8 0L0 7');
    path.setAttribute('stroke', '#000');
    path.setAttribute('stroke-width', '1.6');
    svg.appendChild(path);
    return svg;
  }

  function showWindow(m) {
    document.title = m.caption;
    frame = element('div', 'window');
    frame.setAttribute('role', 'dialog');
    frame.setAttribute('aria-label', m.caption);
    // The program's layout puts the window's outer corner at the page's: its frame is as
    // wide as the client area is from the left edge, and the title bar takes the rest
    // of the height above the client area.
    var border = m.left;
    var titleHeight = m.top - m.left;
    frame.style.left = '0px';
    frame.style.top = '0px';
    frame.style.width = (m.width + 2 * border) + 'px';
    frame.style.height = (m.height + 2 * border + titleHeight) + 'px';
    frame.style.borderWidth = border + 'px';
    typingKeys = m.typingKeys;
    var titleBar = element('div', 'title-bar');
    titleBar.style.height = titleBar.style.lineHeight = titleHeight + 'px';
    titleBar.appendChild(element('span', 'caption', m.caption));
    var closeBox = element('button', 'close-box');
    closeBox.type = 'button';
    closeBox.tabIndex = -1;
    closeBox.title = 'Close';
    closeBox.setAttribute('aria-label', 'Close');
    closeBox.appendChild(closeBoxIcon());
    closeBox.addEventListener('click', requestClose);
    titleBar.appendChild(closeBox);
    canvas = element('canvas', 'client');
    canvas.width = m.width;
    canvas.height = m.height;
    canvas.style.top = titleHeight + 'px';
    canvas.tabIndex = 0;
    context = canvas.getContext('2d', { alpha: false });
    listenToPointer(canvas);
    frame.appendChild(titleBar);
    frame.appendChild(canvas);
    document.body.appendChild(frame);
    touchKeys = touchKeyRow();
    document.body.appendChild(touchKeys);
    fitToViewport();
    // Keys must reach the program without a click first.
    canvas.focus();
    // As a window system asks for a window's contents once it is on screen.
    requestAnimationFrame(function () { tell({ kind: 'drawn' }); });
  }

  // A page smaller than the window shows it whole, scaled down from its corner to fit;
  // never up, so that on a screen of its size or larger it is pixel for pixel the
  // program's. The pointer's place is mapped back to the client area's own pixels.
  function fitToViewport() {
    if (!frame) return;
    var page = document.documentElement;
    var scale = Math.min(1, page.clientWidth / frame.offsetWidth, page.clientHeight / frame.offsetHeight);
    frame.style.transformOrigin = '0 0';
    frame.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
    touchKeys.style.top = Math.ceil(frame.offsetHeight * scale) + 'px';
    touchKeys.style.width = Math.floor(frame.offsetWidth * scale) + 'px';
  }

  // With no keyboard, a touch screen types the title bar's keys with these buttons (the
  // style sheet shows them only where the primary pointer is coarse). They never take
  // the focus from the client area, whose keys the program reads.
  function touchKeyRow() {
    var row = element('div', 'touch-keys');
    TITLE_KEYS.forEach(function (entry) {
      var button = element('button', null, entry[1]);
      button.type = 'button';
      button.tabIndex = -1;
      button.setAttribute('aria-label', entry[1]);
      button.addEventListener('pointerdown', function (e) { e.preventDefault(); });
      button.addEventListener('click', function () {
        send({ type: INPUT_KEY, key: entry[0], modifiers: 0 });
      });
      row.appendChild(button);
    });
    return row;
  }
  window.addEventListener('resize', fitToViewport);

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

  // Sends `message` to the running program; false when there is none.
  function tell(message) {
    if (!worker || ended) return false;
    worker.postMessage(message);
    return true;
  }

  // Images come as fast as the program's passes; the screen takes one a frame.
  function show(id) {
    shown = id;
    if (drawPending) return;
    drawPending = true;
    requestAnimationFrame(function () {
      drawPending = false;
      var bitmap = images.get(shown);
      if (context && bitmap) context.drawImage(bitmap, 0, 0);
    });
  }

  function send(input) {
    input.kind = 'input';
    tell(input);
  }

  function modifiers(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
  }

  // The DOM's buttons bit for its button number.
  function buttonBit(button) {
    return [1, 4, 2, 8, 16][button] || 0;
  }

  function pointerInput(type, e) {
    // The client area as shown, scaled or not, and how many of its own pixels a page
    // pixel spans.
    var area = canvas.getBoundingClientRect();
    var across = canvas.width / area.width;
    var down = canvas.height / area.height;
    return {
      type: type,
      x: Math.floor((e.clientX - area.left) * across),
      y: Math.floor((e.clientY - area.top) * down),
      button: e.button,
      buttons: e.buttons,
      modifiers: modifiers(e),
      time: e.timeStamp,
    };
  }

  function listenToPointer(target) {
    target.addEventListener('pointerdown', function (e) {
      e.preventDefault();
      target.focus();
      // Motion outside the window keeps coming while the button is held.
      target.setPointerCapture(e.pointerId);
      send(pointerInput(INPUT_DOWN, e));
    });
    target.addEventListener('pointerup', function (e) { send(pointerInput(INPUT_UP, e)); });
    target.addEventListener('pointermove', function (e) {
      // A second button pressed or released while one is held comes as a motion.
      if (e.button >= 0) {
        send(pointerInput(e.buttons & buttonBit(e.button) ? INPUT_DOWN : INPUT_UP, e));
        return;
      }
      var moves = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
      if (moves.length === 0) moves = [e];
      for (var i = 0; i < moves.length; i++) send(pointerInput(INPUT_MOVE, moves[i]));
    });
    target.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  }

  // The browser's own chords stay its own: everything with the Meta key, and Ctrl with a
  // letter or a digit (its shortcuts), with '-', '=' or '+' (zoom) or with a named key
  // (Ctrl+Tab...). Ctrl with Alt is AltGr, which types characters. Ctrl with any other
  // character reaches the program, which makes of it what a desktop does: Ctrl+[ is Esc.
  function browsersChord(e) {
    if (e.metaKey) return true;
    if (!e.ctrlKey || e.altKey) return false;
    return Array.from(e.key).length !== 1 || /^[A-Za-z0-9=+-]$/.test(e.key);
  }

  document.addEventListener('keydown', function (e) {
    if (!frame || ended || e.isComposing || browsersChord(e)) return;
    var typed = Array.from(e.key).length === 1 || typingKeys.indexOf(e.key) >= 0;
    if (!typed) return;
    e.preventDefault();
    send({ type: INPUT_KEY, key: e.key, modifiers: modifiers(e) });
  });

  // The worker stops at once, wherever it is, and the window goes with it.
  function end() {
    if (ended) return;
    ended = true;
    if (worker) worker.terminate();
    if (frame) frame.remove();
    if (touchKeys) touchKeys.remove();
    images.forEach(function (bitmap) { bitmap.close(); });
    images.clear();
    frame = canvas = context = touchKeys = null;
  }

  function showEndNotice() {
    var notice = element('div', 'notice');
    notice.id = 'ended';
    notice.appendChild(element('p', null,
      'DulvoKidney has ended. To start it again, reload this page (F5), or press the button below.'));
    var again = element('button', null, 'Start DulvoKidney again');
    again.type = 'button';
    again.addEventListener('click', function () { location.reload(); });
    notice.appendChild(again);
    document.body.appendChild(notice);
  }

  // The page's own message box; once dismissed, the page says that the program ended.
  function showErrorBox(title, message) {
    var box = element('div', 'message-box');
    box.id = 'error-box';
    box.setAttribute('role', 'alertdialog');
    box.setAttribute('aria-label', title);
    box.appendChild(element('div', 'title-bar', title));
    box.appendChild(element('div', 'message', message));
    var buttons = element('div', 'buttons');
    var ok = element('button', null, 'OK');
    ok.type = 'button';
    ok.addEventListener('click', function () {
      box.remove();
      showEndNotice();
    });
    buttons.appendChild(ok);
    box.appendChild(buttons);
    document.body.appendChild(box);
    ok.focus();
  }

  function fail(message) {
    end();
    showErrorBox('DulvoKidney: error', message);
  }

  function onMessage(event) {
    var m = event.data;
    if (ended) return;
    switch (m.kind) {
      case 'window': showWindow(m); break;
      case 'image': images.set(m.id, m.bitmap); show(m.id); break;
      case 'show': show(m.id); break;
      case 'hide': if (frame) frame.style.visibility = touchKeys.style.visibility = 'hidden'; break;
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
  }

  start();
})();
