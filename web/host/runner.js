// Runs the game once on a host's input and output, which are Node's
// standard streams (node_io.js) or the terminal in the web page.
//
// io.read(size) resolves to at most size bytes, none when the input has
// ended; io.write(stream, bytes) (1 standard output, 2 standard error)
// resolves to null or an error code such as "EPIPE"; io.end(status, signal,
// failure) ends the run, failure being the error that kept the program
// from starting or running to its end, if one did. The returned object's
// interrupt() is Ctrl+C, and inputEnded() tells it that the input has
// ended (Ctrl+D).
function runTormal(io) {
  let interruptText = null; // until the program guards against it
  let interruptsHeld = false;
  let interrupted = false;
  let started = false; // main has been called
  let over = false;
  // Once the run is over the program is never woken again, so nothing it
  // would still say can follow the last words.
  const never = new Promise(() => {});
  const unlessOver = (promise) =>
    promise.then((value) => (over ? never : value));

  const finish = (status, signal, failure) => {
    if (over) return;
    over = true;
    io.end(status, signal, failure);
  };

  // Nothing is passed on once the run is over: neither what the program
  // still writes nor a read that would wake it.
  const host = {
    read: (size) => (over ? never : unlessOver(io.read(size))),
    write: (stream, bytes) =>
      over ? never : unlessOver(io.write(stream, bytes)),
    guardInterrupts: (text) => {
      interruptText = text;
    },
    holdInterrupts: () => {
      interruptsHeld = true;
    },
  };

  // A run that ended while the program was still loading (Ctrl+C, the end
  // of the input) stays ended: its main never runs.
  createTormal({host: host})
    .then((module) => {
      if (over) return never;
      started = true;
      return module.ccall('main', 'number', [], [], {async: true});
    })
    .then(
      (status) => finish(status),
      (failure) => finish(1, undefined, failure),
    );

  return {
    // The input has ended before the program began to read it: a program
    // still loading is never started.
    inputEnded() {
      if (!started) finish(0);
    },
    interrupt() {
      // The last words are written exactly once: a second Ctrl+C while
      // they are on their way (a key held down) changes nothing.
      if (over || interruptsHeld || interrupted) return;
      // Before the guard is up the interrupt ends the run as it ends any
      // program that has not asked for it.
      if (interruptText === null) return finish(130, 'SIGINT');
      interrupted = true;
      io.write(1, interruptText).then(() => finish(0));
    },
  };
}

// Bytes on their way to the program, for a host's io.read: push() adds
// some, end() ends the input, read(size) resolves to at most size of them,
// none once the input has ended and all are read. whenEmpty() is called
// each time a read finds nothing to take.
function inputQueue(whenEmpty = () => {}) {
  // The chunks not yet read begin at first: taking one from the front of
  // an array moves all the others in some engines, and a paste can queue
  // a hundred thousand lines.
  let chunks = [];
  let first = 0;
  let ended = false;
  let wake = null;
  const arrived = () => {
    const resolve = wake;
    wake = null;
    if (resolve) resolve();
  };
  const waiting = () => chunks.length - first;
  function take(size) {
    const chunk = chunks[first];
    if (chunk.length > size) {
      chunks[first] = chunk.subarray(size);
      return chunk.subarray(0, size);
    }
    chunks[first++] = undefined;
    if (first > 1024 && first * 2 > chunks.length) {
      chunks = chunks.slice(first);
      first = 0;
    }
    return chunk;
  }
  return {
    push(bytes) {
      chunks.push(bytes);
      arrived();
    },
    end() {
      ended = true;
      arrived();
    },
    async read(size) {
      while (waiting() === 0 && !ended) {
        whenEmpty();
        await new Promise((resolve) => {
          wake = resolve;
        });
      }
      return waiting() === 0 ? new Uint8Array(0) : take(size);
    },
  };
}
