// What each key does on the page, for each state it can be pressed in.
const {test} = require('node:test');
const assert = require('node:assert/strict');
const {keyAction} = require('./keys.js');

const PLAYING = {
  game: 'playing',
  target: 'answer',
  bodyFocused: false,
  selecting: false,
  canStart: true,
};
const key = (name, modifiers = {}) => ({
  key: name,
  ctrlKey: false,
  altKey: false,
  metaKey: false,
  isComposing: false,
  ...modifiers,
});
const ctrl = (name, more = {}) => key(name, {ctrlKey: true, ...more});

test('each key while a game is played', () => {
  for (const [what, event, state, action] of [
    ['Enter in the field', key('Enter'), {}, 'enter'],
    ['Enter on the button', key('Enter'), {target: 'button'}, 'none'],
    ['Enter elsewhere', key('Enter'), {target: 'other'}, 'none'],
    ['Ctrl+C', ctrl('c'), {}, 'interrupt'],
    ['Ctrl+C with Caps Lock', ctrl('C'), {}, 'interrupt'],
    ['Ctrl+C elsewhere', ctrl('c'), {target: 'other'}, 'interrupt'],
    ['Ctrl+C with text selected', ctrl('c'), {selecting: true}, 'none'],
    ['Ctrl+D', ctrl('d'), {}, 'end'],
    ['Ctrl+D with text selected', ctrl('d'), {selecting: true}, 'end'],
    ['Ctrl+U', ctrl('u'), {}, 'clear'],
    ['Ctrl+Alt+C (AltGr)', ctrl('c', {altKey: true}), {}, 'none'],
    ['Ctrl+Meta+D', ctrl('d', {metaKey: true}), {}, 'none'],
    ['Meta+C', key('c', {metaKey: true}), {}, 'none'],
    ['Alt+U', key('u', {altKey: true}), {}, 'none'],
    ['Ctrl+V', ctrl('v'), {}, 'none'],
    ['a digit in the field', key('7'), {}, 'none'],
    ['a digit with nothing focused', key('7'), {bodyFocused: true}, 'focus'],
    ['a letter with nothing focused', key('ж'), {bodyFocused: true}, 'focus'],
    [
      'Alt+digit with nothing focused',
      key('7', {altKey: true}),
      {bodyFocused: true},
      'focus',
    ],
    ['Ctrl+digit with nothing focused', ctrl('7'), {bodyFocused: true}, 'none'],
    [
      'Meta+digit with nothing focused',
      key('7', {metaKey: true}),
      {bodyFocused: true},
      'none',
    ],
    ['Tab with nothing focused', key('Tab'), {bodyFocused: true}, 'none'],
    ['Enter while composing', key('Enter', {isComposing: true}), {}, 'none'],
    ['Ctrl+C while composing', ctrl('c', {isComposing: true}), {}, 'none'],
  ]) {
    assert.equal(keyAction(event, {...PLAYING, ...state}), action, what);
  }
});

test('each key between games', () => {
  for (const [what, event, state, action] of [
    ['Enter in the field, loading', key('Enter'), {game: 'loading'}, 'hold'],
    [
      'Enter elsewhere, loading',
      key('Enter'),
      {game: 'loading', target: 'other'},
      'none',
    ],
    ['Ctrl+C, loading', ctrl('c'), {game: 'loading'}, 'none'],
    ['Enter once over', key('Enter'), {game: 'over'}, 'new-game'],
    [
      'Enter elsewhere once over',
      key('Enter'),
      {game: 'over', target: 'other'},
      'new-game',
    ],
    [
      'Enter on the button',
      key('Enter'),
      {game: 'over', target: 'button'},
      'none',
    ],
    [
      'Enter with no game to start',
      key('Enter'),
      {game: 'over', canStart: false},
      'none',
    ],
    [
      'Enter composing once over',
      key('Enter', {isComposing: true}),
      {game: 'over'},
      'none',
    ],
    ['a digit once over', key('7'), {game: 'over', bodyFocused: true}, 'none'],
    ['Ctrl+C once over', ctrl('c'), {game: 'over'}, 'none'],
  ]) {
    assert.equal(keyAction(event, {...PLAYING, ...state}), action, what);
  }
});
