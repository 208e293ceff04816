// `node tormal.js` plays on Node's standard streams as the native program
// plays on its own: the same bytes for the same input, and SIGINT taken as
// the interrupt.
function nodeIo() {
  const input = process.stdin;
  // The stream is paused whenever a chunk waits to be read, so that a long
  // line is judged as it comes rather than held in memory.
  const queue = inputQueue(() => input.resume());
  input.on('data', (chunk) => {
    queue.push(chunk);
    input.pause();
  });
  // A read error ends the input as the end of the input does: nothing more
  // can come.
  for (const event of ['end', 'error', 'close']) {
    input.on(event, () => queue.end());
  }
  input.pause();

  const streams = {1: process.stdout, 2: process.stderr};
  // The write's callback reports the error; the stream's 'error' event
  // must not end the process before the program has said what failed.
  for (const stream of Object.values(streams)) stream.on('error', () => {});

  return {
    read: queue.read,
    write(stream, bytes) {
      return new Promise((resolve) => {
        streams[stream].write(bytes, (error) => {
          resolve(error ? String(error.code || 'EIO') : null);
        });
      });
    },
    end(status, signal, failure) {
      if (failure) process.stderr.write(`tormal: ${failure}\n`);
      if (signal) {
        process.removeAllListeners(signal);
        process.kill(process.pid, signal);
      }
      process.exit(status);
    },
  };
}

if (
  typeof require == 'function' &&
  typeof module == 'object' &&
  require.main === module
) {
  const game = runTormal(nodeIo());
  process.on('SIGINT', () => game.interrupt());
}
