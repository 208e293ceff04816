// What the page loads besides itself: the game, as WebAssembly or, where
// the browser refuses that, as plain JavaScript; and the offline worker,
// registered once a game has begun, and watched for a new release taking
// the page over.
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
    constructor(navigator, location) {
      this.navigator = navigator;
      this.location = location;
      this.kept = false;
      // Once a new release's worker has taken this page over, its files
      // are that release's, which this page's script may not match (a
      // module asking the host for other calls). The first worker to take
      // the page over, this page's own, changes nothing.
      this.releaseChanged = false;
      const workers = navigator.serviceWorker;
      if (!workers) return;
      let controlled = workers.controller !== null;
      workers.addEventListener('controllerchange', () => {
        this.releaseChanged ||= controlled;
        controlled = true;
      });
    }

    // The page kept for play without a network, once served (a page opened
    // as a file has no worker). The worker fetches every file again to keep
    // them: that waits until the game has asked its first question, so as
    // not to slow it.
    keep() {
      if (this.kept) return;
      this.kept = true;
      const workers = this.navigator.serviceWorker;
      if (workers && this.location.protocol !== 'file:') {
        workers.register('sw.js').catch(() => {});
      }
    }
  }

  exports.runsWebAssembly = runsWebAssembly;
  exports.loadGame = loadGame;
  exports.OfflineWorker = OfflineWorker;
})(
  // Stryker disable next-line all: the browser's branch, beyond Node's tests
  typeof module == 'object' && module.exports ? module.exports : globalThis,
);
