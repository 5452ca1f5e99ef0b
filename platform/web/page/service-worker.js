// The page's files kept for playing without the network, in one cache per release. The build
// writes the release's name and the page's own files in place of the two marks below.
//
// A file is taken from this release's cache, or from the network and kept there. On
// installing, the page's small files are kept at once (they loaded before the worker took
// over); the program and its data are kept as the page downloads them, so a first visit
// downloads them once. A new release's worker waits until no page of the previous one is open,
// then deletes the previous caches: a page never mixes the files of two releases.
'use strict';

const CACHE = 'sablewind-@RELEASE@';
const PAGE_FILES = [@PAGE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(PAGE_FILES.map((file) => new Request(file, { cache: 'reload' }))))
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('sablewind-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim())
  );
});

// The page's address with or without its query (?digest=…) is the kept index.html.
function cacheKey(request) {
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  if (url.pathname.endsWith('/')) url.pathname += 'index.html';
  return url.href;
}

// The download goes on to the page as it arrives (its progress bar) while a copy is kept.
async function respond(event) {
  const request = event.request;
  const cache = await caches.open(CACHE);
  const key = cacheKey(request);
  const kept = await cache.match(key);
  // The page asks whether the program is there with HEAD: the kept file answers it.
  if (kept) return request.method === 'HEAD' ? new Response(null, { status: kept.status, headers: kept.headers }) : kept;
  const response = await fetch(request);
  if (request.method === 'GET' && response.ok) event.waitUntil(cache.put(key, response.clone()));
  return response;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (new URL(request.url).origin !== self.location.origin) return;
  if (request.method !== 'GET' && request.method !== 'HEAD') return;
  event.respondWith(respond(event));
});
