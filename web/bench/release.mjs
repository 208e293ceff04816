// What a new release costs a tab left open on the last one: the time from
// Enter on the finished game's screen to the next game's first question,
// when the release the tab was opened on is still the one served, and when
// another has been deployed and has taken the tab over (the page then
// takes the new release whole, page and all, before the game): at once,
// and once the new release's worker is active. Median of
// `runs` each, in headless Chromium (it needs puppeteer's tabs side by
// side), on this machine, the page served from 127.0.0.1. Prints figures;
// it checks nothing.
// Usage: node release.mjs <site> [runs]
import {launch} from '../tests/browser.mjs';
import {deployNextRelease, servedCopy} from '../tests/release.mjs';
import {WORDS} from '../tests/words.mjs';

const site = process.argv[2];
const runs = Number(process.argv[3] || 5);
const DESKTOP = {width: 1000, height: 800};

const showsQuestion = (tab) =>
  tab.waitForFunction(
    (question) =>
      document.getElementById('output')?.textContent.endsWith(question),
    {timeout: 60000},
    WORDS.HOW_MANY_PILES,
  );

// A tab on the served release whose first game is over, under its worker.
async function finishedGame(browser, release) {
  const tab = await browser.open(DESKTOP);
  await tab.goto(release.url);
  await showsQuestion(tab);
  await tab.page.waitForFunction(
    () => navigator.serviceWorker.controller !== null,
  );
  await tab.control('c');
  await tab.page.waitForFunction(
    () => !document.getElementById('new-game').hidden,
  );
  return tab;
}

// Milliseconds from Enter to the next game's first question.
async function nextGame(tab, reloads) {
  const started = Date.now();
  await Promise.all([
    reloads ? tab.page.waitForNavigation() : null,
    tab.press('Enter'),
  ]);
  await showsQuestion(tab);
  return Date.now() - started;
}

async function measure(browser, deployed) {
  const release = await servedCopy(site);
  try {
    const tab = await finishedGame(browser, release);
    if (deployed) {
      await tab.evaluate(() => {
        window.takenOver = false;
        navigator.serviceWorker.addEventListener('controllerchange', () => {
          window.takenOver = true;
        });
      });
      await deployNextRelease(release.folder);
      const second = await tab.openBeside(DESKTOP);
      await second.goto(release.url);
      await showsQuestion(second);
      await second.evaluate(() =>
        navigator.serviceWorker.ready.then((registration) =>
          registration.update(),
        ),
      );
      await tab.page.waitForFunction(() => window.takenOver, {polling: 20});
      // The player comes back to the first tab: the second, closed, is no
      // longer in front of it.
      await second.close();
      await tab.page.bringToFront();
      if (deployed === 'activated') {
        await tab.page.waitForFunction(async () => {
          const registration = await navigator.serviceWorker.getRegistration();
          return registration.active?.state === 'activated';
        });
      }
    }
    const took = await nextGame(tab, deployed);
    await tab.close();
    return took;
  } finally {
    await release.close();
  }
}

const median = (values) =>
  [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const browser = await launch();
console.log(
  `A tab's next game in chromium, median of ${runs}, on this machine:`,
);
// Chromium runs the new worker's activation (the last release's files let
// go) for about a second after it has taken the tab over, and a reload then
// waits for it: a player who comes back to the tab later does not.
for (const [deployed, what] of [
  [false, 'the same release'],
  ['activating', 'a new one, at once'],
  ['activated', 'a new one, activated'],
]) {
  const times = [];
  for (let run = 0; run < runs; ++run) {
    times.push(await measure(browser, deployed));
  }
  console.log(
    `${what.padEnd(24)} ${String(median(times)).padStart(6)} ms ` +
      `(${times.join(', ')})`,
  );
}
await browser.close();
