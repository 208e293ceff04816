// The colour splitter alone: the runs it finds, however the output is cut
// into writes.
const {test} = require('node:test');
const assert = require('node:assert/strict');
const {ColourSplitter} = require('./colour_split.js');

// Splits each write in turn and shows the runs as [text] for the usual
// colours and <text> for green on black.
function show(...writes) {
  const splitter = new ColourSplitter();
  return writes
    .map((write) =>
      splitter
        .split(write)
        .map(({text, green}) => (green ? `<${text}>` : `[${text}]`))
        .join(''),
    )
    .join('|');
}

test('the runs of text between the sequences, cut anywhere', () => {
  const cases = [
    [['\x1b[32;40mТекст.\x1b[0m\n'], '<Текст.>[\n]'],
    [['a\x1b[32', ';40mb'], '[a]|<b>'],
    [['\x1b[32', ';40mb'], '|<b>'],
    [['a\x1b', '[0m'], '[a]|'],
    [['\x1b[32;40mx', 'y\x1b[0', 'm', 'z'], '<x>|<y>||[z]'],
    [['\x1b[0m\x1b[32;40m', 'z'], '|<z>'],
    [['ответ 12\n'], '[ответ 12\n]'],
  ];
  for (const [writes, expected] of cases) {
    assert.equal(show(...writes), expected, JSON.stringify(writes));
  }
});

test('anything else, a lone ESC included, is text', () => {
  assert.equal(show('a\x1bb', '\x1b[31mc'), '[a\x1bb]|[\x1b[31mc]');
  assert.equal(show('a\x1b[3', '1m'), '[a]|[\x1b[31m]');
});
