// Shared by the browser tests and the page-load benchmark: serves a folder
// on 127.0.0.1 and starts Debian's Chromium or Firefox ESR, headless,
// through puppeteer-core.
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {extname, join, normalize} from 'node:path';
import {mkdtemp, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {createRequire} from 'node:module';

// puppeteer-core is installed from the lock file in the build tree, which
// TORMAL_NPM_DIR names.
const puppeteer =
    createRequire(join(process.env.TORMAL_NPM_DIR, 'package.json'))('puppeteer-core');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// A static server, as any web host is: files only, by their type.
export async function serve(root) {
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = join(root, normalize(path.endsWith('/') ? path + 'index.html' : path));
    try {
      const body = await readFile(file);
      response.writeHead(200, {'Content-Type': TYPES[extname(file)] || 'application/octet-stream'});
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// The browser the tests run in: Debian's Chromium, or Firefox ESR with
// TORMAL_BROWSER=firefox, each headless and with a fresh profile.
export const browserName = process.env.TORMAL_BROWSER || 'chromium';

export async function launch() {
  return browserName === 'firefox' ? launchFirefox() : launchChromium();
}

// Chromium as this machine allows it: no sandbox for root, and none of its
// own connections to the outside.
async function launchChromium() {
  const profile = await mkdtemp(join(tmpdir(), 'tormal-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.TORMAL_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--disable-dev-shm-usage'],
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
    close: async () => {
      await browser.close();
      await rm(profile, {recursive: true, force: true});
    },
  };
}
