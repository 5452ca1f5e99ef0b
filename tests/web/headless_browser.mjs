// The browser the page tests run in, by name: 'chromium', 'firefox' or 'webkit' (SABLEWIND_BROWSER
// in page.test.mjs), each allowed to start sound without a click, as the tests click through
// puppeteer rather than as a person (WebKit counts WebDriver's clicks as a person's).
import { launchChromium } from './headless_chromium.mjs';
import { launchFirefox } from './headless_firefox.mjs';
import { launchWebKit } from './headless_webkit.mjs';

export const BROWSER_NAMES = ['chromium', 'firefox', 'webkit'];

// Resolves to { browser, close }, as launchChromium does.
export function launchBrowser(name) {
  if (name === 'chromium') return launchChromium(['--autoplay-policy=no-user-gesture-required']);
  if (name === 'firefox') return launchFirefox({ 'media.autoplay.default': 0, 'media.autoplay.blocking_policy': 0 });
  if (name === 'webkit') return launchWebKit();
  throw new Error(`unknown browser ${name} (known: ${BROWSER_NAMES.join(', ')})`);
}
