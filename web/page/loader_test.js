// The loader with stand-ins for the browser: which game script is asked
// for, what its loading tells, the offline worker registered once and
// only when served, and a new release noticed.
const {test} = require('node:test');
const assert = require('node:assert/strict');
const {FakeDocument} = require('./fake_dom.js');
const {runsWebAssembly, loadGame, OfflineWorker} = require('./loader.js');

// WebAssembly as a browser that refuses it has it: a module compiles,
// no instance is made.
const refused = {
  Module: WebAssembly.Module,
  Instance: function () {
    throw new WebAssembly.CompileError('refused by the policy');
  },
};

test('the game is asked for as WebAssembly where that runs', () => {
  assert.equal(runsWebAssembly(WebAssembly), true);
  assert.equal(runsWebAssembly(refused), false);
  assert.equal(runsWebAssembly({}), false, 'no WebAssembly at all');
  for (const [wasm, name] of [
    [WebAssembly, 'tormal.js'],
    [refused, 'tormal-no-wasm.js'],
  ]) {
    const document = new FakeDocument();
    const told = [];
    loadGame(
      document,
      wasm,
      () => told.push('loaded'),
      (script) => told.push(`${script} failed`),
    );
    const [script] = document.head.children;
    assert.equal(script.tagName, 'script');
    assert.equal(script.src, name);
    script.onload();
    script.onerror();
    assert.deepEqual(told, ['loaded', `${name} failed`]);
  }
});

// A browser's service workers: registrations made, and a controller that
// the test changes.
function workers(controller) {
  const document = new FakeDocument();
  const container = document.createElement('workers');
  container.controller = controller;
  container.registered = [];
  container.register = (url) => {
    container.registered.push(url);
    return Promise.reject(new Error('offline'));
  };
  return container;
}

test('the offline worker is registered once, and only when served', () => {
  const served = workers(null);
  const worker = new OfflineWorker(
    {serviceWorker: served},
    {protocol: 'https:'},
  );
  worker.keep();
  worker.keep();
  assert.deepEqual(served.registered, ['sw.js']);

  const file = workers(null);
  new OfflineWorker({serviceWorker: file}, {protocol: 'file:'}).keep();
  assert.deepEqual(file.registered, []);

  // A browser without service workers.
  new OfflineWorker({}, {protocol: 'https:'}).keep();
});

// A worker that serves `release`, answering as the page's worker does, or
// never (null).
const servingWorker = (release) => ({
  postMessage(message, [port]) {
    assert.equal(message, 'release');
    if (release !== null) port.postMessage(release);
  },
});

test("another release is the worker's when it serves one, and answers", async () => {
  const cases = [
    // [the worker serving the page, the release it answers; another]
    [false, null, null],
    [true, 'r1', null], // the page's own
    [true, 'r2', 'r2'],
    [true, null, null], // no answer within the wait
  ];
  for (const [controlled, answer, other] of cases) {
    const container = workers(controlled ? servingWorker(answer) : null);
    const worker = new OfflineWorker(
      {serviceWorker: container},
      {protocol: 'https:'},
      'r1',
    );
    assert.equal(
      await worker.otherRelease(50),
      other,
      `${controlled}, ${answer}`,
    );
  }
  // A browser without service workers.
  assert.equal(
    await new OfflineWorker({}, {protocol: 'https:'}, 'r1').otherRelease(),
    null,
  );
});
