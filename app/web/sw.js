// The page's service worker: the first visit stores every file of the page in a cache named
// after this build's version (a hash of its files), so later starts need no network. A new build
// is a new version: it is fetched whole into a cache of its own while the old build keeps
// serving, takes over when complete, and the old cache is deleted; old and new files never mix.
'use strict';
var VERSION = '@VERSION@';
var CACHE = 'gloamwhirl-' + VERSION;
var FILES = @FILES@;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Each checked with the host first, so the files are this build's and not an older one's;
    // the ones the page has just loaded come from the browser's own cache on the host's say-so
    // (not modified), so the first visit downloads each file once.
    return cache.addAll(FILES.map(function (file) { return new Request(file, { cache: 'no-cache' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('gloamwhirl-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (stored) {
      return stored || fetch(request);
    });
  }));
});
