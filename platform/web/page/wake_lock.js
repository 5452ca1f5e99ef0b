// Keeps the screen on while the presentation plays (a phone would dim and lock it a minute or
// two into the show): a Screen Wake Lock from Start to the end, asked for again whenever the
// page is shown again (the browser lets it go while the page is hidden), let go at the end.
'use strict';

(function () {
  let wanted = false;
  let lock = null;
  let asking = false;

  async function hold() {
    if (!wanted || lock || asking || !navigator.wakeLock || document.visibilityState !== 'visible') return;
    asking = true;
    try {
      lock = await navigator.wakeLock.request('screen');
      lock.addEventListener('release', () => (lock = null));
    } catch (error) {
      // Refused (a battery saver, a page without permission): the screen may dim, nothing else.
      console.warn('The screen may dim: ' + error.message);
    }
    asking = false;
    if (!wanted) letGo();  // the end came while asking
  }

  function letGo() {
    wanted = false;
    if (!lock) return;
    const held = lock;
    lock = null;
    held.release().catch(() => {});
  }

  document.addEventListener('sablewind-state', (event) => {
    if (event.detail === 'running') {
      wanted = true;
      hold();
    } else {
      letGo();
    }
  });
  document.addEventListener('visibilitychange', hold);
})();
