// What one long line costs the page: a line of 100,000 to 10,000,000
// digits put in the answer field, then Enter; the time from the key to the
// first frame that shows the refusal laid out, the characters the screen
// keeps and its elements after it. In headless Chromium, or in Firefox or
// WebKit with TORMAL_BROWSER, on this machine, the page served from
// 127.0.0.1. Prints figures; it checks nothing.
// Usage: node long_line.mjs <site> [longest line]
import {browserName, launch, serve} from '../tests/browser.mjs';
import {WORDS} from '../tests/words.mjs';

const site = process.argv[2];
const longest = Number(process.argv[3] || 10000000);

// Puts the line in the field, as a drop or a paste that the field took
// whole, and stamps the next Enter and the first frame after the refusal
// came.
function prepare(length, refusal) {
  const answer = document.getElementById('answer');
  const output = document.getElementById('output');
  const screen = document.getElementById('screen');
  answer.value = '7'.repeat(length);
  answer.dispatchEvent(new InputEvent('input', {bubbles: true}));
  const times = (window.longLine = {});
  const enter = (event) => {
    if (event.key !== 'Enter') return;
    times.entered = performance.now();
    document.removeEventListener('keydown', enter, true);
  };
  document.addEventListener('keydown', enter, true);
  new MutationObserver((records, observer) => {
    const added = records.flatMap((record) => [...record.addedNodes]);
    if (!added.some((node) => node.textContent.includes(refusal))) return;
    observer.disconnect();
    requestAnimationFrame(() => {
      void screen.scrollHeight;
      times.shown = performance.now();
    });
  }).observe(output, {childList: true});
}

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
  await tab.evaluate(prepare, length, WORDS.NOT_A_NUMBER);
  await tab.click('#answer');
  await tab.press('Enter');
  const took = await tab.waitForFunction(
    () =>
      window.longLine.shown && window.longLine.shown - window.longLine.entered,
    {timeout: 600000},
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
