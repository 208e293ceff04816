// What the web page costs a player: its size to download, each file and
// in all, gzipped as a web host sends it; and the moment the player can
// play on a phone, as Chromium's DevTools slow one down (a 4x slower CPU,
// its "Slow 4G" network, 412 CSS pixels wide): the time from asking for
// the page to its first question on the screen, and to the reply to a
// first answer typed as soon as the question shows. Beside it the floor
// (floor.html: the same first screen as one static HTML file, its style
// inline, so that it shows after one round trip; its "reply" is the
// answer's key shown in its field). A first visit (a fresh browser
// context), then a return visit (the page loaded again, its files from the
// service worker's cache); over HTTPS and HTTP/2, then plain HTTP/1.1 with
// keep-alive. Medians of the runs; and the page again where WebAssembly
// is refused (the game then plays as plain JavaScript). Prints figures;
// it checks nothing.
// Usage: node page_load.mjs <site> [runs]
import {readdir, readFile} from 'node:fs/promises';
import {createRequire} from 'node:module';
import {join, relative} from 'node:path';
import {gzipSync} from 'node:zlib';
import {CHROMIUM_FLAGS, chromiumPath} from '../tests/chromium.mjs';
import {servePageAndFloor} from './serving.mjs';
import {WORDS} from '../tests/words.mjs';

const site = process.argv[2];
const runs = Number(process.argv[3] || 5);
const puppeteer = createRequire(
  join(process.env.TORMAL_NPM_DIR, 'package.json'),
)('puppeteer-core');

async function files(dir) {
  const entries = await readdir(dir, {withFileTypes: true, recursive: true});
  return entries
    .filter((e) => e.isFile())
    .map((e) => join(e.path ?? e.parentPath, e.name))
    .sort();
}

let total = 0;
let totalRaw = 0;
console.log('file                          bytes   gzipped');
for (const file of await files(site)) {
  const body = await readFile(file);
  const gzipped = gzipSync(body, {level: 9}).length;
  total += gzipped;
  totalRaw += body.length;
  console.log(
    `${relative(site, file).padEnd(34)} ${String(body.length).padStart(8)} ${String(gzipped).padStart(9)}`,
  );
}
console.log(
  `${'in all'.padEnd(34)} ${String(totalRaw).padStart(8)} ${String(total).padStart(9)}` +
    `  (${(total / 1024).toFixed(0)} KiB gzipped)`,
);

const PHONE = {
  width: 412,
  height: 915,
  isMobile: true,
  hasTouch: true,
  deviceScaleFactor: 2.625,
};

// Stamps, in the page, the first frame at which each moment is on the
// screen, in milliseconds from the request for the page: the question
// from the start, the reply once asked for. Run before any of the page's
// own scripts, and whatever its content security policy allows them.
function stampMoments(QUESTION, REPLY) {
  const output = () => document.getElementById('output')?.textContent ?? '';
  const answer = () => document.getElementById('answer');
  const floor = () => document.querySelector('script') === null;
  const times = {};
  window.tormalMoments = times;
  const stamp = (name, shown) => {
    const check = () => {
      if (shown()) times[name] = performance.now();
      else requestAnimationFrame(check);
    };
    requestAnimationFrame(check);
  };
  stamp('question', () => output().endsWith(QUESTION));
  window.tormalStampReply = () =>
    stamp('reply', () =>
      floor() ? answer().value.startsWith('1') : output().endsWith(REPLY),
    );
}

async function moment(page, name) {
  const handle = await page.waitForFunction(
    (wanted) => window.tormalMoments?.[wanted],
    {polling: 20, timeout: 120000},
    name,
  );
  return handle.jsonValue();
}

// One visit: the question's and the reply's moments.
async function visit(page, go) {
  await go();
  const question = await moment(page, 'question');
  await page.evaluate(() => window.tormalStampReply());
  await page.focus('#answer');
  await page.keyboard.type('1');
  await page.keyboard.press('Enter');
  return {question, reply: await moment(page, 'reply')};
}

async function measure(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('dialog', (dialog) => dialog.accept()); // leaving a game
  await page.evaluateOnNewDocument(
    stampMoments,
    WORDS.HOW_MANY_PILES,
    WORDS.WHICH_PILE,
  );
  await page.setViewport(PHONE);
  await page.emulateCPUThrottling(4);
  await page.emulateNetworkConditions(
    puppeteer.PredefinedNetworkConditions['Slow 4G'],
  );
  const first = await visit(page, () => page.goto(url));
  // The return visit, once the page's files are kept (the floor keeps
  // none).
  await page.evaluate(async () => {
    if (await navigator.serviceWorker?.getRegistration()) {
      await navigator.serviceWorker.ready;
    }
  });
  const again = await visit(page, () => page.goto(url));
  await context.close();
  return {first, again};
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

for (const http1 of [false, true]) {
  const served = await servePageAndFloor(site, {http1});
  const browser = await puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    args: [
      ...CHROMIUM_FLAGS,
      ...(served.tls ? ['--ignore-certificate-errors'] : []),
    ],
  });
  const results = {page: [], floor: [], noWasm: []};
  for (let i = 0; i < runs; ++i) {
    for (const [name, times] of Object.entries(results)) {
      times.push(await measure(browser, served[name].url));
    }
  }
  await browser.close();
  await served.close();

  console.log(
    `\nThe moment of play, CPU 4x slower, Slow 4G, 412 px; ` +
      `${http1 ? 'HTTP/1.1' : 'HTTPS and HTTP/2'}, median of ${runs}, ms:`,
  );
  console.log(
    `${''.padEnd(28)} ${'page'.padStart(6)} ${'floor'.padStart(6)}  ratio` +
      '  without WebAssembly',
  );
  for (const [name, figure] of [
    ['first visit, question', (r) => r.first.question],
    ['first visit, reply', (r) => r.first.reply],
    ['return visit, question', (r) => r.again.question],
    ['return visit, reply', (r) => r.again.reply],
  ]) {
    const [ours, floor, noWasm] = ['page', 'floor', 'noWasm'].map((page) =>
      median(results[page].map(figure)),
    );
    console.log(
      `${name.padEnd(28)} ${ours.toFixed(0).padStart(6)} ` +
        `${floor.toFixed(0).padStart(6)}  ${(ours / floor).toFixed(2)}` +
        `  ${noWasm.toFixed(0).padStart(19)}`,
    );
  }
}
