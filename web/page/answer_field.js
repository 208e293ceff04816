// The answer field at the end of the screen: as wide as what is typed in
// it, so that it stands where a terminal's cursor would, and text of
// several lines, pasted or dropped, answered line by line before the field
// would show it (a browser inserts such text into a field line by line, at
// a cost that grows with the square of their number). What follows the
// last line break stays in the field.
(function (exports) {
  'use strict';

  const LINE_BREAK = /[\r\n]/;

  class AnswerField {
    // field: the input element; discipline(): the line discipline of the
    // game being played, or null.
    constructor(field, discipline) {
      this.field = field;
      this.discipline = discipline;
      field.addEventListener('paste', (event) =>
        this.insertLines(event, event.clipboardData?.getData('text/plain')),
      );
      field.addEventListener('beforeinput', (event) =>
        this.insertLines(event, event.data),
      );
      // A line break that reaches the field as text all the same (a phone
      // keyboard that types Enter as text) ends a line too.
      field.addEventListener('input', () => {
        const lines = this.discipline();
        if (lines && LINE_BREAK.test(field.value)) {
          field.value = lines.typed(field.value);
        }
        this.size();
      });
    }

    size() {
      this.field.style.width = `${FontFit.columns(this.field.value) + 1}ch`;
    }

    clear() {
      this.field.value = '';
      this.size();
    }

    // The line typed, taken out of the field, which is left empty.
    take() {
      const line = this.field.value;
      this.clear();
      return line;
    }

    insertLines(event, text) {
      const lines = this.discipline();
      if (!lines || typeof text !== 'string' || !LINE_BREAK.test(text)) return;
      event.preventDefault();
      const {value, selectionStart, selectionEnd} = this.field;
      this.field.value = lines.typed(
        value.slice(0, selectionStart) + text + value.slice(selectionEnd),
      );
      this.size();
    }
  }

  exports.AnswerField = AnswerField;
})(
  // Stryker disable next-line all: the browser's branch, beyond Node's tests
  typeof module == 'object' && module.exports ? module.exports : globalThis,
);
