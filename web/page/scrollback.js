// How much of the screen stays, as a terminal's scrollback keeps it: the
// screen is a list of runs of text, and it holds at most `limit` rows, a
// line longer than a row of `columns` characters counting the rows it
// wraps to, the line being written included. Beyond that the oldest rows
// go: whole runs while enough stay, then the oldest rows of the first run
// kept, so that however long the lines that come, the page lays out no
// more than `limit` rows of text.
(function (exports) {
  'use strict';

  // A pair of UTF-16 halves is kept whole: a cut that would leave the
  // second half alone takes it too.
  function pairStart(text, at) {
    const high = text.charCodeAt(at - 1);
    const low = text.charCodeAt(at);
    const pair =
      high >= 0xd800 && high <= 0xdbff && low >= 0xdc00 && low <= 0xdfff;
    return pair ? at + 1 : at;
  }

  class Scrollback {
    constructor(limit, columns = 80) {
      this.limit = Math.max(1, limit);
      this.columns = Math.max(1, columns);
      this.clear();
    }

    clear() {
      // Each run kept, oldest first: its text; `lead`, the characters of
      // its first line in the runs before it; `rows`, the rows of the lines
      // that end in it.
      this.runs = [];
      this.first = 0; // where the runs kept begin in runs
      this.lines = 0; // the rows of every line ended
      this.column = 0; // the characters of the line being written
    }

    // The rows of a line of `length` characters, once ended.
    lineRows(length) {
      return Math.max(1, Math.ceil(length / this.columns));
    }

    // The rows the screen holds, the line being written included.
    get rows() {
      return this.lines + Math.ceil(this.column / this.columns);
    }

    // As much of a text as could stay on the screen: its last `limit`
    // rows' worth of characters, line feeds included, from the start of a
    // row. A paste of megabytes is cut here in one pass, before the page
    // holds it; a text cut so holds every row the screen keeps, and so
    // begins a screen of its own.
    lastOf(text) {
      const most = this.limit * (this.columns + 1);
      if (text.length <= most) return text;
      const from = text.length - most;
      const feed = text.lastIndexOf('\n', from - 1);
      // Where the line cut began, in the text or before it on the screen.
      const line = feed >= 0 ? feed + 1 : -this.column;
      const row =
        line + Math.floor((from - line) / this.columns) * this.columns;
      return text.slice(pairStart(text, Math.max(0, row)));
    }

    // Text added to the screen, in a run of its own or at the end of the
    // last one.
    add(text, newRun) {
      const lead = this.column;
      const rows = this.rowsEnded(text);
      if (newRun || this.runs.length === this.first) {
        this.runs.push({text, lead, rows});
      } else {
        const run = this.runs[this.runs.length - 1];
        run.text += text;
        run.rows += rows;
      }
      this.lines += rows;
    }

    // The rows of the lines that text ends, going on from the line being
    // written.
    rowsEnded(text) {
      let rows = 0;
      let start = 0;
      for (
        let feed = text.indexOf('\n');
        feed >= 0;
        feed = text.indexOf('\n', start)
      ) {
        rows += this.lineRows(this.column + feed - start);
        this.column = 0;
        start = feed + 1;
      }
      this.column += text.length - start;
      return rows;
    }

    // What goes now, once the screen holds more than its rows: `runs`, the
    // oldest runs, whole; then `characters`, the start of the next one.
    // They are forgotten here.
    trim() {
      let runs = 0;
      let characters = 0;
      while (this.rows > this.limit) {
        const cut = this.cutFirst(this.rows - this.limit);
        characters += cut;
        if (
          this.runs[this.first].text === '' &&
          this.first < this.runs.length - 1
        ) {
          ++this.first;
          ++runs;
          characters = 0;
        } else if (cut === 0) {
          break; // nothing left to cut: never so, but never a loop either
        }
      }
      // The runs dropped are forgotten in one piece, now and then.
      if (this.first > 1024 && this.first * 2 > this.runs.length) {
        this.runs = this.runs.slice(this.first);
        this.first = 0;
      }
      return {runs, characters};
    }

    // The first run loses its oldest `excess` rows, or as many as it holds:
    // whole lines, then the oldest rows of the next. The characters cut.
    cutFirst(excess) {
      const run = this.runs[this.first];
      let from = 0;
      let left = excess;
      while (left > 0) {
        const feed = run.text.indexOf('\n', from);
        if (feed < 0) {
          // A line that goes on in the next runs, or is being written.
          const cut = pairStart(
            run.text,
            Math.min(run.text.length, from + left * this.columns),
          );
          this.shortenLine(this.first + 1, cut - from);
          from = cut;
          break;
        }
        const rows = this.lineRows(feed - from);
        if (left >= rows) {
          from = feed + 1;
          run.rows -= rows;
          this.lines -= rows;
          left -= rows;
        } else {
          // A pair's second half cut with it may take a row more.
          from = pairStart(run.text, from + left * this.columns);
          const gone = rows - this.lineRows(feed - from);
          run.rows -= gone;
          this.lines -= gone;
          left = 0;
        }
      }
      run.text = run.text.slice(from);
      return from;
    }

    // The line that goes on into runs[index] has lost `count` of its
    // characters before it: the rows counted where it ends are counted
    // again.
    shortenLine(index, count) {
      if (count === 0) return;
      for (let at = index; at < this.runs.length; ++at) {
        const run = this.runs[at];
        const feed = run.text.indexOf('\n');
        if (feed >= 0) {
          const rows =
            this.lineRows(run.lead - count + feed) -
            this.lineRows(run.lead + feed);
          run.rows += rows;
          this.lines += rows;
          run.lead -= count;
          return;
        }
        run.lead -= count;
      }
      this.column -= count;
    }
  }

  exports.Scrollback = Scrollback;
})(
  // Stryker disable next-line all: the browser's branch, beyond Node's tests
  typeof module == 'object' && module.exports ? module.exports : globalThis,
);
