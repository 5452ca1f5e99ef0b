// Debian's headless Firefox ESR for the page tests, driven by puppeteer-core over WebDriver
// BiDi: puppeteer makes a profile of its own (deleted again on close) with its automation
// preferences, which already keep the browser's own network traffic off. FIREFOX names another
// browser binary.
import puppeteer from 'puppeteer-core';

const FIREFOX = process.env.FIREFOX || '/usr/bin/firefox-esr';

// Resolves to { browser, close }; prefs are added to the profile's preferences.
export async function launchFirefox(prefs = {}) {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: FIREFOX,
    headless: true,
    extraPrefsFirefox: prefs,
  });
  return { browser, close: () => browser.close() };
}
