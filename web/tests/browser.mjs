// Shared by the browser tests and the page-load benchmark: starts Debian's Chromium or Firefox ESR, headless, through
// puppeteer-core, or WebKitGTK through its WebDriver (webdriver.mjs), and
// opens pages in it that the tests drive alike in each engine.
import {join} from 'node:path';
import {mkdtemp, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {createRequire} from 'node:module';
import {CHROMIUM_FLAGS, chromiumPath} from './chromium.mjs';
import {KEYS, openWebKit} from './webdriver.mjs';

export {copyRefusingWebAssembly, serve} from './serve.mjs';

// A paste into the answer's field, run in the page, as a browser makes
// one: the paste event, then, unless the page took the text itself, the
// text inserted.
export function pasteInPage(text) {
  const answer = document.getElementById('answer');
  answer.focus();
  const data = new DataTransfer();
  data.setData('text/plain', text);
  const paste = new ClipboardEvent('paste', {
    clipboardData: data,
    bubbles: true,
    cancelable: true,
  });
  if (answer.dispatchEvent(paste)) {
    document.execCommand('insertText', false, text);
  }
}

// Stamps, in the page, the next Enter and the first frame after the game's
// refusal came (in a run of its own, after the echo's), its layout done.
function stampRefusal(refusal) {
  const output = document.getElementById('output');
  const screen = document.getElementById('screen');
  const times = (window.longLine = {});
  const enter = (event) => {
    if (event.key !== 'Enter') return;
    times.entered = performance.now();
    document.removeEventListener('keydown', enter, true);
  };
  document.addEventListener('keydown', enter, true);
  new MutationObserver((records, observer) => {
    const added = records.flatMap((record) => [...record.addedNodes]);
    if (!added.some((node) => node.textContent.includes(refusal))) return;
    observer.disconnect();
    requestAnimationFrame(() => {
      void screen.scrollHeight; // the refusal laid out
      times.shown = performance.now();
    });
  }).observe(output, {childList: true});
}

// One line pasted into the answer's field, then Enter: the milliseconds
// from the key's event to the first frame that shows `refusal` laid out,
// as the page times them. WebKit's driver inserts no text without a line
// break by execCommand: there the line comes as a drop that the field took
// whole.
export async function refusalOfLine(tab, line, refusal, timeout) {
  await tab.evaluate(pasteInPage, line);
  await tab.evaluate((text) => {
    const answer = document.getElementById('answer');
    if (answer.value === text) return;
    answer.value = text;
    answer.dispatchEvent(new InputEvent('input', {bubbles: true}));
  }, line);
  await tab.evaluate(stampRefusal, refusal);
  await tab.click('#answer');
  await tab.press('Enter');
  return tab.waitForFunction(
    () =>
      window.longLine.shown && window.longLine.shown - window.longLine.entered,
    {timeout},
  );
}

// puppeteer-core is installed from the lock file in the build tree, which
// TORMAL_NPM_DIR names.
const puppeteer = createRequire(
  join(process.env.TORMAL_NPM_DIR, 'package.json'),
)('puppeteer-core');

// The browser the tests run in: Debian's Chromium, or Firefox ESR with
// TORMAL_BROWSER=firefox, each headless and with a fresh profile, or
// WebKit with TORMAL_BROWSER=webkit.
export const browserName = process.env.TORMAL_BROWSER || 'chromium';

export async function launch() {
  if (browserName === 'webkit') return launchWebKit();
  return browserName === 'firefox' ? launchFirefox() : launchChromium();
}

// Chromium in a fresh profile.
async function launchChromium() {
  const profile = await mkdtemp(join(tmpdir(), 'tormal-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    userDataDir: profile,
    args: CHROMIUM_FLAGS,
  });
  return withProfile(browser, profile);
}

// Firefox over WebDriver BiDi, with none of its own connections to the
// outside either.
async function launchFirefox() {
  const profile = await mkdtemp(join(tmpdir(), 'tormal-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.TORMAL_FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    userDataDir: profile,
    extraPrefsFirefox: {
      'app.update.enabled': false,
      'browser.shell.checkDefaultBrowser': false,
      'datareporting.policy.dataSubmissionEnabled': false,
      'network.captive-portal-service.enabled': false,
      'network.connectivity-service.enabled': false,
      'extensions.update.enabled': false,
      'browser.safebrowsing.update.enabled': false,
    },
  });
  return withProfile(browser, profile);
}

function withProfile(browser, profile) {
  return {
    browser,
    // A page in a browser context of its own, which shares no storage, and
    // so no service worker, with any other test's.
    open: async (viewport) => {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(viewport);
      return new PuppeteerTab(page, context);
    },
    close: async () => {
      await browser.close();
      await rm(profile, {recursive: true, force: true});
    },
  };
}

// WebKit: a window of its own for each page, in a fresh session, with the
// page in a frame of the viewport's size, since the window cannot be made
// narrower than its toolbar.
function launchWebKit() {
  return {
    open: async (viewport) => {
      const tab = new WebKitTab(await openWebKit());
      await tab.setViewport(viewport);
      return tab;
    },
    close: async () => {},
  };
}

// What the tests do with a page, in every engine: run script in it, type
// and press keys, click, resize. In Chromium and Firefox, `page` is
// puppeteer's own, for what only they can do.
class Tab {
  async waitForFunction(fn, {timeout = 60000} = {}, ...args) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, ...args);
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${fn}`);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }

  async control(key) {
    await this.down('Control');
    await this.press(key);
    await this.up('Control');
  }
}

class PuppeteerTab extends Tab {
  constructor(page, context) {
    super();
    this.page = page;
    this.context = context;
    // A loaded two-core machine is given a minute for anything.
    page.setDefaultTimeout(60000);
    this.errors = [];
    page.on('pageerror', (error) => this.errors.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') this.errors.push(message.text());
    });
  }

  // Another tab beside this one, sharing its storage and service worker.
  async openBeside(viewport) {
    const page = await this.context.newPage();
    await page.setViewport(viewport);
    return new PuppeteerTab(page, null);
  }

  goto(url, options) {
    return this.page.goto(url, options);
  }
  reload(options) {
    return this.page.reload(options);
  }
  evaluate(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }
  // Runs a script's source in the page, whatever its content security
  // policy allows the page's own scripts.
  inject(source) {
    return this.page.evaluate((script) => (0, eval)(script), source);
  }
  setViewport(viewport) {
    return this.page.setViewport(viewport);
  }
  type(text) {
    return this.page.keyboard.type(text);
  }
  press(key) {
    return this.page.keyboard.press(key);
  }
  down(key) {
    return this.page.keyboard.down(key);
  }
  up(key) {
    return this.page.keyboard.up(key);
  }
  click(selector) {
    return this.page.click(selector);
  }
  tap(selector) {
    return this.page.tap(selector);
  }
  async close() {
    await this.page.close();
    await this.context?.close();
  }
}

class WebKitTab extends Tab {
  constructor(driver) {
    super();
    this.driver = driver;
    this.errors = []; // WebDriver reports none
  }

  async goto(url) {
    await this.driver.toTop();
    // The frame has the window's focus, as a page of its own would.
    await this.driver.evaluate(
      (address) =>
        new Promise((resolve) => {
          const frame = document.querySelector('iframe');
          frame.onload = () => {
            frame.focus();
            resolve();
          };
          frame.src = address;
        }),
      url,
    );
    await this.driver.toFrame();
  }

  // The frame's page is of another origin than the window's, which may
  // not reload it: it is loaded again from its address.
  async reload() {
    await this.driver.toTop();
    await this.driver.evaluate(
      () =>
        new Promise((resolve) => {
          const frame = document.querySelector('iframe');
          frame.onload = () => {
            frame.focus();
            resolve();
          };
          frame.src = frame.getAttribute('src');
        }),
    );
    await this.driver.toFrame();
  }

  evaluate(fn, ...args) {
    return this.driver.evaluate(fn, ...args);
  }
  inject(source) {
    return this.driver.run(source);
  }

  async setViewport({width, height}) {
    await this.driver.toTop();
    await this.driver.setViewport({
      width: Math.max(width, 1024),
      height: Math.max(height, 768),
    });
    await this.driver.evaluate(
      (w, h) => {
        let frame = document.querySelector('iframe');
        if (!frame) {
          document.body.style.margin = '0';
          frame = document.createElement('iframe');
          frame.style.border = '0';
          frame.style.display = 'block';
          document.body.append(frame);
        }
        frame.style.width = `${w}px`;
        frame.style.height = `${h}px`;
      },
      width,
      height,
    );
    await this.driver.toFrame();
  }

  type(text) {
    return this.driver.keys(
      Array.from(text).flatMap((value) => [
        {type: 'keyDown', value},
        {type: 'keyUp', value},
      ]),
    );
  }

  press(key) {
    const value = KEYS[key] ?? key;
    return this.driver.keys([
      {type: 'keyDown', value},
      {type: 'keyUp', value},
    ]);
  }

  down(key) {
    return this.driver.keys([{type: 'keyDown', value: KEYS[key] ?? key}]);
  }
  up(key) {
    return this.driver.keys([{type: 'keyUp', value: KEYS[key] ?? key}]);
  }
  click(selector) {
    return this.driver.click(selector);
  }
  tap(selector) {
    return this.driver.click(selector);
  }
  close() {
    return this.driver.close();
  }
}
