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
  // ST), to an ESC that begins something else, or to CAN or SUB, which
  // cancel it. A control sequence (CSI, by ESC [ or its C1 form) is dropped
  // with its parameters up to its final byte, an SS3 (ESC O) with the key it
  // names, and any other ESC with the character after it (Alt and a key).
  const SEQUENCE = new RegExp(
    [
      // eslint-disable-next-line no-control-regex -- controls are what it matches
      /(?:\x1b[P\]X^_]|[\x90\x98\x9d-\x9f])[^\x07\x18\x1a\x1b\x9c]*(?<ended>\x07|\x9c|\x1b\\)?/,
      // eslint-disable-next-line no-control-regex -- as above
      /(?:\x1b\[|\x9b)[0-?]*[ -/]*(?<final>[@-~])?/,
      // eslint-disable-next-line no-control-regex -- as above
      /\x1bO(?<key>[\s\S])?/,
      // eslint-disable-next-line no-control-regex -- as above
      /\x1b(?<alt>[\s\S])?/,
    ]
      .map((part) => part.source)
      .join('|'),
    'g',
  );
  // eslint-disable-next-line no-control-regex -- as above
  const CONTROL = /[\x00-\x1f\x7f-\x9f]/g;
  const LINE_BREAK = /\r\n|\r|\n/;

  // Whether a sequence matched at the end of the text, or a control string
  // there, stops before its end: the line then holds bytes that no answer
  // can, as the console game would read them.
  // eslint-disable-next-line no-control-regex -- as above
  const STRING_START = /^(?:\x1b[P\]X^_]|[\x90\x98\x9d-\x9f])/;
  // eslint-disable-next-line no-control-regex -- as above
  const CSI_START = /^(?:\x1b\[|\x9b)/;
  const unfinished = (match, groups, atEnd) => {
    if (STRING_START.test(match)) return groups.ended === undefined && atEnd;
    if (CSI_START.test(match)) return groups.final === undefined;
    if (match.startsWith('\x1bO')) return groups.key === undefined;
    return groups.alt === undefined;
  };

  // A control as a terminal echoes it: ^[ for ESC, ^? for DEL, and a C1
  // control as ESC and its 7-bit form.
  const caret = (text) =>
    text.replace(CONTROL, (c) => {
      const code = c.charCodeAt(0);
      if (code === 0x7f) return '^?';
      if (code < 0x20) return '^' + String.fromCharCode(code + 0x40);
      return '^[' + String.fromCharCode(code - 0x40);
    });

  // What the line shows once its sequences and controls are gone, and what
  // the game is given: the same, or, where a sequence was left unfinished,
  // the line's own bytes, which the game refuses as the console game
  // refuses them; the unfinished part is then shown as a terminal echoes it.
  const read = (text) => {
    let cut = false;
    const shown = text
      .replace(SEQUENCE, (match, ...rest) => {
        const groups = rest[rest.length - 1];
        const offset = rest[rest.length - 3];
        if (!unfinished(match, groups, offset + match.length === text.length)) {
          return '';
        }
        cut = true;
        return caret(match);
      })
      .replace(CONTROL, '');
    return {shown, given: cut ? text : shown};
  };

  class LineDiscipline {
    constructor(page) {
      this.page = page;
      this.closed = false; // after Ctrl+C or the end of the input
    }

    enter(line) {
      if (this.closed) return;
      const {shown, given} = read(line);
      this.page.echo(shown + '\n');
      this.page.send(given + '\n');
    }

    interrupt(line) {
      if (this.closed) return;
      this.closed = true;
      this.page.echo(read(line).shown + '^C');
      this.page.interrupt();
    }

    endOfInput(line) {
      if (this.closed) return;
      const {shown, given} = read(line);
      if (given === '') {
        this.closed = true;
        this.page.endInput();
        return;
      }
      this.page.echo(shown);
      this.page.send(given);
    }

    // Text holding line breaks, as the field came to hold it: each line
    // before a break is entered, and what follows the last break is
    // returned, to stay in the field: as it is, where it ends in an
    // unfinished sequence that what is typed next may go on with.
    typed(text) {
      const lines = text.split(LINE_BREAK);
      const rest = lines.pop();
      for (const line of lines) this.enter(line);
      const {shown, given} = read(rest);
      return given === shown ? shown : rest;
    }
  }

  exports.LineDiscipline = LineDiscipline;
})(
  // Stryker disable next-line all: the browser's branch, beyond Node's tests
  typeof module == 'object' && module.exports ? module.exports : globalThis,
);
