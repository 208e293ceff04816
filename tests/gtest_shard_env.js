// A test program under Node sees only emscripten's own environment, not
// Node's: the shard that ctest names is copied into it before main() runs.
Module['preRun'] = [].concat(Module['preRun'] || [], () => {
  for (const name of ['GTEST_TOTAL_SHARDS', 'GTEST_SHARD_INDEX']) {
    if (process.env[name] !== undefined) ENV[name] = process.env[name];
  }
});
