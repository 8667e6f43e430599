// The browser page in Firefox (Gecko) and in WebKit, the engines beside
// Chromium's: every browser of an iPhone is WebKit. In each, a person types
// the typical run at a desk, runs every row of the table of the page's
// buttons, has the panel explain each run and any input, and after a first
// visit runs luvut, explained, with the network gone.
//
//   node --test tests/web/engines.test.js
//
// The page comes from build/web (make web), served from this machine. An
// engine that is not installed has its tests skipped, saying why, and with
// LUVUT_REQUIRE_ALL_HOSTS set they fail instead. (Chromium's tests, in
// the page_*.test.js files, go further: layouts, a phone's keyboard, an IME, the
// accessibility tree, the policy, through the DevTools protocol, which
// these engines do not speak.)
"use strict";

const { describe, test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { skipWhereMissing } = require("../support/required.js");
const { engines } = require("./engines.js");
const { partsChosen } = require("./parts.js");
const { finished, typical, buttonRuns } = require("./runs.js");
const { readHandout } = require("./handout.js");
const {
    pause,
    serveFolder,
    waitForScreen,
    expectScreen,
    waitForAnswer,
    waitForDosExplanation,
    forgetExplanation,
    web,
} = require("./browser.js");

// A served copy of the page's folder, which a test may cut off.
async function serveCopy() {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "luvut-web-"));
    fs.cpSync(web, folder, { recursive: true });
    const site = await serveFolder(folder);
    return { ...site, remove: () => fs.rmSync(folder, { recursive: true, force: true }) };
}

// Each engine's tests come in two parts, CTest tests of their own: what a
// person does at the page, and the runs of the page's buttons alone.
const parts = partsChosen(engines.flatMap((engine) => [engine.name, `${engine.name}-buttons`]));

// The parts run side by side, each in its own browser.
describe("every engine", { concurrency: true }, () => {
    for (const engine of engines) {
        let missing = engine.whyNot();
        if (missing === "" && !fs.existsSync(path.join(web, "index.html"))) missing = "build/web is missing: make web";
        const options = skipWhereMissing(missing === "" ? "" : `${engine.name}: ${missing}`);

        // A part's tests on a server and in a browser of its own, one test
        // after another.
        const part = (name, declareTests) => {
            if (!parts.has(name)) return;
            describe(name, { ...options, concurrency: 1 }, () => {
                const at = {};
                before(async () => {
                    at.site = await serveCopy();
                    at.browser = await engine.start();
                });
                after(async () => {
                    await at.browser?.close();
                    await at.site?.stop();
                    at.site?.remove();
                });

                // Runs a test's body on the page at DOS's first prompt, and
                // closes the page whatever the body does: a failure leaves
                // no session open for the next test, which starts clean.
                const atFirstPrompt = async (body) => {
                    const tab = await at.browser.open(`${at.site.origin}/index.html`);
                    try {
                        await waitForScreen(tab, "Anna 1. luku >");
                        await body(tab);
                    } finally {
                        await tab.close().catch(() => {});
                    }
                };
                declareTests(atFirstPrompt, at);
            });
        };

        part(engine.name, (atFirstPrompt, at) => {
            test("a person types the typical run at a desk, then runs luvut again, and the panel explains each run", async () => {
                await atFirstPrompt(async (tab) => {
                    await tab.click("#screen");
                    await tab.type("7\r2\r5\r");
                    await expectScreen(tab, finished(typical));
                    assert.equal((await waitForDosExplanation(tab)).answer, "Luvut: 2 5 7");
                    await forgetExplanation(tab);
                    await tab.type("luvut\r0x1F 2 -3\r");
                    await expectScreen(
                        tab,
                        finished(`${finished(typical)}luvut\nAnna 1. luku >0x1F 2 -3\nAnna 2. luku >Anna 3. luku >Luvut: -3 2 31`),
                    );
                    const explained = await waitForDosExplanation(tab);
                    assert.equal(explained.answer, "Luvut: -3 2 31");
                    assert.deepEqual(explained.headings, ["Read 1: cin >> x1", "Read 2: cin >> x2", "Read 3: cin >> x3", "The order", "The answer", "Step by step"]);
                    assert.equal(explained.status, "How the answer “Luvut: -3 2 31” came is explained under the screen.");

                    // Three steps forward by the button, to read 1's digits,
                    // with its line and the statement that took it.
                    const shownStep = async () =>
                        JSON.parse(
                            await tab.evaluate(`JSON.stringify((() => {
                                const stepper = document.querySelector(".stepper");
                                return {
                                    count: stepper.querySelector(".step-count > [aria-hidden]")?.textContent,
                                    statement: stepper.querySelector(".step-statement")?.textContent,
                                    marked: stepper.querySelector(".step-source mark")?.textContent,
                                };
                            })())`),
                        );
                    const deadline = Date.now() + 30000;
                    for (let shown = await shownStep(); shown.count !== "Step 1 of 22"; shown = await shownStep()) {
                        if (Date.now() > deadline) assert.fail(`the steps never came; the stepper shows ${JSON.stringify(shown)}`);
                        await pause(100);
                    }
                    for (let i = 0; i < 3; i += 1) await tab.click(".step-controls button:last-of-type");
                    assert.deepEqual(await shownStep(), {
                        count: "Step 4 of 22",
                        statement: "The statement in src/main.cpp, line 27: cin >> x1;",
                        marked: "    const std::uint32_t magnitude = take_digits(in, base);",
                    });
                });
            });

            // The keyboard alone passes the screen both ways, and leaving it
            // types nothing into the program's input.
            test("Tab and Shift-Tab pass the screen both ways, and leaving it types nothing", async () => {
                await atFirstPrompt(async (tab) => {
                    const focused = () =>
                        tab.evaluate(`(() => {
                            const element = document.activeElement;
                            return element.id || element.tagName.toLowerCase() + " " + element.textContent.trim();
                        })()`);
                    await tab.click("#screen");
                    assert.equal(await focused(), "screen-input");
                    await tab.press("Tab");
                    assert.equal(await focused(), "button 1", "Tab moves on to the first key under the screen");
                    await tab.press("Tab", true);
                    assert.equal(await focused(), "screen-input", "Shift-Tab comes back");
                    await tab.press("Tab", true);
                    assert.notEqual(await focused(), "screen-input", "and goes on back past it");
                    await tab.press("Tab");
                    assert.equal(await focused(), "screen-input");
                    await tab.press("Escape");
                    await tab.type("7\r2\r5\r");
                    await expectScreen(tab, finished(typical));
                });
            });

            test("the panel's buttons and field explain any input", async () => {
                await atFirstPrompt(async (tab) => {
                    await waitForAnswer(tab, "Luvut: 2 5 7");
                    await tab.evaluate(`document.querySelector('#explainer-cases button[data-input="40000 1 2"]').click()`);
                    await waitForAnswer(tab, "Luvut: -25536 1 2");
                    await tab.click("#explainer-input");
                    await tab.evaluate(`(() => {
                        const field = document.getElementById("explainer-input");
                        field.setSelectionRange(field.value.length, field.value.length);
                    })()`);
                    await tab.type("9");
                    await waitForAnswer(tab, "Luvut: -25536 1 29");
                });
            });

            // A teacher's link opens its case at its step; stepping writes
            // the step into the address, adding nothing to the history; and
            // where the engine can print, the handout holds every step on
            // one A4 page.
            test("a link opens its case at its step, stepping keeps the address, and print makes its handout", async () => {
                const tab = await at.browser.open(`${at.site.origin}/index.html#input=010%209%200x10&step=4`);
                try {
                    const count = () => tab.evaluate(`document.querySelector(".stepper .step-count > [aria-hidden]")?.textContent ?? ""`);
                    const deadline = Date.now() + 30000;
                    while ((await count()) === "") {
                        if (Date.now() > deadline) assert.fail("the steps never came");
                        await pause(100);
                    }
                    assert.equal(await count(), "Step 4 of 19");
                    assert.equal(await tab.evaluate(`document.getElementById("explainer-input").value`), "010 9 0x10");
                    const history = await tab.evaluate("history.length");
                    // The address follows the step shown within a moment.
                    const hashBecomes = async (expected) => {
                        for (const deadline = Date.now() + 5000; Date.now() < deadline; await pause(50)) {
                            if ((await tab.evaluate("location.hash")) === expected) break;
                        }
                        assert.equal(await tab.evaluate("location.hash"), expected);
                    };
                    await tab.click(".step-controls button:last-of-type");
                    assert.equal(await count(), "Step 5 of 19");
                    await hashBecomes("#input=010%209%200x10&step=5");
                    assert.equal(await tab.evaluate("history.length"), history);
                    // The keys that a teacher steps with, at Forward, focused
                    // (a click focuses no button in WebKit).
                    await tab.evaluate(`document.querySelector(".step-controls button:last-of-type").focus()`);
                    for (const [key, shown] of [
                        ["End", "Step 19 of 19"],
                        ["Home", "Step 1 of 19"],
                        ["PageDown", "Step 6 of 19"],
                    ]) {
                        await tab.press(key);
                        assert.equal(await count(), shown, key);
                    }
                    // A teacher going back and forth, 120 steps in a few
                    // seconds: WebKit refuses a page more than 100 writes of
                    // its history in 10 seconds, and the address still
                    // follows.
                    for (let press = 0; press < 60; press++) {
                        await tab.press("End");
                        await tab.press("Home");
                    }
                    await tab.press("End");
                    assert.equal(await count(), "Step 19 of 19");
                    await hashBecomes("#input=010%209%200x10&step=19");
                    if (tab.print === undefined) return;
                    const { pages, text } = readHandout(await tab.print());
                    assert.equal(pages, 1);
                    for (const line of ["The answer: Luvut: 8 9 16", "Step Statement What it did x1 x2 x3", '19 cout << "Luvut: "']) {
                        assert.ok(text.includes(line), `the handout holds ${line}:\n${text}`);
                    }
                    assert.ok(!text.includes("Copy a link"), "the handout has no buttons");
                } finally {
                    await tab.close().catch(() => {});
                }
            });

            // The last of this engine's tests: it stops the server.
            test("after a first visit the page runs with the network gone", async () => {
                await atFirstPrompt(async (tab) => {
                    const deadline = Date.now() + 30000;
                    while (!(await tab.evaluate("navigator.serviceWorker.controller !== null"))) {
                        if (Date.now() > deadline) throw new Error("no service worker took the page");
                        await pause(100);
                    }
                    await at.site.stop();
                    await tab.reload();
                    await waitForScreen(tab, "Anna 1. luku >");
                    for (const label of ["7", "Enter", "2", "Enter", "5", "Enter"]) await tab.pressButton(label);
                    await expectScreen(tab, finished(typical));
                    assert.equal((await waitForDosExplanation(tab)).answer, "Luvut: 2 5 7", "the panel explains offline too");
                });
            });
        });

        part(`${engine.name}-buttons`, (atFirstPrompt) => {
            test("the page's buttons alone type every key a run needs", async (t) => {
                for (const run of buttonRuns) {
                    await t.test(run.what ?? run.buttons.join(" "), async () => {
                        await atFirstPrompt(async (tab) => {
                            for (const label of run.buttons) await tab.pressButton(label);
                            await expectScreen(tab, run.screen);
                        });
                    });
                }
            });
        });
    }
});
