// Under Node a program reads its WebAssembly from the file beside its
// script: Node 18 and later have fetch(), which emscripten's loader then
// prefers, but it cannot fetch a file by its path.
if (
  typeof process == 'object' &&
  typeof require == 'function' &&
  typeof __filename == 'string' &&
  !Module['wasmBinary']
) {
  Module['wasmBinary'] = require('fs').readFileSync(
    __filename.replace(/\.js$/, '') + '.wasm',
  );
}
