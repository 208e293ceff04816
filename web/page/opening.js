// The opening the page shows before the first game has loaded (what every
// game writes first), against what that game then writes: a run of its
// output that the opening already shows is not shown again. Should the
// game write anything else, the screen is to be cleared and to show what
// it wrote from its first byte.
(function (exports) {
  'use strict';

  class OpeningSkip {
    constructor(opening) {
      this.rest = opening; // what the game has not yet written of it
      this.taken = []; // the runs it wrote, until it has written all of it
    }

    // What to do with a run ({text, green}) of the game's output:
    // {clear, show}, whether to clear the screen first, and the runs to
    // show then.
    take(run) {
      if (this.rest === '') return {clear: false, show: [run]};
      this.taken.push(run);
      const shown = Math.min(this.rest.length, run.text.length);
      if (run.text.slice(0, shown) !== this.rest.slice(0, shown)) {
        const taken = this.taken;
        this.stop();
        return {clear: true, show: taken};
      }
      this.rest = this.rest.slice(shown);
      if (this.rest === '') this.taken = [];
      const text = run.text.slice(shown);
      return {clear: false, show: text === '' ? [] : [{...run, text}]};
    }

    // Nothing more is skipped: what comes is shown as it comes.
    stop() {
      this.rest = '';
      this.taken = [];
    }
  }

  exports.OpeningSkip = OpeningSkip;
})(
  // Stryker disable next-line all: the browser's branch, beyond Node's tests
  typeof module == 'object' && module.exports ? module.exports : globalThis,
);
