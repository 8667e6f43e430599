// The page in headless Chromium under the most that a person can ask of
// it, each a test that takes minutes. On a processor far slower than any
// it is made for: Chromium runs the page 40 times slower, so that the
// engine's frames, which come every 16 ms at full speed, come hundreds of
// milliseconds apart; every key typed or pasted must still reach DOS, in
// order. And 5,000 keys pasted at once, each run of them explained and
// announced.
//
//   node --test tests/web/page_slow.test.js
//
// The page comes from build/web (make web), served from this machine.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { typeKeys, paste, waitForScreen, expectScreen, web } = require("./browser.js");
const { partsChosen } = require("./parts.js");
const { finished, typical } = require("./runs.js");
const { options, contextFor, atFirstPrompt, afterTypicalRun, expectClean, release } = require("./page_tests.js");
const { serve } = require("../../scripts/serve-web.js");
const { built } = require("../support/built.js");


// The typical run takes some 15 s of the page's time at this pace alone,
// so the screen is given longer than the usual 30 s to show it.
const slowedDown = 40;
const screenShownWithin = 90;

const parts = partsChosen(["typed", "pasted", "runs", "behind"]);

if (parts.has("typed")) test("on a processor 40 times slower, every key typed reaches DOS", options, async (t) => {
    const opened = await atFirstPrompt(t);
    const { page } = opened;
    const session = await page.createCDPSession();
    await session.send("Emulation.setCPUThrottlingRate", { rate: slowedDown });
    await page.click("#screen");
    await typeKeys(page, "7\r2\r5\r");
    await expectScreen(page, finished(typical), screenShownWithin);
    expectClean(opened);
});

// A paste of 200 keys on the processor 40 times slower: the page paces the
// strokes by the engine's frames as well as by the clock, so that DOS,
// which keeps 15 keys that no program has read yet, takes every one. The
// line, a comment to DOS, runs over three rows of the screen.
if (parts.has("pasted")) test("on a processor 40 times slower, a paste of 200 keys reaches DOS whole", options, async (t) => {
    const opened = await afterTypicalRun(t);
    const { page } = opened;
    const session = await page.createCDPSession();
    await session.send("Emulation.setCPUThrottlingRate", { rate: slowedDown });
    const line = `REM ${"0123456789".repeat(20)}`.slice(0, 199);
    await paste(page, `${line}\r`);
    const rows = `C:\\>${line}`.match(/.{1,80}/g);
    await expectScreen(page, [typical, ...rows, "", "C:\\>"].join("\n"), 3 * screenShownWithin);
    expectClean(opened);
});

// Every answer that the panel announces, each as it is set, however close
// together (the page's status region is emptied, then given its words).
const hearAnnouncements = (page) =>
    page.evaluate(() => {
        window.announced = [];
        new MutationObserver((records) => {
            for (const record of records) {
                for (const node of record.addedNodes) window.announced.push(node.textContent);
            }
        }).observe(document.getElementById("explainer-status"), { childList: true });
    });
const announcedAnswers = (page) =>
    page.evaluate(() => window.announced.map((words) => /“(.*)”/.exec(words)?.[1] ?? words));

// Runs of the program pasted at DOS's prompt all at once, 5,000 keys and
// more: each reaches DOS, and each run is explained and announced on its
// own, with its own answer, in order.
if (parts.has("runs")) test("365 runs pasted at once are each announced with their own answer, in order", options, async (t) => {
    const opened = await afterTypicalRun(t);
    const { page } = opened;
    await hearAnnouncements(page);
    const runs = Array.from({ length: 365 }, (_, at) => at + 1);
    await paste(page, runs.map((i) => `LUVUT\r${i} 0 0\r`).join(""));
    const expected = runs.map((i) => `Luvut: 0 0 ${i}`);
    const deadline = Date.now() + 400000;
    for (;;) {
        const heard = await announcedAnswers(page);
        if (heard.length >= expected.length) break;
        if (Date.now() > deadline) assert.fail(`${heard.length} runs announced; the last: ${heard.at(-1)}`);
        await new Promise((resolve) => setTimeout(resolve, 1000));
    }
    assert.deepEqual(await announcedAnswers(page), expected);
    expectClean(opened);
});

// On a machine too slow for the emulated PC, the engine's time runs behind
// the clock: here 20 times (the page's clock, which the engine keeps time
// by, is slowed). The strokes of a paste then come no faster in the
// engine's time than its frames, a stroke a frame, so that a program busy
// between its reads, which leaves the keys typed meanwhile in the BIOS's
// buffer of 15, loses none: strokes paced by the clock alone would come 20
// at each of the engine's milliseconds, and fill the buffer at once. The
// program is BUSY.COM (tests/dos/busy.S), in LUVUT.COM's place.
if (parts.has("behind")) test("with the engine's time 20 times behind the clock, a busy program loses no key typed ahead", options, async (t) => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "luvut-web-"));
    t.after(() => fs.rmSync(folder, { recursive: true, force: true }));
    fs.cpSync(web, folder, { recursive: true });
    fs.copyFileSync(path.join(path.dirname(built.dosProgram), "BUSY.COM"), path.join(folder, "LUVUT.COM"));
    for (const suffix of [".br", ".gz"]) fs.rmSync(path.join(folder, `LUVUT.COM${suffix}`), { force: true });
    release(folder);
    const host = await serve(folder, 0);
    t.after(() => host.close());
    const page = await (await contextFor(t)).newPage();
    await page.evaluateOnNewDocument((behind) => {
        const now = performance.now.bind(performance);
        performance.now = () => now() / behind;
    }, 20);
    await page.goto(`http://127.0.0.1:${host.address().port}/index.html`);
    await waitForScreen(page, ">", screenShownWithin);
    await page.click("#screen");
    const lines = Array.from({ length: 12 }, (_, at) => `line ${at + 1}`);
    await paste(page, `${lines.join("\r")}\r\r`);
    await expectScreen(page, [...lines.map((line) => `>${line}`), ">", "", "C:\\>"].join("\n"), 3 * screenShownWithin);
});
