// A static web server for one folder on the loopback address, on a free port. It notes
// the path of every request it gets.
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

module.exports = { serveFolder };
