// The web page in headless Chromium, or in Firefox or WebKit with
// TORMAL_BROWSER=firefox or webkit: what the screen shows, read from the
// page's text, for what a player types.
// Run with the page's folder as the argument, which is then served here,
// or the address where another server serves it; TORMAL_SCREENSHOT names
// where the last screen is kept.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {join, resolve} from 'node:path';
import {cp, mkdtemp, readFile, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {
  browserName,
  copyRefusingWebAssembly,
  launch,
  pasteInPage,
  refusalOfLine,
  serve,
} from './browser.mjs';
import {WORDS, fill, upToNumber} from './words.mjs';
import {
  deployNextRelease,
  nameNextWorker,
  nextReleaseBeside,
  servedCopy,
  uploadInNameOrder,
} from './release.mjs';

const site = process.argv[2];
assert.ok(site, "usage: node page_test.mjs <the page's folder or address>");
const FIRST_QUESTION = WORDS.HOW_MANY_PILES;
const ONE_OR_TWO = fill(WORDS.OUT_OF_RANGE, {min: 1, max: 2});
const GAME_OVER = WORDS.PAGE_GAME_OVER;

let server;
let browser;
before(async () => {
  server = /^https?:/.test(site)
    ? {url: site, close: async () => {}}
    : await serve(site, {reportViolations: true});
  browser = await launch();
});
after(async () => {
  await browser.close();
  await server.close();
});

// A phone as most in use: 390 CSS pixels wide, touch, three device pixels
// to one.
const PHONE = {
  width: 390,
  height: 844,
  isMobile: true,
  hasTouch: true,
  deviceScaleFactor: 3,
};
const DESKTOP = {width: 1000, height: 800};
// How long anything the tests wait for may take, on a loaded two-core
// machine, in the slowest engine.
const DEADLINE = 60000;

// What only puppeteer's engines can do, and why WebKit skips it.
const puppeteerOnly = (what) =>
  browserName === 'webkit' &&
  `needs ${what}, which WebKit's WebDriver does not offer`;

async function open(viewport = DESKTOP) {
  const tab = await browser.open(viewport);
  await tab.goto(server.url);
  return tab;
}

// The screen's lines: what the game wrote and what is typed after it,
// blank ones at the end dropped.
async function screen(tab) {
  return tab.evaluate(() => {
    const output = document.getElementById('output');
    const answer = document.getElementById('answer');
    if (!output || !answer) return []; // not loaded yet
    const lines = (output.textContent + answer.value).split('\n');
    while (lines.length > 0 && lines[lines.length - 1] === '') lines.pop();
    return lines;
  });
}

async function waitFor(tab, what, predicate, timeout = DEADLINE) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const lines = await screen(tab);
    if (predicate(lines)) return lines;
    if (Date.now() > deadline) {
      assert.fail(`no ${what} on the screen:\n${lines.join('\n')}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// Until the page's notice under the game says text.
const waitForStatus = (tab, text) =>
  tab.waitForFunction(
    (wanted) => document.getElementById('status').textContent === wanted,
    {timeout: DEADLINE},
    text,
  );

const lastLine = (lines) => lines[lines.length - 1] ?? '';
const waitForLast = (tab, text) =>
  waitFor(tab, JSON.stringify(text), (lines) => lastLine(lines) === text);

async function enter(tab, text = '') {
  await tab.type(text);
  await tab.press('Enter');
}

// The position as the screen shows it last.
function piles(lines) {
  const count = (pile) => {
    for (let i = lines.length - 1; i >= 0; --i) {
      const match = lines[i].match(
        new RegExp(`^${fill(WORDS.PILE_LINE, {pile, count: '(\\d+)'})}$`),
      );
      if (match) return Number(match[1]);
    }
    assert.fail(`no pile ${pile} on the screen`);
  };
  return [count(1), count(2)];
}

// What every game writes first, after the blank lines that clear a
// terminal: the title and the rules.
const TITLE_AND_RULES = [WORDS.TITLE, ...WORDS.RULES.split('\n')];
const BLANK_LINES = Array(51).fill('');

test('the opening screen, its title green on black', async () => {
  const tab = await open();
  const lines = await waitForLast(tab, FIRST_QUESTION);
  const title = lines.indexOf(WORDS.TITLE);
  assert.ok(title >= 0, lines.join('\n'));
  assert.deepEqual(lines.slice(0, title + 9), [
    ...BLANK_LINES,
    ...TITLE_AND_RULES,
  ]);
  for (const pile of [1, 2]) {
    assert.match(
      lines[title + 8 + pile],
      new RegExp(`^${fill(WORDS.PILE_LINE, {pile, count: '\\d+'})}$`),
    );
  }
  const [pile1, pile2] = piles(lines);
  assert.ok(
    pile1 >= 9 && pile1 <= 23 && pile2 >= 8 && pile2 <= 24 && pile1 !== pile2,
    `${pile1} and ${pile2}`,
  );

  // The colours of the title's text, and of the question, as drawn.
  const colours = await tab.evaluate(
    (title, question) => {
      const colourOf = (text) => {
        const walker = document.createTreeWalker(
          document.getElementById('output'),
          NodeFilter.SHOW_TEXT,
        );
        for (let node; (node = walker.nextNode());) {
          if (node.data.includes(text)) {
            const style = getComputedStyle(node.parentElement);
            return [style.color, style.backgroundColor];
          }
        }
        return null;
      };
      return [
        colourOf(title),
        colourOf(question),
        getComputedStyle(document.body).backgroundColor,
      ];
    },
    WORDS.TITLE,
    FIRST_QUESTION,
  );
  const GREEN_ON_BLACK = ['rgb(0, 205, 0)', 'rgb(0, 0, 0)'];
  assert.deepEqual(colours, [GREEN_ON_BLACK, GREEN_ON_BLACK, 'rgb(0, 0, 0)']);
  assert.deepEqual(tab.errors, []);
  await tab.close();
});

// Text with line breaks inserted into the answer's field as the browser
// inserts it, with no paste event before it (as a keyboard or a drop may
// insert text).
const insertText = (tab, text) =>
  tab.evaluate((pasted) => {
    document.getElementById('answer').focus();
    document.execCommand('insertText', false, pasted);
  }, text);

test('"три" is refused, Backspace taking back a whole letter; a paste', async () => {
  const tab = await open();
  await waitForLast(tab, FIRST_QUESTION);
  await tab.type('триж');
  await waitForLast(tab, FIRST_QUESTION + 'триж');
  await tab.press('Backspace');
  await waitForLast(tab, FIRST_QUESTION + 'три');
  await tab.press('Enter');
  // The answer is asked for again on the next line.
  const lines = await waitForLast(tab, WORDS.NOT_A_NUMBER);
  assert.equal(lines[lines.length - 2], FIRST_QUESTION + 'три');
  // Inserted lines answer as typing does, line by line; what follows the
  // last line break stays typed.
  await insertText(tab, '2\n1');
  await waitForLast(
    tab,
    fill(WORDS.HOW_MANY_FROM_BOTH, {max: Math.min(...piles(lines))}) + '1',
  );
  await tab.close();
});

// A line that ends inside a control sequence is not the number in it: the
// game refuses it, as the console game refuses the same bytes, and the
// echo shows the unfinished sequence as a terminal's does.
test('a pasted line ending inside ESC [ 2 is refused, not taken as 2', async () => {
  const tab = await open();
  await waitForLast(tab, FIRST_QUESTION);
  await tab.evaluate(pasteInPage, '\x1b[2\n');
  const lines = await waitForLast(tab, WORDS.NOT_A_NUMBER);
  assert.equal(lines[lines.length - 2], FIRST_QUESTION + '^[[2');
  assert.deepEqual(tab.errors, []);
  await tab.close();
});

// Plays from the first question to the question whether to play again,
// always one pebble from the larger pile, so that the game cannot stall.
async function playGame(tab) {
  let lines = await waitForLast(tab, FIRST_QUESTION);
  for (let turn = 0; turn < 60; ++turn) {
    const [pile1, pile2] = piles(lines);
    await enter(tab, '1');
    await waitForLast(tab, WORDS.WHICH_PILE);
    const pile = pile1 >= pile2 ? 1 : 2;
    await enter(tab, String(pile));
    await waitFor(tab, 'the count question', (l) =>
      lastLine(l).startsWith(upToNumber(WORDS.HOW_MANY_FROM_PILE)),
    );
    await enter(tab, '1');
    lines = await waitFor(
      tab,
      'the next question',
      (l) =>
        lastLine(l) === FIRST_QUESTION ||
        lastLine(l).startsWith(WORDS.PLAY_AGAIN),
    );
    if (lastLine(lines).startsWith(WORDS.PLAY_AGAIN)) break;
  }
  assert.equal(lastLine(lines), WORDS.PLAY_AGAIN);
  assert.ok(
    lines.some((line) => [WORDS.VICTORY, WORDS.DEFEAT].includes(line)),
    lines.slice(-6).join('\n'),
  );
  return lines;
}

test(
  "nothing breaks the page's content security policy: a whole game, a " +
    'reload and a new game',
  {
    skip:
      /^https?:/.test(site) &&
      "served elsewhere, with no address for the browser's reports",
  },
  async () => {
    const tab = await open();
    await playGame(tab);
    await enter(tab, '2');
    await waitForStatus(tab, GAME_OVER);
    await tab.reload();
    await waitForLast(tab, FIRST_QUESTION);
    await tab.control('c');
    await waitForStatus(tab, GAME_OVER);
    await tab.press('Enter');
    await waitForLast(tab, FIRST_QUESTION);
    // The browser sends its reports when it gets to them.
    await new Promise((resolve) => setTimeout(resolve, 1000));
    assert.deepEqual(server.violations, []);
    assert.deepEqual(tab.errors, []);
    await tab.close();
  },
);

// The policy's strength, not only its silence: the page as served refuses
// an inline script, eval, an inline style, and a script and an image from
// another origin, each tried by a script of the page's own origin, each
// refusal seen as a violation and nothing of it run or applied. Weakening
// any directive lets one through.
test(
  'the content security policy refuses inline code, eval and other origins',
  {skip: /^https?:/.test(site) && 'the folder is not at hand'},
  async () => {
    const copy = await mkdtemp(join(tmpdir(), 'tormal-policy-'));
    await cp(site, copy, {recursive: true});
    await cp(
      new URL('policy_probe.js', import.meta.url),
      join(copy, 'policy-probe.js'),
    );
    const served = await serve(copy, {reportViolations: true});
    try {
      const tab = await browser.open(DESKTOP);
      await tab.goto(served.url);
      await waitForLast(tab, FIRST_QUESTION);
      await tab.evaluate(() => {
        const probe = document.createElement('script');
        probe.src = 'policy-probe.js';
        document.head.append(probe);
      });
      const refused = (seen, directive, blocked) =>
        seen.some(
          (s) => s.directive.startsWith(directive) && blocked.test(s.blocked),
        );
      // Until the loads it tries are over, refused or not, the style's
      // effect read, and the four refusals reported (or the deadline: the
      // checks below then say what is missing).
      await tab
        .waitForFunction(
          () =>
            window.policyProbe?.ended === 2 &&
            window.policyProbe.styleChecked &&
            window.policyProbe.seen.length >= 4,
          {timeout: DEADLINE},
        )
        .catch(() => {});
      const probe = await tab.evaluate(() => window.policyProbe);
      const what = JSON.stringify(probe);
      assert.deepEqual(probe.ran, [], what);
      assert.equal(probe.styleApplied, false, what);
      const seen = probe.seen;
      assert.ok(refused(seen, 'script-src', /^(inline)?$/), what);
      assert.equal(probe.evalRefusedWith, 'EvalError', what);
      assert.ok(refused(seen, 'style-src', /^(inline)?$/), what);
      assert.ok(refused(seen, 'script-src', /^http:\/\/localhost:/), what);
      assert.ok(refused(seen, 'img-src', /^http:\/\/localhost:/), what);
      await tab.control('c');
      await tab.close();
    } finally {
      await served.close();
      await rm(copy, {recursive: true, force: true});
    }
  },
);

test('the page asks for nothing outside its own origin', async () => {
  const tab = await open();
  await waitForLast(tab, FIRST_QUESTION);
  await enter(tab, '1');
  await waitForLast(tab, WORDS.WHICH_PILE);
  const elsewhere = await tab.evaluate(() =>
    performance
      .getEntriesByType('resource')
      .map((entry) => entry.name)
      .filter((address) => new URL(address).origin !== location.origin),
  );
  assert.deepEqual(elsewhere, []);
  await tab.close();
});

test('a whole game to its end, then a new one on Enter', async () => {
  const tab = await open();
  await playGame(tab);
  await enter(tab, '2');
  await waitFor(tab, 'the farewell', (l) => lastLine(l) === WORDS.FAREWELL);
  await waitForStatus(tab, GAME_OVER);
  assert.equal(
    await tab.evaluate(() => document.getElementById('new-game').hidden),
    false,
  );
  // The last screen stays; Enter starts another game.
  assert.equal(lastLine(await screen(tab)), WORDS.FAREWELL);
  await tab.press('Enter');
  const lines = await waitForLast(tab, FIRST_QUESTION);
  assert.equal(lines.filter((line) => line === WORDS.TITLE).length, 1);
  assert.equal(
    await tab.evaluate(() => document.getElementById('status').textContent),
    '',
  );
  if (process.env.TORMAL_SCREENSHOT && tab.page) {
    await enter(tab, '1');
    await waitForLast(tab, WORDS.WHICH_PILE);
    await tab.page.screenshot({path: process.env.TORMAL_SCREENSHOT});
  }
  assert.deepEqual(tab.errors, []);
  await tab.close();
});

test('Ctrl+C ends the game with the message after ^C', async () => {
  const tab = await open();
  await waitForLast(tab, FIRST_QUESTION);
  await tab.type('12');
  await tab.control('c');
  const lines = await waitForLast(tab, WORDS.INTERRUPTED);
  assert.deepEqual(lines.slice(-2), [
    FIRST_QUESTION + '12^C',
    WORDS.INTERRUPTED,
  ]);
  await waitForStatus(tab, GAME_OVER);
  // Nothing more is written, whatever is typed.
  await tab.type('5');
  assert.equal(lastLine(await screen(tab)), WORDS.INTERRUPTED);
  await tab.click('#new-game');
  await waitForLast(tab, FIRST_QUESTION);
  await tab.close();
});

// Ctrl+U empties what is typed, which then never reaches the game; Ctrl+C
// with text selected on the page copies it, and leaves the game playing.
test('Ctrl+U clears the field; Ctrl+C over a selection is a copy', async () => {
  const tab = await open();
  await waitForLast(tab, FIRST_QUESTION);
  await tab.type('12');
  await waitForLast(tab, FIRST_QUESTION + '12');
  await tab.control('u');
  await waitForLast(tab, FIRST_QUESTION);
  await tab.evaluate(() => {
    document.getElementById('answer').blur();
    window.getSelection().selectAllChildren(document.getElementById('output'));
  });
  await tab.control('c');
  await tab.evaluate(() => {
    window.getSelection().removeAllRanges();
    document.getElementById('answer').focus();
  });
  await enter(tab, '1');
  const lines = await waitForLast(tab, WORDS.WHICH_PILE);
  assert.equal(lines[lines.length - 2], FIRST_QUESTION + '1');
  assert.ok(!lines.includes(WORDS.INTERRUPTED), lines.slice(-4).join('\n'));
  await tab.close();
});

// Each meaning keys.js gives a key, in each state the page reports to it
// that the tests above do not press: where the focus is, text selected,
// a game over. Each row from the first question of a fresh tab; `keys`
// presses, then `after` checks what the page did.
const blur = (tab) =>
  tab.evaluate(() => document.getElementById('answer').blur());
const selectOutput = (tab) =>
  tab.evaluate(() =>
    window.getSelection().selectAllChildren(document.getElementById('output')),
  );
const unselect = (tab) =>
  tab.evaluate(() => {
    window.getSelection().removeAllRanges();
    document.getElementById('answer').focus();
  });
const answersOne = async (tab) => {
  await enter(tab, '1');
  const lines = await waitForLast(tab, WORDS.WHICH_PILE);
  assert.equal(lines.at(-2), FIRST_QUESTION + '1');
};
const gameOver = async (tab) => {
  await tab.control('c');
  await waitForStatus(tab, GAME_OVER);
};
// The games on the screen, counted by their titles: a second game begun
// beside the first writes its opening there too.
const gamesShown = (tab) =>
  tab.evaluate(
    (title) =>
      document.getElementById('output').textContent.split(title).length - 1,
    WORDS.TITLE,
  );
const KEY_ROWS = [
  [
    'Enter with nothing focused answers nothing',
    async (tab) => {
      await tab.type('1');
      await blur(tab);
      await tab.press('Enter');
    },
    async (tab) => {
      assert.equal(lastLine(await screen(tab)), FIRST_QUESTION + '1');
      await tab.evaluate(() => document.getElementById('answer').focus());
      await tab.press('Enter');
      await waitForLast(tab, WORDS.WHICH_PILE);
    },
  ],
  [
    'Ctrl+C with nothing focused ends the game',
    async (tab) => {
      await blur(tab);
      await tab.control('c');
    },
    async (tab) => {
      await waitForLast(tab, WORDS.INTERRUPTED);
      await waitForStatus(tab, GAME_OVER);
    },
  ],
  [
    'Ctrl+D with text selected sends the line typed',
    async (tab) => {
      await tab.type('7');
      await blur(tab);
      await selectOutput(tab);
      await tab.control('d');
      await unselect(tab);
    },
    async (tab) => {
      await tab.press('Enter');
      await waitForLast(tab, ONE_OR_TWO);
    },
  ],
  [
    'a digit with nothing focused is typed in the field',
    async (tab) => {
      await blur(tab);
      await tab.press('1');
    },
    async (tab) => {
      assert.ok(
        await tab.evaluate(
          () => document.activeElement === document.getElementById('answer'),
        ),
      );
      await tab.press('Enter');
      await waitForLast(tab, WORDS.WHICH_PILE);
    },
  ],
  [
    'Ctrl+Alt+C, AltGr on Windows, is no Ctrl+C',
    async (tab) => {
      await tab.down('Control');
      await tab.down('Alt');
      await tab.press('c');
      await tab.up('Alt');
      await tab.up('Control');
    },
    async (tab) => {
      // Whatever the chord typed goes with the field, and the game goes on.
      await tab.evaluate(() => {
        const answer = document.getElementById('answer');
        answer.value = '';
        answer.dispatchEvent(new InputEvent('input', {bubbles: true}));
      });
      await answersOne(tab);
    },
  ],
  [
    'Enter with nothing focused begins the next game',
    async (tab) => {
      await gameOver(tab);
      await blur(tab);
      await tab.press('Enter');
    },
    async (tab) => {
      await waitForLast(tab, FIRST_QUESTION);
      await answersOne(tab);
      assert.equal(await gamesShown(tab), 1);
    },
  ],
  [
    'Enter on the new game button begins one game, not two',
    async (tab) => {
      await gameOver(tab);
      await tab.evaluate(() => document.getElementById('new-game').focus());
      await tab.press('Enter');
    },
    async (tab) => {
      await waitForLast(tab, FIRST_QUESTION);
      await answersOne(tab);
      assert.equal(await gamesShown(tab), 1);
    },
  ],
];
for (const [name, keys, after] of KEY_ROWS) {
  test(`a key in the page: ${name}`, async () => {
    const tab = await open();
    await waitForLast(tab, FIRST_QUESTION);
    await keys(tab);
    await after(tab);
    assert.deepEqual(tab.errors ?? [], []);
    await tab.close();
  });
}

test('Ctrl+D ends the input only on an empty line', async () => {
  const tab = await open();
  await waitForLast(tab, FIRST_QUESTION);
  await tab.type('7');
  await tab.control('d'); // "7" goes to the game, which waits for more
  await tab.press('Enter');
  await waitForLast(tab, ONE_OR_TWO);
  await tab.control('d');
  const lines = await waitForLast(tab, WORDS.INTERRUPTED);
  assert.deepEqual(lines.slice(-4), [
    FIRST_QUESTION + '7',
    ONE_OR_TWO,
    '',
    WORDS.INTERRUPTED,
  ]);
  await waitForStatus(tab, GAME_OVER);
  await tab.close();
});

// Chromium refuses a page opened as a file its WebAssembly, and the page
// says what to do; Firefox loads it, and the game plays.
test(
  'opened as a file, the page plays or says how to open it',
  {
    skip:
      (/^https?:/.test(site) && 'the folder is not at hand') ||
      puppeteerOnly('a page opened as a file outside a frame'),
  },
  async () => {
    const tab = await browser.open(DESKTOP);
    await tab.goto(new URL(`file://${resolve(site)}/index.html`).href);
    if (browserName === 'firefox') {
      await waitForLast(tab, FIRST_QUESTION);
      await tab.close();
      return;
    }
    const advice = WORDS.PAGE_OPENED_AS_FILE;
    await waitForStatus(tab, advice);
    // A new game could not start either: no button offers one, and Enter
    // changes nothing.
    assert.equal(
      await tab.evaluate(() => document.getElementById('new-game').hidden),
      true,
    );
    await tab.press('Enter');
    await waitForStatus(tab, advice);
    await tab.close();
  },
);

test(
  'served, a game that cannot start is told with its cause',
  {skip: puppeteerOnly('request interception')},
  async () => {
    const tab = await browser.open(DESKTOP);
    const page = tab.page;
    await page.setRequestInterception(true);
    page.on('request', (request) =>
      request.url().endsWith('.wasm')
        ? request.respond({status: 404, body: 'gone'})
        : request.continue(),
    );
    await page.goto(server.url);
    const cause = upToNumber(WORDS.PAGE_CANNOT_START);
    await tab.waitForFunction(
      (cause) =>
        document.getElementById('status').textContent.startsWith(cause),
      {},
      cause,
    );
    const status = await tab.evaluate(
      () => document.getElementById('status').textContent,
    );
    assert.notEqual(status, WORDS.PAGE_OPENED_AS_FILE);
    assert.ok(status.length > cause.length, status);
    await tab.close();
  },
);

// The page shows the rules before the game has loaded, and goes on from
// them with what the game writes, as long as it writes the same; a game
// that writes anything else has its own output shown from its first byte.
// Each case replaces tormal.js; null leaves it out.
const bytes = (text) => JSON.stringify(text);
const standIn = (...writes) => `
  function inputQueue() {
    return {push() {}, end() {}, read: () => new Promise(() => {})};
  }
  function runTormal(io) {
    const encoder = new TextEncoder();
    [${writes.join(', ')}]
      .reduce((done, text) => done.then(() =>
        io.write(1, encoder.encode(text))), Promise.resolve())
      .then(() => io.end(0));
    return {interrupt() {}};
  }`;
const OPENING = `${'\n'.repeat(51)}\x1b[32;40m${TITLE_AND_RULES.join('\n')}\n`;
for (const [name, script, status, wanted] of [
  [
    'a game that cannot be loaded leaves the rules on the screen',
    null,
    fill(WORDS.PAGE_CANNOT_START, {
      reason: fill(WORDS.PAGE_NOT_LOADED, {program: 'tormal.js'}),
    }),
    [...BLANK_LINES, ...TITLE_AND_RULES.slice(0, -1)],
  ],
  [
    'a game that writes the rules in one piece with what follows',
    standIn(bytes(`${OPENING}${fill(WORDS.PILE_LINE, {pile: 1, count: 5})}\n`)),
    GAME_OVER,
    [
      ...BLANK_LINES,
      ...TITLE_AND_RULES,
      fill(WORDS.PILE_LINE, {pile: 1, count: 5}),
    ],
  ],
  [
    'a game that writes something else after the blank lines',
    standIn(bytes('\n'.repeat(51)), bytes('\x1b[32;40mДругое начало\n')),
    GAME_OVER,
    [...BLANK_LINES, 'Другое начало'],
  ],
]) {
  test(name, {skip: puppeteerOnly('request interception')}, async () => {
    const tab = await browser.open(DESKTOP);
    const page = tab.page;
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (!request.url().endsWith('/tormal.js')) return request.continue();
      return script === null
        ? request.respond({status: 404, body: 'gone'})
        : request.respond({contentType: 'text/javascript', body: script});
    });
    await page.goto(server.url);
    await waitForStatus(tab, status);
    assert.deepEqual(await screen(tab), wanted);
    assert.equal(
      await tab.evaluate(() => document.getElementById('new-game').hidden),
      script === null,
    );
    await tab.close();
  });
}

// A run that ends while its WebAssembly is still on its way (held back
// here until the test lets it go) stays ended: nothing of it is drawn
// later, and a new game started meanwhile shows only its own output.
test(
  'Ctrl+C while the game loads ends it for good; a new game is its own',
  {skip: puppeteerOnly('request interception')},
  async () => {
    const tab = await browser.open(DESKTOP);
    const page = tab.page;
    let release;
    const held = new Promise((resolve) => {
      release = resolve;
    });
    let wasmAsked = 0;
    await page.setRequestInterception(true);
    page.on('request', async (request) => {
      if (request.url().endsWith('/tormal.wasm') && ++wasmAsked === 1) {
        await held;
      }
      return request.continue();
    });
    // The run starts when the page first calls the game's script, which
    // its load event does some time after the script has run. The call is
    // marked, to wait for it: the script's load is caught on its way to
    // the script, and its function wrapped.
    await page.evaluateOnNewDocument(() => {
      document.addEventListener(
        'load',
        (event) => {
          if (!event.target.src?.endsWith('/tormal.js')) return;
          const run = window.runTormal;
          window.runTormal = (...args) => {
            window.runStarted = true;
            return run(...args);
          };
        },
        true,
      );
    });
    await page.goto(server.url);
    await tab.waitForFunction(() => window.runStarted === true);
    const opening = await screen(tab);
    await tab.control('c');
    await waitForStatus(tab, GAME_OVER);
    assert.deepEqual(await screen(tab), [...opening, '', '^C']);
    await tab.press('Enter'); // a new game, while the first is held
    await waitForLast(tab, FIRST_QUESTION);
    release();
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const lines = await screen(tab);
    assert.equal(lastLine(lines), FIRST_QUESTION);
    assert.equal(lines.filter((l) => l === WORDS.TITLE).length, 1);
    assert.ok(!lines.includes('^C'), lines.join('\n'));
    assert.equal(
      await tab.evaluate(() => document.getElementById('status').textContent),
      '',
    );
    await tab.close();
  },
);

// Where the policy refuses WebAssembly (as Safari 15 refuses it, knowing
// no 'wasm-unsafe-eval'), the game plays all the same, built as plain
// JavaScript; elsewhere that build is never asked for.
test(
  'a browser that refuses WebAssembly plays the game as JavaScript',
  {skip: /^https?:/.test(site) && 'the folder is not at hand'},
  async () => {
    const copy = await copyRefusingWebAssembly(site);
    const refusing = await serve(copy);
    let hostGone = false;
    const scripts = (tab) =>
      tab.evaluate(() =>
        [
          ...new Set(
            performance
              .getEntriesByType('resource')
              .map((entry) => entry.name.replace(/.*\//, ''))
              .filter((name) => name.startsWith('tormal')),
          ),
        ].sort(),
      );
    try {
      const tab = await browser.open(DESKTOP);
      await tab.goto(refusing.url);
      await playGame(tab);
      assert.ok((await scripts(tab)).includes('tormal-no-wasm.js'));
      // Kept by the worker as it came, it plays with the host gone too
      // (gone, not only the page's network: the worker's own fetches would
      // still reach it).
      if (tab.page && browserName === 'chromium') {
        // Reloading during a game asks first: the player means it.
        tab.page.on('dialog', (dialog) => dialog.accept());
        await tab.page.waitForFunction(
          () => navigator.serviceWorker.controller !== null,
          {timeout: DEADLINE},
        );
        await refusing.close();
        hostGone = true;
        await tab.reload();
        await waitForLast(tab, FIRST_QUESTION);
        await enter(tab, '1');
        await waitForLast(tab, WORDS.WHICH_PILE);
      }
      await tab.close();

      const usual = await open();
      await waitForLast(usual, FIRST_QUESTION);
      assert.deepEqual(await scripts(usual), ['tormal.js', 'tormal.wasm']);
      await usual.control('c');
      await usual.close();
    } finally {
      if (!hostGone) await refusing.close();
      await rm(copy, {recursive: true, force: true});
    }
  },
);

// A paste of many lines, each refused, is answered line by line; the
// screen keeps a terminal's scrollback, so the page stays as light as
// after a few lines, and the next answer is answered. Answering takes as
// long as the machine makes it: the wait ends a minute after the screen
// last changed, not a minute after the paste.
test('a paste of 10,000 lines leaves the page light and playing', async () => {
  const tab = await open();
  await waitForLast(tab, FIRST_QUESTION);
  await tab.evaluate(() => {
    window.lastChange = performance.now();
    new MutationObserver(() => {
      window.lastChange = performance.now();
    }).observe(document.getElementById('output'), {
      childList: true,
      subtree: true,
      characterData: true,
    });
  });
  await tab.evaluate(pasteInPage, 'x\n'.repeat(10000) + '1\n');
  // The reply to the last line, or a screen unchanged for a minute.
  const settled = await tab.waitForFunction(
    (reply, quiet) => {
      const text = document.getElementById('output').textContent;
      if (text.slice(text.lastIndexOf('\n') + 1) === reply) return 'replied';
      return performance.now() - window.lastChange > quiet && 'stopped';
    },
    {timeout: 30 * DEADLINE},
    WORDS.WHICH_PILE,
    DEADLINE,
  );
  assert.equal(settled, 'replied', 'the screen stopped before the reply');
  const {elements, lines} = await tab.evaluate(() => ({
    elements: document.getElementsByTagName('*').length,
    lines: document.getElementById('output').textContent.split('\n').length,
  }));
  // Two runs of text for each line kept, at most.
  assert.ok(elements < 6200, `${elements} elements`);
  assert.ok(lines <= 3001 && lines > 1000, `${lines} lines`);
  await enter(tab, '1');
  await waitFor(tab, 'the count question', (l) =>
    lastLine(l).startsWith(
      upToNumber(fill(WORDS.HOW_MANY_FROM_PILE, {pile: 1})),
    ),
  );
  await tab.close();
});

// One line of a million digits, pasted without a line break: from Enter
// to the refusal laid out on the screen, the page takes well under a
// second, however long the line (every pass over it is linear, and the
// screen shows its end only, as a terminal's scrollback keeps it), and it
// keeps playing. Timed in the page, from the key's event to
// the first frame that shows the refusal, after its layout; of three such
// lines the fastest counts, so that a pause of a loaded machine does not.
const LONG_LINE = '7'.repeat(1000000);
async function refusalOfLongLine(tab) {
  const took = await refusalOfLine(
    tab,
    LONG_LINE,
    WORDS.NOT_A_NUMBER,
    DEADLINE,
  );
  const {echoed, field} = await tab.evaluate(() => ({
    echoed: Math.max(
      ...document
        .getElementById('output')
        .textContent.match(/7+/g)
        .map((digits) => digits.length),
    ),
    field: document.getElementById('answer').value,
  }));
  // As much of it as a terminal's 3,000 rows of scrollback hold at 80
  // columns, beside the rows after it.
  assert.ok(echoed > 239000 && echoed <= 240000, `${echoed} digits echoed`);
  assert.ok((await rowsOnScreen(tab)) <= 3000);
  assert.equal(field, '');
  return took;
}

// The rows the screen holds, as a terminal 80 columns wide lays them out:
// a row for each 80 characters of a line, one at least.
const rowsOnScreen = (tab) =>
  tab.evaluate(() => {
    const lines = document.getElementById('output').textContent.split('\n');
    const written = lines.pop();
    return (
      lines.reduce(
        (rows, l) => rows + Math.max(1, Math.ceil(l.length / 80)),
        0,
      ) + Math.ceil(written.length / 80)
    );
  });

// Of three refusals of a short line, the fastest, in milliseconds from
// Enter to the refusal laid out.
async function fastestRefusal(tab) {
  const tries = [];
  for (let i = 0; i < 3; ++i) {
    tries.push(await refusalOfLine(tab, 'x', WORDS.NOT_A_NUMBER, DEADLINE));
  }
  return Math.min(...tries);
}
// At the narrowest phone's width, where the line wraps to the most rows,
// the desktop's and the widest screen's.
test('a pasted line of 1,000,000 digits is refused within a second', async () => {
  for (const width of [320, DESKTOP.width, 1920]) {
    const tab = await open({width, height: 800});
    await waitForLast(tab, FIRST_QUESTION);
    const tries = [];
    while (tries.length < 3 && !tries.some((took) => took < 1000)) {
      tries.push(await refusalOfLongLine(tab));
    }
    assert.ok(
      tries.some((took) => took < 1000),
      `at ${width} px the refusal came ` +
        `${tries.map(Math.round).join(', ')} ms after Enter`,
    );
    await enter(tab, '1');
    await waitForLast(tab, WORDS.WHICH_PILE);
    await tab.close();
  }
});

// However many long lines come, pasted at once or sent in pieces by
// Ctrl+D, the screen keeps 3,000 rows of 80 columns at most, cut inside a
// line too, and so the next line is laid out within a second even at the
// narrowest phone's width (of three, the fastest; a light screen's time
// beside it in the message).
test('long lines pasted or sent in pieces leave 3,000 rows', async () => {
  const light = await open({width: 320, height: 800});
  await waitForLast(light, FIRST_QUESTION);
  const usual = await fastestRefusal(light);
  await light.close();

  const tab = await open({width: 320, height: 800});
  await waitForLast(tab, FIRST_QUESTION);
  await tab.evaluate((refusal) => {
    window.refusals = 0;
    new MutationObserver((records) => {
      for (const record of records) {
        for (const node of record.addedNodes) {
          if (node.textContent.includes(refusal)) ++window.refusals;
        }
      }
    }).observe(document.getElementById('output'), {childList: true});
  }, WORDS.NOT_A_NUMBER);
  await tab.evaluate(pasteInPage, `${'5'.repeat(1000000)}\n`.repeat(20));
  await tab.waitForFunction(() => window.refusals >= 20, {
    timeout: 30 * DEADLINE,
  });
  await waitForLast(tab, WORDS.NOT_A_NUMBER);
  assert.ok((await rowsOnScreen(tab)) <= 3000);
  for (let piece = 0; piece < 4; ++piece) {
    const text = '6'.repeat(200000);
    await tab.evaluate(pasteInPage, text);
    await tab.evaluate((typed) => {
      const answer = document.getElementById('answer');
      if (answer.value === typed) return;
      answer.value = typed; // as refusalOfLine does, for WebKit's driver
      answer.dispatchEvent(new InputEvent('input', {bubbles: true}));
    }, text);
    await tab.control('d');
    await waitFor(tab, 'the piece echoed', (lines) =>
      lastLine(lines).endsWith(text),
    );
  }
  assert.ok((await rowsOnScreen(tab)) <= 3000);
  await enter(tab, '');
  await waitForLast(tab, WORDS.NOT_A_NUMBER);
  const rows = await rowsOnScreen(tab);
  assert.ok(rows <= 3000 && rows > 2990, `${rows} rows`);
  const characters = await tab.evaluate(
    () => document.getElementById('output').textContent.length,
  );
  assert.ok(characters <= 240000, `${characters} characters`);
  const heavy = await fastestRefusal(tab);
  assert.ok(
    heavy < 1000,
    `a short line took ${Math.round(heavy)} ms, on a light screen ` +
      `${Math.round(usual)} ms`,
  );
  await tab.close();
});

// Where an element is on the page, in CSS pixels.
const box = (tab, selector) =>
  tab.evaluate((wanted) => {
    const {top, bottom, left, right} = document
      .querySelector(wanted)
      .getBoundingClientRect();
    return {top, bottom, left, right};
  }, selector);

for (const [name, viewport] of [
  ['a phone', PHONE],
  ['a desktop', DESKTOP],
]) {
  test(`on ${name} the game's text never covers the status`, async () => {
    const tab = await open(viewport);
    await waitForLast(tab, FIRST_QUESTION);
    await tab.control('c');
    await waitForStatus(tab, GAME_OVER);
    const text = await box(tab, '#screen');
    const status = await box(tab, '#status');
    assert.ok(
      text.bottom <= status.top,
      `the text ends at ${text.bottom}, the status starts at ` +
        `${status.top}`,
    );
    await tab.close();
  });
}

test("the answer's field asks for a number, in Russian", async () => {
  const tab = await open(PHONE);
  await waitForLast(tab, FIRST_QUESTION);
  const input = await tab.evaluate(() => {
    const field = document.getElementById('answer');
    return {
      id: field.id,
      mode: field.getAttribute('inputmode'),
      label: field.getAttribute('aria-label'),
      enter: field.getAttribute('enterkeyhint'),
    };
  });
  assert.deepEqual(input, {
    id: 'answer',
    mode: 'numeric',
    label: WORDS.PAGE_ANSWER_LABEL,
    enter: 'send',
  });
  await tab.close();
});

test(
  'leaving a game in progress asks first; leaving one that ended does not',
  {skip: puppeteerOnly("the browser's own dialogs")},
  async () => {
    const tab = await open();
    const page = tab.page;
    await waitForLast(tab, FIRST_QUESTION);
    await tab.type('1'); // the player has touched the page
    const dialogs = [];
    const dismissed = new Promise((resolve) => {
      page.on('dialog', async (dialog) => {
        dialogs.push(dialog.type());
        await dialog.dismiss();
        resolve();
      });
    });
    // The page stays, its reload dismissed: the reload never ends, and is
    // not waited for.
    page.reload({timeout: DEADLINE}).catch(() => {});
    await dismissed;
    assert.deepEqual(dialogs, ['beforeunload']);
    assert.equal(lastLine(await screen(tab)), FIRST_QUESTION + '1');
    await tab.control('c');
    await waitForStatus(tab, GAME_OVER);
    await page.reload();
    await waitForLast(tab, FIRST_QUESTION);
    assert.deepEqual(dialogs, ['beforeunload']);
    await tab.close();
  },
);

// The widths that phones, tablets and desktops have, and a phone held
// sideways.
const WIDTHS = [320, 340, 360, 375, 390, 393, 412, 414, 428, 768, 1024, 1920];
const VIEWPORTS = [
  ...WIDTHS.map((width) => ({width, height: width < 768 ? 740 : 800})),
  {width: 844, height: 390},
];

// Every word of the text on one row, nothing wider than the page, and the
// font as large as the longest line allows (16 px at most, 10 at least).
const layout = () => {
  const screen = document.getElementById('screen');
  const style = getComputedStyle(screen);
  const size = parseFloat(style.fontSize);
  const range = document.createRange();
  const walker = document.createTreeWalker(
    document.getElementById('output'),
    NodeFilter.SHOW_TEXT,
  );
  const split = [];
  for (let node; (node = walker.nextNode());) {
    for (const word of node.data.matchAll(/\S+/g)) {
      range.setStart(node, word.index);
      range.setEnd(node, word.index + word[0].length);
      const tops = Array.from(range.getClientRects())
        .filter((rect) => rect.width > 0)
        .map((rect) => rect.top);
      if (Math.max(...tops) - Math.min(...tops) > size / 2) split.push(word[0]);
    }
  }
  // The longest line, drawn apart in the same font, and a quarter pixel
  // larger.
  const lines = document.getElementById('output').textContent.split('\n');
  const probe = document.createElement('span');
  probe.style.cssText = 'position: absolute; white-space: pre';
  // Each property apart: WebKit gives no value for the font shorthand.
  probe.style.fontFamily = style.fontFamily;
  document.body.append(probe);
  const widestAt = (fontSize) => {
    probe.style.fontSize = `${fontSize}px`;
    let widest = 0;
    for (const line of lines) {
      probe.textContent = line;
      widest = Math.max(widest, probe.getBoundingClientRect().width);
    }
    return widest;
  };
  const widest = widestAt(size);
  const widestLarger = widestAt(size + 0.25);
  probe.remove();
  const room =
    screen.clientWidth -
    parseFloat(style.paddingLeft) -
    parseFloat(style.paddingRight);
  const root = document.scrollingElement;
  return {
    split,
    size,
    widest,
    widestLarger,
    room,
    sideways:
      root.scrollWidth > root.clientWidth ||
      screen.scrollWidth > screen.clientWidth,
  };
};

for (const deviceScaleFactor of browserName === 'webkit' ? [1] : [1, 3]) {
  test(
    `at every width, no word is cut and nothing scrolls sideways (device ` +
      `pixel ratio ${deviceScaleFactor})`,
    async () => {
      const tab = await browser.open(DESKTOP);
      for (const size of VIEWPORTS) {
        const viewport = {
          ...size,
          deviceScaleFactor,
          isMobile: size.width < 768,
          hasTouch: size.width < 768,
        };
        await tab.setViewport(viewport);
        await tab.goto(server.url);
        await waitForLast(tab, FIRST_QUESTION);
        // A refusal, and the longest question, on the screen too.
        await enter(tab, '7');
        await waitForLast(tab, ONE_OR_TWO);
        await enter(tab, '2');
        await waitFor(tab, 'the count question', (lines) =>
          lastLine(lines).startsWith(upToNumber(WORDS.HOW_MANY_FROM_BOTH)),
        );
        const at = `${size.width} × ${size.height}`;
        const found = await tab.evaluate(layout);
        assert.deepEqual(found.split, [], `words cut at ${at}`);
        assert.equal(found.sideways, false, `sideways scrolling at ${at}`);
        assert.ok(
          found.size >= 10 && found.size <= 16,
          `font ${found.size} px at ${at}`,
        );
        // Smaller than 16 px only where the longest line needs it: a
        // quarter pixel more and it would not fit. Answers typed after the
        // questions must not count. At 10 px the longest line may be wider
        // than the room, and wrap.
        if (found.size < 16) {
          assert.ok(
            (found.size === 10 || found.widest <= found.room) &&
              found.widestLarger > found.room,
            `at ${at}, ${found.size} px: the longest line takes ` +
              `${found.widest} of ${found.room} px, and would take ` +
              `${found.widestLarger} a quarter pixel larger`,
          );
        } else {
          assert.ok(
            found.widest <= found.room,
            `at ${at} the longest line overflows`,
          );
        }
        if (size.width >= 390) {
          assert.ok(
            found.widest <= found.room,
            `at ${at} the longest line wraps`,
          );
        }
        // Ended, so that leaving the page does not ask first.
        await tab.control('c');
        await waitForStatus(tab, GAME_OVER);
      }
      await tab.close();
    },
  );
}

// Until the screen holds count refusals of an answer to the first question.
const waitForRefusals = (tab, count) =>
  waitFor(
    tab,
    `refusal ${count}`,
    (lines) => lines.filter((line) => line === ONE_OR_TWO).length === count,
  );

test(
  'on a phone an answer is taken once, as keys, as inserted text or as a ' +
    'committed composition',
  async () => {
    const tab = await open(PHONE);
    await waitForLast(tab, FIRST_QUESTION);
    await tab.tap('#screen');
    // Key events, as a hardware keyboard sends them.
    await enter(tab, '7');
    await waitForLast(tab, ONE_OR_TWO);
    const answers = [FIRST_QUESTION + '7'];
    if (tab.page) {
      // Text inserted with no key press, as phone keyboards and dictation do.
      await tab.page.keyboard.sendCharacter('8');
      await waitForLast(tab, '8');
      await tab.press('Enter');
      await waitForRefusals(tab, 2);
      answers.push('8');
    }
    if (browserName === 'chromium') {
      // A composition, as a phone keyboard's suggestions make, committed once.
      const client = await tab.page.createCDPSession();
      await client.send('Input.imeSetComposition', {
        text: '9',
        selectionStart: 1,
        selectionEnd: 1,
      });
      await client.send('Input.insertText', {text: '9'});
      await waitForLast(tab, '9');
      await tab.press('Enter');
      await waitForRefusals(tab, 3);
      answers.push('9');
    }
    const lines = await screen(tab);
    assert.deepEqual(
      lines
        .slice(lines.indexOf(FIRST_QUESTION + '7'))
        .filter((line) => !line.startsWith(upToNumber(WORDS.OUT_OF_RANGE))),
      answers,
    );
    await tab.close();
  },
);

test(
  "when a keyboard takes half the phone's height, the question stays in " +
    'view',
  async () => {
    const tab = await open(PHONE);
    await waitForLast(tab, FIRST_QUESTION);
    await tab.tap('#screen');
    assert.equal(
      await tab.evaluate(() => document.activeElement.id),
      'answer',
      'a tap focuses the answer',
    );
    await tab.setViewport({...PHONE, height: PHONE.height / 2});
    await tab.waitForFunction(
      () => {
        const answer = document
          .getElementById('answer')
          .getBoundingClientRect();
        const screen = document
          .getElementById('screen')
          .getBoundingClientRect();
        return (
          answer.bottom <= Math.min(screen.bottom, window.innerHeight) + 1 &&
          answer.top >= screen.top
        );
      },
      {timeout: DEADLINE},
    );
    await tab.type('1');
    await waitForLast(tab, FIRST_QUESTION + '1');
    await tab.close();
  },
);

// axe-core, from the lock file, run on the page as it stands.
async function axeViolations(tab) {
  const source = await readFile(
    join(process.env.TORMAL_NPM_DIR, 'node_modules/axe-core/axe.min.js'),
    'utf8',
  );
  if (!(await tab.evaluate(() => Boolean(window.axe)))) {
    await tab.inject(source);
  }
  return tab.evaluate(async () => {
    return (await window.axe.run()).violations.map(
      (violation) =>
        `${violation.id}: ${violation.nodes
          .map((node) => node.target.join(' '))
          .join(', ')}`,
    );
  });
}

test('no accessibility violation, during a game and after it', async () => {
  const tab = await open(PHONE);
  await waitForLast(tab, FIRST_QUESTION);
  assert.deepEqual(await axeViolations(tab), []);
  await tab.control('c');
  await waitForStatus(tab, GAME_OVER);
  assert.deepEqual(await axeViolations(tab), []);
  await tab.close();
});

// WebKit, as Safari does, moves Tab between text fields alone unless the
// player turns on full keyboard access.
test(
  'the keyboard alone reaches and uses every control',
  {
    skip:
      browserName === 'webkit' &&
      "WebKit's Tab skips buttons unless " + 'full keyboard access is on',
  },
  async () => {
    const tab = await open();
    await waitForLast(tab, FIRST_QUESTION);
    await tab.control('c');
    await waitForStatus(tab, GAME_OVER);
    // Tab leaves the answer's field for the button.
    await tab.press('Tab');
    assert.equal(
      await tab.evaluate(() => document.activeElement.id),
      'new-game',
    );
    await tab.press('Enter');
    await waitForLast(tab, FIRST_QUESTION);
    // The new game has the keyboard at once.
    await enter(tab, '7');
    await waitForLast(tab, ONE_OR_TWO);
    await tab.close();
  },
);

// Offline play and installing rest on Chromium's DevTools protocol
// (network emulation, installability), which Firefox does not speak.
const chromiumOnly =
  browserName !== 'chromium' && "needs Chromium's DevTools protocol";

test(
  'assistive technology is given the title, the position and the question',
  {skip: chromiumOnly},
  async () => {
    const tab = await open();
    const lines = await waitForLast(tab, FIRST_QUESTION);
    const [pile1, pile2] = piles(lines);
    const client = await tab.page.createCDPSession();
    const wanted = [
      'Тормаль',
      WORDS.TITLE,
      fill(WORDS.PILE_LINE, {pile: 1, count: pile1}),
      fill(WORDS.PILE_LINE, {pile: 2, count: pile2}),
      FIRST_QUESTION.trim(),
      WORDS.PAGE_ANSWER_LABEL,
    ];
    const deadline = Date.now() + DEADLINE;
    for (;;) {
      const {nodes} = await client.send('Accessibility.getFullAXTree');
      const texts = nodes
        .filter((node) => !node.ignored)
        .map((node) => node.name?.value ?? '')
        .join('\n');
      const missing = wanted.filter((text) => !texts.includes(text));
      if (missing.length === 0) break;
      assert.ok(
        Date.now() < deadline,
        `${missing.join(', ')} not in:\n${texts}`,
      );
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    await tab.close();
  },
);

test('the page can be installed as an app', {skip: chromiumOnly}, async () => {
  // In the browser's own profile: a context of its own is private, and
  // nothing private is installed.
  const page = await browser.browser.newPage();
  await page.setViewport(PHONE);
  await page.goto(server.url);
  await page.waitForFunction(
    (question) =>
      document.getElementById('output').textContent.endsWith(question),
    {timeout: DEADLINE},
    FIRST_QUESTION,
  );
  const client = await page.createCDPSession();
  const {installabilityErrors} = await client.send(
    'Page.getInstallabilityErrors',
  );
  assert.deepEqual(installabilityErrors, []);
  const manifest = await client.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  await page.close();
});

test(
  'a tab left open plays its next game after a new release is deployed',
  {
    skip:
      chromiumOnly || (/^https?:/.test(site) && 'the folder is not at hand'),
  },
  async () => {
    const release = await servedCopy(site);
    try {
      await leftOpenThroughRelease(release);
    } finally {
      await release.close();
    }
  },
);

// The test above on a served copy of the page, which it deploys the next
// release into.
async function leftOpenThroughRelease(release) {
  const first = await browser.open(DESKTOP);
  await first.goto(release.url);
  await waitForLast(first, FIRST_QUESTION);
  await first.page.waitForFunction(
    () => navigator.serviceWorker.controller !== null,
    {timeout: DEADLINE},
  );
  await first.evaluate(() => {
    window.takenOver = false;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      window.takenOver = true;
    });
  });
  await first.control('c');
  await waitForStatus(first, GAME_OVER);

  // Another tab's visit brings the next release's worker (the browser
  // looks for one now and then; the test asks it to look now), which
  // takes the first tab over.
  await deployNextRelease(release.folder);
  const second = await first.openBeside(DESKTOP);
  await second.goto(release.url);
  await waitForLast(second, FIRST_QUESTION);
  await second.evaluate(() =>
    navigator.serviceWorker.ready.then((registration) => registration.update()),
  );
  await first.page.waitForFunction(() => window.takenOver, {
    polling: 20, // a tab behind another draws no frames
    timeout: DEADLINE,
  });

  // Back in the first tab, a new game is the new release's, page and
  // all, and plays; so does each tab offline.
  await first.page.bringToFront();
  await Promise.all([first.page.waitForNavigation(), first.press('Enter')]);
  await waitForLast(first, FIRST_QUESTION);
  await enter(first, '1');
  await waitForLast(first, WORDS.WHICH_PILE);
  for (const tab of [first, second]) {
    // Reloading during a game asks first: the player means it.
    tab.page.on('dialog', (dialog) => dialog.accept());
    await tab.page.bringToFront();
    await tab.page.setOfflineMode(true);
    await tab.reload();
    await waitForLast(tab, FIRST_QUESTION);
    await enter(tab, '1');
    await waitForLast(tab, WORDS.WHICH_PILE);
  }
  assert.deepEqual([...first.errors, ...second.errors], []);
  await second.close();
  await first.close();
}

test(
  'once visited, the page plays offline; a new release replaces it',
  {
    skip:
      chromiumOnly || (/^https?:/.test(site) && 'the folder is not at hand'),
  },
  async () => {
    // A copy of the page, which the test changes as a new release would.
    const release = await servedCopy(site);
    try {
      await offlineThroughRelease(release);
    } finally {
      await release.close();
    }
  },
);

async function offlineThroughRelease(release) {
  const copy = release.folder;
  const tab = await browser.open(DESKTOP);
  const page = tab.page;
  // Reloading during a game asks first (the tests' calls count as the
  // player's touch): the player means it.
  page.on('dialog', (dialog) => dialog.accept());
  await page.goto(release.url);
  await waitForLast(tab, FIRST_QUESTION);
  const controlled = () =>
    page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (navigator.serviceWorker.controller) return;
      await new Promise((resolve) =>
        navigator.serviceWorker.addEventListener('controllerchange', resolve, {
          once: true,
        }),
      );
    });
  await controlled();

  await page.setOfflineMode(true);
  const started = Date.now();
  await page.reload();
  await waitForLast(tab, FIRST_QUESTION);
  console.log(
    `# offline reload to the first question: ${Date.now() - started} ms`,
  );
  await playGame(tab);
  await enter(tab, '2');
  await waitForLast(tab, WORDS.FAREWELL);

  // The next release: another title, and so another worker.
  const index = join(copy, 'index.html');
  await writeFile(
    index,
    (await readFile(index, 'utf8')).replace(
      '<title>Тормаль',
      '<title>Тормаль 2',
    ),
  );
  await nameNextWorker(copy);
  await page.setOfflineMode(false);
  await page.evaluate(() =>
    navigator.serviceWorker.ready.then((registration) => registration.update()),
  );
  await page.waitForFunction(
    async () => (await caches.keys()).join() === 'tormal-next',
    {timeout: DEADLINE},
  );
  await page.reload();
  await waitForLast(tab, FIRST_QUESTION);
  assert.match(await page.title(), /^Тормаль 2/);
  // Nothing refused by the content security policy, offline either.
  assert.deepEqual(tab.errors, []);
  await tab.close();
}

// A release deployed over the one a tab plays, as hosts deploy: file by
// file in the order of their names, with a cache's lifetime on every
// file, or after the tab was reloaded past its worker (Ctrl+Shift+R). The
// worker keeps a release only once every file it needs is that release's,
// whatever the browser's cache holds; and the tab's next game is the
// release its worker serves, page and all, and plays, online and off.
const releaseTests = [
  [
    'a deploy still under way is never kept; once whole, it takes over',
    {},
    async (release, tab) => {
      const next = await nextReleaseBeside(release.folder);
      try {
        // sw.js, tormal-no-wasm.js and tormal.js are the next release's,
        // tormal.wasm not yet.
        await uploadInNameOrder(next.folder, release.folder, 'tormal.wasm');
        assert.equal(await lookForWorker(tab), 'redundant');
        assert.deepEqual(await cacheNames(tab), [OWN_CACHE]);
        await nextGamePlays(tab, {reloads: false});
        await uploadInNameOrder(next.folder, release.folder);
      } finally {
        await next.close();
      }
      assert.equal(await lookForWorker(tab), 'activated');
    },
  ],
  [
    "a host's cache lifetime never keeps the last release's files",
    {cacheControl: 'max-age=600'},
    async (release, tab) => {
      await deployNextRelease(release.folder);
      assert.equal(await lookForWorker(tab), 'activated');
    },
  ],
  [
    'a tab reloaded past its worker plays the release that takes it over',
    {},
    async (release, tab) => {
      await tab.page.reload({ignoreCache: true});
      await waitForLast(tab, FIRST_QUESTION);
      assert.equal(
        await tab.evaluate(() => navigator.serviceWorker.controller),
        null,
        'the hard reload went through the worker',
      );
      await watchWorkers(tab);
      await deployNextRelease(release.folder);
      assert.equal(await lookForWorker(tab), 'activated');
    },
  ],
];
let OWN_CACHE = null;
for (const [name, options, deploy] of releaseTests) {
  test(
    name,
    {
      skip:
        chromiumOnly || (/^https?:/.test(site) && 'the folder is not at hand'),
    },
    async () => {
      const release = await servedCopy(site, options);
      const tab = await browser.open(DESKTOP);
      // Reloading during a game asks first: the player means it.
      tab.page.on('dialog', (dialog) => dialog.accept());
      try {
        await tab.goto(release.url);
        await waitForLast(tab, FIRST_QUESTION);
        await tab.page.waitForFunction(
          () => navigator.serviceWorker.controller !== null,
          {timeout: DEADLINE},
        );
        [OWN_CACHE] = await cacheNames(tab);
        await watchWorkers(tab);
        await deploy(release, tab);
        assert.deepEqual(await cacheNames(tab), ['tormal-next']);
        await nextGamePlays(tab, {reloads: true});
        assert.equal(await releaseOf(tab), 'next');
        await tab.page.setOfflineMode(true);
        await tab.reload();
        await waitForLast(tab, FIRST_QUESTION);
        await enter(tab, '1');
        await waitForLast(tab, WORDS.WHICH_PILE);
        assert.deepEqual(tab.errors, []);
      } finally {
        await tab.close();
        await release.close();
      }
    },
  );
}

const cacheNames = (tab) => tab.evaluate(() => caches.keys());
const releaseOf = (tab) =>
  tab.evaluate(
    () => document.querySelector('meta[name="tormal-release"]').content,
  );

// Every new worker the tab's registration finds from now on, with the
// state it is in, in window.workers.
const watchWorkers = (tab) =>
  tab.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    window.workers = [];
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      const seen = {state: worker.state};
      window.workers.push(seen);
      worker.addEventListener('statechange', () => {
        seen.state = worker.state;
      });
    });
  });

// The browser asked to look for a new worker now (it looks now and then):
// the state the one it finds ends in, installed and activated or thrown
// away.
async function lookForWorker(tab) {
  const found = await tab.evaluate(() => window.workers.length);
  await tab.evaluate(() =>
    navigator.serviceWorker.ready
      .then((registration) => registration.update())
      .catch(() => {}),
  );
  await tab.page.waitForFunction(
    (before) =>
      window.workers.length > before &&
      ['activated', 'redundant'].includes(window.workers.at(-1).state),
    {timeout: DEADLINE},
    found,
  );
  return tab.evaluate(() => window.workers.at(-1).state);
}

// The game ended, and a new one begun on Enter: the page loaded again
// first, or not, as `reloads` says; and it plays.
async function nextGamePlays(tab, {reloads}) {
  await tab.control('c');
  await waitForStatus(tab, GAME_OVER);
  if (reloads) {
    await Promise.all([tab.page.waitForNavigation(), tab.press('Enter')]);
  } else {
    await tab.press('Enter');
  }
  await waitForLast(tab, FIRST_QUESTION);
  await enter(tab, '1');
  await waitForLast(tab, WORDS.WHICH_PILE);
}

// A first visit costs the page's bytes about once: what the page fetched
// for its first question, and what its worker fetches to keep the release
// (only what the browser does not hold already), at most 1.2 times the
// first, gzipped as a host sends them.
test(
  "a first visit costs at most 1.2 times its first question's bytes",
  {skip: /^https?:/.test(site) && 'the folder is not at hand'},
  async (t) => {
    const host = await serve(site, {compress: true});
    const tab = await browser.open(PHONE);
    try {
      await tab.goto(host.url);
      await waitForLast(tab, FIRST_QUESTION);
      if (!(await tab.evaluate(() => 'serviceWorker' in navigator))) {
        t.skip('this browser has no service workers here');
        return;
      }
      const bytes = (sent) => sent.reduce((sum, {bytes}) => sum + bytes, 0);
      // Kept once its worker, activated, has taken the page over.
      await tab.waitForFunction(
        () => navigator.serviceWorker.controller !== null,
        {timeout: DEADLINE},
      );
      // The worker is asked for once the first question is there: what
      // came before it is what the first question took.
      const worker = host.sent.findIndex(({path}) => path === '/sw.js');
      const first = bytes(host.sent.slice(0, worker));
      const all = bytes(host.sent);
      assert.ok(
        all <= 1.2 * first,
        `${all} bytes in all, ${first} for the first question: ` +
          host.sent
            .map(({path, status, bytes}) => `${path} ${status} ${bytes}`)
            .join(', '),
      );
    } finally {
      await tab.close();
      await host.close();
    }
  },
);
