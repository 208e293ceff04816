// The page on a mid-range phone, as Lighthouse's default mobile run
// simulates one (a slower CPU, a slow 4G network), beside its floor: the
// same first screen as plain HTML with no script (floor.html). Both are
// served from 127.0.0.1 as a public static host serves them: gzipped, over
// HTTPS and HTTP/2 (with a certificate made for the run; TORMAL_BENCH_HTTP1
// serves them over plain HTTP/1.1 instead). Each run starts a fresh
// Chromium, page and floor taking turns. Prints the medians side by side;
// it checks nothing.
// Usage: node lighthouse.mjs <the page's folder> [runs]; TORMAL_BENCH_NPM_DIR
// names the folder where Lighthouse is installed from web/bench's lock file.
import {readFile} from 'node:fs/promises';
import {createRequire} from 'node:module';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {CHROMIUM_FLAGS, chromiumPath} from '../tests/chromium.mjs';
import {servePageAndFloor} from './serving.mjs';

const site = process.argv[2];
const runs = Number(process.argv[3] || 5);
const installed = createRequire(
  join(process.env.TORMAL_BENCH_NPM_DIR, 'package.json'),
);
const load = async (name) =>
  import(pathToFileURL(installed.resolve(name)).href);
const {default: lighthouse} = await load('lighthouse');
const chromeLauncher = await load('chrome-launcher');

const served = await servePageAndFloor(site, {
  http1: Boolean(process.env.TORMAL_BENCH_HTTP1),
});
const {page, floor, tls} = served;

const FIGURES = {
  'performance score': (lhr) => lhr.categories.performance.score * 100,
  'first contentful paint, ms': (lhr) =>
    lhr.audits['first-contentful-paint'].numericValue,
  'largest contentful paint, ms': (lhr) =>
    lhr.audits['largest-contentful-paint'].numericValue,
  'total blocking time, ms': (lhr) =>
    lhr.audits['total-blocking-time'].numericValue,
  'time to interactive, ms': (lhr) => lhr.audits['interactive'].numericValue,
};

async function measure(url) {
  const chrome = await chromeLauncher.launch({
    chromePath: chromiumPath,
    chromeFlags: [
      '--headless=new',
      ...(tls ? ['--ignore-certificate-errors'] : []),
      ...CHROMIUM_FLAGS,
    ],
  });
  try {
    const {lhr} = await lighthouse(url, {
      port: chrome.port,
      logLevel: 'error',
      onlyCategories: ['performance'],
    });
    if (lhr.runtimeError) throw new Error(lhr.runtimeError.message);
    return Object.fromEntries(
      Object.entries(FIGURES).map(([name, figure]) => [name, figure(lhr)]),
    );
  } finally {
    await chrome.kill();
  }
}

const results = {page: [], floor: []};
for (let i = 0; i < runs; ++i) {
  results.page.push(await measure(page.url));
  results.floor.push(await measure(floor.url));
}
await served.close();

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const {version} = JSON.parse(
  await readFile(
    join(
      process.env.TORMAL_BENCH_NPM_DIR,
      'node_modules/lighthouse/package.json',
    ),
  ),
);
console.log(
  `Lighthouse ${version}, its default mobile run, ` +
    `${tls ? 'HTTPS and HTTP/2' : 'HTTP/1.1'}, median of ${runs}:`,
);
console.log(
  `${''.padEnd(30)} ${'page'.padStart(8)} ${'floor'.padStart(8)}  ratio`,
);
for (const name of Object.keys(FIGURES)) {
  const ours = median(results.page.map((run) => run[name]));
  const best = median(results.floor.map((run) => run[name]));
  console.log(
    `${name.padEnd(30)} ${ours.toFixed(0).padStart(8)} ` +
      `${best.toFixed(0).padStart(8)}  ${(ours / best).toFixed(2)}`,
  );
}
