// The web build in Debian's headless Chromium or Firefox, or WebKitGTK: the live page (picture,
// sound clock, keys, full screen, the ended screen), the offline digests against the Linux
// build's, and the failure messages.
//
// Environment: SABLEWIND_BROWSER (chromium, the default, firefox or webkit), SABLEWIND_WEB_BUILD (the
// built page, default build-web), SABLEWIND_LINUX_BUILD (the native program for the reference
// digests, default build), CHROMIUM (default /usr/bin/chromium), FIREFOX (default
// /usr/bin/firefox-esr).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, truncateSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { launchBrowser } from './headless_browser.mjs';
import { serveFolder } from './static_server.mjs';

const ROOT = resolve(import.meta.dirname, '../..');
const WEB_BUILD = resolve(ROOT, process.env.SABLEWIND_WEB_BUILD || 'build-web');
const LINUX_BUILD = resolve(ROOT, process.env.SABLEWIND_LINUX_BUILD || 'build');
const BROWSER = process.env.SABLEWIND_BROWSER || 'chromium';
let browser;
let closeBrowser;
let server;

before(async () => {
  ({ browser, close: closeBrowser } = await launchBrowser(BROWSER));
  server = await serveFolder(WEB_BUILD);
});

after(async () => {
  await closeBrowser?.();
  await server?.close();
});

// A page whose console errors and uncaught exceptions are collected (where the browser's driver
// reports them: not over WebDriver, where the page's own failure line tells).
async function openPage(url) {
  const page = await browser.newPage();
  const problems = [];
  page.on('console', (m) => m.type() === 'error' && problems.push(m.text()));
  page.on('pageerror', (e) => problems.push(String(e)));
  await page.setViewport({ width: 800, height: 700 });
  await page.goto(url);
  return { page, problems };
}

const waitState = (page, state, timeout = 60000) =>
  page.waitForFunction((s) => document.body.dataset.state === s, { timeout }, state);

// Sum of the canvas's red, green and blue over a grid of points, and a hash of them.
function canvasSample(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let sum = 0;
    let hash = 0;
    for (let i = 0; i < data.length; i += 4 * 97) {
      const v = data[i] + data[i + 1] + data[i + 2];
      sum += v;
      hash = (hash * 31 + v) >>> 0;
    }
    return { sum, hash };
  });
}

// The demo time, and the clock it should follow: the audio context's while that runs, otherwise
// the page's own (a browser without a sound output never starts its audio context).
const times = (page) =>
  page.evaluate(() => {
    const running = window.sablewind.audioRunning();
    const clock = running ? window.sablewind.audioTime() : performance.now() / 1000;
    return { demo: window.sablewind.demoTime(), clock, running };
  });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

test('live page: picture, clock that follows the sound, seek, Esc to the ended screen', async () => {
  const { page, problems } = await openPage(server.url);
  await waitState(page, 'ready');
  await page.click('#start');
  await waitState(page, 'running');
  // The opening is on the screen by 2 s, with sound or without.
  await sleep(2000);
  const opening = await canvasSample(page);
  assert.ok(opening.sum > 0, `the canvas is black 2 s after Start (demo time ${(await times(page)).demo} s)`);
  // '1' jumps thirty seconds past the dark opening.
  await page.keyboard.press('1');
  await sleep(1500);

  const first = await canvasSample(page);
  await sleep(700);
  const second = await canvasSample(page);
  assert.ok(first.sum > 0 && second.sum > 0, 'the canvas is black');
  assert.notEqual(first.hash, second.hash, 'the picture does not move');

  // Demo time and its clock advance together. Chromium's headless audio output always runs.
  const a = await times(page);
  await sleep(1000);
  const b = await times(page);
  if (BROWSER === 'chromium') assert.ok(a.running && b.running, 'the audio context is not running');
  assert.equal(a.running, b.running, 'the audio context started or stopped during the measurement');
  const demoStep = b.demo - a.demo;
  const clockStep = b.clock - a.clock;
  assert.ok(clockStep > 0.5, `the ${a.running ? 'audio' : 'page'} clock advanced only ${clockStep} s in 1 s`);
  assert.ok(Math.abs(demoStep - clockStep) < 0.25, `demo time moved ${demoStep} s while its clock moved ${clockStep} s`);

  // Right: six seconds ahead, on top of the time that passes meanwhile.
  const beforeSeek = await times(page);
  await page.keyboard.press('ArrowRight');
  await sleep(500);
  const afterSeek = await times(page);
  const jump = afterSeek.demo - beforeSeek.demo - (afterSeek.clock - beforeSeek.clock);
  assert.ok(Math.abs(jump - 6) < 0.5, `Right moved the demo time by ${jump} s beyond the time that passed`);

  await page.keyboard.press('Escape');
  await waitState(page, 'ended', 10000);
  const ended = await canvasSample(page);
  assert.equal(ended.sum, 0, 'the ended screen is not black');
  assert.deepEqual(problems, []);
  await page.close();
});

// Every value the page gives its progress bar, in order, in window.progressValues.
function recordProgress() {
  const value = Object.getOwnPropertyDescriptor(HTMLProgressElement.prototype, 'value');
  window.progressValues = [];
  Object.defineProperty(HTMLProgressElement.prototype, 'value', {
    get() {
      return value.get.call(this);
    },
    set(v) {
      window.progressValues.push(v);
      value.set.call(this, v);
    },
    configurable: true,
  });
}

// The canvas as it is laid out: its box on the page and the window's size.
const layout = (page) =>
  page.evaluate(() => {
    const box = document.getElementById('screen').getBoundingClientRect();
    return { left: box.left, top: box.top, width: box.width, height: box.height, innerWidth, innerHeight };
  });

// The picture keeps 4:3 and fits the window; `fills` says it spans the window's width or height,
// centred on the other side.
function assertFourByThree(box, fills, where) {
  const size = `${box.width} × ${box.height} in ${box.innerWidth} × ${box.innerHeight}`;
  assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `${where}: ${size} is not 4:3`);
  assert.ok(box.width <= box.innerWidth + 0.5 && box.height <= box.innerHeight + 0.5, `${where}: ${size} is larger than the window`);
  if (!fills) return;
  const wide = Math.abs(box.width - box.innerWidth) < 1;
  const tall = Math.abs(box.height - box.innerHeight) < 1;
  assert.ok(wide || tall, `${where}: ${size} fills neither side`);
  if (wide) assert.ok(Math.abs(box.top - (box.innerHeight - box.height) / 2) < 1, `${where}: ${size} at top ${box.top} is not centred`);
  if (tall) assert.ok(Math.abs(box.left - (box.innerWidth - box.width) / 2) < 1, `${where}: ${size} at left ${box.left} is not centred`);
}

// How far the picture leans to blue over red: the mean of blue − red over sampled canvas pixels.
// The fog pulls the far dunes, orange, toward the sky's colour 0x2B3557, which is bluer than red
// by 44; the film grain darkens all three channels alike and hardly moves it.
const blueOverRed = (page) =>
  page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let sum = 0;
    let count = 0;
    for (let i = 0; i < data.length; i += 4 * 3, ++count) sum += data[i + 2] - data[i];
    return sum / count;
  });

// Presses `key` and checks that the demo time moved by `step` seconds beyond the time that passed.
async function assertJump(page, key, step) {
  const before = await times(page);
  await page.keyboard.press(key);
  await sleep(500);
  const after = await times(page);
  const jump = after.demo - before.demo - (after.clock - before.clock);
  assert.ok(Math.abs(jump - step) < 0.5, `${key} moved the demo time by ${jump} s beyond the time that passed`);
}

const stageInFullScreen = (page) =>
  page.waitForFunction(() => document.fullscreenElement?.id === 'stage', { timeout: 5000 });
const fullScreenLeft = (page) => page.waitForFunction(() => !document.fullscreenElement, { timeout: 5000 });

test('live page: progress bar, F and the full-screen button, the picture at 4:3, Left, 1 and F5', async (t) => {
  // A server of its own: the page comes from the network with the prelude, not from a service
  // worker that kept it without.
  const recorded = await serveFolder(WEB_BUILD, { prelude: recordProgress });
  t.after(() => recorded.close());
  const { page, problems } = await openPage(recorded.url);
  await waitState(page, 'ready');
  const progress = await page.evaluate(() => ({
    values: window.progressValues,
    hidden: document.getElementById('progress').hidden,
  }));
  assert.equal(progress.hidden, false, 'the progress bar is hidden before the start');
  assert.equal(progress.values.at(-1), 1, `the progress bar ends at ${progress.values.at(-1)}`);
  assert.ok(progress.values.some((v) => v > 0 && v < 1), `the bar never showed a part: ${progress.values}`);
  for (let i = 1; i < progress.values.length; ++i)
    assert.ok(progress.values[i] >= progress.values[i - 1], `the bar went back: ${progress.values}`);

  // On the page: 4:3 in a tall and in a wide window.
  assertFourByThree(await layout(page), false, 'page 800 × 700');
  await page.setViewport({ width: 1200, height: 500 });
  assertFourByThree(await layout(page), false, 'page 1200 × 500');
  await page.setViewport({ width: 800, height: 700 });

  await page.click('#start');
  await waitState(page, 'running');
  assert.equal(await page.$eval('#progress', (e) => e.hidden), true, 'the progress bar stays after the start');

  // F and the button switch full screen; there the picture fills one side, centred.
  await page.keyboard.press('f');
  await stageInFullScreen(page);
  assertFourByThree(await layout(page), true, 'full screen by F');
  await page.keyboard.press('f');
  await fullScreenLeft(page);
  await page.click('#fullscreen');
  await stageInFullScreen(page);
  assertFourByThree(await layout(page), true, 'full screen by the button');
  await page.keyboard.press('f');
  await fullScreenLeft(page);

  // 1 jumps thirty seconds twice, into the dunes (about 61 s, where the far dunes are in view).
  await assertJump(page, '1', 30);
  await assertJump(page, '1', 30);

  // Each F5 turns the fog on or off, and the picture follows (by about 7 in the measures taken
  // here, against a frame-to-frame spread below 0.5). The picture is looked at until the change
  // shows or three seconds pass, as a loaded machine may show the next frame late.
  const blueness = [await blueOverRed(page)];
  for (let i = 1; i <= 4; ++i) {
    const fogged = i % 2 === 1;
    const shows = (value) => (fogged ? value - blueness[i - 1] > 3 : value - blueness[i - 1] < -3);
    await page.keyboard.press('F5');
    const start = Date.now();
    let value = await blueOverRed(page);
    while (!shows(value) && Date.now() - start < 3000) {
      await sleep(100);
      value = await blueOverRed(page);
    }
    blueness.push(value);
    assert.ok(shows(value), `F5 number ${i} (fog ${fogged ? 'on' : 'off'}): blue over red ${blueness}`);
  }

  // Left: six seconds back.
  await assertJump(page, 'ArrowLeft', -6);
  assert.deepEqual(problems, []);
  await page.close();
});

// Ranges in different scenes: the opening, the dunes' voxel landscape, cubes over the rippling
// floor, the twister (its pictures follow the music's spectrum, so the decoder and the FFT must
// compute the same in wasm as on Linux), the tower, the water surface.
const DIGEST_RANGES = [
  [20, 20.5, 30],
  [60, 60.25, 60],
  [84, 84.5, 30],
  [114, 128, 10],
  [118, 118.5, 30],
  [160, 160.25, 60],
  [200, 200.25, 60],
];

for (const [from, to, fps] of DIGEST_RANGES) {
  test(`?digest=${from},${to},${fps} equals the native digests`, async () => {
    const native = execFileSync('./sablewind', ['--digest', '--fps', `${fps}`, '--from', `${from}`, '--to', `${to}`], {
      cwd: LINUX_BUILD,
      encoding: 'utf8',
      stdio: ['ignore', 'pipe', 'pipe'],
    })
      .trim()
      .split('\n')
      .map((line) => line.split(/\s+/)[2]);
    const { page, problems } = await openPage(`${server.url}index.html?digest=${from},${to},${fps}`);
    await page.waitForFunction(() => document.title === 'digests ready', { timeout: 120000 });
    const web = (await page.$eval('#digests', (e) => e.textContent)).trim().split('\n');
    assert.ok(native.length > 0);
    assert.deepEqual(web, native);
    assert.deepEqual(problems, []);
    await page.close();
  });
}

// Each case spoils a copy of the built folder; the page must say what is wrong.
const DAMAGE = [
  ['missing data package', (dir) => rmSync(join(dir, 'sablewind.data')), /missing/],
  ['truncated data package', (dir) => truncateSync(join(dir, 'sablewind.data'), 1000), /damaged/],
  [
    'changed bytes in the data package',
    (dir) => {
      const bytes = readFileSync(join(dir, 'sablewind.data'));
      bytes.fill(0, bytes.length >> 1, (bytes.length >> 1) + 4096);
      writeFileSync(join(dir, 'sablewind.data'), bytes);
    },
    /damaged/,
  ],
  ['missing program', (dir) => rmSync(join(dir, 'sablewind.wasm')), /^The program is missing \(sablewind\.wasm: 404\)\.$/],
];

for (const [name, spoil, expected] of DAMAGE) {
  test(`${name}: the page says what is wrong`, async () => {
    const copy = mkdtempSync(join(tmpdir(), 'sablewind-web-'));
    cpSync(WEB_BUILD, copy, { recursive: true, filter: (src) => !src.includes('/deps') && !src.includes('/cmake') });
    spoil(copy);
    const spoiled = await serveFolder(copy);
    try {
      const { page } = await openPage(spoiled.url);
      await waitState(page, 'failed', 60000);
      const message = await page.$eval('#message', (e) => e.textContent);
      assert.match(message, expected);
      assert.equal(await page.$eval('#start', (e) => e.disabled), true);
      await page.close();
    } finally {
      await spoiled.close();
      rmSync(copy, { recursive: true, force: true });
    }
  });
}
