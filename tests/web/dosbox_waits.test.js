// Every wait of DOS's that a person can reach at the page's DOS screen, in
// the page's own engine: the engine gives the browser its turn while DOS
// waits for a key, and the functions on the stack at such a wait are the
// ones that the engine's build instruments to pause and resume there
// (engine/waits.txt). One left out crashes the engine at its first wait, so
// each wait here is reached and passed, and DOS is asked again after it.
//
//   node --test tests/web/dosbox_waits.test.js
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const { startDos, waitForScreen, type, pressKey } = require("./own_dosbox.js");

// Files of the test's own on C:: a folder's worth of files, more than DIR
// /P shows on a screen, and a batch file that calls another, each pausing.
const crlf = (lines) => lines.map((line) => `${line}\r\n`).join("");
const files = {
    ...Object.fromEntries(Array.from({ length: 30 }, (_, at) => [`F${String(at + 1).padStart(2, "0")}.TXT`, "."])),
    "OUTER.BAT": crlf(["@ECHO OFF", "ECHO OUTER", "CALL INNER", "PAUSE", "ECHO OUTER AGAIN"]),
    "INNER.BAT": crlf(["ECHO INNER", "PAUSE"]),
};

const pause = "Press any key to continue.";
// DOS's prompt, after a program's last line, and after a command of the
// shell's own, which leaves a blank line.
const prompt = "\nC:\\>";
const promptAfterCommand = `\n${prompt}`;

// Each case, from a cleared screen at DOS's prompt: what is typed (a
// stroke of a named key is { key }), and how the screen's text then ends.
const cases = [
    { name: "the shell's prompt itself", steps: [{ type: "ECHO HEI\n", ends: `>ECHO HEI\nHEI${promptAfterCommand}` }] },
    { name: "PAUSE", steps: [
        { type: "PAUSE\n", ends: `>PAUSE\n${pause}` },
        { type: "x", ends: `${pause}${promptAfterCommand}` },
    ] },
    { name: "CHOICE", steps: [
        { type: "CHOICE /C:KE Jatketaanko\n", ends: "\nJatketaanko [K,E]?" },
        { type: "e", ends: `\nJatketaanko [K,E]?E${prompt}` },
    ] },
    { name: "DIR /P", steps: [
        { type: "DIR /P\n", ends: `\n${pause}` },
        { type: " ", ends: promptAfterCommand, also: (text) => /\nF30 +TXT /.test(text) },
    ] },
    { name: "TYPE CON", steps: [
        { type: "TYPE CON\n", ends: ">TYPE CON" },
        { type: "kolme\n", ends: "\nkolme" },
        { key: "Ctrl-Z", ends: `\nkolme${prompt}` },
    ] },
    { name: "COPY CON", steps: [
        { type: "COPY CON UUSI.TXT\n", ends: ">COPY CON UUSI.TXT" },
        { type: "rivi\n", ends: `\n CON\n   1 File(s) copied.${promptAfterCommand}` },
    ] },
    { name: "a batch file that calls another, each pausing", steps: [
        { type: "OUTER\n", ends: `\nINNER\n${pause}` },
        { type: "x", ends: `${pause}\n${pause}` },
        { type: "x", ends: `\nOUTER AGAIN${prompt}` },
    ] },
    { name: "a second shell, COMMAND, and EXIT back to the first", steps: [
        { type: "COMMAND\n", ends: `>COMMAND${prompt}` },
        { type: "PAUSE\n", ends: `>PAUSE\n${pause}` },
        { type: "x", ends: `${pause}${promptAfterCommand}` },
        { type: "EXIT\n", ends: `>EXIT\n${promptAfterCommand}` },
    ] },
    { name: "COMMAND /C with a wait of its own", steps: [
        { type: "COMMAND /C PAUSE\n", ends: pause },
        { type: "x", ends: `${pause}${promptAfterCommand}` },
    ] },
    { name: "the program's own reads of the console", steps: [
        { type: "LUVUT\n", ends: "\nAnna 1. luku >" },
        { type: "3\n1\n2\n", ends: `\nLuvut: 1 2 3${prompt}` },
    ] },
    // The page gives the engine one change of a key at each look, and a
    // line typed at once waits in the page's queue, not in the BIOS's.
    { name: "a long line typed ahead while DOS waits for a key", steps: [
        { type: `PAUSE\nxECHO ${"0123456789".repeat(7)}\n`, ends: `\n${"0123456789".repeat(7)}${promptAfterCommand}` },
    ] },
];

test("DOS waits for a key and goes on after it, at every wait a person can reach", async (t) => {
    const engine = await startDos(t, { files });
    if (engine === null) return;
    await waitForScreen(engine, "the program's first prompt", (lines) => lines.at(-1) === "Anna 1. luku >");
    type(engine, "7\n2\n5\n");
    await waitForScreen(engine, "DOS's prompt after the program", (lines) => lines.at(-1) === "C:\\>");
    for (const { name, steps } of cases) {
        await t.test(name, async () => {
            type(engine, "CLS\n");
            // DOS's prompt comes on the cleared screen's second row.
            await waitForScreen(engine, "a cleared screen", (lines) => lines.join("\n") === prompt);
            for (const [at, step] of steps.entries()) {
                if (step.key !== undefined) pressKey(engine, step.key);
                else type(engine, step.type);
                const { ends, also = () => true } = step;
                await waitForScreen(engine, `step ${at + 1} of ${name}`, (lines) => {
                    const text = lines.join("\n");
                    return text.endsWith(ends) && also(text);
                });
            }
        });
    }
    // COPY CON read its line from the keys.
    assert.equal(Buffer.from(engine.readFile("UUSI.TXT") ?? []).toString("latin1"), "rivi\r\n");
});
