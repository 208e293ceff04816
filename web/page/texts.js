// The page's own words, under the game's screen (the game's are its own):
// what the status line says once a game is over or could not run.
(function (exports) {
  'use strict';

  const GAME_OVER =
    'Игра окончена. Чтобы начать новую, нажмите Enter или кнопку ' +
    '«Новая игра».';
  const OPENED_AS_FILE =
    'Не удалось запустить игру. Страницу нужно открывать ' +
    'с веб-сервера, а не как файл.';

  // Why no game is played now: it ended (no failure), or it could not
  // start or run. Opened as a file (protocol), a browser refuses to load
  // the WebAssembly; any other failure is told as the browser told it.
  function statusText(failure, protocol) {
    if (!failure) return GAME_OVER;
    if (protocol === 'file:') return OPENED_AS_FILE;
    return `Не удалось запустить игру: ${failure}`;
  }

  // The failure of a game's script that did not load.
  const notLoaded = (script) => `${script} не загрузился`;

  exports.PageTexts = {statusText, notLoaded};
})(
  // Stryker disable next-line all: the browser's branch, beyond Node's tests
  typeof module == 'object' && module.exports ? module.exports : globalThis,
);
