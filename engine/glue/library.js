// The page's side of the engine, linked into its module: the waits, the
// queue of key changes, and the frames. Module.page is the page's player
// (web/engine.js), set before the engine starts. The wait is Asyncify's,
// which Emscripten includes wherever the engine is built with it.
mergeInto(LibraryManager.library, {
    page_wait: function (ms) {
        return Asyncify.handleSleep((wakeUp) => Module.page.wait(ms, wakeUp));
    },
    page_next_key_change: function () {
        return Module.page.nextKeyChange();
    },
    page_frame: function () {
        Module.page.frame();
    },
});
