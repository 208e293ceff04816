// The game's two colour sequences picked out of its output, for the page,
// which shows text rather than interpreting a terminal's sequences: the
// text between them comes out as runs, each green on black or in the
// page's usual colours. A sequence cut between two writes is found all the
// same; anything else, a lone ESC included, is text.
(function (exports) {
  'use strict';

  const GREEN_ON_BLACK = '\x1b[32;40m';
  const RESET = '\x1b[0m';

  // How much of the end of text could begin one of the sequences.
  function heldBack(text) {
    const from = text.lastIndexOf('\x1b');
    if (from < 0) return 0;
    const tail = text.slice(from);
    const begins = GREEN_ON_BLACK.startsWith(tail) || RESET.startsWith(tail);
    return begins && tail.length < GREEN_ON_BLACK.length ? tail.length : 0;
  }

  class ColourSplitter {
    constructor() {
      this.held = '';
      this.green = false;
    }

    // The runs of text ({text, green}) in order, empty ones left out.
    split(text) {
      let data = this.held + text;
      const hold = heldBack(data);
      this.held = data.slice(data.length - hold);
      data = data.slice(0, data.length - hold);
      const runs = [];
      let at = 0;
      for (;;) {
        const green = data.indexOf(GREEN_ON_BLACK, at);
        const reset = data.indexOf(RESET, at);
        const next = [green, reset].filter((i) => i >= 0);
        const end = next.length ? Math.min(...next) : data.length;
        if (end > at) runs.push({text: data.slice(at, end), green: this.green});
        if (end === data.length) return runs;
        this.green = end === green;
        at = end + (this.green ? GREEN_ON_BLACK : RESET).length;
      }
    }
  }

  exports.ColourSplitter = ColourSplitter;
})(
  // Stryker disable next-line all: the browser's branch, beyond Node's tests
  typeof module == 'object' && module.exports ? module.exports : globalThis,
);
