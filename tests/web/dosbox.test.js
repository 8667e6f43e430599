// The page's own engine (engine/, built by scripts/build-engine), in node:
// DOS starts with READS.COM and LUVUT.COM as the page starts them, a
// person's keys reach the program through the keyboard script, the
// screen's text comes from the VGA's memory, and READS.LOG keeps what the
// run read.
//
//   node --test tests/web/dosbox.test.js
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const { startOwnEngine } = require("../../web/engine.js");
const { readsLogged } = require("../../web/explainer.js");
const { startDos, waitForScreen, type } = require("./own_dosbox.js");

test("the program runs in the page's own engine, its keys typed at once and its screen read as text", async (t) => {
    const engine = await startDos(t);
    if (engine === null) return;
    const first = await waitForScreen(engine, "the first prompt", (lines) => lines.join("\n") === "Anna 1. luku >");
    assert.deepEqual(first.cursor, { column: 14, row: 0 });

    // The text mode's font, 16 rows a character: a blank is dark in every
    // row, the full block (0xDB) lit in all, and A's top rows are dark.
    const font = engine.font();
    const glyph = (code) => Array.from(font.subarray(code * 16, code * 16 + 16));
    assert.deepEqual(glyph(0x20), Array(16).fill(0));
    assert.deepEqual(glyph(0xdb), Array(16).fill(0xff));
    assert.deepEqual(glyph(0x41).slice(0, 2), [0, 0]);
    assert.notDeepEqual(glyph(0x41), glyph(0x42));

    type(engine, "7\n2\n5\n");
    const answered = await waitForScreen(engine, "the answer and DOS's prompt", (lines) => lines.at(-1) === "C:\\>");
    assert.deepEqual(answered.lines, ["Anna 1. luku >7", "Anna 2. luku >2", "Anna 3. luku >5", "Luvut: 2 5 7", "C:\\>"]);
    assert.deepEqual(answered.cursor, { column: 4, row: 4 });

    // READS.COM kept what the program read, read by read, and marked the
    // run's end with a count of 0; the log is taken away, so that the next
    // run's reads start a log of their own.
    const logged = () => new TextDecoder().decode(readsLogged(engine.readFile("READS.LOG")).input);
    assert.equal(logged(), "7\r\n2\r\n5\r\n");
    assert.deepEqual(Array.from(engine.readFile("READS.LOG").slice(-2)), [0, 0], "the run's end is marked");
    engine.removeFile("READS.LOG");
    assert.equal(engine.readFile("READS.LOG"), null);

    // And the program runs again at DOS's prompt, with Shift for the
    // capitals.
    type(engine, "LUVUT\n");
    await waitForScreen(engine, "the second run's first prompt", (lines) => lines.at(-1) === "Anna 1. luku >");
    type(engine, "-1 0x10 010\n");
    await waitForScreen(engine, "the second answer", (lines) => lines.at(-2)?.endsWith("Luvut: -1 8 16"));
    assert.equal(logged(), "-1 0x10 010\r\n");
});

// An engine of the test's own, which waits at once and notes what it finds
// queued each time it is woken: the engine's side of web/engine.js alone.
// Woken by a key going down before the key up is queued, a real engine
// that is behind the time may run on for half a second or more with the
// key held, and the key repeats.
test("the engine is woken for a stroke once all its key changes are queued, and never while asleep", async () => {
    const woken = [];
    const createModule = async ({ page }) => {
        const waitAgain = () =>
            page.wait(60000, () => {
                const found = [];
                for (let change = page.nextKeyChange(); change >= 0; change = page.nextKeyChange()) found.push(change);
                woken.push(found);
                waitAgain();
            });
        waitAgain();
        return {};
    };
    const engine = await startOwnEngine({ createModule, wasm: null, files: {} });
    const nextTask = () => new Promise((resolve) => setImmediate(resolve));

    engine.sendKey(5, true);
    engine.sendKey(5, false);
    await nextTask();
    assert.deepEqual(woken, [[5 * 2 + 1, 5 * 2]], "woken once, with the key down and up");

    // Asleep, keys wait in the queue until the engine is woken.
    engine.sleep();
    engine.sendKey(7, true);
    engine.sendKey(7, false);
    await nextTask();
    assert.equal(woken.length, 1, "not woken while asleep");
    engine.wake();
    assert.deepEqual(woken[1], [7 * 2 + 1, 7 * 2]);
    engine.sleep();
});
