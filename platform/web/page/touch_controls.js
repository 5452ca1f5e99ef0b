// Controls for a touch screen (shown where the pointer is coarse, page.css): seek back, seek
// forward, jump ahead and full screen over the picture. A tap on the picture shows them; they
// fade after a few seconds of play.
'use strict';

(function () {
  const FADE_AFTER_MS = 3000;
  const controls = document.getElementById('touch-controls');
  const stage = document.getElementById('stage');
  // The keys they press, as Windows virtual-key codes.
  const KEYS = { 'seek-back': 37, 'seek-forward': 39, 'jump-ahead': 49 };
  let playing = false;
  let fadeTimer = 0;

  function show() {
    controls.classList.remove('faded');
    clearTimeout(fadeTimer);
    if (playing) fadeTimer = setTimeout(() => controls.classList.add('faded'), FADE_AFTER_MS);
  }

  for (const [id, key] of Object.entries(KEYS)) {
    document.getElementById(id).addEventListener('click', (event) => {
      event.stopPropagation();
      window.sablewind.press(key);
      show();
    });
  }
  document.getElementById('touch-fullscreen').addEventListener('click', (event) => {
    event.stopPropagation();
    window.sablewind.toggleFullScreen();
    show();
  });
  stage.addEventListener('click', show);

  document.addEventListener('sablewind-state', (event) => {
    playing = event.detail === 'running';
    controls.hidden = !playing;
    show();
    // A phone held sideways scrolled down to Start: the picture comes back into view.
    if (playing && matchMedia('(pointer: coarse)').matches) stage.scrollIntoView({ block: 'start' });
  });
})();
