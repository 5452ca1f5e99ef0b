// Samples one scene of the frame bench in Debian's headless Chromium and lists the functions
// that hold the most samples (the wasm keeps its function names: --profiling-funcs).
//
//   node bench/web/profile.mjs dunes [count]            # after scripts/bench-web.sh
//   node bench/web/profile.mjs dunes [count] fmodl      # and who calls functions matching /fmodl/
import { resolve } from 'node:path';
import { launchChromium } from '../../tests/web/headless_chromium.mjs';
import { serveFolder } from '../../tests/web/static_server.mjs';

const scene = process.argv[2];
const count = Number(process.argv[3] || 30);
const callersOf = process.argv[4] ? new RegExp(process.argv[4]) : null;
if (!scene) {
  console.error('usage: node bench/web/profile.mjs SCENE [count]');
  process.exit(2);
}
const folder = resolve(process.env.SABLEWIND_WEB_BUILD || 'build-web');
const server = await serveFolder(folder);
const { browser, close } = await launchChromium();
try {
  const page = await browser.newPage();
  const session = await page.target().createCDPSession();
  await session.send('Profiler.enable');
  await session.send('Profiler.setSamplingInterval', { interval: 200 });
  // The whole page is sampled (commands wait while the program runs); the start-up's
  // functions show apart from the scene's.
  await session.send('Profiler.start');
  await page.goto(`${server.url}index.html?bench&scene=${encodeURIComponent(scene)}`);
  await page.waitForFunction(() => document.title === 'bench ready' || document.body.dataset.state === 'failed',
                             { timeout: 600000 });
  const { profile } = await session.send('Profiler.stop');
  const hits = new Map();
  const byId = new Map(profile.nodes.map((node) => [node.id, node]));
  const parentOf = new Map();
  for (const node of profile.nodes) for (const child of node.children || []) parentOf.set(child, node.id);
  // Only the frames: samples under the program's start-up (its data loading) are left out.
  const underStartUp = (id) => {
    for (let at = id; at !== undefined; at = parentOf.get(at))
      if (byId.get(at).callFrame.functionName.startsWith('buildPresentation')) return true;
    return false;
  };
  let total = 0;
  const calls = new Map();
  for (const id of profile.samples) {
    const name = byId.get(id).callFrame.functionName || '(anonymous)';
    if (name === '(idle)' || name === '(program)' || name === '(garbage collector)' || underStartUp(id)) continue;
    hits.set(name, (hits.get(name) || 0) + 1);
    ++total;
    if (callersOf && callersOf.test(name)) {
      const chain = [];
      for (let at = parentOf.get(id); at !== undefined && chain.length < 4; at = parentOf.get(at))
        chain.push(byId.get(at).callFrame.functionName.split('(')[0]);
      const key = `${name.split('(')[0]} <- ${chain.join(' <- ')}`;
      calls.set(key, (calls.get(key) || 0) + 1);
    }
  }
  console.log(`${scene}: ${total} samples of the program, self share of the busiest functions`);
  for (const [name, n] of [...hits].sort((a, b) => b[1] - a[1]).slice(0, count))
    console.log(`${((100 * n) / total).toFixed(1).padStart(5)} %  ${name}`);
  for (const [chain, n] of [...calls].sort((a, b) => b[1] - a[1]).slice(0, count))
    console.log(`${((100 * n) / total).toFixed(1).padStart(5)} %  ${chain}`);
} finally {
  await close();
  await server.close();
}
