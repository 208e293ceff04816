// The web page's side of the game, wiring its parts together: what the
// game writes, shown as text in its colours (colour_split.js), its dashed
// words kept whole (dashed_words.js), skipped
// while it is the opening the page already shows (opening.js), kept to a
// terminal's scrollback (scrollback.js), in a font fitted to the width
// (font_fit.js); an answer field at the end of it, with the line
// discipline between the two (line_discipline.js) and the keys' meanings
// (keys.js); and the game itself
// (tormal.js), run afresh for each new game.
(function () {
  'use strict';

  const encoder = new TextEncoder();
  const screen = document.getElementById('screen');
  const output = document.getElementById('output');
  const answer = document.getElementById('answer');
  const status = document.getElementById('status');
  const newGameButton = document.getElementById('new-game');

  // The page's own words, under the game's screen; the game's are its own.
  const TEXTS = {
    gameOver:
      'Игра окончена. Чтобы начать новую, нажмите Enter или кнопку ' +
      '«Новая игра».',
    openedAsFile:
      'Не удалось запустить игру. Страницу нужно открывать ' +
      'с веб-сервера, а не как файл.',
    cannotStart: (reason) => `Не удалось запустить игру: ${reason}`,
    notLoaded: (script) => `${script} не загрузился`,
  };

  // As many rows as a terminal's scrollback keeps, of 80 columns each; of
  // a longer line, as much as they hold.
  const SCROLLBACK_LINES = 3000;
  const COLUMNS = 80;
  const LONGEST_LINE = SCROLLBACK_LINES * COLUMNS;

  // A column's width at each size, as the screen's own font lays out the
  // game's letters there: measured while the game loads, all in one layout,
  // and again once the fonts are in. Each size is measured, not scaled
  // from one: a font with hinting rounds its advances at small sizes.
  let columnWidths = [];
  function measureColumns() {
    const sample = 'Кучка 1: 12 камешков (≥1) — ИЛИ';
    const rulers = FontFit.SIZES.map((size) => {
      const ruler = document.createElement('span');
      ruler.style.cssText =
        'position: absolute; visibility: hidden; white-space: pre; ' +
        `font-size: ${size}px`;
      ruler.textContent = sample;
      return ruler;
    });
    screen.append(...rulers);
    columnWidths = rulers.map(
      (ruler) => ruler.getBoundingClientRect().width / FontFit.columns(sample),
    );
    for (const ruler of rulers) ruler.remove();
  }
  measureColumns();

  // The room the text has, as last laid out, which the observer below
  // keeps, so that fitting the font does not lay the page out again.
  let room = 0;
  const meter = new FontFit.LineMeter(); // the lines the game has written
  function fitFont() {
    const size = FontFit.fittingSize(meter.longest, room, columnWidths);
    screen.style.fontSize = `${size}px`;
  }

  const scrollToAnswer = () => {
    screen.scrollTop = screen.scrollHeight;
  };

  // What needs the page laid out (the font fitted to a longer line, the
  // answer scrolled into view) is done once a frame, however many writes
  // came in it: a layout for each would cost the more the more lines the
  // screen holds.
  let fitPending = false;
  let framePending = false;
  function afterWrites(longer) {
    fitPending ||= longer;
    if (framePending) return;
    framePending = true;
    requestAnimationFrame(() => {
      framePending = false;
      if (fitPending) fitFont();
      fitPending = false;
      scrollToAnswer();
    });
  }

  // The screen's runs of text, as the scrollback counts them; the opening
  // that index.html holds is its first.
  const scrollback = new Scrollback(SCROLLBACK_LINES, COLUMNS);
  for (const run of output.children) scrollback.add(run.textContent, true);

  // Text appended to the screen, in its colour, joining the last run when
  // that has the same colour; the oldest lines go beyond the scrollback.
  function show(whole, green) {
    const text = lineEnds(whole, LONGEST_LINE);
    let run = output.lastChild;
    const newRun = !run || run.classList.contains('green') !== green;
    if (newRun) {
      run = document.createElement('span');
      if (green) run.className = 'green';
      output.append(run);
    }
    // A word holding a dash is kept whole (dashed_words.js).
    dashedPieces(text).forEach((piece, index) => {
      if (piece === '') return;
      if (index % 2 === 1) {
        const word = document.createElement('span');
        word.className = 'word';
        word.textContent = piece;
        run.append(word);
      } else if (run.lastChild?.nodeType === Node.TEXT_NODE) {
        run.lastChild.appendData(piece);
      } else {
        run.append(piece);
      }
    });
    scrollback.add(text, newRun);
    for (let drop = scrollback.trim(); drop > 0; --drop) {
      output.firstChild.remove();
    }
  }

  function clearScreen() {
    output.textContent = '';
    scrollback.clear();
  }

  // The first game's output past what the opening already shows.
  const opening = new OpeningSkip(output.textContent);

  // The game's output: decoded as it comes, a character cut between two
  // writes included, and split into its colours.
  let decoder;
  let splitter;
  function writeOutput(bytes) {
    let text = '';
    for (const run of splitter.split(decoder.decode(bytes, {stream: true}))) {
      const {clear, show: runs} = opening.take(run);
      if (clear) clearScreen();
      for (const shown of runs) show(shown.text, shown.green);
      text += run.text;
    }
    afterWrites(meter.take(text));
  }

  // What the player types, echoed as a terminal echoes it: in the usual
  // colours, after what the game wrote.
  function echo(text) {
    show(text, false);
    // The answer ends the question's line; what the player typed does not
    // count towards the lines the font is fitted to.
    if (text.includes('\n')) meter.endLine();
    afterWrites(false);
  }

  // The field is as wide as what is typed in it, so that it stands where
  // a terminal's cursor would.
  function sizeAnswer() {
    answer.style.width = `${FontFit.columns(answer.value) + 1}ch`;
  }

  function clearAnswer() {
    answer.value = '';
    sizeAnswer();
  }

  // The line discipline of the game being played, until it is over, and
  // that game's run.
  let discipline = null;
  let run = null;
  let over = false; // a game has ended and another can be started

  function startGame() {
    if (opening.rest === '') clearScreen();
    over = false;
    meter.endLine();
    decoder = new TextDecoder();
    splitter = new ColourSplitter();
    status.textContent = '';
    newGameButton.hidden = true;
    answer.readOnly = false;
    clearAnswer();

    // What the program has not read yet; while it waits for more, it is
    // not running (below).
    const input = inputQueue(() => (waiting = true));
    discipline = new LineDiscipline({
      echo,
      send: (text) => input.push(encoder.encode(text)),
      interrupt: () => run.interrupt(),
      endInput: () => {
        input.end();
        run.inputEnded();
      },
    });
    const thisRun = runTormal({
      read: async (size) => {
        keepForOffline();
        await breather();
        const bytes = await input.read(size);
        if (waiting) ranSince = performance.now();
        waiting = false;
        return bytes;
      },
      write: (stream, bytes) => {
        writeOutput(bytes);
        return Promise.resolve(null);
      },
      // How the run ended matters only when it failed to start or run.
      end: (status, signal, failure) => {
        if (run === thisRun) gameOver(failure);
      },
    });
    run = thisRun;
  }

  // A long paste is answered line after line without the page waiting for
  // the program in between: after 50 ms of running the program waits a
  // task, so that the page can draw what came and take keys meanwhile.
  // Time spent waiting for the player does not count: the answer to a line
  // comes in the frame that shows the line.
  let ranSince = performance.now();
  let waiting = false;
  const pause = new MessageChannel();
  const paused = [];
  pause.port1.onmessage = () => paused.shift()();
  async function breather() {
    if (performance.now() - ranSince < 50) return;
    await new Promise((resolve) => {
      paused.push(resolve);
      pause.port2.postMessage(null);
    });
    ranSince = performance.now();
  }

  // Kept for play without a network, once served (a page opened as a file
  // has no worker). The worker fetches every file again to keep them: that
  // waits until the game has asked its first question, so as not to slow it.
  let kept = false;
  function keepForOffline() {
    if (kept) return;
    kept = true;
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    }
  }

  // Once a new release's worker has taken this page over, its files are
  // that release's, which this page's script may not match (a module
  // asking the host for other calls): the next game is that release's,
  // page and all. The first worker to take the page over, this page's
  // own, changes nothing.
  let releaseChanged = false;
  if ('serviceWorker' in navigator) {
    let controlled = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      releaseChanged ||= controlled;
      controlled = true;
    });
  }

  function newGame() {
    if (releaseChanged) {
      location.reload();
      return;
    }
    startGame();
    answer.focus();
  }

  // The last screen stays as it was; the page says that the game is over
  // and how to begin another, or why it could not run.
  function gameOver(failure) {
    discipline = null;
    over = true;
    opening.stop();
    answer.readOnly = true;
    clearAnswer();
    status.textContent = failure ? whyItFailed(failure) : TEXTS.gameOver;
    newGameButton.hidden = !canStartAgain();
  }

  // Opened as a file the page can never start the game, nor when the game
  // itself could not be loaded.
  const canStartAgain = () =>
    location.protocol !== 'file:' && typeof runTormal === 'function';

  // Opened as a file, a browser refuses to load the WebAssembly; any other
  // failure is told as the browser told it.
  function whyItFailed(failure) {
    if (location.protocol === 'file:') return TEXTS.openedAsFile;
    return TEXTS.cannotStart(failure);
  }

  // Text selected on the page is copied by Ctrl+C as anywhere else;
  // otherwise Ctrl+C is the game's interrupt.
  const selecting = () =>
    !window.getSelection().isCollapsed && document.activeElement !== answer;

  // Takes the line typed out of the field, which is left empty.
  function takeAnswer() {
    const line = answer.value;
    clearAnswer();
    return line;
  }

  // What a key does, as keys.js decides it from the page's state.
  function keyState(event) {
    const targets = new Map([
      [answer, 'answer'],
      [newGameButton, 'button'],
    ]);
    return {
      game: discipline ? 'playing' : over ? 'over' : 'loading',
      target: targets.get(event.target) ?? 'other',
      bodyFocused: document.activeElement === document.body,
      selecting: selecting(),
      canStart: canStartAgain(),
    };
  }

  const KEY_ACTIONS = {
    enter: () => discipline.enter(takeAnswer()),
    interrupt: () => discipline.interrupt(takeAnswer()),
    end: () => discipline.endOfInput(takeAnswer()),
    clear: clearAnswer,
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

  // Text of several lines is answered before the field would show it: a
  // browser inserts such text into a field line by line, at a cost that
  // grows with the square of their number (a paste of thousands of lines
  // would hold the page for minutes). What follows the last line break
  // stays in the field.
  function insertLines(event, text) {
    if (!discipline || typeof text !== 'string' || !/[\r\n]/.test(text)) {
      return;
    }
    event.preventDefault();
    const {value, selectionStart, selectionEnd} = answer;
    answer.value = discipline.typed(
      value.slice(0, selectionStart) + text + value.slice(selectionEnd),
    );
    sizeAnswer();
  }
  answer.addEventListener('paste', (event) =>
    insertLines(event, event.clipboardData?.getData('text/plain')),
  );
  answer.addEventListener('beforeinput', (event) =>
    insertLines(event, event.data),
  );

  // A line break that reaches the field as text all the same (a phone
  // keyboard that types Enter as text) ends a line too.
  answer.addEventListener('input', () => {
    if (discipline && /[\r\n]/.test(answer.value)) {
      answer.value = discipline.typed(answer.value);
    }
    sizeAnswer();
  });

  // A click or tap on the text puts the cursor in the answer, unless it
  // selected text.
  screen.addEventListener('click', () => {
    if (window.getSelection().isCollapsed) answer.focus();
  });

  newGameButton.addEventListener('click', newGame);

  // The text fits its box, whatever changed it: the window, an on-screen
  // keyboard; once the fonts are in, the longest line is measured again.
  // The line being answered stays in view.
  new ResizeObserver(([entry]) => {
    room = entry.contentRect.width;
    fitFont();
    scrollToAnswer();
  }).observe(screen);
  document.fonts?.ready.then(() => {
    measureColumns();
    fitFont();
  });

  // Leaving the page ends the game: while one is in progress, the browser
  // asks first.
  window.addEventListener('beforeunload', (event) => {
    if (discipline === null) return;
    event.preventDefault();
    event.returnValue = ''; // what older browsers need to ask
  });

  // The opening is laid out as the game's own output would be.
  meter.take(opening.rest);
  scrollToAnswer();
  answer.focus();

  // Whether this browser runs WebAssembly here: Safari 15 refuses to
  // under the page's policy, which it cannot read, and an iPhone in
  // Lockdown Mode has none. An empty module is run to find out: WebKit
  // compiles it under a policy that refuses WebAssembly, and refuses only
  // to make an instance of it.
  function runsWebAssembly() {
    try {
      const empty = new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]);
      new WebAssembly.Instance(new WebAssembly.Module(empty));
      return true;
    } catch {
      return false;
    }
  }

  // The game starts once its script has come, which index.html asked for
  // at once, with the WebAssembly, and which is run once the opening has
  // been drawn, so that the rules are on screen first. Where WebAssembly
  // is refused, the same game built as plain JavaScript is asked for
  // instead.
  function loadGame() {
    const name = runsWebAssembly() ? 'tormal.js' : 'tormal-no-wasm.js';
    const script = document.createElement('script');
    script.src = name;
    script.onload = startGame;
    script.onerror = () => gameOver(TEXTS.notLoaded(name));
    document.head.append(script);
  }
  if (document.hidden) loadGame();
  else requestAnimationFrame(() => setTimeout(loadGame));
})();
