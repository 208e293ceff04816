// The screen view on a fake document: the game's runs in their colours,
// the opening not shown twice, the scrollback's rows, a long line's end,
// and the layout once a frame.
const {test} = require('node:test');
const assert = require('node:assert/strict');
const {FakeDocument} = require('./fake_dom.js');

// The scripts the page's bundle puts before this one.
Object.assign(
  globalThis,
  require('./colour_split.js'),
  require('./dashed_words.js'),
  require('./font_fit.js'),
  require('./opening.js'),
  require('./scrollback.js'),
);
const {ScreenView} = require('./screen_view.js');
const {FontFit} = globalThis;

const GREEN = '\x1b[32;40m';
const RESET = '\x1b[0m';
const bytes = (text) => new TextEncoder().encode(text);

// A view on a screen that holds `opening` in runs of its own, and the
// frames it asked for, run by runFrames().
function screenWith(...opening) {
  const document = new FakeDocument();
  const screen = document.createElement('pre');
  const output = document.createElement('span');
  screen.append(output);
  for (const text of opening) {
    const run = document.createElement('span');
    run.textContent = text;
    output.append(run);
  }
  const frames = [];
  const view = new ScreenView({
    document,
    screen,
    output,
    frame: (callback) => frames.push(callback),
  });
  const runFrames = () => {
    for (const callback of frames.splice(0)) callback();
  };
  return {view, screen, output, frames, runFrames};
}

// The runs shown, as [green, text]; each is a span.
const runs = (output) =>
  output.children.map((run) => {
    assert.equal(run.tagName, 'span');
    return [run.className === 'green', run.textContent];
  });

test('the game writes runs in their colours, joined while it stays', () => {
  const {view, output} = screenWith();
  view.startGame();
  view.write(bytes(`a${GREEN}зелёный${RESET}b`));
  view.write(bytes('c'));
  // A letter cut between two writes.
  const letter = bytes('ж');
  view.write(letter.subarray(0, 1));
  view.write(letter.subarray(1));
  assert.deepEqual(runs(output), [
    [false, 'a'],
    [true, 'зелёный'],
    [false, 'bcж'],
  ]);
});

test('a word with a dash is an element of its own, text one node', () => {
  const nodes = (run) =>
    run.childNodes.map((node) => [node.tagName ?? 'text', node.textContent]);
  const {view, output} = screenWith();
  view.startGame();
  view.write(bytes('Сколько (1–14): да'));
  view.write(bytes(' нет'));
  assert.deepEqual(nodes(output.firstChild), [
    ['text', 'Сколько '],
    ['span', '(1–14):'],
    ['text', ' да нет'],
  ]);
  assert.equal(output.firstChild.childNodes[1].className, 'word');
  view.write(bytes(`${GREEN}(1–2) или`));
  assert.deepEqual(nodes(output.lastChild), [
    ['span', '(1–2)'],
    ['text', ' или'],
  ]);
});

test('the opening on the page is not shown again, unless the game differs', () => {
  const opening = screenWith('\n\nПравила.\n');
  opening.view.startGame();
  opening.view.write(bytes('\n\nПравила.\nВопрос? '));
  assert.equal(opening.output.textContent, '\n\nПравила.\nВопрос? ');

  const other = screenWith('\n\nПравила.\n');
  other.view.startGame();
  other.view.write(bytes('\n\nИное'));
  assert.equal(other.output.textContent, '\n\nИное');

  // The next game clears the screen.
  opening.view.gameOver();
  opening.view.startGame();
  opening.view.write(bytes('\n\nПравила.\n'));
  assert.equal(opening.output.textContent, '\n\nПравила.\n');

  // So it does after a first game that ended within the opening.
  const cut = screenWith('\n\nПравила.\n');
  cut.view.startGame();
  cut.view.write(bytes('\n\n'));
  cut.view.gameOver();
  cut.view.startGame();
  cut.view.write(bytes('\n\nПравила.\n'));
  assert.equal(cut.output.textContent, '\n\nПравила.\n');
});

test("the opening's runs count towards the scrollback's rows", () => {
  const {view, output} = screenWith('a\n'.repeat(1500), 'b\n'.repeat(1499));
  view.startGame();
  const rest = 'c\n'.repeat(1501);
  view.write(bytes(`${'a\n'.repeat(1500)}${'b\n'.repeat(1499)}${rest}`));
  // The game's text joins the opening's last run, of its colour.
  assert.deepEqual(runs(output), [[false, 'b\n'.repeat(1499) + rest]]);
});

test('the oldest runs go once the screen holds more than 3,000 rows', () => {
  const {view, output} = screenWith();
  view.startGame();
  for (let line = 0; line < 3100; ++line) {
    view.write(bytes(`${line % 2 ? GREEN : RESET}${line}\n`));
  }
  assert.equal(output.children.length, 3000);
  assert.equal(output.firstChild.textContent, '100\n');
  // A line of 300,000 characters: the 3,000 rows of 80 columns hold its
  // last 240,000, and nothing before it.
  view.echo('7'.repeat(299999) + '8\n');
  assert.deepEqual(runs(output), [[false, '7'.repeat(239999) + '8\n']]);
});

// However the rows come (a paste of long lines, pieces of one line sent
// by Ctrl+D), the screen holds 3,000 rows of 80 columns at most: the
// oldest rows go from inside a run too, a word kept whole losing its start
// like any text.
test('the rows beyond 3,000 go from inside the runs too', () => {
  const {view, output} = screenWith();
  view.startGame();
  view.write(bytes(`${GREEN}${'a'.repeat(76)} (1–14):\n${RESET}`));
  view.echo('2'.repeat(80 * 2999));
  // The green line's first row went: of its dashed word, the end stays.
  assert.deepEqual(runs(output), [
    [true, '14):\n'],
    [false, '2'.repeat(80 * 2999)],
  ]);
  assert.equal(output.firstChild.firstChild.className, 'word');
  // A run emptied goes; a line that went on in it loses its start there.
  view.write(bytes(`${GREEN}${'b'.repeat(10)}${RESET}`));
  view.echo('7'.repeat(70) + '\n');
  assert.deepEqual(runs(output), [
    [false, '2'.repeat(80 * 2999)],
    [true, 'b'.repeat(10)],
    [false, '7'.repeat(70) + '\n'],
  ]);
  // Four pieces of a line, each longer than the screen holds.
  for (let piece = 0; piece < 4; ++piece) view.echo('3'.repeat(200000));
  view.echo('4\n');
  assert.deepEqual(runs(output), [[false, '3'.repeat(239920) + '4\n']]);
  // Twenty lines of a million digits each, pasted at once.
  view.echo('5'.repeat(1000000).concat('\n').repeat(20));
  assert.deepEqual(runs(output), [[false, '5'.repeat(240000) + '\n']]);
});

test('the font fits the longest line the game wrote, laid out once a frame', () => {
  const {view, screen, frames, runFrames} = screenWith();
  // Each column is 0.6 of the font's size: in 400 pixels 40 columns fit
  // at the largest size, 16 pixels, and 60 at 11.
  assert.equal(view.columnWidths[0], FontFit.SIZES[0] * 0.6);
  assert.deepEqual(screen.children.length, 1, 'the rulers are gone');
  view.resized(400);
  view.startGame();
  for (let i = 0; i < 5; ++i) view.write(bytes(`${'x'.repeat(40)}\n`));
  assert.equal(frames.length, 1);
  runFrames();
  assert.equal(screen.style.fontSize, '16px');
  assert.equal(screen.scrollTop, screen.scrollHeight);

  // What the player types does not count; the game's longer line does.
  view.echo(`${'y'.repeat(100)}\n`);
  runFrames();
  assert.equal(screen.style.fontSize, '16px');
  view.write(bytes('z'.repeat(60)));
  assert.equal(screen.style.fontSize, '16px', 'not before the frame');
  runFrames();
  assert.equal(screen.style.fontSize, '11px');
  assert.equal(screen.scrollTop, screen.scrollHeight);
});

// The game's line goes on after what the player typed on it, until the
// player's answer ends it.
test('the font fits the line as the game wrote it around the answers', () => {
  const cases = [
    // [the game's text, the player's, the game's again; the font's size]
    ['x'.repeat(30), '1\n', 'y'.repeat(30), '16px'],
    ['x'.repeat(30), '^C', 'y'.repeat(30), '11px'],
  ];
  for (const [before, typed, after, size] of cases) {
    const {view, screen, runFrames} = screenWith();
    view.resized(400);
    view.startGame();
    view.write(bytes(before));
    view.echo(typed);
    view.write(bytes(after));
    runFrames();
    assert.equal(screen.style.fontSize, size, JSON.stringify(typed));
  }
});
