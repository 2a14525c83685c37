// The page's service worker: keeps the game (page, program, data pack, icons) so it starts and plays
// with no network after the first visit. The cache is named after the build (a hash of these files):
// a new build installs its own copy beside the old one and drops the old one once it takes over.
// Requests to the game's server (time, promo codes, probe) always go to the network.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'mewstack-' + VERSION;
const FILES = [@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('mewstack-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin) return;
  const path = url.pathname.substring(new URL(self.registration.scope).pathname.length);
  const file = path === '' ? './' : path;
  if (!FILES.includes(file)) return; // the server's API and the publisher's settings: network only
  // The versioned names (?v=) and the rest: the cached copy of this build, else the network.
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(file).then((hit) => hit || fetch(event.request))));
});
