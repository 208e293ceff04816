// One game on the page: its program run afresh (the host's runTormal), the
// player's lines on their way to it through the line discipline
// (line_discipline.js) and the host's input queue, what it writes passed
// to the screen, and its end; and the pause that lets the page draw while
// the program answers a long paste.
(function (exports) {
  'use strict';

  const encoder = new TextEncoder();

  // A long paste is answered line after line without the page waiting for
  // the program in between: after 50 ms of running the program waits a
  // task (nextTask), so that the page can draw what came and take keys
  // meanwhile. Time spent waiting for the player does not count: the
  // answer to a line comes in the frame that shows the line.
  class Pause {
    constructor(now, nextTask) {
      this.now = now;
      this.nextTask = nextTask;
      this.ranSince = now();
    }

    // Before each read of the program's.
    async breathe() {
      if (this.now() - this.ranSince < 50) return;
      await this.nextTask();
      this.ranSince = this.now();
    }

    // The program has waited for the player, and runs again.
    rested() {
      this.ranSince = this.now();
    }
  }

  // A task after whatever the page has queued meanwhile (its frames, its
  // keys): a message the page sends itself, on `channel`.
  function messageTask(channel = new MessageChannel()) {
    const waiting = [];
    channel.port1.onmessage = () => waiting.shift()();
    return () =>
      new Promise((resolve) => {
        waiting.push(resolve);
        channel.port2.postMessage(null);
      });
  }

  // Starts a game: host is {runTormal, inputQueue}; page is {echo(text),
  // write(bytes), reading(), ended(failure)}, reading() called before each
  // read of the program's, ended() once its run is over (failure: why it
  // could not start or run). Returns {discipline, run}: where the player's
  // keys go, and the run.
  function startSession(host, page, pause) {
    let waiting = false; // the program waits for the player
    const input = host.inputQueue(() => (waiting = true));
    const session = {};
    session.discipline = new LineDiscipline({
      echo: page.echo,
      send: (text) => input.push(encoder.encode(text)),
      interrupt: () => session.run.interrupt(),
      endInput: () => {
        input.end();
        session.run.inputEnded();
      },
    });
    session.run = host.runTormal({
      read: async (size) => {
        page.reading();
        await pause.breathe();
        const bytes = await input.read(size);
        if (waiting) pause.rested();
        waiting = false;
        return bytes;
      },
      write: (stream, bytes) => {
        page.write(bytes);
        return Promise.resolve(null);
      },
      end: (status, signal, failure) => page.ended(failure),
    });
    return session;
  }

  exports.Pause = Pause;
  exports.messageTask = messageTask;
  exports.startSession = startSession;
})(
  // Stryker disable next-line all: the browser's branch, beyond Node's tests
  typeof module == 'object' && module.exports ? module.exports : globalThis,
);
