// The page's service worker: after one visit the page runs with no network.
//
// Every request of the page for a file of its own folder goes to the
// network first, so that an update of the folder reaches the next visit, and
// what comes back for a file of the page is kept; with no network, the kept
// copy answers. The release's own file, release.js, names each file of the
// page with its SHA-256, the cache, whose name changes with any of them, and
// the engine's folder. A new release is a new release.js, which the
// browser's check for an update compares as it compares the worker's own
// script, so that a new folder installs a new worker and the old cache goes.
//
// The engine's files are the exception: their folder is named for the
// engine's build, and they never change under that name, so the kept copy
// answers first, and a new engine comes under a new name. A visit through
// a host that sends no caching headers then fetches only the page's small
// files again, not the engine's WebAssembly.
//
// The page's files are kept at once when the worker installs, so that the
// first visit is enough, and without fetching them from the host a second
// time: the page registers the worker only once DOS has started, when the
// browser has every file of the page in its HTTP cache, and the worker
// takes them from there whatever caching headers the host sent or left out
// (force-cache takes a stored response, fresh or not). The page itself is
// one document under two names, the folder and index.html: the name it was
// reached by is the one in the HTTP cache.
//
// Every file is checked by its SHA-256 before it is kept or served from
// what is kept: a copy that is not this release's (a file cut short, or an
// older release's in the HTTP cache) is taken from the host again, past the
// HTTP cache, and where that is not whole either the worker does not
// install, and the release before it stays. An answer that is not ok is
// never kept, and never passed on where a good copy is kept.
"use strict";

importScripts("release.js");
const { cache: cacheName, engine, files: pageFiles } = self.release;
const sums = new Map(pageFiles.map(([file, sum]) => [new URL(file, self.registration.scope).href, sum]));
// Only the page's own files are kept, not the downloads or the engine's
// source beside them.
const kept = new Set(sums.keys());

// Where the engine's files are, as an address that each of theirs starts with.
const lasting = new URL(`${engine}/`, self.registration.scope).href;

// The page's document is kept under both of its names.
const documentNames = ["./", "index.html"];

// Whether a response is ok and its bytes are the file's as built.
async function whole(response, url) {
    if (response === null || !response.ok) return false;
    const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer()));
    return Array.from(digest, (byte) => byte.toString(16).padStart(2, "0")).join("") === sums.get(url);
}

// The response for a file from the HTTP cache, or from the network where the
// browser kept none (a host that forbids it, or a browser that dropped it).
const fromHttpCache = (file) => fetch(new Request(file, { cache: "force-cache" }));

// The HTTP cache's response for a file, or null where it has none.
const storedCopy = (file) =>
    fetch(new Request(file, { cache: "only-if-cached", mode: "same-origin" }))
        .then((response) => (response.ok ? response : null))
        .catch(() => null);

// The browser asks for the page's icon by itself, only once the page has
// loaded; on a busy machine that can come after DOS's first prompt, when
// the worker installs. Fetched by the worker first, the icon would come
// from the host twice, so the worker looks for it in the HTTP cache for a
// while before it fetches it.
const iconFile = "favicon.svg";
const iconLooks = 40;
const iconLookEveryMs = 250;

async function iconFromHttpCache() {
    for (let look = 0; look < iconLooks; look += 1) {
        const stored = await storedCopy(iconFile);
        if (stored !== null) return stored;
        await new Promise((resolve) => setTimeout(resolve, iconLookEveryMs));
    }
    return fromHttpCache(iconFile);
}

// The document as it was reached: whichever of its names the HTTP cache has.
async function pageDocument() {
    for (const name of documentNames) {
        const stored = await storedCopy(name);
        if (stored !== null) return stored;
    }
    return fromHttpCache("index.html");
}

// A file of this release as the HTTP cache has it, where that copy is
// whole; else from the host, past the HTTP cache, where that is whole;
// else the install fails.
async function wholeCopy(file, stored) {
    const url = new URL(file, self.registration.scope).href;
    if (await whole(await stored, url)) return stored;
    const fresh = await fetch(new Request(file, { cache: "reload" }));
    if (!(await whole(fresh, url))) throw new Error(`${file} is not whole (${fresh.status})`);
    return fresh;
}

async function keepPageFiles() {
    const cache = await caches.open(cacheName);
    const page = await wholeCopy("index.html", pageDocument());
    await Promise.all(documentNames.map((name) => cache.put(name, page.clone())));
    await Promise.all(
        pageFiles
            .map(([file]) => file)
            .filter((file) => !documentNames.includes(file))
            .map(async (file) => {
                const copy = await wholeCopy(file, file === iconFile ? iconFromHttpCache() : fromHttpCache(file));
                await cache.put(file, copy);
            }),
    );
}

// An install that fails leaves nothing of its release kept: the release
// before it stays, whole, as the one kept.
self.addEventListener("install", (event) => {
    event.waitUntil(
        keepPageFiles().then(
            () => self.skipWaiting(),
            async (failure) => {
                await caches.delete(cacheName);
                throw failure;
            },
        ),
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

// The address of the file that a request asks for: a request's URL keeps
// the fragment of the page's address (a link to a case of the panel),
// which is no part of the file.
const fileOf = (request) => request.url.replace(/#.*$/s, "");

// What is kept for a request, where it is whole; else null.
async function keptCopy(request) {
    const copy = await caches.match(request, { ignoreSearch: true });
    return copy !== undefined && (await whole(copy, fileOf(request))) ? copy : null;
}

// What the network answers for a request, kept where it is one of the
// page's files and whole.
async function fetchAndKeep(event) {
    const request = event.request;
    const response = await fetch(request);
    if (kept.has(fileOf(request)) && (await whole(response, fileOf(request)))) {
        const copy = response.clone();
        event.waitUntil(caches.open(cacheName).then((cache) => cache.put(request, copy)));
    }
    return response;
}

// The network first, for an update to reach the next visit; but where it
// fails or answers with no file, what is kept.
async function networkFirst(event) {
    const response = await fetchAndKeep(event).catch(() => null);
    if (response?.ok) return response;
    return (await keptCopy(event.request)) ?? response ?? Response.error();
}

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith(
        request.url.startsWith(lasting)
            ? keptCopy(request).then((copy) => copy ?? fetchAndKeep(event))
            : networkFirst(event),
    );
});
