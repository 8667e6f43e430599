// The panel after random runs at the DOS screen, in headless Chromium: its
// answer is always LUVUT.COM's. LUVUT_SWEEP_SEED picks the runs (1 unless
// set); CTest runs two seeds side by side.
//
//   node --test tests/web/page_sweep.test.js
//
// The page comes from build/web (make web), served from this machine.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const { waitForScreen, typeKeys, pressButton, stillScreen, waitForDosExplanation, forgetExplanation, lastAnswer } = require("./browser.js");
const { options, atFirstPrompt, expectClean } = require("./page_tests.js");

// Random inputs, typed line by line at the DOS screen as a person types
// them (a seed of LUVUT_SWEEP_SEED, 1 unless set, picks them): after each
// run the panel explains it from what DOS passed to the program, and its
// answer is the one that LUVUT.COM wrote on the screen.
function randomInputs(seed, count) {
    let state = seed >>> 0;
    const next = (n) => {
        state = (Math.imul(state, 1103515245) + 12345) >>> 0;
        return (state >>> 8) % n;
    };
    const pick = (choices) => choices[next(choices.length)];
    const digits = (alphabet, most) => Array.from({ length: next(most + 1) }, () => pick(alphabet)).join("");
    const token = () =>
        pick([
            () => pick(["", "", "-", "+"]) + pick("123456789") + digits("0123456789", 5),
            () => pick(["", "-"]) + "0" + digits("01234567", 6),
            () => pick(["", "-"]) + pick(["0x", "0X"]) + digits("0123456789abcdefABCDEF", 4),
            () => pick(["e", "abc", "x", ".", "+-", "08", "1e3", "0x"]),
        ])();
    const line = () => {
        const tokens = Array.from({ length: next(4) }, token);
        return pick(["", " ", "\t"]) + tokens.join(pick([" ", "  ", "\t"]));
    };
    return Array.from({ length: count }, () => Array.from({ length: 1 + next(3) }, line));
}

test("after each run at the DOS screen, the panel explains it, and its answer is LUVUT.COM's", options, async (t) => {
    const seed = Number(process.env.LUVUT_SWEEP_SEED ?? 1);
    const opened = await atFirstPrompt(t);
    const { page } = opened;
    await page.click("#screen");
    const atPrompt = (screen) => screen.split("\n").pop() === "C:\\>";
    for (const [index, lines] of randomInputs(seed, 6).entries()) {
        const what = `seed ${seed}, input ${index}: ${JSON.stringify(lines)}`;
        if (index > 0) {
            await typeKeys(page, "LUVUT\r");
            await waitForScreen(page, "LUVUT\nAnna 1. luku >");
        }
        await forgetExplanation(page);
        let screen = "";
        for (const line of lines) {
            // A tab is typed by the screen's own key: Tab on the keyboard
            // moves on from the screen.
            for (const [index, part] of line.split("\t").entries()) {
                if (index > 0) await pressButton(page, "Tab");
                await typeKeys(page, part);
            }
            await typeKeys(page, "\r");
            screen = await stillScreen(page);
            if (atPrompt(screen)) break;
        }
        if (!atPrompt(screen)) {
            // Ctrl-Z, then Enter, ends the input of a run that waits for more.
            await pressButton(page, "Ctrl-Z");
            await pressButton(page, "Enter");
            screen = await stillScreen(page);
        }
        assert.ok(atPrompt(screen), `${what}: the run ended\n${screen}`);
        const explained = await waitForDosExplanation(page).catch((error) => assert.fail(`${what}: ${error.message}`));
        assert.equal(explained.answer, lastAnswer(screen), what);
        assert.equal(explained.status, `How the answer “${lastAnswer(screen)}” came is explained under the screen.`, what);
    }
    expectClean(opened);
});
