// The user's keys and pointer, forwarded to the program as input records for its pump
// ('key', 'down', 'up' or 'move'); the program alone decides what they mean.
// The named keys that type something, as the program lists them; other named keys
// (arrows, F5...) stay the browser's.
var typingKeys = [];

function send(input) {
  input.kind = 'input';
  tell(input);
}

function sendKey(key, modifiers) {
  send({ type: 'key', key: key, modifiers: modifiers });
}

function modifiersOf(e) {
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
    modifiers: modifiersOf(e),
    time: e.timeStamp,
  };
}

// Keys reach the program from the start, with no click needed first.
function takeInput(client, keys) {
  typingKeys = keys;
  listenToPointer(client);
  client.focus();
}

function listenToPointer(target) {
  target.addEventListener('pointerdown', function (e) {
    e.preventDefault();
    target.focus();
    // Motion outside the window keeps coming while the button is held.
    target.setPointerCapture(e.pointerId);
    send(pointerInput('down', e));
  });
  target.addEventListener('pointerup', function (e) { send(pointerInput('up', e)); });
  target.addEventListener('pointermove', function (e) {
    // A second button pressed or released while one is held comes as a motion.
    if (e.button >= 0) {
      send(pointerInput(e.buttons & buttonBit(e.button) ? 'down' : 'up', e));
      return;
    }
    var moves = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
    if (moves.length === 0) moves = [e];
    for (var i = 0; i < moves.length; i++) send(pointerInput('move', moves[i]));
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
  sendKey(e.key, modifiersOf(e));
});
