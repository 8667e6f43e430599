// What DOS's start needs, asked for at once from the page's head, after
// the page's own scripts and before anything is shown: the page's policy
// (its meta element) turns off the browser's look-ahead for what a page
// will fetch. The stylesheet first, which the page's scripts wait for: its
// link comes after this script, which would otherwise wait for it, and
// would be asked for after the engine.
//
// The engine's script is run only if it is the one that was built: its
// element carries the SHA-256 that the build wrote in here, and
// engineScriptArrived tells page.js whether it ran. The two DOS programs
// and the engine's WebAssembly, which page.js fetches and checks itself,
// are asked for as they will be (from this origin, with no credentials of
// another), so that those requests get these copies; the WebAssembly, by
// far the largest, last. The page's manifest is named here too, from the
// page's own data-manifest. A page opened as a file may fetch nothing
// beside it, and asks for nothing, not even the manifest, which the
// browser would refuse with an error; page.js then says how to serve the
// folder. Where the panel is shown alone (web/case_link.js), DOS does not
// start, and nothing of it is asked for. (make-pages writes in the engine's folder, which is named for
// its build, and its script's sum.)
"use strict";

const engineScriptArrived =
    location.protocol === "file:" || document.documentElement.classList.contains("panel-alone")
        ? Promise.resolve(false)
        : new Promise((resolve) => {
              document.head.append(Object.assign(document.createElement("link"), { rel: "preload", as: "style", href: "luvut.css" }));
              const script = Object.assign(document.createElement("script"), {
                  src: "{{engine}}/dosbox.js",
                  integrity: "{{engine-script-integrity}}",
                  crossOrigin: "anonymous",
                  fetchPriority: "high",
                  onload: () => resolve(true),
                  onerror: () => resolve(false),
              });
              document.head.append(script);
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
          });

// What this script gives the page's others (globalThis.luvut).
Object.assign((globalThis.luvut ??= {}), { engineScriptArrived });
