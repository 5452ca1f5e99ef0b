// Brings the sound back after it stopped: a page that was hidden, a phone call or a locked
// screen leave the audio context suspended (or "interrupted", on iOS), and it does not resume
// by itself. It is resumed at once where the browser allows it, otherwise on the next tap or
// key, and one line over the picture says a tap is needed. Meanwhile the pictures go on by the
// page's clock, and the music joins them where they are (platform/web/music_device.cpp).
'use strict';

(function () {
  const prompt = document.getElementById('tap-prompt');
  let playing = false;
  let heardOnce = false;  // a context that never ran has no sound output: nothing to bring back

  const context = () => window.sablewind.audioContext();
  const stopped = () => {
    const c = context();
    return Boolean(playing && heardOnce && c && c.state !== 'running' && c.state !== 'closed');
  };

  function showPrompt(on) {
    prompt.hidden = !on;
  }

  function resume() {
    if (!stopped() || document.visibilityState !== 'visible') {
      showPrompt(false);
      return;
    }
    const c = context();
    c.resume().then(
      () => showPrompt(stopped()),
      () => showPrompt(stopped())
    );
    // A resume the browser keeps waiting for a gesture never settles: the line shows meanwhile.
    setTimeout(() => showPrompt(stopped()), 300);
  }

  function watch(c) {
    if (c.state === 'running') heardOnce = true;
    c.addEventListener('statechange', () => {
      if (c.state === 'running') heardOnce = true;
      resume();
    });
  }

  document.addEventListener('sablewind-state', (event) => {
    playing = event.detail === 'running';
    if (playing && context()) watch(context());
    if (!playing) showPrompt(false);
  });
  document.addEventListener('visibilitychange', resume);
  window.addEventListener('pageshow', resume);
  // Gestures the browsers count as allowing sound; the tap that brings it back does nothing else.
  for (const type of ['pointerup', 'touchend', 'click', 'keydown']) document.addEventListener(type, resume, true);
})();
