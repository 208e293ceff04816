// Under Node a program reads its WebAssembly from the file beside its
// script: Node 18 and later have fetch(), which emscripten's loader then
// prefers, but it cannot fetch a file by its path. The game built as plain
// JavaScript (tormal-no-wasm.js) has none.
if (
  typeof process == 'object' &&
  typeof require == 'function' &&
  typeof __filename == 'string' &&
  !Module['wasmBinary']
) {
  const fs = require('fs');
  const wasm = __filename.replace(/\.js$/, '') + '.wasm';
  if (fs.existsSync(wasm)) Module['wasmBinary'] = fs.readFileSync(wasm);
}
