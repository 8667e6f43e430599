// The page's service worker: after one visit the page runs with no network.
//
// Every request of the page for a file of its own folder goes to the
// network first, so that an update of the folder reaches the next visit, and
// what comes back for a file of the page is kept; with no network, the kept
// copy answers. The
// page's files are kept at once when the worker installs, so that the first
// visit is enough. make-web fills in the list of files and the name of the
// cache, which changes with any of them, so that a new folder installs a new
// worker and the old cache goes.
"use strict";

const cacheName = "luvut-@CACHE@";
const pageFiles = @FILES@;
// Only the page's own files are kept, not the downloads beside them.
const kept = new Set(pageFiles.map((file) => new URL(file, self.registration.scope).href));

self.addEventListener("install", (event) => {
    event.waitUntil(
        caches
            .open(cacheName)
            .then((cache) => cache.addAll(pageFiles))
            .then(() => self.skipWaiting()),
    );
});

self.addEventListener("activate", (event) => {
    event.waitUntil(
        caches
            .keys()
            .then((names) => Promise.all(names.filter((name) => name !== cacheName).map((name) => caches.delete(name))))
            .then(() => self.clients.claim()),
    );
});

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith(
        fetch(request)
            .then((response) => {
                if (response.ok && kept.has(request.url)) {
                    const copy = response.clone();
                    event.waitUntil(caches.open(cacheName).then((cache) => cache.put(request, copy)));
                }
                return response;
            })
            .catch(() =>
                caches.match(request, { ignoreSearch: true }).then((kept) => kept ?? Response.error()),
            ),
    );
});
