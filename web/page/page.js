// The web page's side of the game, wiring its parts together: the screen
// (screen_view.js), the answer field (answer_field.js), a game's session
// (session.js) with the keys' meanings (keys.js), and what the page loads
// (loader.js): the game itself, run afresh for each new game, and the
// offline worker.
(function () {
  'use strict';

  const screen = document.getElementById('screen');
  const output = document.getElementById('output');
  const answer = document.getElementById('answer');
  const status = document.getElementById('status');
  const newGameButton = document.getElementById('new-game');

  const view = new ScreenView({
    document,
    screen,
    output,
    frame: requestAnimationFrame.bind(window),
  });
  const offline = new OfflineWorker(
    navigator,
    location,
    document.querySelector('meta[name="tormal-release"]')?.content,
  );
  const pause = new Pause(() => performance.now(), messageTask());
  const field = new AnswerField(answer, () => session?.discipline);

  let session = null; // the game being played, until it is over
  let over = false; // a game has ended and another can be started

  function startGame() {
    view.startGame();
    over = false;
    status.textContent = '';
    newGameButton.hidden = true;
    answer.readOnly = false;
    field.clear();
    const thisSession = startSession(
      {runTormal, inputQueue},
      {
        echo: (text) => view.echo(text),
        write: (bytes) => view.write(bytes),
        reading: () => offline.keep(),
        // Only a game still being played ends here.
        ended: (failure) => {
          if (session === thisSession) gameOver(failure);
        },
      },
      pause,
    );
    session = thisSession;
  }

  // A new release takes over with the next game, page and all: the page
  // is loaded again, once for each release its worker serves, so that a
  // page that never becomes that release still plays.
  let starting = false;
  async function newGame() {
    if (starting) return;
    starting = true;
    const other = await offline.otherRelease();
    starting = false;
    if (other !== null && reloadedFor() !== other) {
      reloadedFor(other);
      location.reload();
      return;
    }
    startGame();
    answer.focus();
  }

  // The release the page was last loaded again for, in this tab.
  function reloadedFor(release) {
    try {
      if (release === undefined) {
        return sessionStorage.getItem('tormal-reloaded-for');
      }
      sessionStorage.setItem('tormal-reloaded-for', release);
    } catch {
      // No storage here: the page is loaded again each time.
    }
    return null;
  }

  // Opened as a file the page can never start the game, nor when the game
  // itself could not be loaded.
  const canStartAgain = () =>
    location.protocol !== 'file:' && typeof runTormal === 'function';

  // The last screen stays as it was; the page says that the game is over
  // and how to begin another, or why it could not run.
  function gameOver(failure) {
    session = null;
    over = true;
    view.gameOver();
    answer.readOnly = true;
    field.clear();
    status.textContent = PageTexts.statusText(failure, location.protocol);
    newGameButton.hidden = !canStartAgain();
  }

  // What a key does, as keys.js decides it from the page's state. Text
  // selected on the page is copied by Ctrl+C as anywhere else.
  const targets = new Map([
    [answer, 'answer'],
    [newGameButton, 'button'],
  ]);
  const keyState = (event) => ({
    game: session ? 'playing' : over ? 'over' : 'loading',
    target: targets.get(event.target) ?? 'other',
    bodyFocused: document.activeElement === document.body,
    selecting:
      !window.getSelection().isCollapsed && document.activeElement !== answer,
    canStart: canStartAgain(),
  });
  const KEY_ACTIONS = {
    enter: () => session.discipline.enter(field.take()),
    interrupt: () => session.discipline.interrupt(field.take()),
    end: () => session.discipline.endOfInput(field.take()),
    clear: () => field.clear(),
    'new-game': newGame,
    hold: () => {},
  };
  document.addEventListener('keydown', (event) => {
    const action = keyAction(event, keyState(event));
    if (action === 'focus') {
      answer.focus(); // the key then types into the field
    } else if (action !== 'none') {
      event.preventDefault();
      KEY_ACTIONS[action]();
    }
  });

  // A click or tap on the text puts the cursor in the answer, unless it
  // selected text.
  screen.addEventListener('click', () => {
    if (window.getSelection().isCollapsed) answer.focus();
  });
  newGameButton.addEventListener('click', newGame);

  // The text fits its box, whatever changed it; once the fonts are in,
  // the columns are measured again.
  new ResizeObserver(([entry]) =>
    view.resized(entry.contentRect.width),
  ).observe(screen);
  document.fonts?.ready.then(() => {
    view.measureColumns();
    view.fitFont();
  });

  // Leaving the page ends the game: while one is in progress, the browser
  // asks first.
  window.addEventListener('beforeunload', (event) => {
    if (session === null) return;
    event.preventDefault();
    event.returnValue = ''; // what older browsers need to ask
  });

  view.scrollToEnd();
  answer.focus();

  // The game starts once its script has come, which index.html asked for
  // at once, and which is run once the opening has been drawn, so that
  // the rules are on screen first.
  const load = () =>
    loadGame(document, window.WebAssembly ?? {}, startGame, (name) =>
      gameOver(PageTexts.notLoaded(name)),
    );
  if (document.hidden) load();
  else requestAnimationFrame(() => setTimeout(load));
})();
