// Static web servers on the loopback address, on a free port: one for a folder, which
// notes the path of every request it gets, and one that serves a page in two parts.
'use strict';

const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript' };

function serveFolder(folder) {
  const asked = [];
  const server = http.createServer((request, response) => {
    asked.push(request.url);
    const name = path.basename(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    fs.readFile(path.join(folder, name), (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(name)] || 'application/octet-stream' });
      response.end(body);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}`,
        asked,
        // A browser keeps its connections open for later pages: they end with the server.
        close: () => new Promise((done) => {
          server.close(done);
          server.closeAllConnections();
        }),
      });
    });
  });
}

// Serves the one file `file`, at `url`, in two parts: its first `splitAt` bytes at once,
// then, as `rest` says, nothing until release() ('held'), or nothing at all: the
// response ends there, as a page cut short in transfer does ('dropped').
function servePageInTwo(file, splitAt, rest) {
  const body = fs.readFileSync(file);
  let release = () => {};
  const released = new Promise((resolve) => { release = resolve; });
  const server = http.createServer((request, response) => {
    // No length: the browser reads the page as it comes.
    response.writeHead(200, { 'Content-Type': TYPES['.html'] });
    response.write(body.subarray(0, splitAt));
    if (rest === 'dropped') {
      response.end();
      return;
    }
    released.then(() => response.end(body.subarray(splitAt)));
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/${path.basename(file)}`,
        release,
        close: () => new Promise((done) => {
          release();
          server.close(done);
          server.closeAllConnections();
        }),
      });
    });
  });
}

module.exports = { serveFolder, servePageInTwo };
