// Runs the game once on a host's input and output, which are Node's
// standard streams (node_io.js) or the terminal in the web page.
//
// io.read(size) resolves to at most size bytes, none when the input has
// ended; io.write(stream, bytes) (1 standard output, 2 standard error)
// resolves to null or an error code such as "EPIPE"; io.end(status, signal,
// failure) ends the run, failure being the error that kept the program
// from starting or running to its end, if one did. The returned object's
// interrupt() is Ctrl+C.
function runTormal(io) {
  let interruptText = null; // until the program guards against it
  let interruptsHeld = false;
  let interrupted = false;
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

  const host = {
    read: (size) => unlessOver(io.read(size)),
    write: (stream, bytes) => unlessOver(io.write(stream, bytes)),
    guardInterrupts: (text) => {
      interruptText = text;
    },
    holdInterrupts: () => {
      interruptsHeld = true;
    },
  };

  createTormal({host: host})
    .then((module) => module.ccall('main', 'number', [], [], {async: true}))
    .then(
      (status) => finish(status),
      (failure) => finish(1, undefined, failure),
    );

  return {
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
  const chunks = [];
  let ended = false;
  let wake = null;
  const arrived = () => {
    const resolve = wake;
    wake = null;
    if (resolve) resolve();
  };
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
      while (chunks.length === 0 && !ended) {
        whenEmpty();
        await new Promise((resolve) => {
          wake = resolve;
        });
      }
      if (chunks.length === 0) return new Uint8Array(0);
      const chunk = chunks.shift();
      if (chunk.length > size) chunks.unshift(chunk.subarray(size));
      return chunk.subarray(0, size);
    },
  };
}
