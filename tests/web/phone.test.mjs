// The page on a phone, in Debian's headless Chromium with a phone's emulation (puppeteer's
// KnownDevices: its screen, touch, a coarse pointer), held upright and sideways: Start by a tap,
// the picture's fit, the touch controls, the wake lock, the sound's recovery after an
// interruption, full screen without the Fullscreen API, and playing again without the network.
//
// Environment: SABLEWIND_WEB_BUILD (the built page, default build-web), SABLEWIND_LINUX_BUILD
// (the native program for the reference digests, default build), CHROMIUM.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { KnownDevices } from 'puppeteer-core';
import { launchChromium } from './headless_chromium.mjs';
import { serveFolder } from './static_server.mjs';

const ROOT = resolve(import.meta.dirname, '../..');
const WEB_BUILD = resolve(ROOT, process.env.SABLEWIND_WEB_BUILD || 'build-web');
const LINUX_BUILD = resolve(ROOT, process.env.SABLEWIND_LINUX_BUILD || 'build');
const PHONES = [
  ['upright', KnownDevices['iPhone 13']],
  ['sideways', KnownDevices['iPhone 13 landscape']],
];
let browser;
let closeBrowser;

before(async () => {
  ({ browser, close: closeBrowser } = await launchChromium(['--autoplay-policy=no-user-gesture-required']));
});

after(async () => {
  await closeBrowser?.();
});

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const waitState = (page, state, timeout = 60000) =>
  page.waitForFunction((s) => document.body.dataset.state === s, { timeout }, state);

// A page on the phone, from a server of its own (its own origin: no service worker of another
// test), `prelude` run before the page's scripts.
async function openPhone(t, device, prelude, folder = WEB_BUILD) {
  const server = await serveFolder(folder, { prelude });
  t.after(() => server.close());
  const page = await browser.newPage();
  t.after(() => page.close().catch(() => {}));
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  await page.emulate(device);
  await page.goto(server.url);
  return { page, server, problems };
}

async function tapStart(page) {
  await waitState(page, 'ready');
  await page.tap('#start');
  await waitState(page, 'running');
}

const times = (page) =>
  page.evaluate(() => {
    const running = window.sablewind.audioRunning();
    return {
      demo: window.sablewind.demoTime(),
      clock: running ? window.sablewind.audioTime() : performance.now() / 1000,
      page: performance.now() / 1000,
      running,
    };
  });

const layout = (page) =>
  page.evaluate(() => {
    const box = document.getElementById('screen').getBoundingClientRect();
    return { left: box.left, top: box.top, width: box.width, height: box.height, innerWidth, innerHeight };
  });

// The picture keeps 4:3 and lies inside the screen; `fills` names the side it must span.
function assertFits(box, fills, where) {
  const size = `${box.width} × ${box.height} at ${box.left},${box.top} in ${box.innerWidth} × ${box.innerHeight}`;
  assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `${where}: ${size} is not 4:3`);
  assert.ok(box.left >= -0.5 && box.top >= -0.5, `${where}: ${size} starts off the screen`);
  assert.ok(box.left + box.width <= box.innerWidth + 0.5 && box.top + box.height <= box.innerHeight + 0.5,
            `${where}: ${size} goes past the screen`);
  if (fills === 'width') assert.ok(box.width >= box.innerWidth * 0.95, `${where}: ${size} does not take the width`);
  if (fills === 'height') assert.ok(Math.abs(box.height - box.innerHeight) < 1, `${where}: ${size} does not take the height`);
}

// Taps `selector` and checks the demo time moved `step` seconds beyond the time that passed.
async function assertTapJump(page, selector, step) {
  const before = await times(page);
  await page.tap(selector);
  await sleep(500);
  const after = await times(page);
  const jump = after.demo - before.demo - (after.clock - before.clock);
  assert.ok(Math.abs(jump - step) < 0.5, `${selector} moved the demo time by ${jump} s beyond the time that passed`);
}

// Run in the page.
function controlsShown() {
  const e = document.getElementById('touch-controls');
  return !e.hidden && getComputedStyle(e).display !== 'none' && !e.classList.contains('faded');
}

// An iPhone: no Fullscreen API for anything but videos.
function withoutFullscreenApi() {
  for (const name of ['requestFullscreen', 'webkitRequestFullscreen']) delete Element.prototype[name];
  Object.defineProperty(Document.prototype, 'fullscreenEnabled', { get: () => false });
}

for (const [held, device] of PHONES) {
  test(`phone held ${held}: Start by a tap, the picture at 4:3 on the screen, touch controls seek and fade, full screen fills the window`, async (t) => {
    const { page, problems } = await openPhone(t, device, withoutFullscreenApi);
    await tapStart(page);
    assertFits(await layout(page), held === 'upright' ? 'width' : 'height', `${held} page`);
    assert.equal(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), true, 'the emulation has no coarse pointer');

    // The controls say what they do.
    const labels = await page.$$eval('#touch-controls button', (buttons) => buttons.map((b) => b.getAttribute('aria-label')));
    assert.deepEqual(labels, ['Seek six seconds back', 'Seek six seconds forward', 'Jump thirty seconds ahead', 'Full screen on or off']);

    // Faded after a few seconds of play, shown again by a tap on the picture.
    await page.waitForFunction(() => document.getElementById('touch-controls').classList.contains('faded'), { timeout: 10000 });
    assert.equal(await page.$eval('#touch-controls', (e) => getComputedStyle(e).pointerEvents), 'none', 'faded controls still take taps');
    await page.tap('#screen');
    await page.waitForFunction(controlsShown, { timeout: 2000 });

    // The controls move the demo time as the keys do.
    await assertTapJump(page, '#jump-ahead', 30);
    await assertTapJump(page, '#seek-forward', 6);
    await assertTapJump(page, '#seek-back', -6);

    // Full screen: the picture fills the window (the screen's height when sideways), and back.
    await page.tap('#touch-fullscreen');
    await page.waitForFunction(() => document.getElementById('stage').classList.contains('filled'), { timeout: 5000 });
    assertFits(await layout(page), held === 'upright' ? 'width' : 'height', `${held} full screen`);
    const box = await layout(page);
    assert.ok(Math.abs(box.top - (box.innerHeight - box.height) / 2) < 1 && Math.abs(box.left - (box.innerWidth - box.width) / 2) < 1,
              `${held} full screen: the picture is not centred`);
    await page.tap('#touch-fullscreen');
    await page.waitForFunction(() => !document.getElementById('stage').classList.contains('filled'), { timeout: 5000 });
    assert.deepEqual(problems, []);
  });
}

// Every call to the wake lock, in window.wakeLockCalls; the lock handed out is a stand-in that
// records its release (a headless browser may refuse the real one).
function recordWakeLock() {
  window.wakeLockCalls = [];
  class Sentinel extends EventTarget {
    release() {
      window.wakeLockCalls.push('release');
      this.dispatchEvent(new Event('release'));
      return Promise.resolve();
    }
  }
  const wakeLock = {
    request(type) {
      window.wakeLockCalls.push('request ' + type);
      window.wakeLockHeld = new Sentinel();
      return Promise.resolve(window.wakeLockHeld);
    },
  };
  Object.defineProperty(Navigator.prototype, 'wakeLock', { get: () => wakeLock });
}

// The page's visibility, as the test sets it (setHidden).
function controlVisibility() {
  window.pageHidden = false;
  Object.defineProperty(Document.prototype, 'visibilityState', { get: () => (window.pageHidden ? 'hidden' : 'visible') });
  Object.defineProperty(Document.prototype, 'hidden', { get: () => window.pageHidden });
}

const setHidden = (page, hidden) =>
  page.evaluate((h) => {
    window.pageHidden = h;
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);

test('wake lock: held while playing, asked for again when the page is shown again, let go at the end', async (t) => {
  const { page } = await openPhone(t, PHONES[0][1], [recordWakeLock, controlVisibility]);
  await waitState(page, 'ready');
  assert.deepEqual(await page.evaluate(() => window.wakeLockCalls), [], 'the lock is asked for before Start');
  await page.tap('#start');
  await waitState(page, 'running');
  await page.waitForFunction(() => window.wakeLockCalls.length === 1, { timeout: 5000 });
  assert.deepEqual(await page.evaluate(() => window.wakeLockCalls), ['request screen']);

  // Hidden, the browser lets the lock go; shown again, the page asks for it again.
  await setHidden(page, true);
  await page.evaluate(() => window.wakeLockHeld.dispatchEvent(new Event('release')));
  await setHidden(page, false);
  await page.waitForFunction(() => window.wakeLockCalls.length === 2, { timeout: 5000 });
  assert.deepEqual(await page.evaluate(() => window.wakeLockCalls), ['request screen', 'request screen']);

  await page.keyboard.press('Escape');
  await waitState(page, 'ended', 10000);
  await page.waitForFunction(() => window.wakeLockCalls.length === 3, { timeout: 5000 });
  assert.deepEqual(await page.evaluate(() => window.wakeLockCalls), ['request screen', 'request screen', 'release']);
});

// The demo time over `seconds` against the page's clock and the audio clock.
async function steps(page, seconds) {
  const a = await times(page);
  await sleep(seconds * 1000);
  const b = await times(page);
  return { demo: b.demo - a.demo, page: b.page - a.page, running: a.running && b.running };
}

// Sound that resumes only inside a gesture (a tap or a key of the person), as on iOS after an
// interruption. (puppeteer's evaluate counts as a gesture for the browser: not here.)
function resumeOnlyOnGesture() {
  let inGesture = false;
  for (const type of ['pointerup', 'touchend', 'click', 'keydown']) {
    window.addEventListener(type, (event) => {
      if (!event.isTrusted) return;
      inGesture = true;
      setTimeout(() => (inGesture = false), 0);
    }, true);
  }
  const resume = AudioContext.prototype.resume;
  AudioContext.prototype.resume = function () {
    if (inGesture || this.state === 'running' || !window.interrupted) return resume.call(this);
    return new Promise(() => {});  // waits for a gesture, as iOS does
  };
}

for (const gesture of [false, true]) {
  test(`an interrupted sound ${gesture ? 'comes back on a tap, the page saying so' : 'comes back at once when the page is shown again'}; the picture never stops`, async (t) => {
    const { page } = await openPhone(t, PHONES[1][1], gesture ? [controlVisibility, resumeOnlyOnGesture] : controlVisibility);
    await tapStart(page);
    await page.waitForFunction(() => window.sablewind.audioRunning(), { timeout: 10000 });
    // Hidden, the sound is interrupted; the pictures go on by the page's clock.
    await setHidden(page, true);
    await page.evaluate(() => {
      window.interrupted = true;
      return window.sablewind.audioContext().suspend();
    });
    const suspended = await steps(page, 1);
    assert.equal(suspended.running, false, 'the sound came back while the page was hidden');
    assert.ok(Math.abs(suspended.demo - suspended.page) < 0.25, `while suspended the demo time moved ${suspended.demo} s in ${suspended.page} s`);

    await setHidden(page, false);
    if (gesture) {
      await page.waitForFunction(() => !document.getElementById('tap-prompt').hidden, { timeout: 5000 });
      assert.equal(await page.$eval('#tap-prompt', (e) => e.textContent), 'Tap to bring the sound back');
      assert.equal(await page.evaluate(() => window.sablewind.audioRunning()), false);
      await page.tap('#screen');
    }
    await page.waitForFunction(() => window.sablewind.audioRunning(), { timeout: 5000 });
    await page.waitForFunction(() => document.getElementById('tap-prompt').hidden, { timeout: 5000 });
    // Running again: the pictures follow the sound's clock again.
    await sleep(300);
    const a = await times(page);
    await sleep(1000);
    const b = await times(page);
    assert.ok(a.running && b.running, 'the sound stopped again');
    assert.ok(b.clock - a.clock > 0.5, `the audio clock moved ${b.clock - a.clock} s in 1 s`);
    assert.ok(Math.abs(b.demo - a.demo - (b.clock - a.clock)) < 0.25,
              `demo time moved ${b.demo - a.demo} s while the audio clock moved ${b.clock - a.clock} s`);
  });
}

const digestsOf = async (page, url) => {
  await page.goto(url);
  await page.waitForFunction(() => document.title === 'digests ready' || document.body.dataset.state === 'failed', { timeout: 120000 });
  return (await page.$eval('#digests', (e) => e.textContent)).trim().split('\n');
};

const keptFiles = (page) =>
  page.evaluate(async () => {
    const names = await caches.keys();
    const files = [];
    for (const name of names) for (const request of await (await caches.open(name)).keys()) files.push(new URL(request.url).pathname);
    return { names, files: files.sort() };
  });

test('offline: a page loaded once plays again without the network, the same frames; a second visit downloads almost nothing', async (t) => {
  const [from, to, fps] = [60, 60.25, 60];
  const native = execFileSync('./sablewind', ['--digest', '--fps', `${fps}`, '--from', `${from}`, '--to', `${to}`], {
    cwd: LINUX_BUILD,
    encoding: 'utf8',
  })
    .trim()
    .split('\n')
    .map((line) => line.split(/\s+/)[2]);
  const { page, server } = await openPhone(t, PHONES[1][1]);
  await waitState(page, 'ready');
  const firstVisit = server.bytesSent();
  const release = readFileSync(join(WEB_BUILD, 'service-worker.js'), 'utf8').match(/'sablewind-([^']+)'/)[1];
  await page.waitForFunction(
    () => caches.keys().then((names) => names.length === 1 && caches.open(names[0]).then((c) => c.match('sablewind.data')).then(Boolean)),
    { timeout: 20000 }
  );
  const kept = await keptFiles(page);
  assert.deepEqual(kept.names, [`sablewind-${release}`]);
  for (const file of ['/index.html', '/page.js', '/sablewind.js', '/sablewind.wasm', '/sablewind.data', '/sablewind-data.json'])
    assert.ok(kept.files.includes(file), `${file} is not kept: ${kept.files}`);

  const online = await digestsOf(page, `${server.url}index.html?digest=${from},${to},${fps}`);
  assert.deepEqual(online, native);
  const beforeSecond = server.bytesSent();
  await page.goto(server.url);
  await waitState(page, 'ready');
  const secondVisit = server.bytesSent() - beforeSecond;
  console.log(`bytes downloaded: first visit ${firstVisit}, second visit ${secondVisit}`);
  assert.ok(secondVisit < firstVisit / 100, `the second visit downloaded ${secondVisit} bytes of ${firstVisit}`);

  await server.close();
  assert.deepEqual(await digestsOf(page, `${server.url}index.html?digest=${from},${to},${fps}`), native);
  await page.goto(server.url);
  await tapStart(page);
  await page.tap('#jump-ahead');
  const a = await times(page);
  await sleep(1000);
  const b = await times(page);
  assert.ok(b.demo - a.demo > 0.5, `offline the demo time moved ${b.demo - a.demo} s in 1 s`);
});

test('a new release replaces the kept files', async (t) => {
  const copy = mkdtempSync(join(tmpdir(), 'sablewind-release-'));
  t.after(() => rmSync(copy, { recursive: true, force: true }));
  cpSync(WEB_BUILD, copy, { recursive: true, filter: (src) => !src.includes('/deps') && !src.includes('/cmake') });
  const { page, server } = await openPhone(t, PHONES[0][1], undefined, copy);
  await waitState(page, 'ready');
  const worker = readFileSync(join(copy, 'service-worker.js'), 'utf8');
  const release = worker.match(/'sablewind-([^']+)'/)[1];
  await page.waitForFunction((r) => caches.keys().then((n) => n.join() === `sablewind-${r}`), { timeout: 20000 }, release);

  // The next release: another name, another page.
  writeFileSync(join(copy, 'service-worker.js'), worker.replace(`'sablewind-${release}'`, `'sablewind-${release}-next'`));
  writeFileSync(join(copy, 'index.html'), readFileSync(join(copy, 'index.html'), 'utf8').replace('<h1>Sablewind</h1>', '<h1>Sablewind next</h1>'));
  // Found on a visit, it takes over once no page of the previous release is open.
  const deadline = Date.now() + 30000;
  let names = [];
  let title = '';
  for (let visit = page; ; ) {
    await visit.goto(server.url);
    await waitState(visit, 'ready');
    names = await visit.evaluate(() => caches.keys());
    title = await visit.$eval('h1', (e) => e.textContent);
    if (title === 'Sablewind next' && names.join() === `sablewind-${release}-next`) break;
    assert.ok(Date.now() < deadline, `after 30 s of visits the caches are ${names} and the title ${title}`);
    await visit.close();
    visit = await browser.newPage();
    t.after(() => visit.close().catch(() => {}));
    await visit.emulate(PHONES[0][1]);
  }
});
