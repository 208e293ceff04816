// A game's session with a stand-in for the program: the player's lines on
// their way to it, its output, Ctrl+C and Ctrl+D, its end, and the pause
// in a long paste.
const {test} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

globalThis.LineDiscipline = require('./line_discipline.js').LineDiscipline;
const {Pause, messageTask, startSession} = require('./session.js');

// The host's input queue, as the page has it from runner.js (which sees
// this process, whose environment names the change a mutation test makes).
const context = vm.createContext({process});
vm.runInContext(
  fs.readFileSync(path.join(__dirname, '../host/runner.js'), 'utf8') +
    '\nthis.inputQueue = inputQueue;',
  context,
);

const decoder = new TextDecoder();
const tick = () => new Promise((done) => setImmediate(done));

// A session whose program is `io`, driven by the test, and what reached
// the page. The clock stands still unless the test moves it.
function session() {
  const seen = {echoes: [], writes: [], reads: 0, ends: [], tasks: 0};
  const clock = {now: 0};
  const calls = [];
  const host = {
    inputQueue: context.inputQueue,
    runTormal: (io) => {
      seen.io = io;
      return {
        interrupt: () => calls.push('interrupt'),
        inputEnded: () => calls.push('input ended'),
      };
    },
  };
  const pause = new Pause(
    () => clock.now,
    async () => ++seen.tasks,
  );
  const {discipline} = startSession(
    host,
    {
      echo: (text) => seen.echoes.push(text),
      write: (bytes) => seen.writes.push(decoder.decode(bytes)),
      reading: () => ++seen.reads,
      ended: (failure) => seen.ends.push(failure),
    },
    pause,
  );
  const read = async () => decoder.decode(await seen.io.read(100));
  return {seen, clock, calls, discipline, read};
}

test('a line goes to the program on Enter, echoed; what it writes is shown', async () => {
  const {seen, discipline, read} = session();
  const line = read();
  discipline.enter('12');
  assert.equal(await line, '12\n');
  assert.deepEqual(seen.echoes, ['12\n']);
  assert.equal(seen.reads, 1);
  assert.equal(await seen.io.write(1, new TextEncoder().encode('Да.')), null);
  assert.deepEqual(seen.writes, ['Да.']);
  seen.io.end(1, undefined, 'сбой');
  assert.deepEqual(seen.ends, ['сбой']);
});

test('Ctrl+C interrupts the run; Ctrl+D ends its input', async () => {
  const interrupted = session();
  interrupted.discipline.interrupt('');
  assert.deepEqual(interrupted.calls, ['interrupt']);
  const ended = session();
  ended.discipline.endOfInput('');
  assert.deepEqual(ended.calls, ['input ended']);
  assert.equal(await ended.read(), '', 'the input has ended');
});

test('after 50 ms of running a read waits a task; waiting for the player does not count', async () => {
  const {seen, clock, discipline, read} = session();
  discipline.typed('1\n2\n');
  assert.equal(await read(), '1\n');
  assert.equal(await read(), '2\n');
  clock.now = 49;
  discipline.typed('4\n');
  await read();
  assert.equal(seen.tasks, 0);
  clock.now = 50;
  discipline.typed('5\n');
  await read();
  assert.equal(seen.tasks, 1, 'a task after 50 ms of running');

  // The program waits for the player for a minute, then answers at once.
  const waited = read();
  await tick();
  clock.now += 60000;
  discipline.enter('6');
  await waited;
  discipline.enter('7');
  await read();
  assert.equal(seen.tasks, 1, 'the minute of waiting is not running');
});

test('the tasks waited for come, each in turn', async () => {
  const channel = new MessageChannel();
  const nextTask = messageTask(channel);
  const order = [];
  await Promise.all([
    nextTask().then(() => order.push('first')),
    nextTask().then(() => order.push('second')),
  ]);
  channel.port1.close();
  assert.deepEqual(order, ['first', 'second']);
});
