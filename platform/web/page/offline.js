// Keeps the page's files for playing without the network: registers the service worker
// (service-worker.js, written by the build with the release's name) and, on a first visit,
// waits until it controls the page, so the program and its data are kept as they download.
// window.sablewindServiceWorker resolves then, or at once where there is none (an insecure
// origin, a browser without service workers); page.js waits for it before loading.
'use strict';

window.sablewindServiceWorker = (function () {
  // Long enough for the worker to keep the page's own small files; a worker that never takes
  // over leaves the page online only.
  const TAKE_OVER_MS = 10000;
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return Promise.resolve();
  const workers = navigator.serviceWorker;
  return workers.register('service-worker.js').then(
    (registration) => {
      // Every visit looks for a new release at once; the browser's own look may come much later.
      if (workers.controller && navigator.onLine) registration.update().catch(() => {});
      if (workers.controller) return;
      return new Promise((resolve) => {
        workers.addEventListener('controllerchange', resolve, { once: true });
        setTimeout(resolve, TAKE_OVER_MS);
      });
    },
    (error) => console.warn('The page will not play offline: ' + error.message)
  );
})();
