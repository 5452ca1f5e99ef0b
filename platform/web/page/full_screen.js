// Full screen on F and on the buttons: the browser's Fullscreen API where it has one for the
// picture; where it has none (an iPhone offers it only to videos), the picture fills the
// window instead (#stage.filled in page.css), which on a phone held sideways is the screen's
// height at 4:3. window.sablewind.toggleFullScreen is what the touch controls press.
'use strict';

(function () {
  const stage = document.getElementById('stage');

  const apiElement = () => document.fullscreenElement || document.webkitFullscreenElement || null;
  const apiEnabled = () => Boolean(document.fullscreenEnabled || document.webkitFullscreenEnabled);

  function fill(on) {
    stage.classList.toggle('filled', on);
    document.documentElement.classList.toggle('stage-filled', on);
  }

  function toggleFullScreen() {
    if (apiElement()) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      return;
    }
    if (stage.classList.contains('filled')) {
      fill(false);
      return;
    }
    const request = stage.requestFullscreen || stage.webkitRequestFullscreen;
    if (!request || !apiEnabled()) {
      fill(true);
      return;
    }
    // A refusal (no user gesture, a frame without permission) also falls back to filling.
    Promise.resolve(request.call(stage)).catch(() => fill(true));
  }

  document.addEventListener('keydown', (event) => {
    if (event.code !== 'KeyF') return;
    toggleFullScreen();
    event.preventDefault();
  });
  document.getElementById('fullscreen').addEventListener('click', toggleFullScreen);
  window.sablewind.toggleFullScreen = toggleFullScreen;
})();
