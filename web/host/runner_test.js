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
