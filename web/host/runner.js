// Runs the game once on a host's input and output, which are Node's
// standard streams (node_io.js) or the terminal in the web page.
//
// io.read(size) resolves to at most size bytes, none when the input has
// ended; io.write(stream, bytes) (1 standard output, 2 standard error)
// resolves to null or an error code such as "EPIPE"; io.end(status, signal)
// ends the run. The returned object's interrupt() is Ctrl+C.
function runTormal(io) {
  let interruptText = null;  // until the program guards against it
  let interruptsHeld = false;
  let over = false;
  // Once the run is over the program is never woken again, so nothing it
  // would still say can follow the last words.
  const never = new Promise(() => {});
  const unlessOver = (promise) =>
      promise.then((value) => (over ? never : value));

  const finish = (status, signal) => {
    if (over) return;
    over = true;
    io.end(status, signal);
  };

  const host = {
    read: (size) => unlessOver(io.read(size)),
    write: (stream, bytes) => unlessOver(io.write(stream, bytes)),
    guardInterrupts: (text) => { interruptText = text; },
    holdInterrupts: () => { interruptsHeld = true; },
  };

  const started = createTormal({host: host})
    .then((module) => module.ccall('main', 'number', [], [], {async: true}))
    .then((status) => finish(status), () => finish(1));

  return {
    started: started,
    interrupt() {
      if (over || interruptsHeld) return;
      // Before the guard is up the interrupt ends the run as it ends any
      // program that has not asked for it.
      if (interruptText === null) return finish(130, 'SIGINT');
      const text = interruptText;
      interruptText = null;  // written exactly once
      io.write(1, text).then(() => finish(0));
    },
  };
}

if (typeof module == 'object' && module.exports) {
  module.exports.runTormal = runTormal;
}
