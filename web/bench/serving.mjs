// The page and its floor as the benchmarks serve them, side by side, from
// 127.0.0.1, as a public static host serves pages: gzipped, over HTTPS and
// HTTP/2, or over plain HTTP/1.1 (with keep-alive, as Node serves it).
// The floor is floor.html alone, the page's own style inline: the game's
// first screen as one static HTML file with no script and nothing else to
// fetch, its words put in from the tests' copy (tests/words.h) as it is
// served. It shows its screen after one round trip, as a static page does,
// so the page is charged for every further one it takes. A third copy of the page,
// noWasm, has a policy that refuses WebAssembly, as Safari 15 reads it.
import {execFileSync} from 'node:child_process';
import {mkdtemp, readFile, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {copyRefusingWebAssembly, serve} from '../tests/serve.mjs';
import {WORDS, fill} from '../tests/words.mjs';

const here = dirname(fileURLToPath(import.meta.url));

const html = (text) =>
  text
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;');

// The floor's first screen, after the blank lines that clear a terminal:
// the title, the rules and a fixed position in green, then the question.
function floorOpening() {
  const screen = [
    WORDS.TITLE,
    WORDS.RULES,
    fill(WORDS.PILE_LINE, {pile: 1, count: 20}),
    fill(WORDS.PILE_LINE, {pile: 2, count: 16}),
  ].join('\n');
  return (
    `<span class="green">${html(screen)}</span>\n\n` +
    `<span class="green">${html(WORDS.HOW_MANY_PILES)}</span>`
  );
}

// page, floor and noWasm, each {url}; tls is whether they are served over HTTPS,
// whose certificate the browser must then be told to accept.
export async function servePageAndFloor(site, {http1 = false} = {}) {
  const floorSite = await mkdtemp(join(tmpdir(), 'tormal-floor-'));
  const floorPage = await readFile(join(here, 'floor.html'), 'utf8');
  const style = await readFile(join(site, 'page.css'), 'utf8');
  await writeFile(
    join(floorSite, 'index.html'),
    floorPage
      .replace('@STYLE@', () => style)
      .replace('@OPENING@', () => floorOpening())
      .replace('@ANSWER_LABEL@', () => html(WORDS.PAGE_ANSWER_LABEL)),
  );
  const tls = http1 ? null : await makeCertificate();
  const page = await serve(site, {compress: true, tls});
  const floor = await serve(floorSite, {compress: true, tls});
  const noWasmSite = await copyRefusingWebAssembly(site);
  const noWasm = await serve(noWasmSite, {compress: true, tls});
  return {
    page,
    floor,
    noWasm,
    tls: tls !== null,
    close: async () => {
      for (const server of [page, floor, noWasm]) await server.close();
      for (const dir of [floorSite, noWasmSite]) {
        await rm(dir, {recursive: true, force: true});
      }
    },
  };
}

// A key and a certificate for 127.0.0.1, made for one run (and kept apart
// from the folders served): a browser speaks HTTP/2 only over TLS.
async function makeCertificate() {
  const keys = await mkdtemp(join(tmpdir(), 'tormal-tls-'));
  const key = join(keys, 'key.pem');
  const cert = join(keys, 'cert.pem');
  try {
    execFileSync(
      'openssl',
      [
        'req',
        '-x509',
        '-newkey',
        'rsa:2048',
        '-nodes',
        '-days',
        '1',
        '-subj',
        '/CN=127.0.0.1',
        '-addext',
        'subjectAltName=IP:127.0.0.1',
        '-keyout',
        key,
        '-out',
        cert,
      ],
      {stdio: 'ignore'},
    );
    return {key: await readFile(key), cert: await readFile(cert)};
  } finally {
    await rm(keys, {recursive: true, force: true});
  }
}
