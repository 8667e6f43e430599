// The panel for a class, in headless Chromium: a link opens a case at a
// step, in either language, with the input's exact bytes; stepping and the
// field write the link into the address without adding to the history,
// and the link to the other language keeps it; a bad link says what it
// could not read; the keys that a teacher steps with, the table of all
// the steps, and the handout that print makes of a case, read from its PDF.
//
//   node --test tests/web/page_links.test.js
//
// The page comes from build/web (make web), served from this machine.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const { spawnSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { desk, waitForAnswer, web } = require("./browser.js");
const { options, shared, atFirstPrompt, expectClean } = require("./page_tests.js");
const { Explainer, stepsOf } = require("../../web/explainer.js");

// The step that the stepper shows, once it shows one, and what it counts.
async function shownStep(page) {
    await page.waitForSelector(".stepper .step-count > [aria-hidden]");
    return page.$eval(".stepper .step-count > [aria-hidden]", (count) => count.textContent);
}

// Opens address at the first prompt; the panel shows its case once its
// stepper does.
async function openAt(t, address, viewport = desk) {
    const opened = await atFirstPrompt(t, viewport, shared.chromium, address);
    await shownStep(opened.page);
    return opened;
}

// The program of the built page, in node, for what a run of exact bytes
// answers and how many steps it takes.
const explainer = fs.existsSync(path.join(web, "luvut.wasm"))
    ? new Explainer(new WebAssembly.Module(fs.readFileSync(path.join(web, "luvut.wasm"))))
    : null;
const textsOf = (page) =>
    JSON.parse(/<script type="application\/json" id="explain-texts">(.*?)<\/script>/s.exec(fs.readFileSync(path.join(web, page), "utf8"))[1]);

test("a link opens its case at its step, with the input's exact bytes, on either page and in either's names", options, async (t) => {
    // A CR alone and an LF alone, which the field cannot give back (it
    // shows a line end for each), and a Ctrl-Z; the answer is that of those
    // bytes, as the program reads them.
    const exact = Uint8Array.from([...Buffer.from("7\r2\n5"), 26, ...Buffer.from(" 9")]);
    const exactRun = explainer.run(exact);
    const exactSteps = stepsOf(exactRun, textsOf("index.html")).length;
    const exactAnswer = exactRun.output.slice(exactRun.output.lastIndexOf("Luvut:")).trimEnd();
    for (const [address, field, count, answer] of [
        ["index.html#input=010%209%200x10&step=4", "010 9 0x10", /^Step 4 of \d+$/, "Luvut: 8 9 16"],
        ["index.fi.html#syöte=010%209%200x10&askel=4", "010 9 0x10", /^Askel 4\/\d+$/, "Luvut: 8 9 16"],
        ["index.fi.html#input=08%201&step=2", "08 1", /^Askel 2\/\d+$/, "Luvut: 0 1 8"],
        ["index.html#step=7", "7\n2\n5", /^Step 7 of \d+$/, "Luvut: 2 5 7"],
        ["index.html#input=7%0D2%0A5%1A%209&step=3", "7\n2\n5\u2192 9", new RegExp(`^Step 3 of ${exactSteps}$`), exactAnswer],
    ]) {
        await t.test(address, async (t) => {
            const { page, ...opened } = await openAt(t, address);
            assert.equal(await page.$eval("#explainer-input", (element) => element.value), field);
            assert.match(await shownStep(page), count);
            await waitForAnswer(page, answer);
            assert.equal(await page.$eval("#explainer-link-unread", (element) => element.hidden), true, "nothing is unread");
            expectClean({ page, ...opened });
        });
    }
});

test("stepping and typing write the link into the address, with no new history, and the other language's link keeps it", options, async (t) => {
    const { page, ...opened } = await openAt(t, "index.html#input=7%202%205");
    const history = await page.evaluate(() => history.length);
    for (let i = 0; i < 3; i += 1) await page.click(".step-controls button:last-of-type");
    assert.equal(await shownStep(page), "Step 4 of 21");
    assert.equal(await page.evaluate(() => location.hash), "#input=7%202%205&step=4");
    assert.equal(await page.evaluate(() => history.length), history, "a step adds nothing to the history");
    assert.equal(await page.$eval(".language a", (link) => link.getAttribute("href")), "index.fi.html#input=7%202%205&step=4");

    // The other language opens at the same step.
    await Promise.all([page.waitForNavigation(), page.click(".language a")]);
    assert.equal(await shownStep(page), "Askel 4/21");
    assert.equal(await page.$eval("#explainer-input", (element) => element.value), "7 2 5");

    // The field's input is the link's, from its first step, each line end
    // a CR LF as DOS passes it.
    await page.click("#explainer-input");
    await page.keyboard.press("End");
    await page.keyboard.press("Enter");
    await page.keyboard.type("9");
    await waitForAnswer(page, "Luvut: 2 5 7");
    assert.equal(await page.evaluate(() => location.hash), `#${encodeURI("syöte")}=7%202%205%0D%0A9&askel=1`);
    assert.equal(await page.evaluate(() => history.length), history + 1, "only the language's link added to the history");
    expectClean({ page, ...opened });
});

// What could not be read is said above the field, in the page's language;
// the rest of the link is shown.
test("a bad or cut link opens the page as usual and says what it could not read", options, async (t) => {
    for (const [address, said, field, count] of [
        [
            "index.html#input=7%G1&step=2",
            "The link could not be read whole (“%G1” is no byte: a byte is % and two hexadecimal digits), so the page shows the rest of it.",
            "7\n2\n5",
            "Step 2 of 21",
        ],
        ["index.html#input=7%2", "The link could not be read whole (“%2” is no byte: a byte is % and two hexadecimal digits), so the page shows the rest of it.", "7\n2\n5", "Step 1 of 21"],
        ["index.html#step=99", "The link could not be read whole (this input has no step “99”, but steps 1 to 21), so the page shows the rest of it.", "7\n2\n5", "Step 21 of 21"],
        [
            "index.fi.html#syote=1&askel=x",
            "Linkkiä ei voitu lukea kokonaan (”syote” ei ole tapauslinkin osa; syötteellä ei ole askelta ”x”, vaan askeleet 1–21), joten sivu näyttää muun osan siitä.",
            "7\n2\n5",
            "Askel 1/21",
        ],
    ]) {
        await t.test(address, async (t) => {
            const { page, ...opened } = await openAt(t, address);
            await page.waitForSelector("#explainer-link-unread:not([hidden])");
            assert.equal(await page.$eval("#explainer-link-unread", (element) => element.textContent), said);
            assert.equal(await page.$eval("#explainer-input", (element) => element.value), field);
            assert.equal(await shownStep(page), count);
            expectClean({ page, ...opened });
        });
    }
});

// Home and End go to the first and the last step; Page Down and Page Up
// to the first step of the next and the last statement of main. And the
// link that the person copies is the step's.
test("a teacher steps by the keys, opens every step at once, and copies the step's link", options, async (t) => {
    const { page, context, ...opened } = await openAt(t, "index.html#input=7%202%205&step=2");
    await page.focus(".step-controls button:last-of-type");
    const statement = () => page.$eval(".stepper .step-statement code", (code) => code.textContent);
    for (const [key, count, code] of [
        ["End", "Step 21 of 21", 'cout << "Luvut: "'],
        ["Home", "Step 1 of 21", "cin >> x1;"],
        ["PageDown", "Step 6 of 21", "cin >> x2;"],
        ["PageDown", "Step 11 of 21", "cin >> x3;"],
        ["PageDown", "Step 16 of 21", "if (x1 > x2)"],
        ["ArrowRight", "Step 17 of 21", "vaihda(x1, x2);"],
        ["PageUp", "Step 16 of 21", "if (x1 > x2)"],
        ["PageUp", "Step 11 of 21", "cin >> x3;"],
        ["ArrowLeft", "Step 10 of 21", "cin >> x2;"],
        ["PageUp", "Step 6 of 21", "cin >> x2;"],
    ]) {
        await page.keyboard.press(key);
        assert.deepEqual([await shownStep(page), await statement()], [count, code], key);
    }
    assert.equal(await page.evaluate(() => location.hash), "#input=7%202%205&step=6");
    // What the program had printed by the step.
    assert.equal(await page.$eval(".stepper .step-printed", (element) => element.textContent), "Printed so far: Anna 1. luku >Anna 2. luku >");

    // Every step at once: a row a step, x1 x2 x3 after it, the one changed
    // marked.
    await page.click(".step-show-all");
    assert.equal(await page.$eval(".step-show-all", (button) => button.getAttribute("aria-expanded")), "true");
    const rows = await page.$$eval(".step-table tbody tr", (trs) =>
        trs.map((tr) => Array.from(tr.children, (cell) => (cell.querySelector("mark") ? `*${cell.textContent}` : cell.textContent))),
    );
    assert.equal(rows.length, 21);
    const [number, where, did, ...numbers] = rows[4];
    assert.deepEqual([number, did, numbers], ["5", "Read 1: x1 is now 7. Left unread: a blank, “2”, a blank, “5”.", ["*7", "0", "0"]]);
    assert.match(where, /^target = to_number\(magnitude, negative\);src\/console\/number_reader\.cpp:\d+$/);
    assert.deepEqual(rows[16].slice(3), ["*2", "*7", "5"], "vaihda(x1, x2) changes both");
    assert.deepEqual(rows[15].slice(3), ["7", "2", "5"], "a compare changes nothing");

    await context.overridePermissions(shared.chromium.origin, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
    await page.click("#explainer-copy-link");
    await page.waitForFunction(() => document.getElementById("explainer-link-status").textContent !== "");
    assert.equal(await page.$eval("#explainer-link-status", (element) => element.textContent), "The link to step 6 is copied.");
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), `${shared.chromium.origin}/index.html#input=7%202%205&step=6`);
    expectClean({ page, context, ...opened });
});

// The handout of a case, read from the PDF that print makes of it on A4:
// its pages, and the rows that they hold.
test("print makes a handout of the case: the answer and every step as a row, on one A4 page, and two for 70 digits", options, async (t) => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "luvut-print-"));
    t.after(() => fs.rmSync(folder, { recursive: true, force: true }));
    const digits = "1234567890".repeat(7);
    for (const [address, pages, lines, absent] of [
        ["index.html#input=7%202%205", 1, ["The answer: Luvut: 2 5 7", "The input, a byte at a time: 7 ␣ 2 ␣ 5", "Statement What it did x1 x2 x3", "21 cout << \"Luvut: \""], ["Copy a link", "Backspace", "Run LUVUT again", "Back Forward"]],
        ["index.fi.html#syöte=010%209%200x10", 1, ["Vastaus: Luvut: 8 9 16", "Askel Lause Mitä se teki x1 x2 x3"], ["Kopioi linkki", "Edellinen"]],
        [`index.html#input=${digits}%201%202`, 2, ["The answer: Luvut:"], ["Copy a link"]],
    ]) {
        await t.test(address, async (t) => {
            const { page, ...opened } = await openAt(t, address);
            const file = path.join(folder, "handout.pdf");
            await page.pdf({ path: file, format: "A4", printBackground: false });
            const info = spawnSync("pdfinfo", [file], { encoding: "utf8" });
            assert.equal(info.status, 0, info.stderr);
            assert.equal(Number(/^Pages:\s+(\d+)/m.exec(info.stdout)[1]), pages);
            const text = spawnSync("pdftotext", ["-layout", file, "-"], { encoding: "utf8" }).stdout.replace(/[ \t]+/g, " ");
            for (const line of lines) assert.ok(text.includes(line), `the handout holds ${line}:\n${text}`);
            for (const line of absent) assert.ok(!text.includes(line), `the handout leaves out ${line}`);
            expectClean({ page, ...opened });
        });
    }
});
