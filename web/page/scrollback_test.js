// The scrollback alone: which runs go once the screen holds more lines
// than it keeps.
const {test} = require('node:test');
const assert = require('node:assert/strict');
const {Scrollback} = require('./scrollback.js');

// The runs left of those added, as [text], after trimming each time.
function keep(limit, runs) {
  const scrollback = new Scrollback(limit);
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
