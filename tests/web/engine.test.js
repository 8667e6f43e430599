// The page's own engine (engine/, built by scripts/build-engine), in node:
// DOS starts with READS.COM and LUVUT.COM as the page starts them, a
// person's keys reach the program through the keyboard script, the
// screen's text comes from the VGA's memory, and READS.LOG keeps what the
// run read.
//
//   node --test tests/web/engine.test.js
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const { startOwnEngine } = require("../../web/engine.js");
const { strokesForText } = require("../../web/keyboard.js");
const { codePage437 } = require("../../web/text_screen.js");

const root = path.join(__dirname, "..", "..");
const built = path.join(root, "build", "engine");

const config = `[dosbox]
machine=vgaonly
memsize=1
[cpu]
core=simple
[autoexec]
@ECHO OFF
C:
READS
CLS
LUVUT
@ECHO ON
`;

const rowsOf = (engine) => {
    const { rows, cursor } = engine.text();
    const lines = rows.map((row) => Array.from(row, (code) => codePage437[code]).join("").trimEnd());
    while (lines.length > 0 && lines[lines.length - 1] === "") lines.pop();
    return { lines, cursor };
};

// Waits until the screen's text is what done() looks for, for at most
// seconds; the message says what it showed last.
async function waitForScreen(engine, what, done, seconds = 20) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
        const shown = rowsOf(engine);
        if (done(shown.lines)) return shown;
        if (Date.now() > deadline) assert.fail(`the screen never showed ${what}; it shows:\n${shown.lines.join("\n")}`);
        await new Promise((resolve) => setTimeout(resolve, 20));
    }
}

async function startDos(t) {
    const script = path.join(built, "engine.js");
    if (!fs.existsSync(script)) {
        const missing = "build/engine is missing: make engine";
        if (process.env.LUVUT_REQUIRE_EMULATORS !== undefined) throw new Error(`${missing}, and LUVUT_REQUIRE_EMULATORS is set`);
        t.skip(missing);
        return null;
    }
    const engine = await startOwnEngine({
        createModule: require(script),
        wasm: fs.readFileSync(path.join(built, "engine.wasm")),
        files: {
            "dosbox.conf": config,
            "LUVUT.COM": fs.readFileSync(path.join(root, "build", "dos", "LUVUT.COM")),
            "READS.COM": fs.readFileSync(path.join(root, "build", "web", "READS.COM")),
        },
    });
    t.after(() => engine.sleep());
    return engine;
}

// Each stroke's keys go down together and come up again at once: the
// engine takes every change, however close together.
const type = (engine, text) => {
    for (const keys of strokesForText(text)) {
        for (const key of keys) engine.sendKey(key, true);
        for (const key of keys) engine.sendKey(key, false);
    }
};

test("the program runs in the page's own engine, its keys typed at once and its screen read as text", async (t) => {
    const engine = await startDos(t);
    if (engine === null) return;
    const first = await waitForScreen(engine, "the first prompt", (lines) => lines.join("\n") === "Anna 1. luku >");
    assert.deepEqual(first.cursor, { column: 14, row: 0 });

    type(engine, "7\n2\n5\n");
    const answered = await waitForScreen(engine, "the answer and DOS's prompt", (lines) => lines.at(-1) === "C:\\>");
    assert.deepEqual(answered.lines, ["Anna 1. luku >7", "Anna 2. luku >2", "Anna 3. luku >5", "Luvut: 2 5 7", "C:\\>"]);
    assert.deepEqual(answered.cursor, { column: 4, row: 4 });

    // READS.COM kept what the program read, read by read.
    const log = engine.readFile("READS.LOG");
    assert.ok(log !== null && log.length > 0, "READS.LOG is kept");

    // And the program runs again at DOS's prompt, with Shift for the
    // capitals.
    type(engine, "LUVUT\n");
    await waitForScreen(engine, "the second run's first prompt", (lines) => lines.at(-1) === "Anna 1. luku >");
    type(engine, "-1 0x10 010\n");
    await waitForScreen(engine, "the second answer", (lines) => lines.at(-2)?.endsWith("Luvut: -1 8 16"));
});
