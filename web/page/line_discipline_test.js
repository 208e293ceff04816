// The line discipline alone, as keys come: what it echoes, sends and
// ends, and what the terminal must draw again.
const {test} = require('node:test');
const assert = require('node:assert/strict');
const {LineDiscipline} = require('./line_discipline.js');

// Feeds each string as one burst of input (a key, or a paste) and returns
// what the terminal side was asked to do.
function run(...inputs) {
  const events = [];
  const discipline = new LineDiscipline({
    echo: (text) => events.push(['echo', text]),
    beginLine: () => events.push(['begin']),
    redraw: (current) => events.push(['redraw', current()]),
    send: (text) => events.push(['send', text]),
    interrupt: () => events.push(['interrupt']),
    endInput: () => events.push(['end']),
  });
  for (const input of inputs) discipline.receive(input);
  return events;
}

const sent = (events) => events.filter(([kind]) => kind === 'send').map(([, text]) => text);

test('a line is echoed as typed and sent whole on Enter', () => {
  assert.deepEqual(run('1', '2', '\r'), [
    ['begin'], ['echo', '1'], ['echo', '2'], ['echo', '\r\n'], ['send', '12\n'],
  ]);
  assert.deepEqual(sent(run('\r')), ['\n']);
});

test('Backspace takes back one whole character', () => {
  const cases = [
    ['три\x7f', 'тр'],          // a Cyrillic letter: two bytes in UTF-8
    ['1👍🏽\x7f', '1'],          // an emoji with its skin tone
    ['e\u0301\x7f', ''],        // a letter with a combining accent
    ['12\b', '1'],              // Ctrl+H too
    ['\x7f\x7f5', '5'],         // nothing to take back
    ['123\x15', ''],            // Ctrl+U: the whole line
  ];
  for (const [keys, line] of cases) {
    assert.deepEqual(sent(run(keys, '\r')), [line + '\n'], JSON.stringify(keys));
  }
  assert.deepEqual(run('ab', '\x7f').slice(-1), [['redraw', 'a']]);
});

test('a paste of several lines sends each line', () => {
  assert.deepEqual(sent(run('1\r2\r\n3')), ['1\n', '2\n', '\n']);
});

test('escape sequences and other controls edit nothing', () => {
  assert.deepEqual(sent(run('1\x1b[A\x1b[D\x1bOP\t\x00\x1b', '2\r')), ['12\n']);
});

test('Ctrl+C echoes ^C, drops the line and interrupts, once', () => {
  assert.deepEqual(run('12', '\x03', '3\r\x03'), [
    ['begin'], ['echo', '1'], ['echo', '2'], ['echo', '^C'], ['interrupt'],
  ]);
});

test('Ctrl+D ends the input on an empty line, else sends what is typed', () => {
  assert.deepEqual(run('\x04', '1\r'), [['end']]);
  assert.deepEqual(run('7', '\x04').slice(-1), [['send', '7']]);
  assert.deepEqual(run('7\x04\r\x04').slice(-3),
                   [['echo', '\r\n'], ['send', '\n'], ['end']]);
});
