// WebKit for the browser tests: WebKitGTK's MiniBrowser, started by its
// WebDriver (Debian's webkit2gtk-driver), spoken to in plain W3C
// WebDriver over HTTP. It needs a display: the tests run it under Xvfb.
// Only what the tests use is here: a session, a page to open, script to
// run in it, keys and taps, and the window's size.
import {spawn} from 'node:child_process';
import {createServer} from 'node:net';

const MINIBROWSER =
  process.env.TORMAL_MINIBROWSER ||
  '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// WebDriver's codes for the keys the tests press.
export const KEYS = {
  Enter: '\uE007',
  Backspace: '\uE003',
  Tab: '\uE004',
  Control: '\uE009',
  Alt: '\uE00A',
};

async function freePort() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const {port} = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// The drivers started here, each with its browser, ended with the tests
// however they end: a signal to the tests (a run that is stopped) ends
// them first, and then the tests as it would have.
const drivers = new Set();
const stopDrivers = () => drivers.forEach((stop) => stop());
process.on('exit', stopDrivers);
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.once(signal, () => {
    stopDrivers();
    process.kill(process.pid, signal);
  });
}

// Starts the driver and returns a function that asks it a command.
async function startDriver() {
  const port = await freePort();
  // In a process group of its own, with the browser it starts, so that
  // both end together.
  const driver = spawn(
    process.env.TORMAL_WEBKIT_DRIVER || 'WebKitWebDriver',
    [`--port=${port}`],
    {stdio: 'ignore', detached: true},
  );
  // A test that fails leaves its window open: the driver and its browser
  // end with the tests all the same.
  driver.unref();
  const stop = () => {
    try {
      process.kill(-driver.pid, 'SIGKILL');
    } catch {
      // already gone
    }
  };
  drivers.add(stop);
  const base = `http://127.0.0.1:${port}`;
  // A command waits as long as it takes, or `wait` milliseconds at most.
  const command = async (method, path, body, wait) => {
    const response = await fetch(base + path, {
      method,
      headers: {'Content-Type': 'application/json'},
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: wait === undefined ? undefined : AbortSignal.timeout(wait),
    });
    const {value} = await response.json();
    if (!response.ok) {
      throw new Error(
        `WebDriver ${method} ${path}: ${value.error}: ${value.message}`,
      );
    }
    return value;
  };
  // Until the driver listens, a minute at most on a loaded machine.
  const deadline = Date.now() + 60000;
  for (;;) {
    try {
      await command('GET', '/status');
      break;
    } catch (error) {
      if (Date.now() > deadline) throw error;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
  return {command, stop};
}

// A WebKit window with one page in it, a fresh session and so fresh
// storage each time. Now and then the browser never reaches its driver,
// whose session then never comes (once in several hundred, here): each try
// waits a minute, which a loaded machine needs at most, and the next
// starts afresh, three in all.
export async function openWebKit() {
  for (let tries = 1; ; ++tries) {
    const driver = await startDriver();
    try {
      return await openSession(driver);
    } catch (error) {
      driver.stop();
      if (tries === 3) throw error;
    }
  }
}

async function openSession(driver) {
  const capabilities = {
    alwaysMatch: {
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': {binary: MINIBROWSER, args: ['--automation']},
    },
  };
  const {sessionId} = await driver.command(
    'POST',
    '/session',
    {capabilities},
    60000,
  );
  const session = (method, path = '', body) =>
    driver.command(method, `/session/${sessionId}${path}`, body);
  return new WebKitPage(session, driver);
}

// Script run in the page: a function's source and its arguments, its
// result (a promise's, once settled) given back.
const callSource = (fn) => `
  const done = arguments[arguments.length - 1];
  const args = Array.prototype.slice.call(arguments, 0, -1);
  Promise.resolve().then(() => (${fn}).apply(null, args))
      .then((value) => done({value}),
            (error) => done({error: String(error && error.stack || error)}));`;

class WebKitPage {
  constructor(session, driver) {
    this.session = session;
    this.driver = driver;
  }

  // Where script runs and keys go: the top of the window, or its frame.
  toTop() {
    return this.session('POST', '/frame', {id: null});
  }

  toFrame() {
    return this.session('POST', '/frame', {id: 0});
  }

  // Runs a script's source as it stands: the driver's own scripts are not
  // held to the page's content security policy, as an eval() in them is.
  run(source) {
    return this.session('POST', '/execute/sync', {script: source, args: []});
  }

  async evaluate(fn, ...args) {
    const result = await this.session('POST', '/execute/async', {
      script: callSource(fn),
      args,
    });
    if (result && result.error) throw new Error(result.error);
    return result && result.value;
  }

  // The window's size such that the page's viewport is width × height.
  async setViewport({width, height}) {
    let size = {width, height};
    for (let tries = 0; tries < 3; ++tries) {
      await this.session('POST', '/window/rect', size);
      const inner = await this.evaluate(() => ({
        width: window.innerWidth,
        height: window.innerHeight,
      }));
      if (inner.width === width && inner.height === height) return;
      size = {
        width: size.width + width - inner.width,
        height: size.height + height - inner.height,
      };
    }
  }

  keys(actions) {
    return this.session('POST', '/actions', {
      actions: [{type: 'key', id: 'keyboard', actions}],
    });
  }

  async click(selector) {
    const element = await this.session('POST', '/element', {
      using: 'css selector',
      value: selector,
    });
    const id = element[Object.keys(element)[0]];
    return this.session('POST', `/element/${id}/click`, {});
  }

  async close() {
    try {
      await this.session('DELETE');
    } finally {
      this.driver.stop();
    }
  }
}
