// The panel for a class, in headless Chromium: a link opens a case at a
// step, in either language, with the input's exact bytes; stepping and the
// field write the link into the address without adding to the history,
// and the link to the other language keeps it; a bad link says what it
// could not read; the keys that a teacher steps with, the table of all
// the steps, the handout that print makes of a case, read from its PDF,
// the field's input run at the DOS screen, a teacher's own cases, and the
// page and its panel alone embedded in a course page.
//
//   node --test tests/web/page_links.test.js
//
// The page comes from build/web (make web), served from this machine.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { desk, expectScreen, finished, forgetExplanation, serveFolder, waitForAnswer, waitForDosExplanation, waitForScreen, web } = require("./browser.js");
const { options, shared, contextFor, atFirstPrompt, expectClean, withOwnCopy } = require("./page_tests.js");
const { stepsOf } = require("../../web/explainer.js");
const { builtExplainer } = require("../support/built.js");
const { readHandout } = require("./handout.js");

// The step that the stepper shows, once it shows one, and what it counts.
// The address's fragment, once the page has written it (it follows what is
// shown within a moment): the one expected, or the test fails with the one
// there.
async function waitForHash(page, expected) {
    await page.waitForFunction((hash) => location.hash === hash, { timeout: 5000, polling: 20 }, expected).catch(() => {});
    assert.equal(await page.evaluate(() => location.hash), expected);
}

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
const explainer = fs.existsSync(path.join(web, "luvut.wasm")) ? builtExplainer() : null;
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
    await waitForHash(page, "#input=7%202%205&step=4");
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
    await waitForHash(page, `#${encodeURI("syöte")}=7%202%205%0D%0A9&askel=1`);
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
            "index.html#view=screen",
            "The link could not be read whole (“screen” is no view of the page, which has “panel” and “projector”), so the page shows the rest of it.",
            "7\n2\n5",
            "Step 1 of 21",
        ],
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
        ["End", "Step 21 of 21", 'cout << "Luvut: " << x1 << " " << x2 << " " << x3;'],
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
    await waitForHash(page, "#input=7%202%205&step=6");

    // The slider goes with the steps, says the count as its value, and,
    // where it has the focus, the step's words are said without the count.
    const slider = () =>
        page.$eval(".step-slider", (input) => ({
            value: input.value,
            text: input.getAttribute("aria-valuetext"),
            spoken: document.querySelector(".step-spoken").textContent,
        }));
    assert.deepEqual(await slider(), { value: "6", text: "Step 6 of 21.", spoken: "Step 6 of 21. Read 2: It skips a blank." });
    await page.focus(".step-slider");
    await page.keyboard.press("ArrowRight");
    assert.deepEqual(await slider(), { value: "7", text: "Step 7 of 21.", spoken: "Read 2: There is no sign." });
    await page.keyboard.press("ArrowLeft");
    assert.equal(await shownStep(page), "Step 6 of 21");
    // Dragged, as a mouse or a finger moves it.
    await page.$eval(".step-slider", (input) => {
        input.value = "20";
        input.dispatchEvent(new Event("input", { bubbles: true }));
    });
    assert.equal(await shownStep(page), "Step 20 of 21");
    // Page Up from the one step of vaihda's statement goes to the compare
    // before it.
    await page.keyboard.press("PageUp");
    assert.equal(await shownStep(page), "Step 19 of 21");
    for (let i = 0; i < 13; i += 1) await page.keyboard.press("ArrowLeft");
    assert.equal(await shownStep(page), "Step 6 of 21");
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
    const digits = "1234567890".repeat(7);
    for (const [address, pages, lines, absent] of [
        ["index.html#input=7%202%205", 1, ["The answer: Luvut: 2 5 7", "The input, a byte at a time: 7 ␣ 2 ␣ 5", "Statement What it did x1 x2 x3", "21 cout << \"Luvut: \""], ["Copy a link", "Backspace", "Run LUVUT again", "Back Forward"]],
        ["index.fi.html#syöte=010%209%200x10", 1, ["Vastaus: Luvut: 8 9 16", "Askel Lause Mitä se teki x1 x2 x3"], ["Kopioi linkki", "Edellinen"]],
        [`index.html#input=${digits}%201%202`, 2, ["The answer: Luvut:"], ["Copy a link"]],
    ]) {
        await t.test(address, async (t) => {
            const { page, ...opened } = await openAt(t, address);
            const handout = readHandout(await page.pdf({ format: "A4", printBackground: false }));
            assert.equal(handout.pages, pages);
            const { text } = handout;
            for (const line of lines) assert.ok(text.includes(line), `the handout holds ${line}:\n${text}`);
            for (const line of absent) assert.ok(!text.includes(line), `the handout leaves out ${line}`);
            expectClean({ page, ...opened });
        });
    }
});

// The field's input typed at the DOS screen: at the first prompt as it is,
// with Enter after its last line; at DOS's prompt after LUVUT; Ctrl-Z for
// →. Each run is then explained from what DOS passed.
test("the field's input runs at the DOS screen as typed keys, and the panel explains that run", options, async (t) => {
    const { page, ...opened } = await atFirstPrompt(t);
    await waitForAnswer(page, "Luvut: 2 5 7");
    const setField = (text) =>
        page.$eval("#explainer-input", (field, value) => {
            field.value = value;
            field.dispatchEvent(new Event("input"));
        }, text);
    await setField("010 9 0x10");
    await page.click("#explainer-run-at-dos");
    const first = "Anna 1. luku >010 9 0x10\nAnna 2. luku >Anna 3. luku >Luvut: 8 9 16";
    await expectScreen(page, finished(first));
    assert.equal((await waitForDosExplanation(page)).answer, "Luvut: 8 9 16");
    await forgetExplanation(page);
    await setField("4\n\u2192");
    await page.click("#explainer-run-at-dos");
    await expectScreen(page, finished(`${finished(first)}LUVUT\nAnna 1. luku >4\nAnna 2. luku >→\nAnna 3. luku >Luvut: 0 0 4`));
    assert.equal((await waitForDosExplanation(page)).answer, "Luvut: 0 0 4");
    expectClean({ page, ...opened });
});

// A teacher's own cases, given in the link: buttons beside the built-in
// ones, each with its exact bytes, kept in the address as the person goes
// on, and in the handout.
test("a link's own cases are buttons of their own, stay in the link, and are printed", options, async (t) => {
    const cases = "case=Octal%20and%20hex=010%209%200x10&case=7%0D2%205";
    const { page, ...opened } = await openAt(t, `index.html#${cases}`);
    const labels = await page.$$eval("#explainer-own-cases button", (buttons) => buttons.map((button) => button.textContent));
    assert.deepEqual(labels, ["Octal and hex", "7 \u21b5 2 5"]);
    assert.equal(await page.$eval("#explainer-own-cases", (group) => group.getAttribute("aria-label")), "The teacher’s cases");
    await page.click("#explainer-own-cases button:last-child");
    const run = explainer.run(Uint8Array.from(Buffer.from("7\r2 5")));
    await waitForAnswer(page, run.output.slice(run.output.lastIndexOf("Luvut:")).trimEnd());
    await waitForHash(page, `#input=7%0D2%205&step=1&${cases}`);
    assert.equal(await page.$eval(".language a", (link) => link.getAttribute("href")), `index.fi.html#input=7%0D2%205&step=1&${cases}`);

    const { text } = readHandout(await page.pdf({ format: "A4" }));
    assert.match(text, /The teacher’s cases:\s*Octal and hex\s*7\s*↵\s*2\s*5/);
    expectClean({ page, ...opened });
});

// A course page on a host of its own embeds the page at a case, and the
// panel alone at another, as docs/page.md shows: each opens at its step,
// and the panel alone shows no screen and asks for nothing of DOS.
test("a course page on another host embeds the page at a case, and the panel alone", options, async (t) => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "luvut-course-"));
    t.after(() => fs.rmSync(folder, { recursive: true, force: true }));
    const page = shared.chromium.origin;
    fs.writeFileSync(
        path.join(folder, "course.html"),
        `<!DOCTYPE html>
<html lang="en"><meta charset="utf-8"><title>A course</title>
<iframe name="whole" title="luvut" src="${page}/index.html#input=010%209%200x10&step=4" width="1000" height="700"></iframe>
<iframe name="panel" title="luvut" src="${page}/index.fi.html#syöte=08%201&askel=2&näkymä=paneeli" width="600" height="700"></iframe>
</html>
`,
    );
    const course = await serveFolder(folder);
    t.after(() => course.stop());
    const context = await contextFor(t);
    const tab = await context.newPage();
    // Both frames in view: the browser paints a frame of another origin
    // only once it is, and the steps come at a paint.
    await tab.setViewport({ width: 1700, height: 800 });
    const asked = [];
    tab.on("request", (request) => asked.push([request.frame()?.name(), new URL(request.url()).pathname]));
    await tab.goto(`${course.origin}/course.html`);
    const frame = (name) => tab.frames().find((candidate) => candidate.name() === name);
    for (const [name, count, answer] of [
        ["whole", /^Step 4 of 19$/, "Luvut: 8 9 16"],
        ["panel", /^Askel 2\/\d+$/, "Luvut: 0 1 8"],
    ]) {
        assert.match(await shownStep(frame(name)), count, name);
        await waitForAnswer(frame(name), answer);
    }
    await waitForScreen(frame("whole"), "Anna 1. luku >");
    const shownParts = (name) =>
        frame(name).$$eval("#screen, #keys, #explainer, #explainer-run-at-dos", (parts) => parts.map((part) => part.checkVisibility()));
    assert.deepEqual(await shownParts("whole"), [true, true, true, true]);
    assert.deepEqual(await shownParts("panel"), [false, false, true, false]);
    const panelAsked = asked.filter(([name]) => name === "panel").map(([, file]) => file);
    assert.deepEqual(panelAsked.filter((file) => /engine\/|\.COM$/.test(file)), [], "the panel alone asks for nothing of DOS");
    assert.ok(panelAsked.includes("/luvut.wasm"), panelAsked.join(" "));
});

// A link works offline too: the service worker's copy of the page answers
// for its address, whatever the fragment after it.
test("after a first visit, a link opens at its step with the network gone", options, async (t) => {
    await withOwnCopy({}, async (own) => {
        const { page, ...opened } = await atFirstPrompt(t, desk, own);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
        await own.stopServer();
        await page.goto(`${own.origin}/index.fi.html#syöte=010%209%200x10&askel=4`);
        assert.equal(await shownStep(page), "Askel 4/19");
        await waitForAnswer(page, "Luvut: 8 9 16");
        assert.deepEqual(opened.errors, [], "nothing is logged as an error");
    });
});

// Predict mode, from a link or the switch: each read, compare and the
// answer ask first, and then say whether the learner was right, from the
// run's own notes; the answer and how it came wait for the last step.
test("predict mode asks before each read, compare and the answer, and says whether the learner was right", options, async (t) => {
    const { page, ...opened } = await openAt(t, "index.html#input=010%209%200x10&predict");
    assert.equal(await page.$eval("#explainer-predict", (input) => input.checked), true);
    const seen = () =>
        page.evaluate(() => ({
            shown: document.querySelector(".stepper .step-words").textContent,
            spoken: document.querySelector(".stepper .step-spoken").textContent,
            asked: !document.querySelector(".stepper .step-ask").hidden,
            printed: document.querySelector(".stepper .step-printed").textContent,
            answerShown: [...document.querySelectorAll("#explanation > p")].some((p) => p.checkVisibility() && p.textContent.includes("Luvut")),
            tableOffered: document.querySelector(".step-show-all").checkVisibility(),
            focused: document.activeElement.textContent,
        }));
    const answer = async (typed) => {
        await page.type(".step-predict-field", typed);
        await page.keyboard.press("Enter");
    };
    let now = await seen();
    assert.equal(now.shown, "Predict: which number does x1 get from this read?");
    assert.equal(now.spoken, "Step 1 of 19. Read 1: Predict: which number does x1 get from this read?");
    assert.deepEqual([now.asked, now.answerShown, now.tableOffered], [true, false, false]);

    // An answer that is no number is said so, and asks again.
    await answer("ten");
    assert.equal((await seen()).spoken, "Type a number in digits, with a minus sign if need be.");
    await page.$eval(".step-predict-field", (field) => {
        field.value = "";
    });
    await answer("10");
    now = await seen();
    assert.equal(now.shown, "Not so: x1 gets 8. It skips nothing.");
    assert.equal(now.spoken, "Not so: x1 gets 8. It skips nothing.");
    assert.deepEqual([now.asked, now.focused], [false, "Forward"]);

    // The first compare: 8 > 9 is false.
    for (const key of ["PageDown", "PageDown", "PageDown"]) await page.keyboard.press(key);
    now = await seen();
    assert.equal(now.shown, "Predict: is the compare x1 > x2 true, with x1 = 8 and x2 = 9?");
    assert.equal(now.spoken, "Step 16 of 19. Predict: is the compare x1 is greater than x2 true, with x1 is 8 and x2 is 9?");
    await page.click(".step-predict button:first-child");
    assert.match((await seen()).shown, /^Not so: the compare is false\. After the reads: /);

    // The answer: what is printed waits for it, and the rest of the panel
    // with it.
    await page.keyboard.press("End");
    now = await seen();
    assert.equal(now.printed, "Printed so far: Anna 1. luku >Anna 2. luku >Anna 3. luku >");
    assert.deepEqual([now.asked, now.answerShown], [true, false]);
    await answer("8 9 16");
    now = await seen();
    assert.equal(now.shown, "Right. The program prints: Luvut: 8 9 16");
    assert.deepEqual([now.answerShown, now.tableOffered], [true, true]);

    // The switch off: the case as usual, and the link without predict.
    await page.click("#explainer-predict");
    await waitForHash(page, "#input=010%209%200x10&step=1");
    assert.equal(await shownStep(page), "Step 1 of 19");
    assert.equal((await seen()).asked, false);
    await page.click("#explainer-predict");
    await waitForHash(page, "#input=010%209%200x10&step=1&predict");
    expectClean({ page, ...opened });
});

// On a projector at 200 % (960 × 540 CSS pixels) the screen is as wide as
// the page in the projector view, and the page's text half as large again;
// the view comes from the link or its button, and the link keeps it. The
// screen's text still lies over its cells.
test("the projector view: the screen as wide as the page and the text larger, from the link or the button", options, async (t) => {
    const projector = { width: 960, height: 540, deviceScaleFactor: 2 };
    const looks = (page) =>
        page.evaluate(() => {
            const picture = document.getElementById("screen-picture").getBoundingClientRect();
            const main = document.querySelector("main");
            const padding = parseFloat(getComputedStyle(main).paddingLeft) + parseFloat(getComputedStyle(main).paddingRight);
            const range = document.createRange();
            range.selectNodeContents(document.getElementById("screen-text").children[0]);
            return {
                pressed: document.getElementById("projector-view").getAttribute("aria-pressed"),
                text: parseFloat(getComputedStyle(document.body).fontSize),
                whole: Math.abs(picture.width - (main.clientWidth - padding)) < 1,
                picture: picture.width,
                promptAt: Math.abs(range.getBoundingClientRect().left - picture.left) < 1,
            };
        });
    const { page, ...opened } = await atFirstPrompt(t, projector, shared.chromium, "index.html#input=7%202%205&view=projector");
    await shownStep(page);
    let now = await looks(page);
    assert.deepEqual([now.pressed, now.text, now.whole, now.promptAt], ["true", 24, true, true], JSON.stringify(now));
    assert.ok(now.picture > 880, JSON.stringify(now));
    assert.equal(await page.$eval(".language a", (link) => link.getAttribute("href")), "index.fi.html#input=7%202%205&view=projector");

    await page.click("#projector-view");
    now = await looks(page);
    assert.deepEqual([now.pressed, now.text, now.picture], ["false", 16, 640], JSON.stringify(now));
    await waitForHash(page, "#input=7%202%205&step=1");
    await page.click("#projector-view");
    await waitForHash(page, "#input=7%202%205&step=1&view=projector");
    expectClean({ page, ...opened });
});
