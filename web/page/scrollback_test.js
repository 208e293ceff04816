// The scrollback alone: which rows go once the screen holds more than it
// keeps, whatever the lines and runs that come.
const {test} = require('node:test');
const assert = require('node:assert/strict');
const {Scrollback} = require('./scrollback.js');

// The runs left of those added, as [text], after trimming each time, as
// the screen drops them.
function keep(limit, runs, columns = 80) {
  const scrollback = new Scrollback(limit, columns);
  const kept = [];
  for (const [whole, newRun] of runs) {
    const text = scrollback.lastOf(whole);
    if (text !== whole) {
      scrollback.clear();
      kept.length = 0;
    }
    scrollback.add(text, newRun);
    if (newRun || kept.length === 0) kept.push(text);
    else kept[kept.length - 1] += text;
    const {runs: dropped, characters} = scrollback.trim();
    kept.splice(0, dropped);
    if (characters > 0) kept[0] = kept[0].slice(characters);
  }
  return kept;
}

// The rows a screen `columns` wide lays a text out in, counted afresh:
// each line ended takes a row for each `columns` characters, one at least,
// and so does the line being written, if it has begun.
function rowsOf(text, columns) {
  const lines = text.split('\n');
  const written = lines.pop();
  return (
    lines.reduce(
      (rows, line) => rows + Math.max(1, Math.ceil(line.length / columns)),
      0,
    ) + Math.ceil(written.length / columns)
  );
}

test('the oldest rows go, whole runs first, then within the first run', () => {
  const cases = [
    // [limit, columns, [text, new run?]..., the runs kept]
    [
      3,
      80,
      [
        ['0\n', true],
        ['1\n', true],
        ['2\n', true],
        ['3\n', true],
      ],
      ['1\n', '2\n', '3\n'],
    ],
    [
      100,
      80,
      [
        ['0\n', true],
        ['1\n', true],
      ],
      ['0\n', '1\n'],
    ],
    // A run keeps the rows within the limit, and loses the others.
    [
      3,
      80,
      [
        ['a\nb\nc\n', true],
        ['d\n', true],
        ['e', true],
      ],
      ['c\n', 'd\n', 'e'],
    ],
    [
      1,
      80,
      [
        ['a\nb\nc\n', true],
        ['d\n', true],
        ['e', true],
      ],
      ['e'],
    ],
    // The line being written counts its rows; its oldest go like any.
    [
      2,
      4,
      [
        ['ab\n', true],
        ['cdefghijk', true],
      ],
      ['ghijk'],
    ],
    [
      1,
      4,
      [
        ['x\n', true],
        ['y\n\n\n', true],
      ],
      ['\n'],
    ],
    // A line of many rows loses its oldest rows, not the whole line.
    [2, 4, [['0123456789\n', true]], ['456789\n']],
    [
      3,
      4,
      [
        ['1\n', true],
        ['2', true],
        ['\n3\n', false],
        ['4\n', true],
      ],
      ['2\n3\n', '4\n'],
    ],
    // A line that goes on in the next run: its start goes with the run,
    // and its rows are counted again where it ends.
    [
      2,
      4,
      [
        ['a\nbcdefg', true],
        ['h\ni', true],
      ],
      ['fg', 'h\ni'],
    ],
    [
      2,
      4,
      [
        ['a\nbcdefg', true],
        ['hijklm', true],
      ],
      ['fg', 'hijklm'],
    ],
    // A long line drops the runs before it that the rows no longer hold.
    [
      3,
      4,
      [
        ['a\n', true],
        ['b\n', true],
        ['7777777777\n', true],
      ],
      ['7777777777\n'],
    ],
    // A pair of UTF-16 halves is cut whole.
    [1, 4, [['abc\u{1F600}def\n', true]], ['def\n']],
    [1, 4, [['abc\u{1F600}def', true]], ['def']],
  ];
  for (const [limit, columns, runs, kept] of cases) {
    assert.deepEqual(keep(limit, runs, columns), kept, JSON.stringify(runs));
  }
});

// Runs of every shape a game and a player write, from a fixed sequence:
// lines short and long, ended or not, runs new or going on, as the
// screen's bound must hold for any of them.
test('any runs keep at most the limit of rows, and no fewer than they can', () => {
  let seed = 12345;
  const next = (below) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return Math.floor((seed / 2147483648) * below);
  };
  const piece = () => {
    const length = [0, 1, 3, 4, 5, 9, 40][next(7)];
    const text = 'x'.repeat(length) + ['', '\n', '\n\n', '\u{1F600}'][next(4)];
    return next(3) === 0 ? text + 'y'.repeat(next(30)) : text;
  };
  for (const [limit, columns] of [
    [1, 4],
    [5, 4],
    [7, 3],
    [20, 80],
  ]) {
    const scrollback = new Scrollback(limit, columns);
    let kept = [];
    let all = '';
    for (let step = 0; step < 3000; ++step) {
      const newRun = next(2) === 0;
      const whole = piece();
      const text = scrollback.lastOf(whole);
      if (text !== whole) {
        scrollback.clear();
        kept = [];
        all = '';
      }
      all += text;
      scrollback.add(text, newRun);
      if (newRun || kept.length === 0) kept.push(text);
      else kept[kept.length - 1] += text;
      const {runs, characters} = scrollback.trim();
      kept.splice(0, runs);
      if (characters > 0) kept[0] = kept[0].slice(characters);
      const shown = kept.join('');
      const rows = rowsOf(shown, columns);
      const where = `limit ${limit}, columns ${columns}, step ${step}`;
      assert.ok(all.endsWith(shown), where);
      assert.equal(scrollback.rows, rows, where);
      assert.ok(rows <= limit, `${rows} rows: ${where}`);
      if (shown.length < all.length) {
        // Only a pair's second half, cut with its first, takes a row more.
        assert.ok(rows >= limit - 1, `${rows} rows: ${where}`);
      }
    }
  }
});

test('many runs are counted as they come, cleared, and counted again', () => {
  const scrollback = new Scrollback(1000);
  let dropped = 0;
  for (let i = 0; i < 100000; ++i) {
    scrollback.add('Введите число.\n', true);
    dropped += scrollback.trim().runs;
  }
  assert.equal(dropped, 99000);
  assert.equal(scrollback.rows, 1000);
  scrollback.clear();
  scrollback.add('a\n', false);
  assert.deepEqual(scrollback.trim(), {runs: 0, characters: 0});
  assert.equal(scrollback.rows, 1);
});

test('text on an empty screen is a run of its own', () => {
  assert.deepEqual(
    keep(2, [
      ['a\nb\n', false],
      ['d\n', true],
    ]),
    ['b\n', 'd\n'],
  );
});

test('after clearing, the runs are counted afresh', () => {
  const scrollback = new Scrollback(2);
  scrollback.add('old\n', true);
  scrollback.clear();
  for (const line of ['a\n', 'b\n', 'c\n']) scrollback.add(line, true);
  assert.deepEqual(scrollback.trim(), {runs: 1, characters: 0});
  assert.equal(scrollback.rows, 2);
});

// What is forgotten is let go: however many lines pass, the record of runs
// stays within about twice what is kept, plus the runs dropped in one piece.
test('the record of the runs dropped does not grow without end', () => {
  const scrollback = new Scrollback(10);
  for (let i = 0; i < 100000; ++i) {
    scrollback.add(`${i}\n`, true);
    scrollback.trim();
  }
  assert.equal(scrollback.runs.length - scrollback.first, 10);
  assert.ok(scrollback.runs.length <= 2 * 1024 + 20, scrollback.runs.length);
});

test('a line longer than a row counts the rows it wraps to', () => {
  const cases = [
    // [texts added, in one run each; rows of 4 columns; rows held]
    [['\n'], 1],
    [['abcd\n'], 1],
    [['abcde\n'], 2],
    [['abcdefghi\n\n'], 4],
    // A line written in pieces is counted whole once it ends.
    [['ab', 'cd', 'e\n'], 2],
    // The line being written counts the rows it has begun.
    [['abc', '\n', 'abcdefgh'], 3],
    [['abc\nde', 'fgh\n'], 3],
  ];
  for (const [texts, rows] of cases) {
    const scrollback = new Scrollback(100, 4);
    for (const text of texts) scrollback.add(text, true);
    assert.equal(scrollback.rows, rows, JSON.stringify(texts));
  }
});

// Of a paste of megabytes only what could stay is taken, in one pass: the
// last rows' worth of characters, a pair of halves kept whole.
test('a text of megabytes is cut to what the rows could hold', () => {
  const scrollback = new Scrollback(3000, 80);
  const line = '7'.repeat(64 * 1024 * 1024) + '\n';
  const started = performance.now();
  const kept = scrollback.lastOf(line);
  assert.ok(performance.now() - started < 2000);
  assert.ok(kept.length >= 3000 * 81 && kept.length < 3000 * 81 + 80);
  assert.equal((line.length - kept.length) % 80, 0, 'from a row');
  assert.ok(line.endsWith(kept));
  // Rows of two: three characters, a feed included, from a row's start.
  const cases = [
    // [the line being written, the text, what could stay]
    ['', 'ab', 'ab'],
    ['', 'abcd', 'abcd'],
    ['', 'abcde', 'cde'],
    ['x', 'abcd', 'bcd'],
    ['', 'abc\nd', 'c\nd'],
    ['', 'ab\ncde', 'cde'],
    ['', 'a\u{1F600}bc', 'bc'],
    ['', 'ab\u{1F600}cd', '\u{1F600}cd'],
    ['', 'ab\uDC00cd', '\uDC00cd'],
  ];
  for (const [written, text, kept] of cases) {
    const small = new Scrollback(1, 2);
    small.add(written, true);
    assert.equal(small.lastOf(text), kept, JSON.stringify([written, text]));
  }
});
