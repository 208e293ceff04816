// Where the screen keeps a word whole: a browser may break a line after a
// dash inside a word, as in "(1–14):", so each word that holds a dash
// before its last character is shown in an element of its own. One pass
// over the text, however long a word is: a line pasted without a space
// can be megabytes long.
(function (exports) {
  'use strict';

  const WORD = /\S+/g;
  const DASH = /[\u2010-\u2015-]/;

  // The text as pieces that alternate: text as it is, then a word to keep
  // whole, and so on, ending with text as it is (empty pieces included), as
  // String.prototype.split with a capturing group gives them.
  function dashedPieces(text) {
    const pieces = [];
    let from = 0;
    for (const match of text.matchAll(WORD)) {
      const word = match[0];
      if (!DASH.test(word.slice(0, -1))) continue;
      pieces.push(text.slice(from, match.index), word);
      from = match.index + word.length;
    }
    pieces.push(text.slice(from));
    return pieces;
  }

  exports.dashedPieces = dashedPieces;
})(
  // Stryker disable next-line all: the browser's branch, beyond Node's tests
  typeof module == 'object' && module.exports ? module.exports : globalThis,
);
