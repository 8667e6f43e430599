// What DOS's start needs, asked for at once from the page's head, all
// together, rather than each only once the script before it has run: the
// page's policy (its meta element) turns off the browser's look-ahead for
// what a page will fetch. The engine's script and its WebAssembly, which it
// fetches itself, and the page's own three files are asked for as the page
// will ask for them (from this origin, with no credentials of another), so
// that it gets these copies. A page opened as a file may fetch nothing
// beside it, and asks for nothing. (make-web writes in the engine's folder,
// which is named for its version.)
"use strict";

(() => {
    if (location.protocol === "file:") return;
    for (const file of ["{{engine}}/wdosbox.wasm", "{{engine}}/wdosbox.js", "glyphs.json", "LUVUT.COM", "READS.COM"]) {
        const link = Object.assign(document.createElement("link"), { rel: "preload", as: "fetch", href: file });
        link.crossOrigin = "anonymous";
        document.head.append(link);
    }
})();
