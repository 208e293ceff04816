// The web page in headless Chromium, or Firefox with TORMAL_BROWSER=firefox:
// what the terminal shows, read from xterm.js's own buffer, for what a
// player types.
// Run with the page's folder as the argument, which is then served here,
// or the address where another server serves it; TORMAL_SCREENSHOT names
// where the last screen is kept.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {join, resolve} from 'node:path';
import {cp, mkdtemp, readFile, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {browserName, launch, serve} from './browser.mjs';

const site = process.argv[2];
assert.ok(site, 'usage: node page_test.mjs <the page\'s folder or address>');
const FIRST_QUESTION = 'Из скольких кучек будете брать? (1 или 2): ';
const GAME_OVER = 'Игра окончена. Чтобы начать новую, нажмите Enter или ' +
                  'кнопку «Новая игра».';

let server;
let browser;
before(async () => {
  server = /^https?:/.test(site) ?
      {url: site, close: async () => {}} : await serve(site);
  browser = await launch();
});
after(async () => {
  await browser.close();
  await server.close();
});

// A phone as most in use: 390 CSS pixels wide, touch, three device pixels
// to one.
const PHONE = {width: 390, height: 844, isMobile: true, hasTouch: true,
               deviceScaleFactor: 3};

// A page in a browser context of its own, which shares no storage, and so
// no service worker, with any other test's; closing the page closes it.
async function newPage() {
  const context = await browser.browser.createBrowserContext();
  const page = await context.newPage();
  const close = page.close.bind(page);
  page.close = async () => {
    await close();
    await context.close();
  };
  return page;
}

async function open(viewport = {width: 1000, height: 800}) {
  const page = await newPage();
  await page.setViewport(viewport);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.goto(server.url);
  page.errors = errors;
  return page;
}

// The terminal's lines, blank ones at the end dropped.
async function screen(page) {
  return page.evaluate(() => {
    if (!window.tormalTerminal) return [];  // not loaded yet
    const buffer = window.tormalTerminal.buffer.active;
    const lines = [];
    for (let i = 0; i < buffer.length; ++i) {
      lines.push(buffer.getLine(i).translateToString(true));
    }
    while (lines.length > 0 && lines[lines.length - 1] === '') lines.pop();
    return lines;
  });
}

async function waitFor(page, what, predicate) {
  const deadline = Date.now() + 10000;
  for (;;) {
    const lines = await screen(page);
    if (predicate(lines)) return lines;
    if (Date.now() > deadline) {
      assert.fail(`no ${what} on the screen:\n${lines.join('\n')}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// Until the page's notice under the terminal says text.
const waitForStatus = (page, text) => page.waitForFunction(
    (wanted) => document.getElementById('status').textContent === wanted,
    {timeout: 10000}, text);

const lastLine = (lines) => lines[lines.length - 1] ?? '';
const waitForLast = (page, text) =>
  waitFor(page, JSON.stringify(text), (lines) => lastLine(lines) === text);

async function type(page, text) {
  await page.keyboard.type(text);
}
async function enter(page, text = '') {
  await type(page, text);
  await page.keyboard.press('Enter');
}
async function control(page, key) {
  await page.keyboard.down('Control');
  await page.keyboard.press(key);
  await page.keyboard.up('Control');
}

// The position as the screen shows it last.
function piles(lines) {
  const count = (pile) => {
    for (let i = lines.length - 1; i >= 0; --i) {
      const match = lines[i].match(new RegExp(`^Кучка ${pile}: (\\d+) камешков$`));
      if (match) return Number(match[1]);
    }
    assert.fail(`no pile ${pile} on the screen`);
  };
  return [count(1), count(2)];
}

test('the opening screen, its title green on black', async () => {
  const page = await open();
  const lines = await waitForLast(page, FIRST_QUESTION);
  const title = lines.indexOf('=== ИГРА: ТОРМАЛЬ ===');
  assert.ok(title >= 0, lines.join('\n'));
  assert.deepEqual(lines.slice(title, title + 9), [
    '=== ИГРА: ТОРМАЛЬ ===',
    'Правила:',
    '- Есть две кучки камней.',
    '- За ход можно:',
    '  а) взять любое количество (≥1) из ОДНОЙ кучки, ИЛИ',
    '  б) взять ОДИНАКОВОЕ количество (≥1) из ОБЕИХ кучек.',
    '- Побеждает тот, кто заберёт ПОСЛЕДНИЙ камешек.',
    '- Игрок ходит первым.',
    '',
  ]);
  assert.match(lines[title + 9], /^Кучка 1: \d+ камешков$/);
  assert.match(lines[title + 10], /^Кучка 2: \d+ камешков$/);
  const [pile1, pile2] = piles(lines);
  assert.ok(pile1 >= 9 && pile1 <= 23 && pile2 >= 8 && pile2 <= 24 &&
            pile1 !== pile2, `${pile1} and ${pile2}`);

  const colours = await page.evaluate((row) => {
    const line = window.tormalTerminal.buffer.active.getLine(row);
    const cells = [];
    for (let x = 0; x < 21; ++x) {
      const cell = line.getCell(x);
      cells.push([cell.getChars(), cell.isFgPalette() ? cell.getFgColor() : -1,
                  cell.isBgPalette() ? cell.getBgColor() : -1]);
    }
    return cells;
  }, title);
  for (const [char, fg, bg] of colours) {
    assert.deepEqual([char, fg, bg], [char, 2, 0], 'green (2) on black (0)');
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('"три" is refused, Backspace taking back a whole letter; a paste', async () => {
  const page = await open();
  await waitForLast(page, FIRST_QUESTION);
  await type(page, 'триж');
  await waitForLast(page, FIRST_QUESTION + 'триж');
  await page.keyboard.press('Backspace');
  await waitForLast(page, FIRST_QUESTION + 'три');
  await enter(page);
  // The answer is asked for again on the next line.
  const lines = await waitForLast(page, 'Пожалуйста, введите целое число.');
  assert.equal(lines[lines.length - 2], FIRST_QUESTION + 'три');
  // A paste answers as typing does, line by line.
  await page.evaluate(() => window.tormalTerminal.paste('2\n'));
  await waitForLast(page, 'Сколько камешков взять из обеих кучек (1–' +
                    Math.min(...piles(lines)) + '): ');
  await page.close();
});

// Plays from the first question to the question whether to play again,
// always one pebble from the larger pile, so that the game cannot stall.
async function playGame(page) {
  let lines = await waitForLast(page, FIRST_QUESTION);
  for (let turn = 0; turn < 60; ++turn) {
    const [pile1, pile2] = piles(lines);
    await enter(page, '1');
    await waitForLast(page, 'Выберите кучку (1 или 2): ');
    const pile = pile1 >= pile2 ? 1 : 2;
    await enter(page, String(pile));
    await waitFor(page, 'the count question',
                  (l) => lastLine(l).startsWith('Сколько камешков взять из кучки'));
    await enter(page, '1');
    lines = await waitFor(page, 'the next question',
                          (l) => lastLine(l) === FIRST_QUESTION ||
                                 lastLine(l).startsWith('Хотите сыграть ещё раз?'));
    if (lastLine(lines).startsWith('Хотите')) break;
  }
  assert.equal(lastLine(lines), 'Хотите сыграть ещё раз? (1 — да, 2 — нет): ');
  assert.ok(lines.some((line) => /^(🎉 ПОБЕДА!|💀 ПРОИГРЫШ!)/.test(line)),
            lines.slice(-6).join('\n'));
  return lines;
}

test('a whole game to its end, then a new one on Enter', async () => {
  const page = await open();
  let lines = await playGame(page);
  await enter(page, '2');
  lines = await waitFor(page, 'the farewell',
                        (l) => lastLine(l) === 'Спасибо за игру!');
  await waitForStatus(page, GAME_OVER);
  assert.equal(await page.$eval('#new-game', (button) => button.hidden), false);
  // The last screen stays; Enter starts another game.
  assert.equal(lastLine(await screen(page)), 'Спасибо за игру!');
  await page.keyboard.press('Enter');
  await waitForLast(page, FIRST_QUESTION);
  assert.equal(await page.evaluate(
      () => document.getElementById('status').textContent), '');
  if (process.env.TORMAL_SCREENSHOT) {
    await enter(page, '1');
    await waitForLast(page, 'Выберите кучку (1 или 2): ');
    await page.screenshot({path: process.env.TORMAL_SCREENSHOT});
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('Ctrl+C ends the game with the message after ^C', async () => {
  const page = await open();
  await waitForLast(page, FIRST_QUESTION);
  await type(page, '12');
  await control(page, 'c');
  const lines = await waitForLast(page, 'Игра прервана.');
  assert.deepEqual(lines.slice(-2), [FIRST_QUESTION + '12^C', 'Игра прервана.']);
  await waitForStatus(page, GAME_OVER);
  // Nothing more is written, whatever is typed.
  await type(page, '5');
  assert.equal(lastLine(await screen(page)), 'Игра прервана.');
  await page.click('#new-game');
  await waitForLast(page, FIRST_QUESTION);
  await page.close();
});

test('Ctrl+D ends the input only on an empty line', async () => {
  const page = await open();
  await waitForLast(page, FIRST_QUESTION);
  await type(page, '7');
  await control(page, 'd');  // "7" goes to the game, which waits for more
  await enter(page);
  await waitForLast(page, 'Введите число от 1 до 2.');
  await control(page, 'd');
  const lines = await waitForLast(page, 'Игра прервана.');
  assert.deepEqual(lines.slice(-4), [
    FIRST_QUESTION + '7',
    'Введите число от 1 до 2.',
    '',
    'Игра прервана.',
  ]);
  await waitForStatus(page, GAME_OVER);
  await page.close();
});

// Chromium refuses a page opened as a file its WebAssembly, and the page
// says what to do; Firefox loads it, and the game plays.
test('opened as a file, the page plays or says how to open it', async () => {
  if (/^https?:/.test(site)) return;  // the folder is not at hand
  const page = await newPage();
  await page.goto(new URL(`file://${resolve(site)}/index.html`).href);
  if (browserName === 'firefox') {
    await waitForLast(page, FIRST_QUESTION);
    await page.close();
    return;
  }
  await waitForStatus(page, 'Не удалось запустить игру. Страницу нужно ' +
                      'открывать с веб-сервера, а не как файл.');
  // A new game could not start either: no button offers one, and Enter
  // changes nothing.
  assert.equal(await page.$eval('#new-game', (button) => button.hidden), true);
  await page.keyboard.press('Enter');
  await waitForStatus(page, 'Не удалось запустить игру. Страницу нужно ' +
                      'открывать с веб-сервера, а не как файл.');
  await page.close();
});

test('served, a game that cannot start is told with its cause', async () => {
  const page = await newPage();
  await page.setRequestInterception(true);
  page.on('request', (request) => request.url().endsWith('.wasm') ?
      request.respond({status: 404, body: 'gone'}) : request.continue());
  await page.goto(server.url);
  await page.waitForFunction(() => document.getElementById('status')
      .textContent.startsWith('Не удалось запустить игру: '), {timeout: 10000});
  const status = await page.$eval('#status', (element) => element.textContent);
  assert.doesNotMatch(status, /файл/);
  assert.ok(status.length > 'Не удалось запустить игру: '.length, status);
  await page.close();
});

// Where an element is on the page, in CSS pixels.
const box = (page, selector) => page.$eval(selector, (element) => {
  const {top, bottom, left, right} = element.getBoundingClientRect();
  return {top, bottom, left, right};
});

for (const [name, viewport] of [['a phone', PHONE],
                                ['a desktop', {width: 1000, height: 800}]]) {
  test(`on ${name} the terminal never covers the status`, async () => {
    const page = await open(viewport);
    await waitForLast(page, FIRST_QUESTION);
    await control(page, 'c');
    await waitForStatus(page, GAME_OVER);
    // The terminal is refitted once the status and the button take their
    // room, which can take a frame or two.
    await page.waitForFunction(() => {
      const screen = document.querySelector('.xterm-screen');
      const status = document.getElementById('status');
      return screen.getBoundingClientRect().bottom <=
          status.getBoundingClientRect().top;
    }, {timeout: 5000}).catch(() => {});
    const screen = await box(page, '.xterm-screen');
    const status = await box(page, '#status');
    assert.ok(screen.bottom <= status.top,
              `the terminal ends at ${screen.bottom}, the status starts at ` +
              `${status.top}`);
    await page.close();
  });
}

test('the answer\'s input asks for a number, in Russian', async () => {
  const page = await open(PHONE);
  await waitForLast(page, FIRST_QUESTION);
  const input = await page.$eval('.xterm-helper-textarea', (element) => ({
    mode: element.getAttribute('inputmode'),
    label: element.getAttribute('aria-label'),
    enter: element.getAttribute('enterkeyhint'),
  }));
  assert.deepEqual(input, {mode: 'numeric', label: 'Ваш ответ', enter: 'send'});
  await page.close();
});

test('leaving a game in progress asks first; leaving one that ended does not',
     async () => {
  const page = await open();
  await waitForLast(page, FIRST_QUESTION);
  await type(page, '1');  // the player has touched the page
  const dialogs = [];
  page.on('dialog', async (dialog) => {
    dialogs.push(dialog.type());
    await dialog.dismiss();
  });
  await page.reload({timeout: 3000}).catch(() => {});  // stays: dismissed
  assert.deepEqual(dialogs, ['beforeunload']);
  assert.equal(lastLine(await screen(page)), FIRST_QUESTION + '1');
  await control(page, 'c');
  await waitForStatus(page, GAME_OVER);
  await page.reload();
  await waitForLast(page, FIRST_QUESTION);
  assert.deepEqual(dialogs, ['beforeunload']);
  await page.close();
});

test('on a phone the rules fit the width, and the font stays legible',
     async () => {
  const page = await open(PHONE);
  const lines = await waitForLast(page, FIRST_QUESTION);
  // The longest line of the game, whole on one line.
  assert.ok(lines.includes(
      '  б) взять ОДИНАКОВОЕ количество (≥1) из ОБЕИХ кучек.'),
      lines.join('\n'));
  const size = await page.evaluate(() => window.tormalTerminal.options.fontSize);
  assert.ok(size >= 11, `font size ${size}`);
  await page.close();
});

// Until the screen holds count refusals of an answer to the first question.
const waitForRefusals = (page, count) => waitFor(
    page, `refusal ${count}`, (lines) => lines.filter(
        (line) => line === 'Введите число от 1 до 2.').length === count);

test('on a phone an answer is taken once, as keys, as inserted text or as a ' +
     'committed composition', async () => {
  const page = await open(PHONE);
  await waitForLast(page, FIRST_QUESTION);
  await page.tap('#terminal');
  // Key events, as a hardware keyboard sends them.
  await enter(page, '7');
  await waitForLast(page, 'Введите число от 1 до 2.');
  // Text inserted with no key press, as phone keyboards and dictation do.
  await page.keyboard.sendCharacter('8');
  await waitForLast(page, '8');
  await page.keyboard.press('Enter');
  await waitForRefusals(page, 2);
  if (browserName === 'chromium') {
    // A composition, as a phone keyboard's suggestions make, committed once.
    const client = await page.createCDPSession();
    await client.send('Input.imeSetComposition',
                      {text: '9', selectionStart: 1, selectionEnd: 1});
    await client.send('Input.insertText', {text: '9'});
    await waitForLast(page, '9');
    await page.keyboard.press('Enter');
    await waitForRefusals(page, 3);
  }
  const lines = await screen(page);
  const answers = lines.slice(lines.indexOf(FIRST_QUESTION + '7'))
      .filter((line) => !line.startsWith('Введите'));
  assert.deepEqual(answers, browserName === 'chromium' ?
      [FIRST_QUESTION + '7', '8', '9'] : [FIRST_QUESTION + '7', '8']);
  await page.close();
});

test('when a keyboard takes half the phone\'s height, the question stays in ' +
     'view', async () => {
  const page = await open(PHONE);
  await waitForLast(page, FIRST_QUESTION);
  await page.tap('#terminal');
  assert.equal(await page.evaluate(
      () => document.activeElement.classList.contains('xterm-helper-textarea')),
      true, 'a tap focuses the input');
  await page.setViewport({...PHONE, height: PHONE.height / 2});
  await page.waitForFunction(() => {
    const terminal = window.tormalTerminal;
    const screen = document.querySelector('.xterm-screen').getBoundingClientRect();
    const rowHeight = screen.height / terminal.rows;
    const cursorBottom = screen.top +
        (terminal.buffer.active.cursorY + 1) * rowHeight;
    return terminal.buffer.active.viewportY === terminal.buffer.active.baseY &&
        cursorBottom <= window.innerHeight;
  }, {timeout: 5000});
  await type(page, '1');
  await waitForLast(page, FIRST_QUESTION + '1');
  await page.close();
});

// axe-core, from the lock file, run on the page as it stands.
async function axeViolations(page) {
  await page.addScriptTag({path: join(process.env.TORMAL_NPM_DIR,
                                      'node_modules/axe-core/axe.min.js')});
  return page.evaluate(async () => (await window.axe.run()).violations.map(
      (violation) => `${violation.id}: ${violation.nodes.map(
          (node) => node.target.join(' ')).join(', ')}`));
}

test('no accessibility violation, during a game and after it', async () => {
  const page = await open(PHONE);
  await waitForLast(page, FIRST_QUESTION);
  assert.deepEqual(await axeViolations(page), []);
  await control(page, 'c');
  await waitForStatus(page, GAME_OVER);
  assert.deepEqual(await axeViolations(page), []);
  await page.close();
});

test('the keyboard alone reaches and uses every control', async () => {
  const page = await open();
  await waitForLast(page, FIRST_QUESTION);
  await control(page, 'c');
  await waitForStatus(page, GAME_OVER);
  // Tab leaves the terminal, which has no use for it, for the button.
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'new-game');
  await page.keyboard.press('Enter');
  await waitForLast(page, FIRST_QUESTION);
  // The new game has the keyboard at once.
  await enter(page, '7');
  await waitForLast(page, 'Введите число от 1 до 2.');
  await page.close();
});

// Offline play and installing rest on Chromium's DevTools protocol
// (network emulation, installability), which Firefox does not speak.
const chromiumOnly = browserName !== 'chromium' &&
    'needs Chromium\'s DevTools protocol';

test('assistive technology is given the title, the position and the question',
     {skip: chromiumOnly}, async () => {
  const page = await open();
  const lines = await waitForLast(page, FIRST_QUESTION);
  const [pile1, pile2] = piles(lines);
  const client = await page.createCDPSession();
  const wanted = ['Тормаль', '=== ИГРА: ТОРМАЛЬ ===',
                  `Кучка 1: ${pile1} камешков`, `Кучка 2: ${pile2} камешков`,
                  FIRST_QUESTION.trim(), 'Ваш ответ'];
  // xterm.js fills its rows for assistive technology a moment after it
  // draws them.
  const deadline = Date.now() + 10000;
  for (;;) {
    const {nodes} = await client.send('Accessibility.getFullAXTree');
    const texts = nodes.filter((node) => !node.ignored)
        .map((node) => node.name?.value ?? '').join('\n');
    const missing = wanted.filter((text) => !texts.includes(text));
    if (missing.length === 0) break;
    assert.ok(Date.now() < deadline, `${missing.join(', ')} not in:\n${texts}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  await page.close();
});

test('the page can be installed as an app', {skip: chromiumOnly}, async () => {
  // In the browser's own profile: a context of its own is private, and
  // nothing private is installed.
  const page = await browser.browser.newPage();
  await page.setViewport(PHONE);
  await page.goto(server.url);
  await waitForLast(page, FIRST_QUESTION);
  const client = await page.createCDPSession();
  const {installabilityErrors} =
      await client.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await client.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  await page.close();
});

test('once visited, the page plays offline; a new release replaces it',
     {skip: chromiumOnly || (/^https?:/.test(site) && 'the folder is not at hand')},
     async () => {
  // A copy of the page, which the test changes as a new release would.
  const copy = await mkdtemp(join(tmpdir(), 'tormal-release-'));
  await cp(site, copy, {recursive: true});
  const release = await serve(copy);
  const page = await newPage();
  await page.setViewport({width: 1000, height: 800});
  // Reloading during a game asks first (the tests' calls count as the
  // player's touch): the player means it.
  page.on('dialog', (dialog) => dialog.accept());
  await page.goto(release.url);
  await waitForLast(page, FIRST_QUESTION);
  const controlled = () => page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (navigator.serviceWorker.controller) return;
    await new Promise((resolve) => navigator.serviceWorker.addEventListener(
        'controllerchange', resolve, {once: true}));
  });
  await controlled();

  await page.setOfflineMode(true);
  const started = Date.now();
  await page.reload();
  await waitForLast(page, FIRST_QUESTION);
  console.log(`# offline reload to the first question: ${Date.now() - started} ms`);
  await playGame(page);
  await enter(page, '2');
  await waitForLast(page, 'Спасибо за игру!');

  // The next release: another title, and so another worker.
  const index = join(copy, 'index.html');
  await writeFile(index, (await readFile(index, 'utf8'))
      .replace('<title>Тормаль', '<title>Тормаль 2'));
  const worker = join(copy, 'sw.js');
  await writeFile(worker, (await readFile(worker, 'utf8'))
      .replace(/const RELEASE = '[^']*'/, "const RELEASE = 'next'"));
  await page.setOfflineMode(false);
  await page.evaluate(() => navigator.serviceWorker.ready
      .then((registration) => registration.update()));
  await page.waitForFunction(async () =>
      (await caches.keys()).join() === 'tormal-next', {timeout: 10000});
  await page.reload();
  await waitForLast(page, FIRST_QUESTION);
  assert.match(await page.title(), /^Тормаль 2/);
  await page.close();
  await release.close();
  await rm(copy, {recursive: true, force: true});
});
