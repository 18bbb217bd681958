// The program's parts that follow this script in the page: its WebAssembly, then its
// frame files in the order it shows them, each in base64 in an element of its own. Each
// goes to the worker as soon as the browser has read it whole, so that the program starts,
// and shows frame 0, while the browser is still reading the later frames.

function bytesOf(base64) {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(base64);
  var text = atob(base64);
  var bytes = new Uint8Array(text.length);
  for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  return bytes;
}

// Compiles the WebAssembly here, while the worker starts, and hands it over once compiled;
// `failed(message)` is told where it does not compile.
function handOverCode(base64, send, failed) {
  var bytes;
  try {
    bytes = bytesOf(base64);
  } catch (e) {
    failed('its program is damaged (' + e.message + '); load the page again');
    return;
  }
  WebAssembly.compile(bytes).then(function (module) { send({ kind: 'code', module: module }); },
    function (e) {
      failed('its program does not compile (' + e.message + '): the page may be damaged or cut ' +
        'short; load it again');
    });
}

function handOverFrame(part, send) {
  var bytes;
  try {
    bytes = bytesOf(part.textContent);
  } catch (e) {
    // The program says which holder is damaged, as it does for a file that does not decode.
    bytes = new Uint8Array(0);
  }
  send({ kind: 'frame', holder: Number(part.dataset.holder), bytes: bytes.buffer }, [bytes.buffer]);
}

// Hands each part to `send(message, transfer)` as the browser finishes reading it, then
// says the page has been read; `failed(message)` is told where the program cannot start.
function handOverParts(send, failed) {
  var codeHandedOver = false;
  var done = false;
  var observer = null;
  function handOverWhatIsRead() {
    if (done) return;
    var read = document.readyState !== 'loading';
    for (;;) {
      var part = document.querySelector('script.dulvokidney-part');
      // An element is read whole once the browser has gone past it.
      if (!part || (!read && !part.nextSibling)) break;
      if (part.dataset.holder) {
        handOverFrame(part, send);
      } else {
        codeHandedOver = true;
        handOverCode(part.textContent, send, failed);
      }
      // Its text has done its work; the page need not keep it.
      part.remove();
    }
    if (!read) return;
    done = true;
    observer.disconnect();
    document.removeEventListener('DOMContentLoaded', handOverWhatIsRead);
    if (codeHandedOver) send({ kind: 'read' });
    else failed('the page has been cut short; load it again');
  }
  observer = new MutationObserver(handOverWhatIsRead);
  observer.observe(document.body, { childList: true });
  document.addEventListener('DOMContentLoaded', handOverWhatIsRead);
  handOverWhatIsRead();
}
