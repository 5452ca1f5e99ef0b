// Debian's WebKitGTK for the page tests and the web benchmarks: MiniBrowser under a private Xvfb
// server (it needs a display), driven through WebKitWebDriver with selenium-webdriver. One
// MiniBrowser window serves the pages one after another (starting one costs seconds); the
// object newPage returns answers the few calls of puppeteer's Page that the tests make, so one
// test runs in every browser.
//
// WebDriver has no script that runs before the page's own, nor the page's console: tests that
// need either serve the page with a prelude (static_server.mjs) instead.
// MINIBROWSER and WEBKIT_WEBDRIVER name other binaries.
import { Builder, By, Key } from 'selenium-webdriver';
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';

const MINIBROWSER = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const WEBDRIVER = process.env.WEBKIT_WEBDRIVER || '/usr/bin/WebKitWebDriver';
const START_DEADLINE_MS = 20000;

// puppeteer's key names, as the tests press them, in WebDriver's terms.
const KEYS = { ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT, Escape: Key.ESCAPE, F5: Key.F5 };

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A private X server: Xvfb picks a free display number and writes it to the pipe.
function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
  });
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('Xvfb gave no display number')), START_DEADLINE_MS);
    xvfb.on('error', (error) => reject(new Error(`cannot start Xvfb: ${error.message}`)));
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (!text.includes('\n')) return;
      clearTimeout(timer);
      resolve({ display: `:${text.trim()}`, process: xvfb });
    });
  });
}

function freePort() {
  return new Promise((resolve) => {
    const server = createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function startDriver(display) {
  const port = await freePort();
  const driver = spawn(WEBDRIVER, [`--port=${port}`, '--host=127.0.0.1'], {
    env: { ...process.env, DISPLAY: display },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let failure = null;
  driver.on('error', (error) => (failure = error));
  const url = `http://127.0.0.1:${port}`;
  const deadline = Date.now() + START_DEADLINE_MS;
  for (;;) {
    if (failure) throw new Error(`cannot start ${WEBDRIVER}: ${failure.message}`);
    try {
      if ((await fetch(`${url}/status`)).ok) return { url, process: driver };
    } catch {
      // Not listening yet.
    }
    if (Date.now() > deadline) throw new Error(`${WEBDRIVER} did not answer on ${url}`);
    await sleep(100);
  }
}

// A function and its arguments as the script WebDriver runs (it awaits a returned promise).
const call = (fn, args) => [`return (${fn}).apply(null, arguments);`, ...args];

class WebKitPage {
  constructor(driver) {
    this.driver = driver;
    this.keyboard = {
      press: async (key) => {
        await this.driver.actions().sendKeys(KEYS[key] ?? key).perform();
      },
    };
  }

  goto(url) {
    return this.driver.get(url);
  }

  evaluate(fn, ...args) {
    return this.driver.executeScript(...call(fn, args));
  }

  $eval(selector, fn) {
    return this.driver.executeScript(`return (${fn})(document.querySelector(arguments[0]));`, selector);
  }

  async waitForFunction(fn, { timeout = 30000 } = {}, ...args) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, ...args);
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`waiting for ${fn} failed: ${timeout} ms exceeded`);
      await sleep(100);
    }
  }

  async click(selector) {
    await this.driver.findElement(By.css(selector)).click();
  }

  // The window's outer size: the tests measure the inner one they get.
  async setViewport({ width, height }) {
    await this.driver.manage().window().setRect({ width, height });
  }

  evaluateOnNewDocument() {
    throw new Error('WebDriver runs no script before the page: serve the page with a prelude');
  }

  // No console over WebDriver: the page's own failure line is what the tests read.
  on() {}

  // The window stays for the next page, out of full screen, on a blank page.
  async close() {
    await this.driver.executeScript('if (document.fullscreenElement) return document.exitFullscreen();');
    await this.driver.get('about:blank');
  }
}

// Resolves to { browser, close }, as launchChromium does: browser.newPage() opens a window.
export async function launchWebKit() {
  const xvfb = await startXvfb();
  let driver;
  try {
    driver = await startDriver(xvfb.display);
  } catch (error) {
    xvfb.process.kill();
    throw error;
  }
  let session = null;
  const browser = {
    async newPage() {
      session ??= await new Builder()
        .usingServer(driver.url)
        .withCapabilities({
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
        })
        .build();
      return new WebKitPage(session);
    },
  };
  const close = async () => {
    try {
      await session?.quit();
    } finally {
      driver.process.kill();
      xvfb.process.kill();
    }
  };
  return { browser, close };
}
