// The panel that explains each answer, in headless Chromium: before DOS
// has started, from what DOS passed after its line editing, and when the
// page paints slowly.
//
//   node --test tests/web/page_panel.test.js
//
// The page comes from build/web (make web), served from this machine.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const {
    phone,
    screenText,
    waitForScreen,
    expectScreen,
    typeKeys,
    waitForAnswer,
    waitForPanel,
    waitForDosExplanation,
    forgetExplanation,
    lastAnswer,
    stillScreen,
    pressButton,
} = require("./browser.js");
const { finished, typical } = require("./runs.js");
const { options, shared, contextFor, atFirstPrompt, afterTypicalRun, expectClean, asleep } = require("./page_tests.js");

// The explainer's panel works on its own: with DOSBox still on its way (its
// WebAssembly held back, as on a slow phone network), the field and the
// buttons explain at once; DOS then starts as ever.
test("the panel explains any input before DOS has started", options, async (t) => {
    const context = await contextFor(t);
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(String(error)));
    const held = [];
    await page.setRequestInterception(true);
    page.on("request", (request) => {
        if (/\/engine\/.*\/dosbox\.wasm$/.test(request.url())) held.push(request);
        else request.continue();
    });
    await page.goto(`${shared.chromium.origin}/index.html`);
    await waitForAnswer(page, "Luvut: 2 5 7");
    assert.equal(await screenText(page), "", "DOS has not started");

    await page.focus("#explainer-input");
    await page.keyboard.down("Control");
    await page.keyboard.press("a");
    await page.keyboard.up("Control");
    await page.keyboard.type("0x10 -7\n3");
    // The steps come at the frame after the explanation.
    const typed = await waitForPanel(
        page,
        "explained the input with its steps",
        (shown) => shown.answer === "Luvut: -7 3 16" && shown.headings.includes("Step by step"),
    );
    assert.match(typed.from, /^The input typed here: “0x10”, a blank, “-7”, a line end, “3”\.$/);
    assert.deepEqual(typed.headings, ["Read 1: cin >> x1", "Read 2: cin >> x2", "Read 3: cin >> x3", "The order", "The answer", "Step by step"]);

    for (const [label, answer] of [
        ["010 9 0x10", "Luvut: 8 9 16"],
        ["08 1", "Luvut: 0 1 8"],
        ["40000 1 2", "Luvut: -25536 1 2"],
        ["1e3", "Luvut: 0 0 1"],
        ["abc 5 6", "Luvut: 0 0 0"],
        ["0x ↵ 1 2", "Luvut: 0 0 0"],
        ["+-5 1 2", "Luvut: 0 0 0"],
        ["4 ↵ →", "Luvut: 0 0 4"],
    ]) {
        await page.$$eval(
            "#explainer-cases button",
            (buttons, wanted) => buttons.find((button) => button.textContent === wanted).click(),
            label,
        );
        await waitForAnswer(page, answer);
    }
    assert.equal(await screenText(page), "", "DOS has still not started");

    for (const request of held) request.continue();
    page.on("request", (request) => request.continue());
    await waitForScreen(page, "Anna 1. luku >");
    assert.deepEqual(errors, []);
});

// What DOS passed is what its line editing left, to the byte: a digit
// taken back with Backspace is not there, and a Tab (the screen's own key)
// is a tab, though the screen shows it as blanks.
test("the panel explains the line that DOS passed after its line editing, not the keys pressed", options, async (t) => {
    const opened = await atFirstPrompt(t);
    const { page } = opened;
    await page.click("#screen");
    await typeKeys(page, ["1", "2", "Backspace", "5"]);
    await pressButton(page, "Tab");
    await typeKeys(page, ["7", " ", "9", "Enter"]);
    const explained = await waitForDosExplanation(page);
    assert.equal(
        explained.from,
        "The run at the DOS screen. DOS passed the program the lines: “15”, a tab, “7”, a blank, “9”, a line end.",
    );
    assert.equal(explained.answer, "Luvut: 7 9 15");
    assert.equal(lastAnswer(await screenText(page)), "Luvut: 7 9 15");
    expectClean(opened);
});

// Where paints come slowly, the page's text of the screen may catch up only
// at DOS's prompt before a command and at the prompt after it, never while
// it ran. Here no paint comes at all from the command's first key until
// well after the run, when the engine has gone to sleep; the run is
// explained all the same.
// The page's paints held back, as on a machine that paints slowly, and
// then let go, each as it was asked for.
const holdPaints = (page) =>
    page.evaluate(() => {
        window.heldPaints = [];
        window.paintsAfter = window.requestAnimationFrame;
        window.requestAnimationFrame = (paint) => window.heldPaints.push(paint);
    });
const releasePaints = (page) =>
    page.evaluate(() => {
        window.requestAnimationFrame = window.paintsAfter;
        for (const paint of window.heldPaints.splice(0)) window.requestAnimationFrame(paint);
    });

// Two runs that end before the page's text catches up (typed with no
// paint between them, as a paste after a full screen was) are each
// explained on their own and announced in order, from READS.COM's mark of
// each run's end: never as one run of both runs' input.
test("runs that end before the page looks are each explained and announced on their own", options, async (t) => {
    const opened = await afterTypicalRun(t);
    const { page } = opened;
    await forgetExplanation(page);
    await page.evaluate(() => {
        window.announced = [];
        const status = document.getElementById("explainer-status");
        new MutationObserver(() => {
            if (status.textContent !== "") window.announced.push(status.textContent);
        }).observe(status, { childList: true, characterData: true, subtree: true });
    });
    await holdPaints(page);
    await typeKeys(page, "luvut\r3 1 2\rluvut\r9 8 7\r");
    await asleep();
    await releasePaints(page);
    const explained = await waitForPanel(page, "explained the second run", (shown) => shown.status.includes("Luvut: 7 8 9"));
    assert.equal(explained.from, "The run at the DOS screen. DOS passed the program the lines: “9”, a blank, “8”, a blank, “7”, a line end.");
    assert.deepEqual(await page.evaluate(() => window.announced), [
        "How the answer “Luvut: 1 2 3” came is explained under the screen.",
        "How the answer “Luvut: 7 8 9” came is explained under the screen.",
    ]);
    expectClean(opened);
});

test("a run is explained though no paint came while it ran", options, async (t) => {
    const opened = await afterTypicalRun(t);
    const { page } = opened;
    await forgetExplanation(page);
    await holdPaints(page);
    await typeKeys(page, "luvut\r1 2 3\r");
    await asleep();
    await releasePaints(page);
    await expectScreen(page, finished(`${finished(typical)}luvut\nAnna 1. luku >1 2 3\nAnna 2. luku >Anna 3. luku >Luvut: 1 2 3`));
    assert.equal((await waitForDosExplanation(page)).answer, "Luvut: 1 2 3");
    expectClean(opened);
});

// A command that reads nothing, such as DIR, leaves no reads to explain;
// the runs after it are explained as ever.
test("after a command that read nothing, the next run is explained", options, async (t) => {
    const opened = await afterTypicalRun(t);
    const { page } = opened;
    await forgetExplanation(page);
    await typeKeys(page, "dir\r");
    await waitForScreen(page, "LUVUT    COM");
    await stillScreen(page);
    await typeKeys(page, "luvut\r3 2 1\r");
    assert.equal((await waitForDosExplanation(page)).answer, "Luvut: 1 2 3");
    expectClean(opened);
});

// The word that a run at the DOS screen was explained goes once the field's
// input is explained: it would stand over another answer. An example's
// answer is announced in its place at once, and a typed one's once the
// person stops typing.
test("after a run at the DOS screen, the field's input is explained and announced with no word of that run", options, async (t) => {
    const opened = await afterTypicalRun(t);
    const { page } = opened;
    await page.click('#explainer-cases button[data-input="40000 1 2"]');
    await waitForAnswer(page, "Luvut: -25536 1 2");
    const announced = await waitForPanel(page, "announced the example's answer", (shown) => shown.status !== "");
    assert.equal(announced.status, "The answer: Luvut: -25536 1 2. How it came is explained below.");
    await page.focus("#explainer-input");
    await page.keyboard.type("9");
    const typed = await waitForAnswer(page, "Luvut: -25536 1 29");
    assert.equal(typed.status, "", "no word while the person types");
    const later = await waitForPanel(page, "announced the typed answer", (shown) => shown.status !== "");
    assert.equal(later.status, "The answer: Luvut: -25536 1 29. How it came is explained below.");
    expectClean(opened);
});

// The line end that a read skipped up to a Ctrl-Z is named by that read, in
// each language.
for (const [page, skipped] of [
    ["index.html", "It skips a line end."],
    ["index.fi.html", "Ohitetaan rivinvaihto."],
]) {
    test(`a run at the DOS screen that ends with Ctrl-Z names the line end skipped before it (${page})`, options, async (t) => {
        const opened = await atFirstPrompt(t);
        await opened.page.goto(`${shared.chromium.origin}/${page}`);
        await waitForScreen(opened.page, "Anna 1. luku >");
        await opened.page.click("#screen");
        await typeKeys(opened.page, "5\r");
        await pressButton(opened.page, "Ctrl-Z");
        await pressButton(opened.page, "Enter");
        assert.equal((await waitForDosExplanation(opened.page)).answer, "Luvut: 0 0 5");
        const secondRead = await opened.page.$$eval("#explanation ul", (lists) => [...lists[1].children].map((item) => item.textContent));
        assert.equal(secondRead[0], skipped, secondRead.join("\n"));
        expectClean(opened);
    });
}

// Ctrl-Z is the browser's undo in the field, so its button types it there,
// as →, as DOS shows it; and a run at the DOS screen then leaves what the
// person typed in the field, and explains the run's own input.
test("the field takes Ctrl-Z by its button, and a run at the DOS screen's input", options, async (t) => {
    const opened = await atFirstPrompt(t);
    const { page } = opened;
    await page.click("#explainer-input");
    await page.$eval("#explainer-input", (field) => field.select());
    await page.keyboard.type("5 ");
    await page.click("#explainer-ctrl-z");
    await page.keyboard.type(" 3 1");
    assert.equal(await page.$eval("#explainer-input", (field) => field.value), "5 → 3 1");
    const typed = await waitForAnswer(page, "Luvut: 0 0 5");
    assert.match(typed.from, /^The input typed here: “5”, a blank, Ctrl-Z, a blank, “3”, a blank, “1”\.$/);

    await page.click("#screen");
    await typeKeys(page, "7\r2\r5\r");
    assert.equal((await waitForDosExplanation(page)).answer, "Luvut: 2 5 7");
    assert.equal(await page.$eval("#explainer-input", (field) => field.value), "5 → 3 1");
    expectClean(opened);
});

// Where the screen is, the word that a run was explained is in view too:
// the screen and the word fit in view together. And on a phone the
// field's answer is next to the field, not screens below it.
test("the word of a run's explanation is in view with the screen, and the field's answer by the field", options, async (t) => {
    const opened = await afterTypicalRun(t);
    const { page } = opened;
    const { status, screen, height } = await page.evaluate(() => ({
        status: document.getElementById("explainer-status").getBoundingClientRect().bottom,
        screen: document.getElementById("screen").getBoundingClientRect().top,
        height: innerHeight,
    }));
    assert.ok(status - screen <= height, `the status ends ${status - screen} px below the screen's top, past the ${height} px in view`);

    const onPhone = await atFirstPrompt(t, phone);
    await onPhone.page.click('#explainer-cases button[data-input="40000 1 2"]');
    await waitForAnswer(onPhone.page, "Luvut: -25536 1 2");
    const apart = await onPhone.page.evaluate(() => {
        const field = document.getElementById("explainer-input").getBoundingClientRect().bottom;
        const answer = [...document.querySelectorAll("#explanation p")].find((p) => p.textContent.includes("Luvut: "));
        return { gap: answer.getBoundingClientRect().top - field, height: innerHeight };
    });
    assert.ok(apart.gap < apart.height / 2, `the answer is ${apart.gap} px below the field, on a screen of ${apart.height} px`);
    expectClean(opened);
    expectClean(onPhone);
});

// The word of a run stands only until the next key at the screen: beside a
// second run under way it would speak of the first. And what the person
// typed into the panel's field stays there when a run at the screen ends;
// only what the page itself put there gives way to the run's input.
test("the status follows the run under way, and the field keeps what the person typed", options, async (t) => {
    const opened = await afterTypicalRun(t);
    const { page } = opened;
    const status = () => page.$eval("#explainer-status", (element) => element.textContent);
    const field = () => page.$eval("#explainer-input", (element) => element.value);
    assert.equal(await status(), "How the answer “Luvut: 2 5 7” came is explained under the screen.");
    assert.equal(await field(), "7\n2\n5\n", "the page put the run's input in its field");

    await typeKeys(page, "LUVUT\r4");
    await waitForScreen(page, "LUVUT\nAnna 1. luku >4");
    assert.equal(await status(), "", "the first key of the next run takes the last run's word away");
    await typeKeys(page, " 5 6\r");
    await waitForPanel(page, "explained the second run", (shown) => shown.answer === "Luvut: 4 5 6");

    // The person's own input in the field, then a third run at the screen.
    await page.focus("#explainer-input");
    await page.$eval("#explainer-input", (element) => element.setSelectionRange(0, element.value.length));
    await page.keyboard.type("9 8 7");
    await waitForAnswer(page, "Luvut: 7 8 9");
    await page.focus("#screen-input");
    await typeKeys(page, "LUVUT\r3 1 2\r");
    await waitForPanel(
        page,
        "explained the third run",
        (shown) => shown.status === "How the answer “Luvut: 1 2 3” came is explained under the screen.",
    );
    assert.equal(await field(), "9 8 7", "the field keeps what the person typed");
    expectClean(opened);
});

// Where today's std::cin would answer otherwise than the program's own
// console::cin, the panel says so beside the answer, with std::cin's
// answer; where both answer alike, it says nothing of it.
test("the panel names the program's own cin, and what today's std::cin answers, where they differ", options, async (t) => {
    const opened = await atFirstPrompt(t);
    const { page } = opened;
    await waitForAnswer(page, "Luvut: 2 5 7");
    const stdCin = () => page.$eval("#explanation", (panel) => panel.querySelector(".std-cin")?.textContent ?? "");
    assert.equal(await stdCin(), "", "the typical run is the same with std::cin");
    for (const [input, answer, std] of [
        ["010 9 0x10", "Luvut: 8 9 16", "Luvut: 0 9 10"],
        ["40000 1 2", "Luvut: -25536 1 2", "Luvut: 0 0 32767"],
        ["08 1", "Luvut: 0 1 8", null],
    ]) {
        await page.click(`#explainer-cases button[data-input="${input}"]`);
        await waitForAnswer(page, answer);
        const said = await stdCin();
        if (std === null) assert.equal(said, "", input);
        else assert.match(said, new RegExp(`own console::cin .*Today's std::cin, in the same main built with g\\+\\+, answers “${std}”`), input);
    }
    expectClean(opened);
});

// After a line of white space alone at the DOS screen the program still
// waits for its number, which the screen shows only as a new line: the
// page says so, and the word goes with the next key.
test("a run that waits after an empty line is said to be waiting", options, async (t) => {
    const opened = await atFirstPrompt(t);
    const { page } = opened;
    const status = () => page.$eval("#explainer-status", (element) => element.textContent);
    await page.click("#screen");
    await typeKeys(page, "7\r");
    await waitForScreen(page, "Anna 1. luku >7\nAnna 2. luku >");
    await asleep();
    assert.equal(await status(), "", "a line with a number: the program asks for the next, which the screen shows");
    await typeKeys(page, " \r");
    const deadline = Date.now() + 10000;
    while ((await status()) === "" && Date.now() < deadline) await asleep();
    assert.equal(await status(), "The program is still waiting: the line it was given held no number, so cin >> reads on from the next line.");
    await typeKeys(page, "2\r5\r");
    await waitForPanel(page, "explained the run", (shown) => shown.status === "How the answer “Luvut: 2 5 7” came is explained under the screen.");
    expectClean(opened);
});
