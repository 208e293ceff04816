// How large the screen's text can be: the largest size, up to 16 px in
// quarter pixels, at which the longest line the game has written fits the
// width. Below 10 px a line would no longer be legible on a phone: there
// the lines wrap, at spaces, as the text view wraps any text.
(function (exports) {
  'use strict';

  const LARGEST_FONT = 16;
  const SMALLEST_FONT = 10;
  const SIZES = [];
  for (let size = LARGEST_FONT; size >= SMALLEST_FONT; size -= 0.25) {
    SIZES.push(size);
  }

  // Terminal columns: the game's emoji (🎉, 💀), beyond U+1F000, take two.
  function columns(text) {
    let count = 0;
    for (const c of text) count += c.codePointAt(0) >= 0x1f000 ? 2 : 1;
    return count;
  }

  // The size for a longest line of `longest` columns in `room` pixels,
  // given a column's width at each of SIZES. Nothing laid out yet (no room,
  // no line) keeps the largest.
  function fittingSize(longest, room, columnWidths) {
    if (room === 0 || longest === 0) return LARGEST_FONT;
    const fits = SIZES.findIndex(
      (size, i) => longest * columnWidths[i] <= room,
    );
    return fits < 0 ? SMALLEST_FONT : SIZES[fits];
  }

  // The longest line of the text taken so far, in columns. Only the line
  // being written is counted again, and only by what is added to it, so
  // that a line written in many pieces costs what its pieces hold.
  class LineMeter {
    constructor() {
      this.longest = 0;
      this.current = 0; // the columns of the line not yet ended
    }

    // Whether text made some line longer than any before.
    take(text) {
      const before = this.longest;
      const lines = text.split('\n');
      lines.forEach((line, i) => {
        this.current = (i === 0 ? this.current : 0) + columns(line);
        this.longest = Math.max(this.longest, this.current);
      });
      return this.longest > before;
    }

    // The line being written ends without counting on (the player's answer
    // ends the question's line, and does not count itself).
    endLine() {
      this.current = 0;
    }
  }

  exports.FontFit = {
    SIZES,
    LARGEST_FONT,
    SMALLEST_FONT,
    columns,
    fittingSize,
    LineMeter,
  };
})(
  // Stryker disable next-line all: the browser's branch, beyond Node's tests
  typeof module == 'object' && module.exports ? module.exports : globalThis,
);
