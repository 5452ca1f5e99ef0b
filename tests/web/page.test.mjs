// The web build in Debian's headless Chromium or Firefox: the live page (picture, sound clock,
// keys, the ended screen), the offline digests against the Linux build's, and the failure
// messages.
//
// Environment: SABLEWIND_BROWSER (chromium, the default, or firefox), SABLEWIND_WEB_BUILD (the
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

// A page whose console errors and uncaught exceptions are collected.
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
