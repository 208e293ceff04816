// How many lines the screen keeps, as a terminal's scrollback does: the
// screen is a list of runs of text, and once it holds more than `limit`
// rows, the oldest runs go, as long as `limit` rows stay. A line longer
// than a row of `columns` characters counts the rows it wraps to. The line
// being written, and so the question being answered, always stays.
(function (exports) {
  'use strict';

  class Scrollback {
    constructor(limit, columns = 80) {
      this.limit = Math.max(1, limit);
      this.columns = Math.max(1, columns);
      this.feeds = []; // the rows each run kept ends, oldest first
      this.first = 0; // where the runs kept begin in feeds
      this.lines = 0; // the rows all the runs kept end
      this.column = 0; // the characters of the line being written
    }

    // Text added to the screen, in a run of its own or at the end of the
    // last one.
    add(text, newRun) {
      const count = this.rowsEnded(text);
      if (newRun || this.feeds.length === this.first) this.feeds.push(count);
      else this.feeds[this.feeds.length - 1] += count;
      this.lines += count;
    }

    // The rows that text ends: a line ended by a line feed takes one row
    // for each `columns` characters of it, and one at least.
    rowsEnded(text) {
      let rows = 0;
      let start = 0;
      for (
        let feed = text.indexOf('\n');
        feed >= 0;
        feed = text.indexOf('\n', start)
      ) {
        const length = this.column + feed - start;
        rows += Math.max(1, Math.ceil(length / this.columns));
        this.column = 0;
        start = feed + 1;
      }
      this.column += text.length - start;
      return rows;
    }

    // How many of the oldest runs to drop now; they are forgotten here.
    trim() {
      let dropped = 0;
      // With a limit of a line or more, the last run is never dropped.
      while (this.lines - this.feeds[this.first] >= this.limit) {
        this.lines -= this.feeds[this.first++];
        ++dropped;
      }
      // The runs dropped are forgotten in one piece, now and then.
      if (this.first > 1024 && this.first * 2 > this.feeds.length) {
        this.feeds = this.feeds.slice(this.first);
        this.first = 0;
      }
      return dropped;
    }

    clear() {
      this.feeds = [];
      this.first = 0;
      this.lines = 0;
      this.column = 0;
    }
  }

  // What a terminal keeps of a line too long for its scrollback, as rows
  // of its width: the last `longest` characters (a pair of UTF-16 halves
  // kept whole). A line pasted by the megabyte is shown as its end, and the
  // page lays out no more than that.
  function lineEnds(text, longest) {
    if (text.length <= longest) return text;
    const pieces = [];
    for (let start = 0; start < text.length;) {
      const feed = text.indexOf('\n', start);
      const end = feed < 0 ? text.length : feed + 1;
      let from = Math.max(start, end - (feed < 0 ? 0 : 1) - longest);
      const code = text.charCodeAt(from);
      if (from > start && code >= 0xdc00 && code <= 0xdfff) ++from;
      pieces.push(text.slice(from, end));
      start = end;
    }
    return pieces.join('');
  }

  exports.Scrollback = Scrollback;
  exports.lineEnds = lineEnds;
})(
  // Stryker disable next-line all: the browser's branch, beyond Node's tests
  typeof module == 'object' && module.exports ? module.exports : globalThis,
);
