// The page's own engine (build/engine) started in node as the page starts
// it, with a person's keys and the screen's text: what the engine's tests
// share.
"use strict";

const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const { built } = require("../support/built.js");
const { skippedWhereMissing } = require("../support/required.js");
const { startOwnEngine } = require("../../web/engine.js");
const { strokesForText, strokeForKeyName } = require("../../web/keyboard.js");
const { rowsOfScreen } = require("../../web/code_page_437.js");
const { dosboxConfig } = require("../../web/player.js");


// The screen's rows as text, the blank rows at its foot left out, and the
// cursor.
const rowsOf = (engine) => {
    const screen = engine.screen();
    const lines = rowsOfScreen(screen);
    while (lines.length > 0 && lines[lines.length - 1] === "") lines.pop();
    return { lines, cursor: screen.cursor };
};

// Waits until the screen's text is what done() looks for, for at most
// seconds; the message says what it showed last.
async function waitForScreen(engine, what, done, seconds = 20) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
        const crash = engine.crash();
        if (crash !== null) assert.fail(`the engine crashed: ${crash}`);
        const shown = rowsOf(engine);
        if (done(shown.lines)) return shown;
        if (Date.now() > deadline) assert.fail(`the screen never showed ${what}; it shows:\n${shown.lines.join("\n")}`);
        await new Promise((resolve) => setTimeout(resolve, 20));
    }
}

// Starts DOS as the page does, with files of the test's own on C: beside
// the page's; onFrame and onWait hear of each frame and each wait of the
// engine's. Null, the test skipped, where the engine is not built. Its
// crash() is the error that the engine crashed with, or null: a crash
// comes where a wait ends, in a timer of the engine's, out of a test's
// reach.
async function startDos(t, { files = {}, onFrame = () => {}, onWait = () => {} } = {}) {
    const script = path.join(built.engine, "dosbox.js");
    if (!fs.existsSync(script)) {
        skippedWhereMissing(t, "build/engine is missing: make engine");
        return null;
    }
    const createModule = require(script);
    let crash = null;
    const engine = await startOwnEngine({
        createModule: (module) => {
            const { wait } = module.page;
            module.page.wait = (ms, wakeUp) => {
                onWait();
                wait(ms, () => {
                    try {
                        wakeUp();
                    } catch (error) {
                        crash = error;
                    }
                });
            };
            return createModule(module);
        },
        wasm: await WebAssembly.compile(fs.readFileSync(path.join(built.engine, "dosbox.wasm"))),
        files: {
            "dosbox.conf": dosboxConfig,
            "LUVUT.COM": fs.readFileSync(built.dosProgram),
            "READS.COM": fs.readFileSync(path.join(built.web, "READS.COM")),
            ...files,
        },
        onFrame,
    });
    t.after(() => engine.sleep());
    return Object.assign(engine, { crash: () => crash });
}

// Each stroke's keys go down together and come up again at once: the
// engine takes every change, however close together.
const typeStrokes = (engine, strokes) => {
    for (const keys of strokes) {
        for (const key of keys) engine.sendKey(key, true);
        for (const key of keys) engine.sendKey(key, false);
    }
};
const type = (engine, text) => typeStrokes(engine, strokesForText(text));
const pressKey = (engine, name) => typeStrokes(engine, [strokeForKeyName(name)]);

module.exports = { startDos, waitForScreen, type, pressKey };
