// The web page's side of the game: a terminal (xterm.js) with a line
// discipline in front of it, and the game itself (tormal.js), run afresh
// for each new game.
(function() {
  'use strict';

  const encoder = new TextEncoder();
  const status = document.getElementById('status');
  const newGameButton = document.getElementById('new-game');

  // The game's lines are fixed: the longest holds 52 characters. The font
  // is the largest up to 16 px that fits them in the width, and not below
  // 11 px, where wrapping is the lesser evil.
  const LONGEST_LINE = 52;
  const LARGEST_FONT = 16;
  const SMALLEST_FONT = 11;

  const terminalBox = document.getElementById('terminal');
  const terminal = new Terminal({
    screenReaderMode: true,
    convertEol: true,  // a line feed starts a new line, as a terminal's does
    cursorBlink: true,
    allowProposedApi: true,  // the Unicode 11 widths, for the emoji
    fontFamily: 'ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace',
    fontSize: LARGEST_FONT,
    // The game's black is black, not the usual palette's dark grey.
    theme: {background: '#000000', foreground: '#d0d0d0', black: '#000000'},
  });
  const fit = new FitAddon.FitAddon();
  terminal.loadAddon(fit);
  terminal.loadAddon(new Unicode11Addon.Unicode11Addon());
  terminal.unicode.activeVersion = '11';
  terminal.open(terminalBox);
  // What the screen shows, for the page's tests and for anyone curious.
  window.tormalTerminal = terminal;

  // Tab has no use in the game: it moves the focus on, as anywhere else on
  // a page, so that the keyboard alone reaches the button below.
  terminal.attachCustomKeyEventHandler((event) => event.key !== 'Tab');

  // A phone's keyboard opens with digits, Enter sends, and a screen reader
  // names the input in the page's language.
  terminal.textarea.setAttribute('inputmode', 'numeric');
  terminal.textarea.setAttribute('enterkeyhint', 'send');
  terminal.textarea.setAttribute('aria-label', 'Ваш ответ');

  function chooseFontSize() {
    for (let size = LARGEST_FONT; size >= SMALLEST_FONT; --size) {
      if (terminal.options.fontSize !== size) terminal.options.fontSize = size;
      const proposed = fit.proposeDimensions();
      if (!proposed || proposed.cols >= LONGEST_LINE) return;
    }
  }

  // The terminal takes exactly its box, whatever changed it: the window,
  // the status and the button below it, the fonts once loaded, an
  // on-screen keyboard. The line being answered stays in view.
  function refit() {
    chooseFontSize();
    fit.fit();
    terminal.scrollToBottom();
  }
  refit();
  new ResizeObserver(refit).observe(terminalBox);
  window.visualViewport?.addEventListener('resize', refit);
  document.fonts?.ready.then(refit);

  // The line discipline of the game being played, until it is over.
  let discipline = null;

  // Where the line being typed starts, so that it can be drawn again after
  // Backspace whatever the width of what was taken back.
  let lineStart = {row: 0, column: 0};
  const buffer = () => terminal.buffer.active;

  function startGame() {
    terminal.reset();
    status.textContent = '';
    newGameButton.hidden = true;

    const input = inputQueue();  // what the program has not read yet
    discipline = new LineDiscipline({
      echo: (text) => terminal.write(text),
      beginLine: () => terminal.write('', () => {
        lineStart = {row: buffer().baseY + buffer().cursorY,
                     column: buffer().cursorX};
      }),
      redraw: (current) => terminal.write('', () => {
        const row = Math.max(lineStart.row - buffer().baseY, 0);
        terminal.write(`\x1b[${row + 1};${lineStart.column + 1}H\x1b[J` +
                       current());
      }),
      send: (text) => input.push(encoder.encode(text)),
      interrupt: () => run.interrupt(),
      endInput: () => input.end(),
    });

    const io = {
      read: (size) => {
        keepForOffline();
        return input.read(size);
      },
      write: (stream, bytes) =>
        new Promise((resolve) => terminal.write(bytes, () => resolve(null))),
      end: gameOver,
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
  function gameOver(exitStatus, signal, failure) {
    discipline = null;
    status.textContent = failure ? whyItFailed(failure) :
        'Игра окончена. Чтобы начать новую, нажмите Enter или кнопку ' +
        '«Новая игра».';
    newGameButton.hidden = !canStartAgain();
  }

  // Opened as a file the page can never start the game.
  const canStartAgain = () => location.protocol !== 'file:';

  // Opened as a file, a browser refuses to load the WebAssembly; any other
  // failure is told as the browser told it.
  function whyItFailed(failure) {
    if (location.protocol === 'file:') {
      return 'Не удалось запустить игру. Страницу нужно открывать ' +
          'с веб-сервера, а не как файл.';
    }
    return `Не удалось запустить игру: ${failure}`;
  }

  function receive(data) {
    if (discipline) {
      discipline.receive(data);
    } else if (data === '\r' && canStartAgain()) {
      startGame();
    }
  }
  terminal.onData(receive);
  // In screen-reader mode xterm.js takes typed text from key presses only;
  // text that comes with none (a phone's keyboard, dictation) is taken
  // here.
  let keyPressed = false;
  terminal.textarea.addEventListener('keypress', () => { keyPressed = true; });
  terminal.textarea.addEventListener('input', (event) => {
    const pressed = keyPressed;
    keyPressed = false;
    if (event.inputType === 'insertText' && event.data && !pressed) {
      receive(event.data);
    }
  });
  newGameButton.addEventListener('click', () => {
    startGame();
    terminal.focus();
  });

  // Leaving the page ends the game: while one is in progress, the browser
  // asks first.
  window.addEventListener('beforeunload', (event) => {
    if (discipline === null) return;
    event.preventDefault();
    event.returnValue = '';  // what older browsers need to ask
  });

  startGame();
  terminal.focus();
})();
