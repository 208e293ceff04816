// The web page's side of the game: what the game writes, shown as text in
// its colours, an answer field at the end of it, the line discipline
// between the two, and the game itself (tormal.js, loaded once the page's
// opening is on screen), run afresh for each new game.
(function () {
  'use strict';

  const encoder = new TextEncoder();
  const screen = document.getElementById('screen');
  const output = document.getElementById('output');
  const answer = document.getElementById('answer');
  const status = document.getElementById('status');
  const newGameButton = document.getElementById('new-game');

  // The text is as large as the width allows for the longest line the game
  // has written, up to 16 px, in quarter pixels. Below 10 px it would no
  // longer be legible on a phone: there the lines wrap, at spaces, as the
  // text view wraps any text.
  const LARGEST_FONT = 16;
  const SMALLEST_FONT = 10;
  const SIZES = [];
  for (let size = LARGEST_FONT; size >= SMALLEST_FONT; size -= 0.25) {
    SIZES.push(size);
  }
  let longestColumns = 0; // the longest line the game has written

  // Terminal columns: the game's emoji (🎉, 💀), beyond U+1F000, take two.
  const columns = (line) =>
    Array.from(line).reduce(
      (sum, c) => sum + (c.codePointAt(0) >= 0x1f000 ? 2 : 1),
      0,
    );

  // A column's width at each size, as the screen's own font lays out the
  // game's letters there: measured while the game loads, all in one layout,
  // and again once the fonts are in. Each size is measured, not scaled
  // from one: a font with hinting rounds its advances at small sizes.
  let columnWidths = [];
  function measureColumns() {
    const sample = 'Кучка 1: 12 камешков (≥1) — ИЛИ';
    const rulers = SIZES.map((size) => {
      const ruler = document.createElement('span');
      ruler.style.cssText =
        'position: absolute; visibility: hidden; white-space: pre; ' +
        `font-size: ${size}px`;
      ruler.textContent = sample;
      return ruler;
    });
    screen.append(...rulers);
    columnWidths = rulers.map(
      (ruler) => ruler.getBoundingClientRect().width / columns(sample),
    );
    for (const ruler of rulers) ruler.remove();
  }
  measureColumns();

  // The room the text has, as last laid out, which the observer below
  // keeps, so that fitting the font does not lay the page out again.
  let room = 0;
  function fitFont() {
    const fits = SIZES.findIndex(
      (size, i) => longestColumns * columnWidths[i] <= room,
    );
    const size =
      room === 0 || longestColumns === 0
        ? LARGEST_FONT
        : (SIZES[fits] ?? SMALLEST_FONT);
    screen.style.fontSize = `${size}px`;
  }

  // Whether lines holds one longer than any before; lines[0] continues the
  // line last written.
  let lastLine = '';
  function takeLines(text) {
    const lines = (lastLine + text).split('\n');
    lastLine = lines[lines.length - 1];
    let longer = false;
    for (const line of lines) {
      const count = columns(line);
      if (count > longestColumns) {
        longestColumns = count;
        longer = true;
      }
    }
    return longer;
  }

  // A dash inside a word, as in "(1–14):", lets a browser break the line
  // after it; such a word is kept whole.
  const DASHED_WORD = /(\S*[\u2010-\u2015-]\S+)/;

  // Text appended to the screen, in its colour, joining the last run when
  // that has the same colour.
  function show(text, green) {
    let run = output.lastChild;
    if (!run || run.classList.contains('green') !== green) {
      run = document.createElement('span');
      if (green) run.className = 'green';
      output.append(run);
    }
    text.split(DASHED_WORD).forEach((piece, index) => {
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
  }

  const scrollToAnswer = () => {
    screen.scrollTop = screen.scrollHeight;
  };

  // What the page shows before the first game has written anything (the
  // opening every game writes first), less what that game has written of
  // it so far; the runs it wrote are kept until it has written all of it.
  let opening = output.textContent;
  let openingRuns = [];

  // A run of the first game's output that the opening already shows is not
  // shown again. Should the game write anything else, the screen is
  // cleared and shows what it wrote from its first byte.
  function showPastOpening(run) {
    if (opening === '') return show(run.text, run.green);
    openingRuns.push(run);
    const shown = Math.min(opening.length, run.text.length);
    if (run.text.slice(0, shown) === opening.slice(0, shown)) {
      opening = opening.slice(shown);
      if (shown < run.text.length) show(run.text.slice(shown), run.green);
    } else {
      opening = '';
      output.textContent = '';
      for (const {text, green} of openingRuns) show(text, green);
    }
    if (opening === '') openingRuns = [];
  }

  // The game's output: decoded as it comes, a character cut between two
  // writes included, and split into its colours.
  let decoder;
  let splitter;
  function writeOutput(bytes) {
    let text = '';
    for (const run of splitter.split(decoder.decode(bytes, {stream: true}))) {
      showPastOpening(run);
      text += run.text;
    }
    if (takeLines(text)) fitFont();
    scrollToAnswer();
  }

  // What the player types, echoed as a terminal echoes it: in the usual
  // colours, after what the game wrote.
  function echo(text) {
    show(text, false);
    // The answer ends the question's line; what the player typed does not
    // count towards the lines the font is fitted to.
    if (text.includes('\n')) lastLine = '';
    scrollToAnswer();
  }

  // The field is as wide as what is typed in it, so that it stands where
  // a terminal's cursor would.
  function sizeAnswer() {
    answer.style.width = `${columns(answer.value) + 1}ch`;
  }

  function clearAnswer() {
    answer.value = '';
    sizeAnswer();
  }

  // The line discipline of the game being played, until it is over.
  let discipline = null;
  let over = false; // a game has ended and another can be started

  function startGame() {
    if (opening === '') output.textContent = '';
    over = false;
    lastLine = '';
    decoder = new TextDecoder();
    splitter = new ColourSplitter();
    status.textContent = '';
    newGameButton.hidden = true;
    answer.readOnly = false;
    clearAnswer();

    const input = inputQueue(); // what the program has not read yet
    discipline = new LineDiscipline({
      echo,
      send: (text) => input.push(encoder.encode(text)),
      interrupt: () => run.interrupt(),
      endInput: () => input.end(),
    });

    const io = {
      read: (size) => {
        keepForOffline();
        return input.read(size);
      },
      write: (stream, bytes) => {
        writeOutput(bytes);
        return Promise.resolve(null);
      },
      // How the run ended matters only when it failed to start or run.
      end: (status, signal, failure) => gameOver(failure),
    };

    const run = runTormal(io);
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

  // The last screen stays as it was; the page says that the game is over
  // and how to begin another, or why it could not run.
  function gameOver(failure) {
    discipline = null;
    over = true;
    opening = '';
    openingRuns = [];
    answer.readOnly = true;
    clearAnswer();
    status.textContent = failure
      ? whyItFailed(failure)
      : 'Игра окончена. Чтобы начать новую, нажмите Enter или кнопку ' +
        '«Новая игра».';
    newGameButton.hidden = !canStartAgain();
  }

  // Opened as a file the page can never start the game, nor when the game
  // itself could not be loaded.
  const canStartAgain = () =>
    location.protocol !== 'file:' && typeof runTormal === 'function';

  // Opened as a file, a browser refuses to load the WebAssembly; any other
  // failure is told as the browser told it.
  function whyItFailed(failure) {
    if (location.protocol === 'file:') {
      return (
        'Не удалось запустить игру. Страницу нужно открывать ' +
        'с веб-сервера, а не как файл.'
      );
    }
    return `Не удалось запустить игру: ${failure}`;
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

  // The keys a terminal gives a meaning that a text field does not have.
  // Once a game is over, Enter starts another (the button takes its own).
  document.addEventListener('keydown', (event) => {
    if (event.isComposing) return;
    if (!discipline) {
      if (!over) {
        // The game is still loading: a line cannot be sent yet.
        if (event.key === 'Enter' && event.target === answer) {
          event.preventDefault();
        }
      } else if (
        event.key === 'Enter' &&
        event.target !== newGameButton &&
        canStartAgain()
      ) {
        event.preventDefault();
        startGame();
        answer.focus();
      }
      return;
    }
    const key =
      event.ctrlKey && !event.altKey && !event.metaKey
        ? event.key.toLowerCase()
        : '';
    if (event.key === 'Enter' && event.target === answer) {
      event.preventDefault();
      discipline.enter(takeAnswer());
    } else if (key === 'c' && !selecting()) {
      event.preventDefault();
      discipline.interrupt(takeAnswer());
    } else if (key === 'd') {
      event.preventDefault();
      discipline.endOfInput(takeAnswer());
    } else if (key === 'u') {
      event.preventDefault();
      clearAnswer();
    } else if (
      document.activeElement === document.body &&
      event.key.length === 1 &&
      !event.ctrlKey &&
      !event.metaKey
    ) {
      answer.focus(); // typing anywhere on the page types the answer
    }
  });

  // A line break that reaches the field as text (a paste of several
  // lines, a phone keyboard that types Enter as text) ends a line too.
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

  newGameButton.addEventListener('click', () => {
    startGame();
    answer.focus();
  });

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
  takeLines(opening);
  scrollToAnswer();
  answer.focus();

  // The game loads once the opening has been drawn, so that the rules are
  // on screen while the network brings the rest.
  function loadGame() {
    const script = document.createElement('script');
    script.src = 'tormal.js';
    script.onload = startGame;
    script.onerror = () => gameOver('tormal.js не загрузился');
    document.head.append(script);
  }
  if (document.hidden) loadGame();
  else requestAnimationFrame(() => setTimeout(loadGame));
})();
