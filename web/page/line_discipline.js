// What a terminal's cooked mode does between the keyboard and a program
// that reads lines, for the terminal in the web page, which has none of
// its own: it echoes what is typed, lets Backspace take back one whole
// character (a letter, Cyrillic or not, or an emoji with its modifiers),
// sends the line on Enter, turns Ctrl+C into the interrupt (echoed as ^C)
// and Ctrl+D on an empty line into the end of the input. (xterm-readline,
// the line editor kept for xterm.js, draws its own prompt again on every
// change and takes Ctrl+D for Delete; here the program writes the prompts.)
//
// The terminal side is given as:
//   echo(text)      shows typed text;
//   beginLine()     says that the next echo starts the line being typed;
//   redraw(current) shows the line again from its start, as current()
//                   returns it by then;
//   send(text)      passes text on to the program;
//   interrupt()     Ctrl+C;
//   endInput()      Ctrl+D on an empty line.
(function(exports) {
  'use strict';

  // Escape sequences (cursor and function keys, focus reports) edit
  // nothing in cooked mode's line and are dropped whole.
  const ESCAPE_SEQUENCE = /\x1b(?:\[[0-?]*[ -/]*[@-~]|O[\s\S]|[\s\S])?/g;
  // The C0 and C1 controls that are no editing key.
  const OTHER_CONTROL = /^[\x00-\x1f\x7f-\x9f]/;

  const segmenter = typeof Intl == 'object' && Intl.Segmenter ?
      new Intl.Segmenter(undefined, {granularity: 'grapheme'}) : null;

  // The characters a reader sees; code points where the platform cannot
  // tell. Carriage return and line feed stay two keys.
  function characters(text) {
    const pieces = segmenter ?
        Array.from(segmenter.segment(text), (s) => s.segment) :
        Array.from(text);
    return pieces.flatMap((piece) => (piece === '\r\n' ? ['\r', '\n'] : [piece]));
  }

  class LineDiscipline {
    constructor(terminal) {
      this.terminal = terminal;
      this.line = [];
      this.closed = false;
    }

    // Takes what the keyboard (or a paste) produced.
    receive(data) {
      for (const character of characters(data.replace(ESCAPE_SEQUENCE, ''))) {
        if (this.closed) return;
        this.take(character);
      }
    }

    current() {
      return this.line.join('');
    }

    take(character) {
      const terminal = this.terminal;
      switch (character) {
        case '\r':
        case '\n': {
          const text = this.current() + '\n';
          this.line = [];
          terminal.echo('\r\n');
          terminal.send(text);
          return;
        }
        case '\x7f':
        case '\b':
          if (this.line.length === 0) return;
          this.line.pop();
          terminal.redraw(() => this.current());
          return;
        case '\x15':  // Ctrl+U: the whole line
          if (this.line.length === 0) return;
          this.line = [];
          terminal.redraw(() => this.current());
          return;
        case '\x03':
          this.line = [];
          this.closed = true;
          terminal.echo('^C');
          terminal.interrupt();
          return;
        case '\x04':
          if (this.line.length === 0) {
            this.closed = true;
            terminal.endInput();
            return;
          }
          // As a terminal does: what is typed so far goes without a line
          // feed.
          terminal.send(this.current());
          this.line = [];
          return;
        default:
          if (OTHER_CONTROL.test(character)) return;
          if (this.line.length === 0) terminal.beginLine();
          this.line.push(character);
          terminal.echo(character);
      }
    }
  }

  exports.LineDiscipline = LineDiscipline;
})(typeof module == 'object' && module.exports ? module.exports : globalThis);
