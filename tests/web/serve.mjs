// A static server for the page on the loopback: the build folder's files with their types, and
// nothing outside it. `node serve.mjs FOLDER PORT [PROXY_PORT]`; with PROXY_PORT the game's
// server paths (gameConfigs/, api/v1/) go on to a server on that loopback port, so the page reaches
// its servers on its own origin. Prints "SERVING <port>" once it listens.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.png': 'image/png', '.ico': 'image/x-icon',
};
const PROXIED = [/^\/gameConfigs\//, /^\/api\/v1\//];

export function startServer(folder, port, proxyPort) {
  const root = path.resolve(folder);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (proxyPort && PROXIED.some((p) => p.test(url.pathname))) {
      const upstream = http.request({ host: '127.0.0.1', port: proxyPort, path: req.url, method: req.method,
        headers: req.headers }, (answer) => {
        res.writeHead(answer.statusCode, answer.headers);
        answer.pipe(res);
      });
      upstream.on('error', (e) => { res.writeHead(502); res.end(String(e)); });
      req.pipe(upstream);
      return;
    }
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (url.pathname === '/') file = path.join(root, 'buzzpaw.html');
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403);
      res.end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        res.writeHead(404);
        res.end('not found');
        return;
      }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache' });
      res.end(bytes);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] && import.meta.url === new URL(`file://${path.resolve(process.argv[1])}`).href) {
  const [folder, port, proxy] = process.argv.slice(2);
  const server = await startServer(folder || 'build-web', Number(port || 8642), proxy ? Number(proxy) : 0);
  console.log(`SERVING ${server.address().port}`);
}
