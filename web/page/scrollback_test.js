// The scrollback alone: which runs go once the screen holds more lines
// than it keeps.
const {test} = require('node:test');
const assert = require('node:assert/strict');
const {Scrollback, lineEnds} = require('./scrollback.js');

// The runs left of those added, as [text], after trimming each time.
function keep(limit, runs, columns = 80) {
  const scrollback = new Scrollback(limit, columns);
  const kept = [];
  for (const [text, newRun] of runs) {
    scrollback.add(text, newRun);
    if (newRun || kept.length === 0) kept.push(text);
    else kept[kept.length - 1] += text;
    kept.splice(0, scrollback.trim());
  }
  return kept;
}

test('the oldest runs go while at least the limit of lines stays', () => {
  const lines = Array.from({length: 10}, (_, i) => [`${i}\n`, true]);
  assert.deepEqual(keep(3, lines), ['7\n', '8\n', '9\n']);
  assert.deepEqual(keep(100, lines).length, 10);
});

test('a run is kept whole while any of its lines is within the limit', () => {
  const runs = [
    ['a\nb\nc\n', true],
    ['d\n', true],
    ['e', true],
  ];
  assert.deepEqual(keep(3, runs), ['a\nb\nc\n', 'd\n', 'e']);
  assert.deepEqual(keep(1, runs), ['d\n', 'e']);
});

test('the last run stays, however long, and text joins it', () => {
  assert.deepEqual(
    keep(1, [
      ['x\n', true],
      ['y\n\n\n', true],
    ]),
    ['y\n\n\n'],
  );
  assert.deepEqual(
    keep(2, [
      ['1\n', true],
      ['2', true],
      ['\n3\n', false],
      ['4\n', true],
    ]),
    ['2\n3\n', '4\n'],
  );
});

test('many runs are counted as they come, cleared, and counted again', () => {
  const scrollback = new Scrollback(1000);
  let dropped = 0;
  for (let i = 0; i < 100000; ++i) {
    scrollback.add('Введите число.\n', true);
    dropped += scrollback.trim();
  }
  assert.equal(dropped, 99000);
  assert.equal(scrollback.lines, 1000);
  scrollback.clear();
  scrollback.add('a\n', false);
  assert.equal(scrollback.trim(), 0);
  assert.equal(scrollback.lines, 1);
});

test('text on an empty screen is a run of its own', () => {
  assert.deepEqual(
    keep(2, [
      ['a\nb\nc\n', false],
      ['d\n', true],
    ]),
    ['a\nb\nc\n', 'd\n'],
  );
});

test('after clearing, the runs are counted afresh', () => {
  const scrollback = new Scrollback(2);
  scrollback.add('old\n', true);
  scrollback.clear();
  for (const line of ['a\n', 'b\n', 'c\n']) scrollback.add(line, true);
  assert.equal(scrollback.trim(), 1);
  assert.equal(scrollback.lines, 2);
});

// What is forgotten is let go: however many lines pass, the record of runs
// stays within about twice what is kept, plus the runs dropped in one piece.
test('the record of the runs dropped does not grow without end', () => {
  const scrollback = new Scrollback(10);
  for (let i = 0; i < 100000; ++i) {
    scrollback.add(`${i}\n`, true);
    scrollback.trim();
  }
  assert.equal(scrollback.feeds.length - scrollback.first, 10);
  assert.ok(scrollback.feeds.length <= 2 * 1024 + 20, scrollback.feeds.length);
});

test('a line longer than the longest kept is shown as its end', () => {
  const cases = [
    // [text, longest, shown]
    ['12345', 5, '12345'],
    ['123456789', 4, '6789'],
    ['ab\n123456789\ncd', 4, 'ab\n6789\ncd'],
    ['123456\n', 4, '3456\n'],
    ['\n\n123456', 3, '\n\n456'],
    ['123456\n789012\n', 2, '56\n12\n'],
    // The half of a pair is not kept without the other half.
    ['ab\u{1F600}cd', 3, 'cd'],
    ['ab\u{1F600}cd', 4, '\u{1F600}cd'],
    ['ab\u{10000}cd', 3, 'cd'],
    ['ab\u{10FFFF}cd', 3, 'cd'],
    // Text that is no such half is kept, at a line's start as anywhere.
    ['ab\uE000cd', 3, '\uE000cd'],
    ['ab\n\uDC00c', 2, 'ab\n\uDC00c'],
  ];
  for (const [text, longest, shown] of cases) {
    assert.equal(lineEnds(text, longest), shown, JSON.stringify(text));
  }
});

test('a line of megabytes is cut in one pass', () => {
  const line = '7'.repeat(64 * 1024 * 1024) + '\n';
  const started = performance.now();
  const shown = lineEnds(line, 240000);
  assert.equal(shown, '7'.repeat(240000) + '\n');
  assert.ok(performance.now() - started < 2000);
});

test('a line longer than a row counts the rows it wraps to', () => {
  const cases = [
    // [texts added, in one run each; rows of 4 columns; rows ended]
    [['\n'], 1],
    [['abcd\n'], 1],
    [['abcde\n'], 2],
    [['abcdefghi\n\n'], 4],
    // A line written in pieces is counted whole once it ends.
    [['ab', 'cd', 'e\n'], 2],
    [['abc', '\n', 'abcdefgh'], 1],
    [['abc\nde', 'fgh\n'], 3],
  ];
  for (const [texts, rows] of cases) {
    const scrollback = new Scrollback(100, 4);
    for (const text of texts) scrollback.add(text, true);
    assert.equal(scrollback.lines, rows, JSON.stringify(texts));
  }
});

// However long the lines pasted, the screen keeps no more than its rows'
// worth of them.
test('a long line drops the runs before it that the rows no longer hold', () => {
  const line = '7'.repeat(10) + '\n';
  assert.deepEqual(
    keep(
      3,
      [
        ['a\n', true],
        ['b\n', true],
        [line, true],
      ],
      4,
    ),
    [line],
  );
});
