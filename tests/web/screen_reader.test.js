// The browser page as a real screen reader speaks it: Orca over Firefox,
// driven with real keys and clicks, and held to what a listener hears, run
// by run: the page's title as it loads, then, once Orca has read the page
// through where it does, the textarea's name, the prompt that waits and
// focus mode at a click on the screen, each prompt as it appears (and a
// key's echo not read again with its row), the answer as an utterance of
// its own, apart from DOS's prompt written after it, and then, after the
// answer and not over it, the panel's word that it has explained the run;
// and the panel itself, read by its headings, a step a line, and a step
// of the run forward at its button.
//
//   node --test tests/web/screen_reader.test.js
//
// The page comes from build/web (make web), served from this machine.
// Without Orca, Firefox, Xvfb, D-Bus or xdotool the tests are skipped,
// saying why, and with LUVUT_REQUIRE_ALL_HOSTS set they fail instead. Every
// wait is for something Orca says or does, never a fixed time.
"use strict";

const { test, beforeEach, afterEach } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const { serve } = require("../../scripts/serve-web.js");
const { built } = require("../support/built.js");
const { skipWhereMissing } = require("../support/required.js");
const { whyNot, startScreenReader, startFirefox } = require("./screen_reader.js");
const { partsChosen } = require("./parts.js");
const { pause } = require("./browser.js");

const { web } = built;

let missing = whyNot();
if (missing === "" && !fs.existsSync(path.join(web, "index.html"))) missing = "build/web is missing: make web";
const options = skipWhereMissing(missing);

// Each test has a server, an X server, an Orca and a Firefox of its own,
// all closed when it ends, whether it passed or not: the next test starts
// clean, with nothing said before it and no mode left over.
let server;
let reader;
let firefox;
// The tests whose Orca is heard, as well as written.
const heardTests = "Orca, heard:";
beforeEach(async (t) => {
    if (missing !== "") return;
    server = await serve(web, 0);
    reader = await startScreenReader({ heard: t.name.startsWith(heardTests) });
    firefox = await startFirefox(reader);
});
afterEach(async () => {
    await firefox?.browser.close();
    await reader?.close();
    server?.close();
    [server, reader, firefox] = [];
});

// The typical run, typed at the keyboard: each prompt, then the answer.
const typicalRun = [
    { type: "7\r", says: "Anna 2. luku >" },
    { type: "2\r", says: "Anna 3. luku >" },
    { type: "5\r", says: "Luvut: 2 5 7" },
];

// Each run: the page, its title and the textarea's name as Orca says them,
// then what is done (keys typed, or the page's buttons clicked), and the
// prompts and the answer it must then say, each an utterance of its own.
const runs = [
    {
        part: "typed",
        what: "the typical run, typed",
        page: "index.html",
        title: "luvut: try it at a DOS prompt",
        entry: "Type at the DOS screen",
        steps: typicalRun,
        explained: "How the answer “Luvut: 2 5 7” came is explained under the screen.",
    },
    {
        part: "buttons",
        what: "a run by the page's buttons",
        page: "index.html",
        title: "luvut: try it at a DOS prompt",
        entry: "Type at the DOS screen",
        steps: [
            { buttons: ["1", "Enter"], says: "Anna 2. luku >" },
            { buttons: ["3", "Enter"], says: "Anna 3. luku >" },
            { buttons: ["2", "Enter"], says: "Luvut: 1 2 3" },
        ],
        explained: "How the answer “Luvut: 1 2 3” came is explained under the screen.",
    },
    {
        part: "Finnish",
        what: "the typical run on the Finnish page",
        page: "index.fi.html",
        title: "luvut: kokeile DOS-kehotteessa",
        entry: "Kirjoita DOS-ruutuun",
        steps: typicalRun,
        explained: "Ruudun alla selitetään, miten vastaus ”Luvut: 2 5 7” syntyi.",
    },
];

// Opens the page as a listener does, and waits until Orca has said that it
// has loaded (after the first `from` utterances), the program's first
// prompt is on the screen and in the page's text of it, and Orca is not
// reading the page through. Returns what Orca said up to its load.
async function openAtFirstPrompt(page, title, from) {
    await firefox.open(`http://127.0.0.1:${server.address().port}/${page}`);
    const said = await reader.waitToSay(`Finished loading ${title}.`, from);
    await firefox.page.waitForFunction(
        () => document.getElementById("screen-text")?.textContent.includes("Anna 1. luku >"),
        { timeout: 30000 },
    );
    await reader.waitToEndReadingThrough();
    return said;
}

// A listener, from what Orca has said so far: openAt(page, title) opens a
// page at its first prompt (openAtFirstPrompt); hear(...wordings) waits
// for an utterance after those already heard (any of wordings: the ways
// that Orca 43 and Orca 48 each word it); hearEach(...awaited) waits for
// each of several from the same utterance on, in whichever order Orca says
// them (of a focus, and of a live region that changed at the same moment),
// and returns what was said up to the last of them.
function listener() {
    let heard = reader.said().length;
    return {
        async openAt(page, title) {
            heard += (await openAtFirstPrompt(page, title, heard)).length;
        },
        async hear(...wordings) {
            heard += (await reader.waitToSay(wordings, heard)).length;
        },
        async hearEach(...awaited) {
            const from = heard;
            for (const one of awaited) heard = Math.max(heard, from + (await reader.waitToSay(one, from)).length);
            return reader.said().slice(from, heard);
        },
    };
}

// Types text with real key presses; "\r" is Enter.
function typeKeys(text) {
    for (const key of text) {
        reader.xdotool("key", key === "\r" ? "Return" : key);
    }
}

async function clickButton(label) {
    const index = await firefox.page.$$eval(
        "#keys button",
        (buttons, wanted) => buttons.findIndex((button) => button.textContent === wanted),
        label,
    );
    assert.ok(index >= 0, `the page has no button ${label}`);
    await firefox.click(`#keys button:nth-of-type(${index + 1})`);
}

// Each run, and the panel read by its headings, is a part of its own: a
// CTest test with an Orca of its own.
const parts = partsChosen([...runs.map((run) => run.part), "panel", "predict", "heard-1", "heard-2"]);

for (const run of runs.filter((run) => parts.has(run.part))) {
    test(`Orca: ${run.what}`, options, async () => {
        let heard = reader.said().length;
        const hear = async (awaited) => {
            const said = await reader.waitToSay(awaited, heard);
            heard += said.length;
            return said;
        };
        heard += (await openAtFirstPrompt(run.page, run.title, heard)).length;
        await firefox.click("#screen");
        const atScreen = heard;
        await hear(`${run.entry} entry.`);
        await hear("Focus mode");
        // Coming to the screen says the prompt that waits there: the
        // screen's description is that row.
        await reader.waitToSay((utterance) => utterance.includes("Anna 1. luku >"), atScreen);
        // The rows of the screen's text in the order the page wrote them.
        await firefox.page.evaluate(() => {
            window.rowsWritten = [];
            new MutationObserver((changes) => {
                for (const change of changes) window.rowsWritten.push(change.target.textContent);
            }).observe(document.getElementById("screen-text"), { childList: true, subtree: true, characterData: true });
        });

        let lastStep;
        for (const step of run.steps) {
            lastStep = heard;
            if (step.type !== undefined) {
                typeKeys(step.type);
            } else {
                for (const label of step.buttons) await clickButton(label);
            }
            // (The panel's word, which quotes the answer, is not the answer.)
            const said = await hear((utterance) => utterance.includes(step.says) && utterance !== run.explained);
            assert.equal(said[said.length - 1], step.says, "said as an utterance of its own");
            // A key typed is said by Orca itself, and its echo on the
            // screen is not read again with its row.
            if (step.type !== undefined) {
                assert.ok(!said.some((utterance) => /luku >\S/.test(utterance)), `no row read again: ${said.join(" | ")}`);
            }
        }
        // And DOS's prompt, apart from the answer, and then the panel's word.
        // The page writes the answer's row a paint before the prompt's. Orca
        // may still say the prompt first: an event that comes while Orca is
        // still taking in the one before it (a round trip to the browser,
        // long on a loaded machine) is handled first, in Orca 43 and 48.
        await reader.waitToSay("C:\\>", lastStep);
        const written = await firefox.page.evaluate(() => window.rowsWritten);
        const answer = run.steps[run.steps.length - 1].says;
        const order = `the rows in the order written: ${written.join(" | ")}`;
        assert.ok(written.includes(answer), order);
        assert.ok(written.lastIndexOf(answer) < written.lastIndexOf("C:\\>"), order);
        // The panel's word is given once the answer is written; Orca, busy,
        // may say it before the answer as well.
        heard = Math.max(heard, lastStep + (await reader.waitToSay(run.explained, lastStep)).length);
        // Where the run was typed at the screen, Shift-Tab leaves it and
        // Orca is back in browse mode, as a listener leaves it before going
        // to another page: Orca 48 does not say that a page has loaded
        // while it is in focus mode. (A button takes no focus mode.)
        if (run.steps.some((step) => step.type !== undefined)) {
            reader.xdotool("key", "shift+Tab");
            await hear("Browse mode");
        }
    });
}

// After a run, the panel as a listener reads it: Shift-Tab leaves the
// screen for browse mode, H goes from heading to heading, and the arrow
// reads a step a line, in order; then Tab goes to the stepper's slider and
// buttons, and a step forward is heard.
if (parts.has("panel")) {
    test("Orca reads the panel's explanation of a run by its headings, a step a line", options, async () => {
        const { openAt, hear } = listener();
        await openAt("index.html", "luvut: try it at a DOS prompt");
        await firefox.click("#screen");
        await hear("Focus mode");
        for (const step of typicalRun) {
            typeKeys(step.type);
            await hear(step.says);
        }
        await hear("How the answer “Luvut: 2 5 7” came is explained under the screen.");

        reader.xdotool("key", "shift+Tab");
        await hear("Browse mode");
        const heading = async (name, level) => {
            await reader.press("h");
            await hear(`${name} heading level ${level}.`, `${name} heading ${level}`);
        };
        const line = async (text) => {
            await reader.press("Down");
            await hear(`• ${text}`);
        };
        await heading("The DOS screen", 2);
        await heading("How the answer came", 2);
        await heading("Read 1: cin >> x1", 3);
        for (const text of [
            "It skips nothing.",
            "There is no sign.",
            "The number is read as decimal, as it starts with 7, not with 0.",
            "Digits: “7”, which make 7.",
            "x1 is now 7.",
            "Left unread: a line end.",
        ]) {
            await line(text);
        }
        await heading("Read 2: cin >> x2", 3);
        await heading("Read 3: cin >> x3", 3);
        await heading("The order", 3);
        await heading("The answer", 3);
        // Orca ends what it says of a line with a full stop, if it has none.
        await line("The program prints: Luvut: 2 5 7.");

        // Then the run a step at a time: Tab goes to its slider and its
        // buttons (Back is disabled at the first step), and a step forward
        // is heard, its number and its read with its words.
        await heading("Step by step", 3);
        reader.xdotool("key", "Tab");
        await hear(/slider/);
        reader.xdotool("key", "Tab");
        await hear(/^Forward (?:push )?button/);
        reader.xdotool("key", "space");
        await hear("Step 2 of 21. Read 1: There is no sign.");
    });
}

// Predict mode and the slider as a listener uses them: 3 goes to the
// steps' heading, Tab to the slider, to Forward and to the question's
// field, whose label is the question; the answer is said right or not, in
// words, with what the program did; and the slider steps, each step said
// once, its count as the slider's value.
if (parts.has("predict")) {
    test("Orca hears predict mode ask and answer in words, and the slider step, each step said once", options, async () => {
        const { openAt, hear, hearEach } = listener();
        await openAt("index.html#input=010%209%200x10&predict", "luvut: try it at a DOS prompt");
        await reader.press("3");
        await hear(/^Step by step heading (?:level )?3/);
        reader.xdotool("key", "Tab");
        await hearEach(/^Step slider Step 1 of 19\./, "Focus mode");
        reader.xdotool("key", "Tab");
        await hear(/^Forward (?:push )?button/);
        reader.xdotool("key", "Tab");
        await hearEach(/^Predict: which number does x1 get from this read\? entry/, "Focus mode");
        typeKeys("10\r");
        // What the program did, with the answer's verdict, in words; and the
        // focus on Forward.
        await hearEach("Not so: x1 gets 8. It skips nothing.", /^Forward (?:push )?button/);
        reader.xdotool("key", "shift+Tab");
        await hearEach(/^Step slider Step 1 of 19\./, "Focus mode");
        reader.xdotool("key", "Right");
        const said = await hearEach("Read 1: There is no sign.", /Step 2 of 19/);
        assert.equal(said.filter((utterance) => utterance.includes("Step 2 of 19")).length, 1, said.join(" | "));
    });
}

// What a listener hears at a person's pace, a key every 0.7 s within a
// line, who after Enter waits to hear what comes: each row that DOS or the
// program writes (a prompt, an answer) is heard whole, neither cut as it
// plays nor dropped unplayed, in five runs of each of two inputs. (Orca
// stops what it says at each key, and says a key as it is typed; its echo
// of Enter, "return", alone takes 0.8 s at its usual rate, so a key 0.7 s
// after Enter would leave no prompt heard, whatever the page did.)
const paced = [
    {
        what: "the typical run",
        lines: [
            { keys: ["7", "Return"], heard: "Anna 2. luku >" },
            { keys: ["2", "Return"], heard: "Anna 3. luku >" },
            { keys: ["5", "Return"], heard: "Luvut: 2 5 7" },
        ],
    },
    {
        what: "010 9 0x10 on one line",
        lines: [{ keys: ["0", "1", "0", "space", "9", "space", "0", "x", "1", "0", "Return"], heard: "Anna 2. luku >Anna 3. luku >Luvut: 8 9 16" }],
    },
];
const again = { keys: ["l", "u", "v", "u", "t", "Return"], heard: "Anna 1. luku >" };
const keyEveryMs = 700;
for (const input of paced.filter((_, at) => parts.has(`heard-${at + 1}`))) {
    test(`${heardTests} at a key every 0.7 s, every row of ${input.what} is heard whole, five runs in a row`, options, async () => {
        try {
            await openAtFirstPrompt("index.html", "luvut: try it at a DOS prompt", 0);
            await firefox.click("#screen");
            await reader.waitToSay("Focus mode", 0);
            const typeLine = async ({ keys, heard }, what) => {
                const from = reader.heard().length;
                for (const key of keys) {
                    await pause(keyEveryMs);
                    reader.xdotool("key", key);
                }
                await reader.waitToHear(heard, what, from);
                // A row read again with what was typed after its prompt.
                const reread = reader.heard().slice(from).find(({ text }) => /^Anna \d\. luku >(?!Anna)./.test(text));
                assert.equal(reread, undefined, `${what}: a key's echo was read again with its row: “${reread?.text}”`);
            };
            for (let run = 1; run <= 5; run++) {
                if (run > 1) await typeLine(again, `run ${run}`);
                for (const line of input.lines) await typeLine(line, `run ${run}`);
            }
        } catch (error) {
            error.message += `\nthe logs are kept in ${reader.keepLogs()}`;
            throw error;
        }
    });
}
