// The words the screen keeps whole, and that finding them takes one pass
// however long a word without a space is.
const {test} = require('node:test');
const assert = require('node:assert/strict');
const {dashedPieces} = require('./dashed_words.js');

test('each word holding a dash before its end is a piece of its own', () => {
  for (const [text, pieces] of [
    ['Сколько (1–14): ', ['Сколько ', '(1–14):', ' ']],
    ['a-b c‐d', ['', 'a-b', ' ', 'c‐d', '']],
    ['без тире\n', ['без тире\n']],
    ['', ['']],
    // A dash at a word's end lets the browser break nowhere inside it.
    ['конец— и - так', ['конец— и - так']],
    ['—начало', ['', '—начало', '']],
    ['x\u2015y\u2010z', ['', 'x\u2015y\u2010z', '']],
    ['x\u2016y x\u200fy', ['x\u2016y x\u200fy']],
    ['a–b\tc–d\ne–f', ['', 'a–b', '\t', 'c–d', '\n', 'e–f', '']],
  ]) {
    assert.deepEqual(dashedPieces(text), pieces, JSON.stringify(text));
  }
});

test('the pieces are what splitting by the dashed words gives', () => {
  const dashed = /(\S*[\u2010-\u2015-]\S+)/;
  for (const text of [
    '1 - 2',
    '-- x',
    'a-b-c d',
    ' –x– ',
    'Кучка 1: 5 (1–5)',
  ]) {
    assert.deepEqual(dashedPieces(text), text.split(dashed), text);
  }
});

// Ten times the text takes about ten times as long, not a hundred: each
// length is timed at its fastest of a few runs, so that a pause of the
// machine does not count.
test('a word of megabytes takes one pass', () => {
  const fastest = (text) => {
    let best = Infinity;
    for (let run = 0; run < 5; ++run) {
      const start = process.hrtime.bigint();
      dashedPieces(text);
      best = Math.min(best, Number(process.hrtime.bigint() - start));
    }
    return best;
  };
  const short = fastest('7'.repeat(10000));
  const long = fastest('7'.repeat(100000));
  assert.ok(long < short * 30, `${short} ns, then ${long} ns`);
  assert.deepEqual(dashedPieces('7'.repeat(1000000) + '-1').length, 3);
});
