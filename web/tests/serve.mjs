// A folder served on 127.0.0.1, for the browser tests and the benchmarks.
import {createHash} from 'node:crypto';
import {createServer} from 'node:http';
import {createSecureServer} from 'node:http2';
import {cp, mkdtemp, readFile, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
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

// The policy a page declares in its <meta http-equiv>, if it declares one.
const declaredPolicy = (html) =>
  html.match(
    /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/,
  )?.[1];

// A static server, as any web host is: files only, by their type, each
// with an ETag that a request naming it is answered with 304 Not Modified;
// with compress, gzipped as most hosts send all but images; with tls
// ({key, cert}), over HTTPS and HTTP/2, as public hosts serve pages; with
// cacheControl, that header on every file (a host's "max-age=600"). The
// server's `sent` lists each answer: {path, status, bytes}, the bytes of
// its body as sent. With
// reportViolations, a page's own content security policy is sent as a
// header too, where it can name an address for reports, and the server's
// `violations` keeps the reports the browser sends there.
export async function serve(
  root,
  {
    compress = false,
    tls = null,
    reportViolations = false,
    cacheControl = null,
  } = {},
) {
  const violations = [];
  const sent = [];
  const handle = async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (reportViolations && path === '/csp-violations') {
      let report = '';
      for await (const chunk of request) report += chunk;
      violations.push(report);
      response.writeHead(204);
      response.end();
      return;
    }
    const file = join(
      root,
      normalize(path.endsWith('/') ? path + 'index.html' : path),
    );
    try {
      let body = await readFile(file);
      const etag = `"${createHash('sha256').update(body).digest('base64url')}"`;
      const headers = {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        ETag: etag,
      };
      if (cacheControl) headers['Cache-Control'] = cacheControl;
      if (request.headers['if-none-match'] === etag) {
        sent.push({path, status: 304, bytes: 0});
        response.writeHead(304, headers);
        response.end();
        return;
      }
      const policy =
        reportViolations &&
        extname(file) === '.html' &&
        declaredPolicy(body.toString());
      if (policy) {
        headers['Content-Security-Policy'] =
          `${policy}; report-uri /csp-violations`;
      }
      if (
        compress &&
        extname(file) !== '.png' &&
        /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')
      ) {
        body = gzipSync(body, {level: 9});
        headers['Content-Encoding'] = 'gzip';
      }
      sent.push({path, status: 200, bytes: body.length});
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
    violations,
    sent,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// The page's worker in `folder` told the digests of the files as they are
// now, after a test changed some: the worker keeps only files whose bytes
// it knows.
export async function digestAgain(folder) {
  const worker = join(folder, 'sw.js');
  let source = await readFile(worker, 'utf8');
  const entry = /'([^']+)': \{digest: '([0-9a-f]{64})'/g;
  for (const [whole, name] of [...source.matchAll(entry)]) {
    const file = name === './' ? 'index.html' : name;
    const digest = createHash('sha256')
      .update(await readFile(join(folder, file)))
      .digest('hex');
    source = source.replace(whole, `'${name}': {digest: '${digest}'`);
  }
  await writeFile(worker, source);
}

// A copy of the page in a folder of its own whose policy refuses
// WebAssembly, as Safari 15 reads it (it knows no 'wasm-unsafe-eval'):
// where the game must play as plain JavaScript. The caller removes it.
export async function copyRefusingWebAssembly(site) {
  const copy = await mkdtemp(join(tmpdir(), 'tormal-no-wasm-'));
  await cp(site, copy, {recursive: true});
  const index = join(copy, 'index.html');
  const html = await readFile(index, 'utf8');
  if (!html.includes(" 'wasm-unsafe-eval'")) {
    throw new Error("the page's policy names no 'wasm-unsafe-eval'");
  }
  await writeFile(index, html.replace(" 'wasm-unsafe-eval'", ''));
  await digestAgain(copy);
  return copy;
}
