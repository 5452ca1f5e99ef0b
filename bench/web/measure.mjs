// Opens build-web/index.html?bench in Debian's headless Chromium, Firefox ESR or WebKitGTK and
// prints the frame cost of every scene (run by scripts/bench-web.sh): the page's own clock, and
// where the browser's driver passes the page's console on (Chromium, Firefox) the processor time
// of the page's main thread between the scene's console marks, which other processes on a busy
// machine do not inflate (read from /proc, in clock ticks: a few hundredths of a millisecond per
// frame over the timed frames). Repeat runs with SABLEWIND_BENCH_RUNS=N; the lowest per scene.
// SABLEWIND_BROWSER names the browser (chromium, the default, firefox or webkit).
import { readdirSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { launchBrowser } from '../../tests/web/headless_browser.mjs';
import { serveFolder } from '../../tests/web/static_server.mjs';

const folder = resolve(process.env.SABLEWIND_WEB_BUILD || 'build-web');
const runs = Number(process.env.SABLEWIND_BENCH_RUNS || 1);
const browserName = process.env.SABLEWIND_BROWSER || 'chromium';
const TIMED_FRAMES = 300;  // as bench/web/scene_frames.cpp
const TICKS_PER_SECOND = 100;  // Linux's USER_HZ

// How each browser's page processes are known by their command lines.
const PAGE_PROCESS = {
  chromium: (cmdline) => cmdline.includes('--type=renderer'),
  firefox: (cmdline) => cmdline.includes('-contentproc') && cmdline.includes('tab'),
  webkit: (cmdline) => cmdline.includes('WebKitWebProcess'),
};

// Processor ticks (user + system) of every page process's main thread, by process id.
function pageMainThreadTicks() {
  const ticks = new Map();
  for (const pid of readdirSync('/proc')) {
    if (!/^\d+$/.test(pid)) continue;
    try {
      if (!PAGE_PROCESS[browserName](readFileSync(`/proc/${pid}/cmdline`, 'utf8'))) continue;
      const stat = readFileSync(`/proc/${pid}/task/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks.set(pid, Number(fields[11]) + Number(fields[12]));
    } catch {
      // The process ended while being read.
    }
  }
  return ticks;
}

async function measureOnce(server) {
  const { browser, close } = await launchBrowser(browserName);
  const cpu = new Map();  // scene → ms of thread time per frame
  try {
    const page = await browser.newPage();
    let started = null;
    page.on('console', (message) => {
      const [tag, phase, scene] = message.text().split(' ');
      if (tag !== 'sceneFrames') return;
      const now = pageMainThreadTicks();
      if (phase === 'start') {
        started = now;
        return;
      }
      let most = 0;
      for (const [pid, ticks] of now) most = Math.max(most, ticks - (started.get(pid) ?? ticks));
      cpu.set(scene, (most * 1000) / TICKS_PER_SECOND / TIMED_FRAMES);
    });
    await page.goto(`${server.url}index.html?bench`);
    await page.waitForFunction(() => document.title === 'bench ready' || document.body.dataset.state === 'failed',
                               { timeout: 600000 });
    const wall = new Map();
    for (const line of (await page.$eval('#digests', (e) => e.textContent)).split('\n')) {
      const fields = line.trim().split(/\s+/);
      if (fields[0] === 'sceneFrame') wall.set(fields[1], Number(fields[2]));
    }
    const message = await page.$eval('#message', (e) => e.textContent);
    if (wall.size === 0) throw new Error('the page printed no timings: ' + message);
    return { wall, cpu };
  } finally {
    await close();
  }
}

const server = await serveFolder(folder);
const best = new Map();
try {
  for (let run = 0; run < runs; ++run) {
    const { wall, cpu } = await measureOnce(server);
    for (const [scene, ms] of wall) {
      const entry = best.get(scene) || { wall: Infinity, cpu: Infinity };
      entry.wall = Math.min(entry.wall, ms);
      entry.cpu = Math.min(entry.cpu, cpu.get(scene) ?? Infinity);
      best.set(scene, entry);
    }
  }
} finally {
  await server.close();
}
console.log(`${browserName}: ms per frame, lowest of ${runs} run(s): page clock, page thread time (- where not reported)`);
for (const [scene, { wall, cpu }] of best) {
  const thread = Number.isFinite(cpu) ? cpu.toFixed(3) : '-';
  console.log(`sceneFrame ${scene.padEnd(13)} ${wall.toFixed(3).padStart(7)} ${thread.padStart(7)}`);
}
