// What a paste of many lines costs the page, each line a refused answer:
// the time from the paste to the reply to its last line on the screen,
// for 1,000, 10,000 and 100,000 lines side by side, so that its growth
// shows; then the time from the next answer's Enter to its reply, and the
// page's element count. In headless Chromium, or in Firefox with
// TORMAL_BROWSER=firefox, on this machine, the page served from 127.0.0.1.
// Prints figures; it checks nothing.
// Usage: node paste.mjs <site> [largest paste]
import {browserName, launch, pasteInPage, serve} from '../tests/browser.mjs';
import {WORDS, fill, upToNumber} from '../tests/words.mjs';

const site = process.argv[2];
const largest = Number(process.argv[3] || 100000);
const QUESTION = WORDS.HOW_MANY_PILES;
const PILE_QUESTION = WORDS.WHICH_PILE;

// Resolves, in milliseconds since start, once the screen ends with reply.
function settledSince(start, reply) {
  const output = document.getElementById('output');
  return new Promise((resolve) => {
    const check = () => {
      if (output.textContent.endsWith(reply))
        resolve(performance.now() - start);
      else requestAnimationFrame(check);
    };
    check();
  });
}

// Stamps the next Enter and the frame that shows the reply to it: a last
// line that begins with reply.
function stampNextReply(reply) {
  const output = document.getElementById('output');
  const replied = () => {
    const text = output.textContent;
    return text.slice(text.lastIndexOf('\n') + 1).startsWith(reply);
  };
  window.tormalReply = new Promise((resolve) => {
    const onKey = (event) => {
      if (event.key !== 'Enter') return;
      document.removeEventListener('keydown', onKey, true);
      const start = performance.now();
      const check = () => {
        if (replied()) resolve(performance.now() - start);
        else requestAnimationFrame(check);
      };
      check();
    };
    document.addEventListener('keydown', onKey, true);
  });
}

const server = await serve(site);
const browser = await launch();
console.log(
  `A paste of refused lines in ${browserName}, on this machine:\n` +
    `${'lines'.padStart(8)} ${'settled, ms'.padStart(12)} ` +
    `${'per 1,000'.padStart(10)} ${'next reply'.padStart(11)} ` +
    `${'elements'.padStart(9)}`,
);
for (let lines = 1000; lines <= largest; lines *= 10) {
  const tab = await browser.open({width: 1000, height: 800});
  await tab.goto(server.url);
  await tab.waitForFunction(
    (question) =>
      document.getElementById('output')?.textContent.endsWith(question),
    {timeout: 30000},
    QUESTION,
  );
  const start = await tab.evaluate(() => performance.now());
  await tab.evaluate(pasteInPage, 'x\n'.repeat(lines) + '1\n');
  const settled = await tab.evaluate(settledSince, start, PILE_QUESTION);
  await tab.evaluate(
    stampNextReply,
    upToNumber(fill(WORDS.HOW_MANY_FROM_PILE, {pile: 1})),
  );
  await tab.evaluate(() => document.getElementById('answer').focus());
  await tab.type('1');
  await tab.press('Enter');
  const reply = await tab.evaluate(() => window.tormalReply);
  const elements = await tab.evaluate(
    () => document.getElementsByTagName('*').length,
  );
  console.log(
    `${String(lines).padStart(8)} ${settled.toFixed(0).padStart(12)} ` +
      `${((settled / lines) * 1000).toFixed(0).padStart(10)} ` +
      `${reply.toFixed(0).padStart(11)} ${String(elements).padStart(9)}`,
  );
  await tab.close();
}
await browser.close();
await server.close();
