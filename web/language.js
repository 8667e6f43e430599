// The page's language, chosen before the page is shown: the one the person
// last chose with the page's link to the other language, or else Finnish
// where the browser's preferred languages put Finnish before English. Only
// the English page, where a visit starts (index.html), moves to the Finnish
// one; a page reached by its own address stays as it is.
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
    const preferred = navigator.languages?.length ? navigator.languages : [navigator.language ?? ""];
    const rank = (language) => {
        const at = preferred.findIndex((tag) => tag.toLowerCase().split("-")[0] === language);
        return at < 0 ? Infinity : at;
    };
    const wanted = chosen ?? (rank("fi") < rank("en") ? "fi" : "en");
    if (wanted === "fi") location.replace(`index.fi.html${location.hash}`);
})();
