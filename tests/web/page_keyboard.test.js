// The page in headless Chromium at a desk: a person types at DOS's screen
// with a US keyboard, with other layouts, through an IME, and by paste, and
// each screen is read back from the page's text of it. The typical run
// leaves a picture of the page where LUVUT_WEB_SCREENSHOT names
// (build/web-page.png unless set).
//
//   node --test tests/web/page_keyboard.test.js
//
// The page comes from build/web (make web), served from this machine.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const path = require("path");
const { screenText, waitForScreen, expectScreen, typeKeys, typeLayoutKeys, compose, paste } = require("./browser.js");
const { finished, typical } = require("./runs.js");
const { options, atFirstPrompt, expectClean, asleep } = require("./page_tests.js");

const screenshot = process.env.LUVUT_WEB_SCREENSHOT ?? path.join(__dirname, "..", "..", "build", "web-page.png");

test("a person types the typical run, then runs luvut again at the prompt", options, async (t) => {
    const opened = await atFirstPrompt(t);
    const { page } = opened;
    assert.equal(await screenText(page), "Anna 1. luku >", "the program starts at once on a cleared screen");
    await asleep();

    await page.click("#screen");
    await typeKeys(page, "7\r2\r5\r");
    await expectScreen(page, finished(typical));

    await asleep();
    await typeKeys(page, "luvut\r5 3 9\r");
    await expectScreen(
        page,
        finished(`${finished(typical)}luvut\nAnna 1. luku >5 3 9\nAnna 2. luku >Anna 3. luku >Luvut: 3 5 9`),
    );

    await page.screenshot({ path: screenshot, fullPage: true });
    expectClean(opened);
});

// Keys of other layouts, as Chromium reports them: the character is typed,
// wherever its key sits.
const layoutRuns = [
    {
        what: "Finnish: minus sits where a US keyboard has the slash, @ is AltGr and 2, and DOS has no ä",
        keys: [
            { key: "-", code: "Slash", keyCode: 189 },
            { key: "5", code: "Digit5", keyCode: 53 },
            { key: "ä", code: "Quote", keyCode: 222 },
            // AltGr, which Chromium on Linux reports as no modifier of
            // its own.
            { key: "@", code: "Digit2", keyCode: 50 },
            { key: "Enter", code: "Enter", text: "\r", keyCode: 13 },
        ],
        screen: finished("Anna 1. luku >-5@\nAnna 2. luku >Anna 3. luku >Luvut: -5 0 0"),
    },
    {
        what: "German: z sits where a US keyboard has y",
        keys: [
            { key: "z", code: "KeyY", keyCode: 90 },
            { key: "Enter", code: "Enter", text: "\r", keyCode: 13 },
        ],
        screen: finished("Anna 1. luku >z\nAnna 2. luku >Anna 3. luku >Luvut: 0 0 0"),
    },
    {
        what: "German: Ctrl-Z is Ctrl and the key that types z",
        keys: [
            { key: "4", code: "Digit4", keyCode: 52 },
            { key: "Enter", code: "Enter", text: "\r", keyCode: 13 },
            { key: "z", code: "KeyY", text: "", modifiers: 2, keyCode: 90 },
            { key: "Enter", code: "Enter", text: "\r", keyCode: 13 },
        ],
        screen: finished("Anna 1. luku >4\nAnna 2. luku >→\nAnna 3. luku >Luvut: 0 0 4"),
    },
];

test("other keyboard layouts type the characters on their keys", options, async (t) => {
    for (const run of layoutRuns) {
        await t.test(run.what, async (t) => {
            const opened = await atFirstPrompt(t);
            await opened.page.click("#screen");
            await typeLayoutKeys(opened.page, run.keys);
            await expectScreen(opened.page, run.screen);
            expectClean(opened);
        });
    }
});

test("an IME's text is typed once, when its composition ends", options, async (t) => {
    const opened = await atFirstPrompt(t);
    const { page } = opened;
    await page.click("#screen");
    await compose(page, ["1", "12", "123"]);
    await typeKeys(page, " 4 5\r");
    await expectScreen(page, finished("Anna 1. luku >123 4 5\nAnna 2. luku >Anna 3. luku >Luvut: 4 5 123"));
    expectClean(opened);
});

test("a paste is typed in order", options, async (t) => {
    for (const [what, pasted] of [
        ["line feeds", "7\n2\n5\n"],
        ["CR LF line ends, each one Enter", "7\r\n2\r\n5\r\n"],
    ]) {
        await t.test(what, async (t) => {
            const opened = await atFirstPrompt(t);
            await opened.page.click("#screen");
            await paste(opened.page, pasted);
            await expectScreen(opened.page, finished(typical));
            expectClean(opened);
        });
    }
});

test("a paste of any length leaves the page free", options, async (t) => {
    const opened = await atFirstPrompt(t);
    const { page } = opened;
    await page.click("#screen");
    await paste(page, "1".repeat(200_000));
    // The page still answers, and the paste goes in as DOS takes it.
    await waitForScreen(page, "Anna 1. luku >1111111111", 10);
    assert.equal(await page.evaluate(() => document.activeElement.id), "screen-input");
    expectClean(opened);
});

// The keyboard alone passes the screen both ways, as it passes a text
// field, and leaving the screen types nothing into the program's input: Tab
// and Shift-Tab are the browser's, and Esc at a line not yet begun is no
// key for DOS (DOS would give the program an Esc character, and the read
// would fail on it).
test("Tab and Shift-Tab pass the screen both ways, and leaving it types nothing", options, async (t) => {
    const opened = await atFirstPrompt(t);
    const { page } = opened;
    const focused = () =>
        page.evaluate(() => {
            const element = document.activeElement;
            return element.id || `${element.tagName.toLowerCase()} ${element.textContent.trim()}`;
        });
    // From the top of the page to the screen, and on past it.
    await page.evaluate(() => document.activeElement.blur());
    const path = [];
    for (let tabs = 0; tabs < 10 && path.at(-1) !== "screen-input"; tabs++) {
        await page.keyboard.press("Tab");
        path.push(await focused());
    }
    assert.equal(path.at(-1), "screen-input", `Tab reaches the screen: ${path.join(", ")}`);
    const before = path.at(-2);
    await page.keyboard.press("Tab");
    assert.equal(await focused(), "button 1", "Tab moves on to the first key under the screen");
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    assert.equal(await focused(), "screen-input", "Shift-Tab comes back");
    await page.keyboard.press("Tab");
    assert.equal(await focused(), before, "and goes on back past it");
    await page.keyboard.up("Shift");
    await page.keyboard.press("Tab");
    assert.equal(await focused(), "screen-input");
    // Esc as a way out, and back in, at a line not yet begun.
    await page.keyboard.press("Escape");
    await page.keyboard.press("Tab");
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
    // Ctrl-C is the browser's copy: DOS gets nothing of it.
    await page.keyboard.down("Control");
    await page.keyboard.press("c");
    await page.keyboard.up("Control");
    await typeKeys(page, "7\r2\r5\r");
    await expectScreen(page, finished(typical));
    expectClean(opened);
});
