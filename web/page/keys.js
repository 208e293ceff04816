// What a key does on the page, as a terminal would give it a meaning: a
// pure function from the key's event and the page's state to an action,
// which the page then carries out.
//
// The state:
//   game        'loading', 'playing' or 'over'
//   target      where the key went: 'answer' (the field), 'button' (the
//               new game's button) or 'other'
//   bodyFocused nothing on the page has the focus
//   selecting   text on the page is selected, outside the field
//   canStart    a new game can be started (the page is served, the game
//               loaded)
//
// The actions:
//   'enter'     the line typed goes to the game
//   'interrupt' Ctrl+C
//   'end'       Ctrl+D: the end of the input, or the line without a line
//               feed
//   'clear'     Ctrl+U: the field emptied
//   'new-game'  Enter once a game is over
//   'hold'      nothing, and the browser does nothing either (Enter in the
//               field before the game has loaded)
//   'focus'     the field takes the focus, and the key with it (typing
//               anywhere on the page types the answer)
//   'none'      left to the browser: copying a selection, moving the focus,
//               a composition's keys
(function (exports) {
  'use strict';

  // The letter of a Ctrl chord, lower case; '' for any other key, Ctrl
  // with Alt or Meta included (AltGr is Ctrl+Alt on Windows).
  function ctrlLetter(event) {
    return event.ctrlKey && !event.altKey && !event.metaKey
      ? event.key.toLowerCase()
      : '';
  }

  function keyWhilePlaying(event, state) {
    const letter = ctrlLetter(event);
    if (event.key === 'Enter' && state.target === 'answer') return 'enter';
    if (letter === 'c') return state.selecting ? 'none' : 'interrupt';
    if (letter === 'd') return 'end';
    if (letter === 'u') return 'clear';
    const typed = event.key.length === 1 && !event.ctrlKey && !event.metaKey;
    return typed && state.bodyFocused ? 'focus' : 'none';
  }

  function keyBetweenGames(event, state) {
    if (event.key !== 'Enter') return 'none';
    if (state.game === 'loading') {
      return state.target === 'answer' ? 'hold' : 'none';
    }
    return state.target !== 'button' && state.canStart ? 'new-game' : 'none';
  }

  function keyAction(event, state) {
    if (event.isComposing) return 'none';
    return state.game === 'playing'
      ? keyWhilePlaying(event, state)
      : keyBetweenGames(event, state);
  }

  exports.keyAction = keyAction;
})(
  // Stryker disable next-line all: the browser's branch, beyond Node's tests
  typeof module == 'object' && module.exports ? module.exports : globalThis,
);
