// The page's text of DOS's screen in headless Chromium, as assistive
// technology and the processor meet it: the accessibility tree, the order
// in which the rows are written, and the engine asleep while the program
// waits.
//
//   node --test tests/web/page_screen.test.js
//
// The page comes from build/web (make web), served from this machine.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const { desk, pause, waitForScreen, expectScreen, typeKeys } = require("./browser.js");
const { finished, typical } = require("./runs.js");
const { options, shared, contextFor, atFirstPrompt, expectClean, asleep } = require("./page_tests.js");

// DOS writes the answer and its prompt after it in one frame; the page
// writes them into the screen's text a paint apart, the answer first, so
// that a screen reader is handed them in that order. (Firefox hands over
// the changes of one paint in an order of its own, and Orca then says the
// prompt before the answer.)
test("the answer reaches the screen's text a paint before DOS's prompt after it", options, async (t) => {
    const opened = await atFirstPrompt(t);
    const { page } = opened;
    await page.evaluate(() => {
        window.rowWrites = [];
        let paint = 0;
        const count = () => {
            paint += 1;
            requestAnimationFrame(count);
        };
        requestAnimationFrame(count);
        const text = document.getElementById("screen-text");
        new MutationObserver((records) => {
            for (const { target } of records) {
                const row = target.nodeType === Node.ELEMENT_NODE ? target : target.parentElement;
                window.rowWrites.push({ paint, text: row.textContent });
            }
        }).observe(text, { childList: true, characterData: true, subtree: true });
    });
    await page.click("#screen");
    await typeKeys(page, "7\r2\r5\r");
    await expectScreen(page, finished(typical));
    const writes = await page.evaluate(() => window.rowWrites);
    const paintOf = (text) => writes.find((write) => write.text === text)?.paint;
    assert.ok(paintOf("Luvut: 2 5 7") < paintOf("C:\\>"), `the rows as written: ${JSON.stringify(writes)}`);
    expectClean(opened);
});

test("the accessibility tree: a named textbox takes the keys, and each row of the screen's text is a live region in Finnish", options, async (t) => {
    const opened = await atFirstPrompt(t);
    const { page } = opened;
    await page.click("#screen");
    const snapshot = await page.accessibility.snapshot({ interestingOnly: false });
    const nodes = [];
    const walk = (node) => {
        nodes.push(node);
        (node.children ?? []).forEach(walk);
    };
    walk(snapshot);
    assert.deepEqual(
        nodes.filter((node) => node.name?.includes("{{")).map((node) => `${node.role} ${node.name}`),
        [],
        "no name is a placeholder of the page's template",
    );
    const focused = nodes.find((node) => node.focused);
    assert.equal(focused?.role, "textbox", "the focused node at the screen is a textbox");
    assert.ok(focused.name.length > 0, "and it has a name");
    assert.ok(!nodes.some((node) => node.role === "canvas" || node.role === "Canvas"), "no canvas takes keys");

    const region = await page.$eval("#screen-text", (element) => ({
        role: element.getAttribute("role"),
        live: element.getAttribute("aria-live"),
        lang: element.closest("[lang]").getAttribute("lang"),
    }));
    assert.deepEqual(region, { role: "log", live: "off", lang: "fi" });
    const log = nodes.find((node) => node.role === "log");
    assert.ok(log !== undefined, "the screen's text is in the tree as a log");

    // The panel in reading order: its heading, then a heading for each read,
    // the order and the answer, each followed by its steps, a line each.
    const panel = nodes.slice(nodes.findIndex((node) => node.role === "heading" && node.name === "How the answer came"));
    assert.equal(panel[0].level, 2);
    // A list item's text is that of its static text, which it has no name
    // of its own for.
    const textOf = (node) => (node.role === "StaticText" ? node.name : (node.children ?? []).map(textOf).join(""));
    const outline = panel
        .filter((node) => node.role === "heading" || node.role === "listitem")
        .map((node) => (node.role === "heading" ? `${node.level} ${node.name}` : textOf(node)));
    const heading = (name) => outline.indexOf(`3 ${name}`);
    assert.deepEqual(
        ["Read 1: cin >> x1", "Read 2: cin >> x2", "Read 3: cin >> x3", "The order", "The answer"].map(heading).every((at, i, all) => at > (all[i - 1] ?? -1)),
        true,
        `the panel's headings are in order: ${outline.join(" | ")}`,
    );
    assert.deepEqual(outline.slice(heading("Read 1: cin >> x1") + 1, heading("Read 2: cin >> x2")), [
        "It skips nothing.",
        "There is no sign.",
        "The number is read as decimal, as it starts with 7, not with 0.",
        "Digits: “7”, which make 7.",
        "x1 is now 7.",
        "Left unread: a line end, “2”, a line end, “5”.",
    ]);
    assert.equal(outline[heading("The answer") + 1], "The program prints: Luvut: 2 5 7");
    const status = await page.$eval("#explainer-status", (element) => ({
        role: element.getAttribute("role"),
        live: element.getAttribute("aria-live"),
        atomic: element.getAttribute("aria-atomic"),
    }));
    assert.deepEqual(
        status,
        { role: null, live: "polite", atomic: "true" },
        "a run's explanation is announced politely and whole, by a live section",
    );
    const field = nodes.find((node) => node.role === "textbox" && node.name === "Input to explain");
    assert.ok(field !== undefined, "the panel's field is a named textbox");

    // Each row's own part, what DOS wrote there, is live, and the echo of
    // what was typed after it is not.
    await typeKeys(page, "7\r2");
    await waitForScreen(page, "Anna 2. luku >2");
    const rows = await page.$$eval("#screen-text > div", (elements) =>
        elements.slice(0, 2).map((row) => Array.from(row.children, (part) => [part.textContent, part.getAttribute("aria-live")])),
    );
    assert.deepEqual(rows, [
        [["Anna 1. luku >", "polite"], ["7", null]],
        [["Anna 2. luku >", "polite"], ["2", null]],
    ]);
    expectClean(opened);
});

// The engine sleeps while the program waits for a key. The main thread's
// time is measured as a share of its time while DOS runs (just after a
// key), which holds on a loaded machine where an absolute figure would not.
test("while the program waits, the engine sleeps and the page's main thread is nearly idle", options, async (t) => {
    const opened = await atFirstPrompt(t);
    const { page } = opened;
    await page.click("#screen");
    await asleep();
    const session = await page.createCDPSession();
    await session.send("Performance.enable");
    const threadTime = async () =>
        (await session.send("Performance.getMetrics")).metrics.find((metric) => metric.name === "TaskDuration").value;
    const threadTimeOver = async (ms) => {
        const start = await threadTime();
        await pause(ms);
        return (await threadTime()) - start;
    };
    const waiting = await threadTimeOver(400);
    await typeKeys(page, "7");
    const running = await threadTimeOver(400);
    // The engine runs at the emulated PC's own pace, and gives the browser
    // its turn for the rest: a part of the thread, but not nothing. On a
    // fast processor that part is small (13 to 20 ms of the 400 here, where
    // waiting takes 0.2 ms), so the bound is only that it is there.
    assert.ok(running > 0.005, `DOS running took ${running} s of the thread in 0.4 s`);
    assert.ok(waiting < running / 10, `waiting took ${waiting} s of the thread, running ${running} s`);
    await session.detach();
    expectClean(opened);
});

// The engine's first frames may come before the engine is handed to the
// player, which then draws none of them. However late it is handed over,
// the screen comes: here a second after the engine has started, and with
// no frame at all reaching the page.
test("the screen comes however late the engine is handed to the player", options, async (t) => {
    const context = await contextFor(t);
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => {
        const late = setInterval(() => {
            if (window.startEngine === undefined) return;
            clearInterval(late);
            const start = window.startEngine;
            window.startEngine = async (module) => {
                module.page.frame = () => {};
                const engine = await start(module);
                await new Promise((resolve) => setTimeout(resolve, 1000));
                return engine;
            };
        }, 1);
    });
    await page.goto(`${shared.chromium.origin}/index.html`);
    await waitForScreen(page, "Anna 1. luku >");
});

// One screen in view, wherever the picture is shown: the picture as wide as
// the page has room for (never below the VGA's 640 pixels), and its text
// over it, unseen, each row over its row of cells and each character over
// its cell, so that selecting the text selects what the picture shows.
test("one screen in view: the picture scales to its width, and its text lies over its cells", options, async (t) => {
    for (const viewport of [desk, { width: 960, height: 540 }, { width: 1920, height: 1080 }]) {
        const opened = await atFirstPrompt(t, viewport);
        const shown = await opened.page.evaluate(() => {
            const picture = document.getElementById("screen-picture").getBoundingClientRect();
            const text = document.getElementById("screen-text");
            const row = text.children[0];
            const range = document.createRange();
            range.selectNodeContents(row);
            const prompt = range.getBoundingClientRect();
            return {
                picture: { left: picture.left, top: picture.top, width: picture.width, height: picture.height },
                main: document.querySelector("main").getBoundingClientRect().width,
                colour: getComputedStyle(text).color,
                prompt: { left: prompt.left, top: prompt.top, width: prompt.width, height: prompt.height },
            };
        });
        const what = `${viewport.width}×${viewport.height}: ${JSON.stringify(shown)}`;
        assert.ok(shown.picture.width >= 640, what);
        assert.equal(shown.colour, "rgba(0, 0, 0, 0)", `the text is unseen over the picture: ${what}`);
        const cell = { width: shown.picture.width / 80, height: shown.picture.height / 25 };
        // "Anna 1. luku >" is 14 cells, from the picture's first cell.
        assert.ok(Math.abs(shown.prompt.left - shown.picture.left) < 1, what);
        assert.ok(Math.abs(shown.prompt.top - shown.picture.top) < cell.height / 2, what);
        assert.ok(Math.abs(shown.prompt.width - 14 * cell.width) < cell.width / 2, what);
        expectClean(opened);
    }
    const wide = await atFirstPrompt(t, { width: 1920, height: 1080 });
    const width = await wide.page.$eval("#screen-picture", (picture) => picture.getBoundingClientRect().width);
    assert.ok(width > 900, `on a large screen the picture is ${width} px wide`);
});
