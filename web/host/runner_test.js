// The host's rules for Ctrl+C (runner.js), with a stand-in for the
// program and an io whose writes finish only when a test says so.
const {test} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const runnerSource = fs.readFileSync(path.join(__dirname, 'runner.js'), 'utf8');

// runner.js run as the program's script runs it, beside `given`; there it
// sees this process, whose environment names the change a mutation test
// makes.
function loadRunner(given) {
  const context = vm.createContext({...given, process});
  vm.runInContext(`${runnerSource}\nthis.runTormal = runTormal;`, context);
  return context;
}

// Starts runTormal() on a fake program that guards against the interrupt
// with words (unless words is null), then waits for input that never comes.
// Resolves once the program is running.
async function start({words = 'Последние слова.', hold = false} = {}) {
  const writes = [];
  const ends = [];
  const pending = [];
  let running;
  const started = new Promise((resolve) => {
    running = resolve;
  });
  const io = {
    read: () => new Promise(() => {}),
    write(stream, bytes) {
      writes.push([stream, bytes]);
      return new Promise((resolve) => pending.push(() => resolve(null)));
    },
    end: (...args) => ends.push(args),
  };
  const program = {
    ccall() {
      if (words !== null) this.host.guardInterrupts(words);
      if (hold) this.host.holdInterrupts();
      running();
      return new Promise(() => {});
    },
  };
  const context = {
    createTormal: ({host}) => Promise.resolve(Object.assign(program, {host})),
  };
  const game = loadRunner(context).runTormal(io);
  await started;
  const finishWrites = async () => {
    while (pending.length > 0) pending.shift()();
    await new Promise((resolve) => setImmediate(resolve));
  };
  return {game, writes, ends, finishWrites};
}

test('a second Ctrl+C while the last words are written adds nothing', async () => {
  const {game, writes, ends, finishWrites} = await start();
  game.interrupt();
  game.interrupt(); // the key held down: the first write still pending
  assert.deepEqual(writes, [[1, 'Последние слова.']]);
  assert.deepEqual(ends, []);
  await finishWrites();
  game.interrupt();
  assert.deepEqual(writes, [[1, 'Последние слова.']]);
  assert.deepEqual(ends, [[0, undefined, undefined]]);
});

test('Ctrl+C before the program guards against it ends as SIGINT', async () => {
  const {game, writes, ends} = await start({words: null});
  game.interrupt();
  game.interrupt();
  assert.deepEqual(writes, []);
  assert.deepEqual(ends, [[130, 'SIGINT', undefined]]);
});

test('Ctrl+C once interrupts are held off does nothing', async () => {
  const {game, writes, ends} = await start({hold: true});
  game.interrupt();
  assert.deepEqual(writes, []);
  assert.deepEqual(ends, []);
});

const tick = () => new Promise((done) => setImmediate(done));

// Starts runTormal() on a program still loading until load() is called;
// its main writes a task later, then waits for input.
function startLoading() {
  const writes = [];
  const ends = [];
  let mains = 0;
  let load;
  const loaded = new Promise((resolve) => {
    load = async () => {
      resolve();
      await tick();
    };
  });
  const io = {
    read: () => new Promise(() => {}),
    write(stream, bytes) {
      writes.push([stream, bytes]);
      return Promise.resolve(null);
    },
    end: (...args) => ends.push(args),
  };
  const context = {
    createTormal: ({host}) =>
      loaded.then(() => ({
        ccall() {
          ++mains;
          return tick()
            .then(() => host.write(1, 'Правила:'))
            .then(() => host.read(1));
        },
      })),
  };
  const game = loadRunner(context).runTormal(io);
  return {game, writes, ends, load, mains: () => mains};
}

test('a run ended while the program loads never starts it', async () => {
  for (const end of ['interrupt', 'inputEnded']) {
    const {game, writes, ends, load, mains} = startLoading();
    game[end]();
    await load();
    assert.equal(mains(), 0, end);
    assert.deepEqual(writes, [], end);
    assert.equal(ends.length, 1, end);
  }
});

test('the end of the input once the program runs is its to read', async () => {
  const {game, writes, ends, load, mains} = startLoading();
  await load();
  game.inputEnded();
  await tick();
  assert.equal(mains(), 1);
  assert.deepEqual(writes, [[1, 'Правила:']]);
  assert.deepEqual(ends, []);
});

test('nothing the program writes once its run is over is passed on', async () => {
  const {game, writes, ends, load} = startLoading();
  await load();
  game.interrupt(); // before the guard is up: the run ends at once
  await tick();
  assert.deepEqual(ends, [[130, 'SIGINT', undefined]]);
  assert.deepEqual(writes, []);
});

// Runs a program whose main is given: its calls to main, what it read, and
// how the run ended.
async function runMain(main, input = []) {
  const calls = [];
  const ends = [];
  const io = {
    read: () => Promise.resolve(input.shift()),
    write: () => Promise.resolve(null),
    end: (...args) => ends.push(args),
  };
  const context = {
    createTormal: ({host}) =>
      Promise.resolve({
        ccall: (...args) => {
          calls.push(args);
          return main(host);
        },
      }),
  };
  const game = loadRunner(context).runTormal(io);
  await tick();
  return {game, calls, ends};
}

test("the run is main's, and ends as main ends", async () => {
  const read = [];
  const {calls, ends} = await runMain(
    async (host) => {
      read.push(await host.read(10));
      return 3;
    },
    ['12\n'],
  );
  // main's arguments, made in the program's context: compared as JSON.
  assert.equal(
    JSON.stringify(calls),
    JSON.stringify([['main', 'number', [], [], {async: true}]]),
  );
  assert.deepEqual(read, ['12\n'], 'what the program reads is the input');
  assert.deepEqual(ends, [[3, undefined, undefined]]);

  const failure = new Error('unreachable');
  const failed = await runMain(() => Promise.reject(failure));
  assert.deepEqual(failed.ends, [[1, undefined, failure]]);
});

test('a run ends once, however its program ends after', async () => {
  let finish;
  const {game, ends} = await runMain(
    () => new Promise((resolve) => (finish = resolve)),
  );
  game.interrupt(); // before the guard is up: the run ends at once
  finish(0);
  await tick();
  assert.deepEqual(ends, [[130, 'SIGINT', undefined]]);
});

test('a read takes as much of what came as it asks for, the rest after', async () => {
  const context = vm.createContext({process});
  vm.runInContext(`${runnerSource}\nthis.inputQueue = inputQueue;`, context);
  const queue = context.inputQueue();
  queue.push(new TextEncoder().encode('12345'));
  queue.push(new TextEncoder().encode('6'));
  const decoder = new TextDecoder();
  const reads = [];
  for (const size of [2, 3, 3, 3]) {
    const waiting = queue.read(size);
    if (reads.length === 3) queue.end();
    reads.push(decoder.decode(await waiting));
  }
  assert.deepEqual(reads, ['12', '345', '6', '']);
});
