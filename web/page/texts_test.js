// The page's status line, word for word.
const {test} = require('node:test');
const assert = require('node:assert/strict');
const {PageTexts} = require('./texts.js');

test('the status says why no game is played', () => {
  const notLoaded = PageTexts.notLoaded('tormal.js');
  const cases = [
    // [failure, protocol, status]
    [
      undefined,
      'https:',
      'Игра окончена. Чтобы начать новую, нажмите Enter или кнопку «Новая игра».',
    ],
    [
      undefined,
      'file:',
      'Игра окончена. Чтобы начать новую, нажмите Enter или кнопку «Новая игра».',
    ],
    [
      'TypeError: x',
      'file:',
      'Не удалось запустить игру. Страницу нужно открывать с веб-сервера, а не как файл.',
    ],
    [
      'LinkError: import',
      'http:',
      'Не удалось запустить игру: LinkError: import',
    ],
    [notLoaded, 'https:', 'Не удалось запустить игру: tormal.js не загрузился'],
  ];
  for (const [failure, protocol, status] of cases) {
    assert.equal(PageTexts.statusText(failure, protocol), status);
  }
});
