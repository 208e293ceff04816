// The line discipline alone: what it echoes, sends and ends for each key
// that the answer field does not handle itself.
const {test} = require('node:test');
const assert = require('node:assert/strict');
const {LineDiscipline} = require('./line_discipline.js');

// Runs each step ([method, ...arguments]) and returns what the page side
// was asked to do.
function run(...steps) {
  const events = [];
  const discipline = new LineDiscipline({
    echo: (text) => events.push(['echo', text]),
    send: (text) => events.push(['send', text]),
    interrupt: () => events.push(['interrupt']),
    endInput: () => events.push(['end']),
  });
  for (const [method, ...args] of steps) {
    const result = discipline[method](...args);
    if (result !== undefined) events.push(['left', result]);
  }
  return events;
}

const sent = (events) =>
  events.filter(([kind]) => kind === 'send').map(([, text]) => text);

test('Enter echoes the line with its line feed and sends it whole', () => {
  assert.deepEqual(run(['enter', '12']), [
    ['echo', '12\n'],
    ['send', '12\n'],
  ]);
  assert.deepEqual(sent(run(['enter', ''])), ['\n']);
  assert.deepEqual(sent(run(['enter', 'три 👍🏽'])), ['три 👍🏽\n']);
});

test('typed line breaks send each line and leave the rest typed', () => {
  assert.deepEqual(run(['typed', 'x1\r2\r\n\n3']), [
    ['echo', 'x1\n'],
    ['send', 'x1\n'],
    ['echo', '2\n'],
    ['send', '2\n'],
    ['echo', '\n'],
    ['send', '\n'],
    ['left', '3'],
  ]);
  assert.deepEqual(run(['typed', '12']), [['left', '12']]);
});

test('escape sequences and other controls in a paste edit nothing', () => {
  assert.deepEqual(
    sent(run(['typed', '1\x1b[A\x1b[D\x1bOP\t\x00\x85\x1bx2\n'])),
    ['12\n'],
  );
  // Each whole: parameters, an intermediate, SS3 and Alt with a space.
  assert.deepEqual(sent(run(['typed', '1\x1b[12;5A\x1b[2 q\x1bO \x1b 2\n'])), [
    '12\n',
  ]);
});

test('control strings in a paste are dropped whole, payload and all', () => {
  for (const [typed, line] of [
    ['1\x1b]0;title\x072', '12'], // OSC, ended by BEL
    ['1\x1b]8;;https://x.y/\x1b\\2', '12'], // ended by ST
    ['1\x1bPq#0;2;0;0;0\x1b\\2', '12'], // DCS
    ['1\x1b_apc\x1b\\2\x1b^pm\x1b\\3\x1bXsos\x1b\\4', '1234'],
    ['1\x9d0;title\x9c2', '12'], // the C1 forms
    ['1\x90dcs\x9c2\x98s\x9c3\x9e\x9c4\x9fa\x075', '12345'],
    ['1\x1b]0;cut off\x182', '12'], // CAN cancels the string
    ['1\x1b]0;cut off\x1a2', '12'], // and SUB
    ['1\x1b]0;then\x1b[A2', '12'], // an ESC ends it, and is its own
    ['1\x1b]\x072', '12'],
  ]) {
    assert.deepEqual(
      sent(run(['typed', typed + '\n'])),
      [line + '\n'],
      JSON.stringify(typed),
    );
  }
  // Each line's string is its own: the next line is kept.
  assert.deepEqual(sent(run(['typed', '1\x1b]0;a\x07\n2\n'])), ['1\n', '2\n']);
});

// A sequence or string that never ends is no answer: the line goes to the
// game as it came, so that the game refuses it as the console game does
// the same bytes, and the echo shows the unfinished part as a terminal
// would.
test('a line that ends inside a sequence is given whole, and refused', () => {
  for (const [typed, echoed] of [
    ['\x1b[2', '^[[2'], // CSI with no final byte
    ['\x9b2', '^[[2'], // its C1 form
    ['\x1b[1;2', '^[[1;2'],
    ['2\x1b[ ', '2^[[ '], // an intermediate, and still no final
    ['\x1b[2\x1b[A', '^[[2'], // cut off by the next sequence
    ['2\x1b', '2^['],
    ['2\x1bO', '2^[O'], // SS3 with no key
    ['1\x1b]0;never ended', '1^[]0;never ended'], // OSC
    ['1\x9d0;t', '1^[]0;t'],
    ['1\x1bP', '1^[P'], // DCS
    ['\x1b_a', '^[_a'], // APC
    ['\x1b^a', '^[^a'], // PM
    ['\x1bXa', '^[Xa'], // SOS
  ]) {
    assert.deepEqual(
      run(['typed', typed + '\n']),
      [
        ['echo', echoed + '\n'],
        ['send', typed + '\n'],
        ['left', ''],
      ],
      JSON.stringify(typed),
    );
  }
  // Ctrl+D and Ctrl+C judge the line the same way.
  assert.deepEqual(run(['endOfInput', '\x1b[2']), [
    ['echo', '^[[2'],
    ['send', '\x1b[2'],
  ]);
  assert.deepEqual(run(['interrupt', '1\x1b[2']), [
    ['echo', '1^[[2^C'],
    ['interrupt'],
  ]);
});

test('an unfinished sequence left in the field waits for what follows', () => {
  const events = [];
  const discipline = new LineDiscipline({
    echo: () => {},
    send: (text) => events.push(text),
    interrupt: () => {},
    endInput: () => {},
  });
  assert.equal(discipline.typed('1\n\x1b['), '\x1b[');
  discipline.enter('\x1b[' + '2');
  discipline.enter(discipline.typed('\x1b[' + 'A\n3'));
  assert.deepEqual(events, ['1\n', '\x1b[2\n', '\n', '3\n']);
});

test('Ctrl+C echoes ^C after the line and interrupts, once', () => {
  assert.deepEqual(
    run(['interrupt', '12'], ['enter', '3'], ['interrupt', '']),
    [['echo', '12^C'], ['interrupt']],
  );
  assert.deepEqual(run(['interrupt', ''], ['endOfInput', '']), [
    ['echo', '^C'],
    ['interrupt'],
  ]);
});

test('Ctrl+D ends the input on an empty line, else sends what is typed', () => {
  assert.deepEqual(run(['endOfInput', ''], ['enter', '1']), [['end']]);
  assert.deepEqual(run(['endOfInput', '7']), [
    ['echo', '7'],
    ['send', '7'],
  ]);
  assert.deepEqual(
    run(
      ['endOfInput', '7'],
      ['enter', ''],
      ['endOfInput', ''],
      ['interrupt', ''],
    ).slice(-3),
    [['echo', '\n'], ['send', '\n'], ['end']],
  );
});
