// What the page loads besides itself: the game, as WebAssembly or, where
// the browser refuses that, as plain JavaScript; and the offline worker,
// registered once a game has begun, and asked which release it serves.
(function (exports) {
  'use strict';

  // Whether this browser runs WebAssembly here: Safari 15 refuses to
  // under the page's policy, which it cannot read, and an iPhone in
  // Lockdown Mode has none. An empty module is run to find out: WebKit
  // compiles it under a policy that refuses WebAssembly, and refuses only
  // to make an instance of it.
  function runsWebAssembly(wasm) {
    try {
      const empty = new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]);
      new wasm.Instance(new wasm.Module(empty));
      return true;
    } catch {
      return false;
    }
  }

  // Asks for the game's script, the WebAssembly's loader where that runs:
  // loaded() once it has run, failed(name) if it could not be loaded.
  function loadGame(document, wasm, loaded, failed) {
    const name = runsWebAssembly(wasm) ? 'tormal.js' : 'tormal-no-wasm.js';
    const script = document.createElement('script');
    script.src = name;
    script.onload = loaded;
    script.onerror = () => failed(name);
    document.head.append(script);
  }

  class OfflineWorker {
    // release: the release this page is, as index.html names it.
    constructor(navigator, location, release) {
      this.navigator = navigator;
      this.location = location;
      this.release = release;
      this.kept = false;
    }

    // The page kept for play without a network, once served (a page opened
    // as a file has no worker). The worker fetches what the browser does
    // not hold already: that waits until the game has asked its first
    // question, so as not to slow it.
    keep() {
      if (this.kept) return;
      this.kept = true;
      const workers = this.navigator.serviceWorker;
      if (workers && this.location.protocol !== 'file:') {
        workers.register('sw.js').catch(() => {});
      }
    }

    // The release of the worker that now serves this page's files, if it
    // is another than the page's: this page's script may not match its
    // files (a module asking the host for other calls). A tab that was
    // reloaded past its worker, or that a new release's worker took over,
    // is known the same way. Null where no worker serves the page, or none
    // answers within `wait` milliseconds.
    async otherRelease(wait = 1000) {
      const worker = this.navigator.serviceWorker?.controller;
      if (!worker) return null;
      const channel = new MessageChannel();
      const served = await new Promise((resolve) => {
        const timer = setTimeout(() => resolve(null), wait);
        channel.port1.onmessage = (event) => {
          clearTimeout(timer);
          resolve(event.data);
        };
        worker.postMessage('release', [channel.port2]);
      });
      channel.port1.close();
      return typeof served === 'string' && served !== this.release
        ? served
        : null;
    }
  }

  exports.runsWebAssembly = runsWebAssembly;
  exports.loadGame = loadGame;
  exports.OfflineWorker = OfflineWorker;
})(
  // Stryker disable next-line all: the browser's branch, beyond Node's tests
  typeof module == 'object' && module.exports ? module.exports : globalThis,
);
