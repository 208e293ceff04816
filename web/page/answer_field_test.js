// The answer field on a fake element: its width, and text of several
// lines answered line by line, whichever way it came.
const {test} = require('node:test');
const assert = require('node:assert/strict');
const {FakeDocument} = require('./fake_dom.js');

globalThis.FontFit = require('./font_fit.js').FontFit;
const {LineDiscipline} = require('./line_discipline.js');
const {AnswerField} = require('./answer_field.js');

// A field holding `value`, the cursor over [from, to), in a game whose
// lines sent are kept, or in none.
function fieldWith(value, from = value.length, to = from, playing = true) {
  const element = new FakeDocument().createElement('input');
  Object.assign(element, {value, selectionStart: from, selectionEnd: to});
  const sent = [];
  const discipline = new LineDiscipline({
    echo: () => {},
    send: (text) => sent.push(text),
  });
  const field = new AnswerField(element, () => (playing ? discipline : null));
  return {element, field, sent};
}

// An event whose default is prevented or not.
const event = (fields) => ({
  ...fields,
  prevented: false,
  preventDefault() {
    this.prevented = true;
  },
});

test('text of several lines is answered line by line, the rest kept', () => {
  const cases = [
    // [field, selection, how the text comes, the text, sent, left]
    ['xy', [1, 1], 'paste', 'a\nb\nc', ['xa\n', 'b\n'], 'cy'],
    ['xyz', [1, 2], 'beforeinput', '1\r\n', ['x1\n'], 'z'],
    ['', [0, 0], 'paste', 'один\rдва', ['один\n'], 'два'],
  ];
  for (const [value, [from, to], type, text, sent, left] of cases) {
    const typed = fieldWith(value, from, to);
    const given = event(
      type === 'paste'
        ? {clipboardData: {getData: (kind) => kind === 'text/plain' && text}}
        : {data: text},
    );
    typed.element.dispatch(type, given);
    assert.ok(given.prevented, text);
    assert.deepEqual(typed.sent, sent, text);
    assert.equal(typed.element.value, left);
    assert.equal(typed.element.style.width, `${left.length + 1}ch`);
  }
});

test('text of one line, or with no game, is left to the field', () => {
  for (const [text, playing] of [
    ['abc', true],
    ['a\nb', false],
    [null, true], // an insertion that carries no text, such as a deletion
  ]) {
    const typed = fieldWith('', 0, 0, playing);
    const given = event({data: text});
    typed.element.dispatch('beforeinput', given);
    assert.equal(given.prevented, false, text);
    assert.deepEqual(typed.sent, []);
  }
  // A paste of no text at all, and a line break in a field of no game.
  const typed = fieldWith('1\n2', 3, 3, false);
  const given = event({});
  typed.element.dispatch('paste', given);
  typed.element.dispatch('input');
  assert.equal(given.prevented, false);
  assert.equal(typed.element.value, '1\n2');
});

test('a line break typed as text ends the line; the field fits its columns', () => {
  const typed = fieldWith('12\n3');
  typed.element.dispatch('input');
  assert.deepEqual(typed.sent, ['12\n']);
  assert.equal(typed.element.value, '3');
  typed.element.value = 'да 🎉';
  typed.element.dispatch('input');
  assert.equal(typed.element.style.width, '6ch', 'the emoji takes two');
  assert.equal(typed.field.take(), 'да 🎉');
  assert.equal(typed.element.value, '');
  assert.equal(typed.element.style.width, '1ch');
});
