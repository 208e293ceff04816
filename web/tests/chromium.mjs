// Debian's Chromium as this machine allows it, for the browser tests and
// the benchmarks: no sandbox for root, and none of its own connections to
// the outside.
export const chromiumPath = process.env.TORMAL_CHROMIUM || '/usr/bin/chromium';

export const CHROMIUM_FLAGS = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-dev-shm-usage',
];
