// Prowl's service worker (filled in by scripts/web_pack.py): keeps this version's
// files so the game starts offline. The page is asked of the network first (so a new
// version is seen on the next visit), the content-hashed files of the cache first.
'use strict';
const VERSION = /*PROWL_VERSION*/'';
const CACHED = /*PROWL_CACHED*/[];
const CACHE = 'prowl-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(CACHED)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('prowl-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== location.origin) return;
  if (req.mode === 'navigate') {
    // The page, whatever its ?args=: the network's, else this version's.
    event.respondWith(fetch(req).catch(() => caches.open(CACHE).then((c) => c.match('./')))
      .then((r) => r || new Response('Prowl is offline and was never stored here.', { status: 503 })));
    return;
  }
  event.respondWith(caches.open(CACHE).then((c) => c.match(req, { ignoreSearch: true })).then((hit) => hit || fetch(req)));
});
