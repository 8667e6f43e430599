// The page's language, chosen before the page is shown: the one the person
// last chose with the page's links to the other languages, or else the
// one that the browser's preferred languages put first of the page's,
// English where they name none. The page's languages are its own and
// those of its alternates in the head. Only the English page, where a visit
// starts (index.html), moves to another; a page reached by its own address
// stays as it is.
"use strict";

(() => {
    const chosenKey = "luvut-language";
    let chosen = null;
    // Storage may be refused (some private windows); the browser's
    // preference decides then.
    try {
        chosen = localStorage.getItem(chosenKey);
    } catch {
        // Refused: the browser's preference decides.
    }
    document.addEventListener("click", (event) => {
        const link = event.target.closest?.("a[data-language]");
        if (!link) return;
        try {
            localStorage.setItem(chosenKey, link.dataset.language);
        } catch {
            // Refused: the choice is not kept.
        }
    });

    if (document.documentElement.lang !== "en") return;
    const pages = new Map([["en", null]]);
    for (const alternate of document.querySelectorAll('link[rel="alternate"][hreflang]')) {
        pages.set(alternate.hreflang, alternate.getAttribute("href"));
    }
    const preferred = navigator.languages?.length ? navigator.languages : [navigator.language ?? ""];
    const rank = (language) => {
        const at = preferred.findIndex((tag) => tag.toLowerCase().split("-")[0] === language);
        return at < 0 ? Infinity : at;
    };
    const byPreference = [...pages.keys()].sort((a, b) => rank(a) - rank(b) || (a === "en" ? -1 : b === "en" ? 1 : 0));
    const wanted = pages.has(chosen) ? chosen : byPreference[0];
    if (wanted !== "en") location.replace(`${pages.get(wanted)}${location.hash}`);
})();
