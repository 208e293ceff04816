// What a terminal's cooked mode does between the keyboard and a program
// that reads lines, for the web page, whose answer field already edits the
// line being typed (Backspace, the cursor keys, a phone keyboard's
// suggestions): the line goes to the program on Enter, echoed with its
// line feed; Ctrl+C becomes the interrupt (echoed as ^C); Ctrl+D on an
// empty line ends the input, and on a line with text sends that text
// without a line feed; line breaks that come as text (a paste of several
// lines) answer line by line.
//
// The page side is given as:
//   echo(text)   shows text where the answers stand, as a terminal's echo;
//   send(text)   passes text on to the program;
//   interrupt()  Ctrl+C;
//   endInput()   Ctrl+D on an empty line.
(function (exports) {
  'use strict';

  // Escape sequences and the C0 and C1 controls cannot be typed into the
  // field, but a paste can carry them; they edit nothing in a line.
  // A control string (OSC, DCS, SOS, PM, APC: a window's title, say) is
  // dropped whole, as a terminal consumes it: up to its terminator (BEL or
  // ST), to an ESC that begins something else, to CAN or SUB, which cancel
  // it, or to the end of the line.
  const CONTROL_STRING =
    // eslint-disable-next-line no-control-regex -- controls are what it matches
    /(?:\x1b[P\]X^_]|[\x90\x98\x9d-\x9f])[^\x07\x18\x1a\x1b\x9c]*(?:\x07|\x9c|\x1b\\)?/g;
  // eslint-disable-next-line no-control-regex -- as above
  const ESCAPE_SEQUENCE = /\x1b(?:\[[0-?]*[ -/]*[@-~]|O[\s\S]|[\s\S])?/g;
  // eslint-disable-next-line no-control-regex -- as above
  const CONTROL = /[\x00-\x1f\x7f-\x9f]/g;
  const LINE_BREAK = /\r\n|\r|\n/;

  const clean = (text) =>
    text
      .replace(CONTROL_STRING, '')
      .replace(ESCAPE_SEQUENCE, '')
      .replace(CONTROL, '');

  class LineDiscipline {
    constructor(page) {
      this.page = page;
      this.closed = false; // after Ctrl+C or the end of the input
    }

    enter(line) {
      if (this.closed) return;
      const text = clean(line) + '\n';
      this.page.echo(text);
      this.page.send(text);
    }

    interrupt(line) {
      if (this.closed) return;
      this.closed = true;
      this.page.echo(clean(line) + '^C');
      this.page.interrupt();
    }

    endOfInput(line) {
      if (this.closed) return;
      const text = clean(line);
      if (text === '') {
        this.closed = true;
        this.page.endInput();
        return;
      }
      this.page.echo(text);
      this.page.send(text);
    }

    // Text holding line breaks, as the field came to hold it: each line
    // before a break is entered, and what follows the last break is
    // returned, to stay in the field.
    typed(text) {
      const lines = text.split(LINE_BREAK);
      const rest = lines.pop();
      for (const line of lines) this.enter(line);
      return clean(rest);
    }
  }

  exports.LineDiscipline = LineDiscipline;
})(
  // Stryker disable next-line all: the browser's branch, beyond Node's tests
  typeof module == 'object' && module.exports ? module.exports : globalThis,
);
