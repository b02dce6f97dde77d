// SPDX-License-Identifier: GPL-2.0-or-later
// The page's service worker: it keeps the game's files for play without a network. The
// build writes its version (a hash of all its files) into this file and into the page,
// which asks for every file with ?v=VERSION; a new build is a new sw.js, which the browser
// installs beside the old one with the new files in a cache of their own, and then the old
// cache goes. The page itself always comes from the network while there is one, so the
// next load after a new build asks for the new files; without a network it comes from
// the cache, with the files of the build it names.
// Whatever it serves, it serves cross-origin isolated (the page fetches nothing from
// elsewhere): the page may then share memory with its sound worklet (web.js), which costs
// the browser less than a message for every block of sound.
'use strict';
const version = '@BUILD@';
const cacheName = 'ovatium-' + version;
const files = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(['index.html'].concat(files.map((f) => f + '?v=' + version))
      .map((url) => new Request(url, {cache: 'reload'}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('ovatium-') && n !== cacheName)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

function isolated(response) {
  if (!response || response.type === 'error') return response;
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  return new Response(response.body, {status: response.status, statusText: response.statusText, headers});
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  if (request.mode === 'navigate') {
    // The page: fresh while online (and kept), the kept one offline, whatever its query.
    // Fresh means whole: a server's "not modified" goes by times to the second, and a
    // build can come within the second of the last visit.
    event.respondWith(fetch(request.url, {cache: 'no-store'}).then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(cacheName).then((cache) => cache.put('index.html', copy));
      }
      return isolated(response);
    }).catch(() => caches.open(cacheName).then((cache) => cache.match('index.html'))
      .then((kept) => isolated(kept) || Response.error())));
    return;
  }
  event.respondWith(caches.open(cacheName).then((cache) => cache.match(request).then((kept) => kept || fetch(request))));
});
