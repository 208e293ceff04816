// A folder served on 127.0.0.1, for the browser tests and the benchmarks.
import {createServer} from 'node:http';
import {createSecureServer} from 'node:http2';
import {readFile} from 'node:fs/promises';
import {extname, join, normalize} from 'node:path';
import {gzipSync} from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// A static server, as any web host is: files only, by their type; with
// compress, gzipped as most hosts send all but images; with tls ({key,
// cert}), over HTTPS and HTTP/2, as public hosts serve pages.
export async function serve(root, {compress = false, tls = null} = {}) {
  const handle = async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = join(
      root,
      normalize(path.endsWith('/') ? path + 'index.html' : path),
    );
    try {
      let body = await readFile(file);
      const headers = {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      };
      if (
        compress &&
        extname(file) !== '.png' &&
        /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')
      ) {
        body = gzipSync(body, {level: 9});
        headers['Content-Encoding'] = 'gzip';
      }
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  };
  const server = tls
    ? createSecureServer({...tls, allowHTTP1: true}, handle)
    : createServer(handle);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `${tls ? 'https' : 'http'}://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
