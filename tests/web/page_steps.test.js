// The panel's run a step at a time, in headless Chromium: after a run at
// the DOS screen, Back and Forward and the arrow keys go from step to step,
// and each step shows its words, the numbers as they then stand, the input
// a byte a cell, and the program's own source with the line of the step
// marked, as the notes name it, from the files as they are in the tree.
//
//   node --test tests/web/page_steps.test.js
//
// The page comes from build/web (make web), served from this machine.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const { phone, desk, typeKeys, waitForAnswer, waitForDosExplanation } = require("./browser.js");
const { options, atFirstPrompt, expectClean } = require("./page_tests.js");

const root = path.join(__dirname, "..", "..");
const main = fs.readFileSync(path.join(root, "src", "main.cpp"), "utf8").split("\n");

// What the stepper shows now.
const shownStep = (page) =>
    page.evaluate(() => {
        const stepper = document.querySelector(".stepper");
        return {
            count: stepper.querySelector(".step-count").textContent,
            said: stepper.querySelector(".step-words").textContent,
            cells: Array.from(stepper.querySelectorAll(".step-input .cell"), (cell) => `${cell.textContent}${cell.classList.contains("now") ? "*" : cell.classList.contains("taken") ? "+" : ""}`),
            file: stepper.querySelector(".step-file").textContent,
            statement: stepper.querySelector(".step-statement").textContent,
            marked: stepper.querySelector(".step-source mark:not(.statement)")?.textContent,
            outlined: Array.from(stepper.querySelectorAll(".step-source mark.statement"), (mark) => mark.textContent),
            sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
        };
    });

for (const [where, viewport] of [
    ["at a desk", desk],
    ["on a phone", phone],
]) {
    test(`${where}, the typical run at the DOS screen, step by step, with the program's own lines`, options, async (t) => {
        const opened = await atFirstPrompt(t, viewport);
        const { page } = opened;
        await page.click("#screen");
        await typeKeys(page, "7\r2\r5\r");
        await waitForDosExplanation(page);
        await page.waitForSelector(".stepper .step-source mark");

        // Every step's marked line is the line that its note names, in the
        // file as it is in the tree.
        const steps = [];
        const forward = ".step-controls button:last-of-type";
        for (;;) {
            const shown = await shownStep(page);
            steps.push(shown);
            const [, file, line] = /^(.*), line (\d+):$/.exec(shown.file);
            const lines = fs.readFileSync(path.join(root, file), "utf8").split("\n");
            assert.equal(shown.marked, lines[Number(line) - 1] || " ", `${shown.count}: ${shown.file}`);
            // And the statement of main that took it is on the line it
            // names, outlined there when the step's own line is in main.
            const statements = Array.from(shown.statement.matchAll(/The statement, src\/main\.cpp, line (\d+): (.+?)(?= The statement|$)/g), ([, at, code]) => ({ at: Number(at), code }));
            for (const { at, code } of statements) assert.ok(main[at - 1].includes(code), `${shown.count}: main.cpp line ${at} is ${code}`);
            const outlined = file === "src/main.cpp" ? statements.filter(({ at }) => at !== Number(line)).map(({ at }) => main[at - 1]) : [];
            assert.deepEqual(shown.outlined, outlined, shown.count);
            assert.equal(shown.sideways, false, `${shown.count}: the page does not scroll sideways`);
            if ((await page.$eval(forward, (button) => button.getAttribute("aria-disabled"))) === "true") break;
            await page.tap?.(forward).catch(() => page.click(forward));
        }
        assert.equal(steps.length, 20);
        assert.deepEqual(
            steps.map(({ statement }) => statement.replace(/The statement, src\/main\.cpp, line \d+: /g, "")),
            [
                ...Array(5).fill("cin >> x1;"),
                ...Array(5).fill("cin >> x2;"),
                ...Array(5).fill("cin >> x3;"),
                "",
                "vaihda(x1, x2);",
                "if (x1 > x3)",
                "vaihda(x2, x3);",
                'cout << "Luvut: "',
            ],
        );
        assert.deepEqual(steps[3], {
            count: "Step 4 of 20",
            said: "Digits: “7”, which make 7. x1 = 0, x2 = 0, x3 = 0. The number being read: 7.",
            // DOS had passed the first line alone, and the 7 is being taken.
            cells: ["7*", "CR", "LF"],
            statement: "The statement, src/main.cpp, line 27: cin >> x1;",
            file: "src/console/number_reader.cpp, line 110:",
            marked: "    NOTE_STEP(steps::note(step::took_digits, magnitude));",
            outlined: [],
            sideways: false,
        });
        assert.equal(steps[4].said, "x1 = 7. Left unread: a line end. x1 = 7, x2 = 0, x3 = 0. The number being read: 7.");
        assert.deepEqual(steps[9].cells, ["7+", "CR+", "LF+", "2+", "CR", "LF"]);
        assert.equal(steps[19].said, "The program writes: Luvut: 2 5 7 x1 = 2, x2 = 5, x3 = 7.");

        // The arrow keys step too, from the step's buttons, and Back at the
        // first step stays there.
        await page.focus(forward);
        for (let i = 0; i < 19; i += 1) await page.keyboard.press("ArrowLeft");
        assert.equal((await shownStep(page)).count, "Step 1 of 20");
        await page.keyboard.press("ArrowLeft");
        assert.equal((await shownStep(page)).count, "Step 1 of 20");
        await page.keyboard.press("ArrowRight");
        assert.deepEqual(
            (({ count, said }) => ({ count, said }))(await shownStep(page)),
            { count: "Step 2 of 20", said: "Sign: none. x1 = 0, x2 = 0, x3 = 0." },
        );
        expectClean(opened);
    });
}

// A long input shows the cells about where the step reads, with the bytes
// left out before and after counted, so that a read far in is still seen.
test("a long input in the field, step by step, shows the bytes where each step reads", options, async (t) => {
    const opened = await atFirstPrompt(t);
    const { page } = opened;
    await page.click("#explainer-input");
    await page.$eval("#explainer-input", (field) => field.select());
    await page.keyboard.type(`${" ".repeat(100)}12 ${"3".repeat(70)} 4`);
    await waitForAnswer(page, "Luvut: 4 12 21845");
    // The steps come at the frame after the explanation.
    await page.waitForSelector(".stepper .step-source mark");
    const forward = ".step-controls button:last-of-type";
    const cells = [];
    for (let i = 0; i < 10; i += 1) {
        cells.push((await shownStep(page)).cells);
        await page.click(forward);
    }
    // Read 1 skips 100 blanks, shown up to where it stopped, at the 1.
    assert.deepEqual([cells[0][0], cells[0][56], cells[0][57], cells[0].at(-1)], ["44 bytes before", "␣*", "1", "and 67 bytes more"]);
    // Its digits, at 100 and 101, with the 8 blanks before them.
    assert.deepEqual(cells[3].slice(0, 11), ["92 bytes before", "␣+", "␣+", "␣+", "␣+", "␣+", "␣+", "␣+", "␣+", "1*", "2*"]);
    // Read 2's 70 digits, too many to show, end where it stopped: the
    // last 64 bytes of the input.
    assert.deepEqual([cells[8].length, cells[8][0], cells[8][1], cells[8].at(-3), cells[8].at(-2), cells[8].at(-1)], [65, "111 bytes before", "3*", "3*", "␣", "4"]);
    expectClean(opened);
});
