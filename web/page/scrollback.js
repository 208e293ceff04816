// How many lines the screen keeps, as a terminal's scrollback does: the
// screen is a list of runs of text, and once it holds more than `limit`
// lines, the oldest runs go, as long as `limit` lines stay. The line being
// written, and so the question being answered, always stays.
(function (exports) {
  'use strict';

  const lineFeeds = (text) => {
    let count = 0;
    for (
      let at = text.indexOf('\n');
      at >= 0;
      at = text.indexOf('\n', at + 1)
    ) {
      ++count;
    }
    return count;
  };

  class Scrollback {
    constructor(limit) {
      this.limit = Math.max(1, limit);
      this.feeds = []; // the line feeds of each run kept, oldest first
      this.first = 0; // where the runs kept begin in feeds
      this.lines = 0; // the line feeds of all the runs kept
    }

    // Text added to the screen, in a run of its own or at the end of the
    // last one.
    add(text, newRun) {
      const count = lineFeeds(text);
      if (newRun || this.feeds.length === this.first) this.feeds.push(count);
      else this.feeds[this.feeds.length - 1] += count;
      this.lines += count;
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
    }
  }

  exports.Scrollback = Scrollback;
})(
  // Stryker disable next-line all: the browser's branch, beyond Node's tests
  typeof module == 'object' && module.exports ? module.exports : globalThis,
);
