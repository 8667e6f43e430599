// The panel's run a step at a time, in headless Chromium: after a run at
// the DOS screen, Back and Forward and the arrow keys go from step to step,
// and each step shows its words, the numbers as they then stand, the input
// a byte a cell, and the program's own source with the statement that took
// the step marked, from the files as they are in the tree.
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
        const file = stepper.querySelector(".step-file");
        return {
            count: stepper.querySelector(".step-count > [aria-hidden]").textContent,
            // The count as a screen reader reads it in browse mode, in words.
            countRead: stepper.querySelector(".step-count > .spoken-only").textContent,
            said: stepper.querySelector(".step-words").textContent,
            spoken: stepper.querySelector(".step-spoken").textContent,
            sourceRead: stepper.querySelector(".step-source").getAttribute("aria-hidden") !== "true",
            numbers: stepper.querySelector(".step-numbers").textContent,
            cells: Array.from(stepper.querySelectorAll(".step-input .cell"), (cell) => `${cell.textContent}${cell.classList.contains("now") ? "*" : cell.classList.contains("taken") ? "+" : ""}`),
            file: file.hidden ? "" : file.textContent,
            statement: stepper.querySelector(".step-statement").textContent,
            marked: stepper.querySelector(".step-source mark")?.textContent,
            // The lines that note the steps, as a screen reader is given
            // them: none.
            notesRead: Array.from(stepper.querySelectorAll(".step-source .step-note"))
                .filter((note) => note.getAttribute("aria-hidden") !== "true")
                .map((note) => note.textContent),
            notesShown: stepper.querySelectorAll(".step-source .step-note").length,
            sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
            // The statement's tokens that a narrow screen broke across
            // lines (a string literal such as " " split in two).
            tokensBroken: Array.from(stepper.querySelectorAll(".step-statement code > span"))
                .filter((token) => token.getClientRects().length > 1)
                .map((token) => token.textContent),
        };
    });

for (const [where, viewport] of [
    ["at a desk", desk],
    ["on a phone", phone],
]) {
    test(`${where}, the typical run at the DOS screen, one statement a step, with the program's own lines`, options, async (t) => {
        const opened = await atFirstPrompt(t, viewport);
        const { page } = opened;
        await page.click("#screen");
        await typeKeys(page, "7\r2\r5\r");
        await waitForDosExplanation(page);
        await page.waitForSelector(".stepper .step-source mark");

        // Every step's marked line is the statement that took it, in the
        // file as it is in the tree: in the reader, the line that the file's
        // caption names; in main, the statement of main itself. Never a
        // line that notes a step for the page: those are dimmed, and left
        // out of what a screen reader reads.
        const steps = [];
        const forward = ".step-controls button:last-of-type";
        for (;;) {
            const shown = await shownStep(page);
            steps.push(shown);
            const [, at, code] = /^The statement in src\/main\.cpp, line (\d+): (.+)$/.exec(shown.statement);
            assert.ok(main[Number(at) - 1].includes(code), `${shown.count}: main.cpp line ${at} is ${code}`);
            if (shown.file === "") {
                assert.equal(shown.marked, main[Number(at) - 1], `${shown.count}: main's statement is marked`);
            } else {
                const [, file, line, code] = /^The file (.*), line (\d+): (.+)$/.exec(shown.file);
                const lines = fs.readFileSync(path.join(root, file), "utf8").split("\n");
                assert.equal(shown.marked, lines[Number(line) - 1], `${shown.count}: ${shown.file}`);
                assert.ok(shown.marked.includes(code), `${shown.count}: the caption names the marked statement`);
            }
            assert.doesNotMatch(shown.marked, /NOTE_STEP/, shown.count);
            assert.ok(shown.notesShown > 0, `${shown.count}: the file's notes are there, dimmed`);
            assert.deepEqual(shown.notesRead, [], `${shown.count}: and no screen reader reads them`);
            assert.equal(shown.sourceRead, false, `${shown.count}: the whole file is out of what a screen reader reads`);
            assert.equal(shown.sideways, false, `${shown.count}: the page does not scroll sideways`);
            assert.deepEqual(shown.tokensBroken, [], `${shown.count}: the statement breaks between its tokens alone`);
            if (await page.$eval(forward, (button) => button.disabled)) break;
            await page.tap?.(forward).catch(() => page.click(forward));
        }
        // The longest statement, the line that writes the answer, on phones
        // narrower than it: it breaks between its tokens, wherever the
        // line ends.
        if (viewport === phone) {
            for (const width of [320, 340, 360, 375, 390]) {
                await page.setViewport({ ...phone, width });
                const { tokensBroken, sideways } = await shownStep(page);
                assert.deepEqual({ width, tokensBroken, sideways }, { width, tokensBroken: [], sideways: false });
            }
        }
        assert.deepEqual(
            steps.map(({ statement }) => statement.replace(/The statement in src\/main\.cpp, line \d+: /, "")),
            [
                ...Array(5).fill("cin >> x1;"),
                ...Array(5).fill("cin >> x2;"),
                ...Array(5).fill("cin >> x3;"),
                "if (x1 > x2)",
                "vaihda(x1, x2);",
                "if (x1 > x3)",
                "if (x2 > x3)",
                "vaihda(x2, x3);",
                'cout << "Luvut: " << x1 << " " << x2 << " " << x3;',
            ],
        );
        const { notesRead, notesShown, sourceRead, ...fourth } = steps[3];
        assert.deepEqual(fourth, {
            count: "Step 4 of 21",
            countRead: "Step 4 of 21.",
            said: "Digits: “7”, which make 7.",
            spoken: "Step 4 of 21. Read 1: Digits: “7”, which make 7.",
            numbers: "x1 = 0, x2 = 0, x3 = 0. The number being read: 7.",
            // DOS had passed the first line alone, and the 7 is being taken.
            cells: ["7*", "CR", "LF"],
            statement: "The statement in src/main.cpp, line 27: cin >> x1;",
            file: "The file src/console/number_reader.cpp, line 109: const std::uint32_t magnitude = take_digits(in, base);",
            marked: "    const std::uint32_t magnitude = take_digits(in, base);",
            sideways: false,
            tokensBroken: [],
        });
        // Once stored, the number is no longer being read, and no value is
        // said twice.
        assert.deepEqual([steps[4].said, steps[4].numbers], ["x1 is now 7. Left unread: a line end.", "x1 = 7, x2 = 0, x3 = 0."]);
        assert.deepEqual(steps[9].cells, ["7+", "CR+", "LF+", "2+", "CR", "LF"]);
        assert.deepEqual([steps[20].said, steps[20].file], ["The program prints: Luvut: 2 5 7", ""]);
        // What is heard keeps its meaning with no punctuation.
        assert.deepEqual(
            [steps[15].spoken, steps[16].spoken, steps[17].spoken],
            [
                "Step 16 of 21. After the reads: x1 x2 x3 is 7 2 5. The compare x1 is greater than x2 is true (7 is greater than 2).",
                "Step 17 of 21. vaihda(x1, x2) exchanges their values: 7 2 5 becomes 2 7 5.",
                "Step 18 of 21. The compare x1 is greater than x3 is false (2 is greater than 5), so nothing is exchanged: 2 7 5 stays as it is.",
            ],
        );
        // Forward at the last step is disabled, and the focus it had is on
        // Back; the whole file is read on request.
        assert.deepEqual(
            await page.evaluate(() => {
                const [backButton, forwardButton] = document.querySelectorAll(".step-controls button");
                return { disabled: forwardButton.disabled, focused: document.activeElement === backButton };
            }),
            { disabled: true, focused: true },
        );
        await page.click(".step-read-file");
        assert.equal((await shownStep(page)).sourceRead, true);

        // The arrow keys step too, from the step's buttons, and Back at the
        // first step stays there.
        await page.focus(".step-controls button:first-of-type");
        for (let i = 0; i < 20; i += 1) await page.keyboard.press("ArrowLeft");
        assert.equal((await shownStep(page)).count, "Step 1 of 21");
        await page.keyboard.press("ArrowLeft");
        assert.equal((await shownStep(page)).count, "Step 1 of 21");
        await page.keyboard.press("ArrowRight");
        assert.deepEqual(
            (({ count, said }) => ({ count, said }))(await shownStep(page)),
            { count: "Step 2 of 21", said: "There is no sign." },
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
