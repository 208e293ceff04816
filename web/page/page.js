// The web page's side of the game: a terminal (xterm.js) with a line
// discipline in front of it, and the game itself (tormal.js), run afresh
// for each new game.
(function() {
  'use strict';

  const encoder = new TextEncoder();
  const status = document.getElementById('status');
  const newGameButton = document.getElementById('new-game');

  const terminal = new Terminal({
    screenReaderMode: true,
    convertEol: true,  // a line feed starts a new line, as a terminal's does
    cursorBlink: true,
    allowProposedApi: true,  // the Unicode 11 widths, for the emoji
    fontFamily: 'ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace',
    fontSize: window.matchMedia('(max-width: 600px)').matches ? 13 : 16,
    // The game's black is black, not the usual palette's dark grey.
    theme: {background: '#000000', foreground: '#d0d0d0', black: '#000000'},
  });
  const fit = new FitAddon.FitAddon();
  terminal.loadAddon(fit);
  terminal.loadAddon(new Unicode11Addon.Unicode11Addon());
  terminal.unicode.activeVersion = '11';
  terminal.open(document.getElementById('terminal'));
  // What the screen shows, for the page's tests and for anyone curious.
  window.tormalTerminal = terminal;
  fit.fit();
  window.addEventListener('resize', () => fit.fit());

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
      read: input.read,
      write: (stream, bytes) =>
        new Promise((resolve) => terminal.write(bytes, () => resolve(null))),
      end: gameOver,
    };

    const run = runTormal(io);
  }

  // The last screen stays as it was; the page says that the game is over
  // and how to begin another, or why it could not run.
  function gameOver(exitStatus, signal, failure) {
    discipline = null;
    status.textContent = failure ? whyItFailed(failure) :
        'Игра окончена. Чтобы начать новую, нажмите Enter или кнопку ' +
        '«Новая игра».';
    newGameButton.hidden = false;
  }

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
    } else if (data === '\r') {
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

  startGame();
  terminal.focus();
})();
