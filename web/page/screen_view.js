// The game's screen on the page: what the game writes, decoded as it comes
// and shown in its colours (colour_split.js) past the opening the page
// already shows (opening.js), what the player types echoed after it, the
// words that hold a dash kept whole (dashed_words.js), as many rows as a
// terminal's scrollback keeps (scrollback.js), in a font fitted to the
// width (font_fit.js) and laid out once a frame.
(function (exports) {
  'use strict';

  // As many rows as a terminal's scrollback keeps, of 80 columns each.
  const SCROLLBACK_LINES = 3000;
  const COLUMNS = 80;
  const TEXT_NODE = 3;

  // A run of text on the screen loses its first `count` characters, a
  // word kept whole losing its start as any other text.
  function cutStart(run, count) {
    for (let left = count; left > 0;) {
      const node = run.firstChild;
      const length = node.textContent.length;
      if (length <= left) {
        node.remove();
        left -= length;
      } else {
        if (node.nodeType === TEXT_NODE) node.deleteData(0, left);
        else node.textContent = node.textContent.slice(left);
        left = 0;
      }
    }
  }

  class ScreenView {
    // screen: the box that scrolls; output: the text in it, which holds
    // the opening at first; frame: requestAnimationFrame.
    constructor({document, screen, output, frame}) {
      this.document = document;
      this.screen = screen;
      this.output = output;
      this.frame = frame;
      this.columnWidths = [];
      this.room = 0; // the text's width, as last laid out
      this.meter = new FontFit.LineMeter(); // the lines the game has written
      this.fitPending = false;
      this.framePending = false;
      // The screen's runs of text, as the scrollback counts them; the
      // opening that the page holds is its first.
      this.scrollback = new Scrollback(SCROLLBACK_LINES, COLUMNS);
      for (const run of output.children) {
        this.scrollback.add(run.textContent, true);
      }
      this.opening = new OpeningSkip(output.textContent);
      this.meter.take(this.opening.rest);
      this.measureColumns();
    }

    // A column's width at each size, as the screen's own font lays out the
    // game's letters there: measured while the game loads, all in one
    // layout, and again once the fonts are in. Each size is measured, not
    // scaled from one: a font with hinting rounds its advances at small
    // sizes.
    measureColumns() {
      const sample = 'Кучка 1: 12 камешков (≥1) — ИЛИ';
      const rulers = FontFit.SIZES.map((size) => {
        const ruler = this.document.createElement('span');
        ruler.style.cssText =
          'position: absolute; visibility: hidden; white-space: pre; ' +
          `font-size: ${size}px`;
        ruler.textContent = sample;
        return ruler;
      });
      this.screen.append(...rulers);
      this.columnWidths = rulers.map(
        (ruler) =>
          ruler.getBoundingClientRect().width / FontFit.columns(sample),
      );
      for (const ruler of rulers) ruler.remove();
    }

    fitFont() {
      const size = FontFit.fittingSize(
        this.meter.longest,
        this.room,
        this.columnWidths,
      );
      this.screen.style.fontSize = `${size}px`;
    }

    // The text's box is `room` pixels wide now: the window, an on-screen
    // keyboard changed it. The line being answered stays in view.
    resized(room) {
      this.room = room;
      this.fitFont();
      this.scrollToEnd();
    }

    scrollToEnd() {
      this.screen.scrollTop = this.screen.scrollHeight;
    }

    // What needs the page laid out (the font fitted to a longer line, the
    // answer scrolled into view) is done once a frame, however many writes
    // came in it: a layout for each would cost the more the more lines
    // the screen holds.
    afterWrites(longer) {
      this.fitPending ||= longer;
      if (this.framePending) return;
      this.framePending = true;
      this.frame(() => {
        this.framePending = false;
        if (this.fitPending) this.fitFont();
        this.fitPending = false;
        this.scrollToEnd();
      });
    }

    // Text appended to the screen, in its colour, joining the last run when
    // that has the same colour; the oldest rows go beyond the scrollback.
    show(whole, green) {
      const text = this.scrollback.lastOf(whole);
      // A text cut so fills every row by itself.
      if (text !== whole) this.clear();
      let run = this.output.lastChild;
      const newRun = !run || run.classList.contains('green') !== green;
      if (newRun) {
        run = this.document.createElement('span');
        if (green) run.className = 'green';
        this.output.append(run);
      }
      dashedPieces(text).forEach((piece, index) => {
        if (piece === '') return;
        if (index % 2 === 1) {
          const word = this.document.createElement('span');
          word.className = 'word';
          word.textContent = piece;
          run.append(word);
        } else if (run.lastChild?.nodeType === TEXT_NODE) {
          run.lastChild.appendData(piece);
        } else {
          run.append(piece);
        }
      });
      this.scrollback.add(text, newRun);
      const {runs: dropped, characters} = this.scrollback.trim();
      for (let drop = dropped; drop > 0; --drop) {
        this.output.firstChild.remove();
      }
      if (characters > 0) cutStart(this.output.firstChild, characters);
    }

    clear() {
      this.output.textContent = '';
      this.scrollback.clear();
    }

    // A game begins: on a clear screen, unless the first game goes on from
    // the opening.
    startGame() {
      if (this.opening.rest === '') this.clear();
      this.meter.endLine();
      this.decoder = new TextDecoder();
      this.splitter = new ColourSplitter();
    }

    // The game's output: decoded as it comes, a character cut between two
    // writes included, and split into its colours.
    write(bytes) {
      let text = '';
      const decoded = this.decoder.decode(bytes, {stream: true});
      for (const run of this.splitter.split(decoded)) {
        const {clear, show: runs} = this.opening.take(run);
        if (clear) this.clear();
        for (const shown of runs) this.show(shown.text, shown.green);
        text += run.text;
      }
      this.afterWrites(this.meter.take(text));
    }

    // What the player types, echoed as a terminal echoes it: in the usual
    // colours, after what the game wrote. The answer ends the question's
    // line; what the player typed does not count towards the lines the
    // font is fitted to.
    echo(text) {
      this.show(text, false);
      if (text.includes('\n')) this.meter.endLine();
      this.afterWrites(false);
    }

    // The game is over: what comes next is shown as it comes.
    gameOver() {
      this.opening.stop();
    }
  }

  exports.ScreenView = ScreenView;
})(
  // Stryker disable next-line all: the browser's branch, beyond Node's tests
  typeof module == 'object' && module.exports ? module.exports : globalThis,
);
