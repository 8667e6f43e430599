// The rest of what DOS's start needs, asked for at once as the page is read,
// all together, rather than only once the page's scripts have run: the
// page's policy (its meta element) turns off the browser's look-ahead for
// what a page will fetch. The two DOS programs and the engine's WebAssembly,
// which the page fetches itself, are asked for as they will be (from this
// origin, with no credentials of another), so that those requests get these
// copies; the WebAssembly, by far the largest, last. The page's manifest is
// named here too, from the page's own data-manifest: a page opened as a
// file may fetch nothing beside it, and asks for nothing, not even the
// manifest, which the browser would refuse with an error. (make-web writes
// in the engine's folder, which is named for its build.)
"use strict";

(() => {
    if (location.protocol === "file:") return;
    const manifest = Object.assign(document.createElement("link"), {
        rel: "manifest",
        href: document.documentElement.dataset.manifest,
    });
    document.head.append(manifest);
    for (const file of ["LUVUT.COM", "READS.COM", "{{engine}}/dosbox.wasm"]) {
        const link = Object.assign(document.createElement("link"), { rel: "preload", as: "fetch", href: file });
        link.crossOrigin = "anonymous";
        document.head.append(link);
    }
})();
