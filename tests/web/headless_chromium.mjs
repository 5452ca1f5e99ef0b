// Debian's headless Chromium for the page tests and the web benchmarks (bench/web), driven by
// puppeteer-core: a profile folder of its own, deleted again on close, and none of the
// browser's own network traffic (updates, sync, QUIC). CHROMIUM names another browser binary.
import puppeteer from 'puppeteer-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

// Resolves to { browser, close }; close() ends the browser and deletes its profile folder.
// extraArgs go to the browser after the common ones.
export async function launchChromium(extraArgs = []) {
  const profile = mkdtempSync(join(tmpdir(), 'sablewind-chromium-'));
  const removeProfile = () => rmSync(profile, { recursive: true, force: true });
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: CHROMIUM,
      headless: true,
      userDataDir: profile,
      args: [
        '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        ...extraArgs,
      ],
    });
  } catch (error) {
    removeProfile();
    throw error;
  }
  const close = async () => {
    try {
      await browser.close();
    } finally {
      removeProfile();
    }
  };
  return { browser, close };
}
