// The window the program asks for, drawn as a fixed dialog frame with its title bar and
// close box around the client area; fitted to a page smaller than the window; and, on
// a touch screen, a row of buttons beneath it that type the keys its caption lists.
var frame = null;      // the window
var canvas = null;     // its client area
var touchKeys = null;  // the row of keys beneath the window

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
  frame.appendChild(titleBar);
  frame.appendChild(canvas);
  document.body.appendChild(frame);
  touchKeys = touchKeyRow(m.captionKeys);
  document.body.appendChild(touchKeys);
  fitToViewport();
  return canvas;
}

function hideWindow() {
  if (frame) frame.style.visibility = touchKeys.style.visibility = 'hidden';
}

function removeWindow() {
  if (frame) frame.remove();
  if (touchKeys) touchKeys.remove();
  frame = canvas = touchKeys = null;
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
window.addEventListener('resize', fitToViewport);

// A key's name on its button: the space bar and Esc as a keyboard labels them, the
// minus sign as the caption's font would draw it.
function keyLabel(key) {
  return { ' ': 'Space', 'Escape': 'Esc', '-': '\u2212' }[key] || key;
}

// With no keyboard, a touch screen types the caption's keys (DOM key values) with these
// buttons; the style sheet shows them only where the primary pointer is coarse. They
// never take the focus from the client area, whose keys the program reads.
function touchKeyRow(keys) {
  var row = element('div', 'touch-keys');
  keys.forEach(function (key) {
    var button = element('button', null, keyLabel(key));
    button.type = 'button';
    button.tabIndex = -1;
    button.setAttribute('aria-label', keyLabel(key));
    button.addEventListener('pointerdown', function (e) { e.preventDefault(); });
    button.addEventListener('click', function () { sendKey(key, 0); });
    row.appendChild(button);
  });
  return row;
}
