// The client-area images the program has sent, kept as bitmaps so that showing one
// again costs the worker nothing, and the one on show drawn once per animation frame.
var images = new Map();
var shown = null;     // the id of the image on show
var drawPending = false;
var context = null;   // the client area's, while the window is up

// The images go to `client` (a canvas) from now on.
function drawInto(client) {
  context = client.getContext('2d', { alpha: false });
}

function addImage(id, bitmap) {
  images.set(id, bitmap);
  show(id);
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

function dropImages() {
  images.forEach(function (bitmap) { bitmap.close(); });
  images.clear();
  context = null;
}
