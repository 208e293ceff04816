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
