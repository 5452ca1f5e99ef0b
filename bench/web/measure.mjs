// Opens build-web/index.html?bench in Debian's headless Chromium and prints the frame cost of
// every scene (run by scripts/bench-web.sh).
import puppeteer from 'puppeteer-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { serveFolder } from '../../tests/web/static_server.mjs';

const folder = resolve(process.env.SABLEWIND_WEB_BUILD || 'build-web');
const profile = mkdtempSync(join(tmpdir(), 'sablewind-chromium-'));
const server = await serveFolder(folder);
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
try {
  const page = await browser.newPage();
  await page.goto(`${server.url}index.html?bench`);
  await page.waitForFunction(() => document.title === 'bench ready' || document.body.dataset.state === 'failed',
                             { timeout: 600000 });
  console.log(await page.$eval('#digests', (e) => e.textContent));
  console.log(await page.$eval('#message', (e) => e.textContent));
} finally {
  await browser.close();
  await server.close();
  rmSync(profile, { recursive: true, force: true });
}
