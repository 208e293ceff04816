// What the web page costs a player: its size to download, each file and
// in all, gzipped as a web host sends it; and the time from asking for
// the page to the game's first question on the screen, in headless
// Chromium served from 127.0.0.1, first with nothing cached, then again,
// then again with the browser offline (from the service worker's cache).
// Prints figures; it checks nothing. Usage: node page_load.mjs <site> [runs]
import {readdir, readFile} from 'node:fs/promises';
import {join, relative} from 'node:path';
import {gzipSync} from 'node:zlib';
import {launch, serve} from '../tests/browser.mjs';

const site = process.argv[2];
const runs = Number(process.argv[3] || 10);
const FIRST_QUESTION = 'Из скольких кучек будете брать? (1 или 2): ';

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

const server = await serve(site);
const chromium = await launch();

// Milliseconds from the request for the page to the first question shown
// on its screen.
async function firstScreen(page) {
  const start = performance.now();
  await page.goto(server.url, {waitUntil: 'domcontentloaded'});
  await page.waitForFunction(
    (question) => {
      const output = document.getElementById('output');
      return output !== null && output.textContent.endsWith(question);
    },
    {polling: 'raf', timeout: 30000},
    FIRST_QUESTION,
  );
  return performance.now() - start;
}

const cold = [];
const warm = [];
const offline = [];
for (let i = 0; i < runs; ++i) {
  // A new browser context has an empty cache: a first visit.
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  page.on('dialog', (dialog) => dialog.accept()); // leaving a game
  cold.push(await firstScreen(page));
  warm.push(await firstScreen(page)); // the same page reloaded
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.setOfflineMode(true);
  offline.push(await firstScreen(page));
  await context.close();
}
await chromium.close();
await server.close();

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const describe = (values) =>
  `median ${median(values).toFixed(0)} ms, best ${Math.min(...values).toFixed(0)} ms, ` +
  `worst ${Math.max(...values).toFixed(0)} ms`;
console.log(`first screen, first visit (${runs} runs): ${describe(cold)}`);
console.log(`first screen, reloaded    (${runs} runs): ${describe(warm)}`);
console.log(`first screen, offline     (${runs} runs): ${describe(offline)}`);
