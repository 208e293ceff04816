// What one long line costs the page: a line of 100,000 to 10,000,000
// digits put in the answer field, then Enter; the time from the key to the
// first frame that shows the refusal laid out, the characters the screen
// keeps and its elements after it. In headless Chromium, or in Firefox or
// WebKit with TORMAL_BROWSER, on this machine, the page served from
// 127.0.0.1. Prints figures; it checks nothing.
// Usage: node long_line.mjs <site> [longest line]
import {browserName, launch, refusalOfLine, serve} from '../tests/browser.mjs';
import {WORDS} from '../tests/words.mjs';

const site = process.argv[2];
const longest = Number(process.argv[3] || 10000000);

const server = await serve(site);
const browser = await launch();
console.log(
  `One long line in ${browserName}, on this machine:\n` +
    `${'characters'.padStart(11)} ${'refused, ms'.padStart(12)} ` +
    `${'kept'.padStart(8)} ${'elements'.padStart(9)}`,
);
for (let length = 100000; length <= longest; length *= 10) {
  const tab = await browser.open({width: 1000, height: 800});
  await tab.goto(server.url);
  await tab.waitForFunction(
    (question) =>
      document.getElementById('output')?.textContent.endsWith(question),
    {timeout: 30000},
    WORDS.HOW_MANY_PILES,
  );
  const took = await refusalOfLine(
    tab,
    '7'.repeat(length),
    WORDS.NOT_A_NUMBER,
    600000,
  );
  const {kept, elements} = await tab.evaluate(() => ({
    kept: document.getElementById('output').textContent.length,
    elements: document.getElementsByTagName('*').length,
  }));
  console.log(
    `${String(length).padStart(11)} ${took.toFixed(0).padStart(12)} ` +
      `${String(kept).padStart(8)} ${String(elements).padStart(9)}`,
  );
  await tab.close();
}
await browser.close();
await server.close();
