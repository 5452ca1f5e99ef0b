// A static file server on 127.0.0.1 for the page tests: one folder, a free port. A `prelude`
// function (or a list of them) runs in every HTML page before the page's own scripts (what puppeteer's
// evaluateOnNewDocument does, for every browser, WebDriver's too).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Resolves to { url, close, bytesSent } once listening; bytesSent() counts the files' bytes served.
export function serveFolder(folder, { prelude } = {}) {
  let bytesSent = 0;  // bodies of the files served
  const preludes = [prelude ?? []].flat();
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    if (path.includes('..')) {
      response.writeHead(400).end();
      return;
    }
    const file = path.endsWith('/') ? path + 'index.html' : path;
    try {
      let body = await readFile(join(folder, file));
      if (preludes.length && extname(file) === '.html')
        body = body.toString().replace('<head>', `<head><script>${preludes.map((f) => `(${f})();`).join('')}</script>`);
      response.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream' });
      response.end(body);
      if (request.method !== 'HEAD') bytesSent += Buffer.byteLength(body);
    } catch {
      response.writeHead(404).end('not found');
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        bytesSent: () => bytesSent,
        // Connections a page left open (keep-alive, a download cut short) would hold close()
        // until they time out: they are ended with the server.
        close: () =>
          new Promise((done) => {
            server.close(done);
            server.closeAllConnections();
          }),
      });
    });
  });
}
