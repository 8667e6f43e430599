// The browser page in headless Chromium, driven as people drive it: at a
// desk with a US keyboard or another layout, with the page's buttons alone,
// on a phone with its on-screen keyboard, by paste, through the
// accessibility tree, and with the network gone after a first visit. Each
// screen is read back from the page's text of it.
//
//   node --test tests/web/page.test.js
//
// The page comes from build/web (make web), served from this machine. Every
// request must stay on the page's origin, and nothing may be logged as an
// error. Without Chromium or puppeteer-core the tests are skipped, and with
// LUVUT_REQUIRE_EMULATORS set they fail instead. LUVUT_WEB_SCREENSHOT names
// where the picture of the page goes (build/web-page.png).
"use strict";

const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {
    whyNot,
    pause,
    startBrowser,
    desk,
    phone,
    openPage,
    screenText,
    waitForScreen,
    expectScreen,
    typeKeys,
    typeOnScreenKeyboard,
    typeLayoutKeys,
    compose,
    paste,
    pressButton,
    stillScreen,
    explanation,
    waitForDosExplanation,
    forgetExplanation,
    lastAnswer,
    finished,
    typical,
    web,
} = require("./browser.js");
const { buttonRuns } = require("./runs.js");

const screenshot = process.env.LUVUT_WEB_SCREENSHOT ?? path.join(__dirname, "..", "..", "build", "web-page.png");

const missing = whyNot();
if (missing !== "" && process.env.LUVUT_REQUIRE_EMULATORS !== undefined) {
    throw new Error(`${missing}, and LUVUT_REQUIRE_EMULATORS is set`);
}
const options = missing === "" ? {} : { skip: missing };

let chromium;
before(async () => {
    if (missing === "") chromium = await startBrowser();
});
after(async () => {
    await chromium?.close();
});

// A page at its first prompt, and at the end, that it asked nothing of
// another origin and logged no error.
async function atFirstPrompt(viewport, browser = chromium) {
    const opened = await openPage(browser, viewport);
    await waitForScreen(opened.page, "Anna 1. luku >");
    return opened;
}
async function closeClean({ context, outside, errors }) {
    assert.deepEqual(outside, [], "no request leaves the page's origin");
    assert.deepEqual(errors, [], "nothing is logged as an error");
    await context.close();
}

// Long enough for the engine to have gone to sleep at the prompt.
const asleep = () => pause(1500);

test("a person types the typical run, then runs luvut again at the prompt", options, async () => {
    const opened = await atFirstPrompt();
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
    await closeClean(opened);
});


test("the page's buttons alone type every key a run needs", options, async (t) => {
    for (const run of buttonRuns) {
        await t.test(run.what ?? run.buttons.join(" "), async () => {
            const opened = await atFirstPrompt();
            for (const label of run.buttons) {
                await pressButton(opened.page, label);
            }
            await expectScreen(opened.page, run.screen);
            await closeClean(opened);
        });
    }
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
        await t.test(run.what, async () => {
            const opened = await atFirstPrompt();
            await opened.page.click("#screen");
            await typeLayoutKeys(opened.page, run.keys);
            await expectScreen(opened.page, run.screen);
            await closeClean(opened);
        });
    }
});

test("an IME's text is typed once, when its composition ends", options, async () => {
    const opened = await atFirstPrompt();
    const { page } = opened;
    await page.click("#screen");
    await compose(page, ["1", "12", "123"]);
    await typeKeys(page, " 4 5\r");
    await expectScreen(page, finished("Anna 1. luku >123 4 5\nAnna 2. luku >Anna 3. luku >Luvut: 4 5 123"));
    await closeClean(opened);
});

test("on a phone, a tap opens a keyboard whose text reaches DOS, and the page fits", options, async () => {
    const opened = await atFirstPrompt(phone);
    const { page } = opened;

    const layout = await page.evaluate(() => {
        document.getElementById("screen").scrollIntoView({ block: "start" });
        const text = document.getElementById("screen-text");
        const box = (element) => element.getBoundingClientRect();
        return {
            pageWidth: document.documentElement.scrollWidth,
            viewportWidth: innerWidth,
            viewportHeight: innerHeight,
            screenTop: box(text).top,
            keysBottom: box(document.getElementById("keys")).bottom,
            screenFont: parseFloat(getComputedStyle(text).fontSize),
            pageFont: parseFloat(getComputedStyle(document.querySelector("main p")).fontSize),
        };
    });
    assert.ok(layout.pageWidth <= layout.viewportWidth, `the page is ${layout.pageWidth} px wide`);
    assert.ok(layout.screenFont >= layout.pageFont, `the screen's text is ${layout.screenFont} px`);
    assert.ok(
        layout.screenTop >= 0 && layout.keysBottom <= layout.viewportHeight,
        `the screen (from ${layout.screenTop} px) and the keys (to ${layout.keysBottom} px) are in view together`,
    );

    const text = await page.$("#screen-text");
    const box = await text.boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    assert.ok(
        await page.evaluate(() => document.activeElement.matches("textarea, input, [contenteditable=true]")),
        "a tap on the screen puts the focus in an editable element",
    );

    await asleep();
    await typeOnScreenKeyboard(page, "7\r2\r5\r");
    await expectScreen(page, finished(typical));
    await typeOnScreenKeyboard(page, "luvut\r0x1F 2 -3\r");
    await expectScreen(
        page,
        finished(`${finished(typical)}luvut\nAnna 1. luku >0x1F 2 -3\nAnna 2. luku >Anna 3. luku >Luvut: -3 2 31`),
    );
    // The answer's row, longer than the screen is wide here, wraps inside
    // the screen's box: all of it is in view, with no sideways scroll.
    const answer = await page.evaluate(() => {
        const text = document.getElementById("screen-text");
        const row = [...text.children].find((div) => div.textContent.includes("Luvut: -3 2 31"));
        row.scrollIntoView({ block: "nearest" });
        const range = document.createRange();
        range.selectNodeContents(row);
        const inside = text.getBoundingClientRect();
        const lines = [...range.getClientRects()];
        return {
            scrolls: text.scrollWidth > text.clientWidth,
            lines: lines.length,
            within: lines.every((line) => line.left >= inside.left && line.right <= inside.right),
        };
    });
    assert.equal(answer.scrolls, false, "the screen's text scrolls sideways");
    assert.ok(answer.lines > 1, "the answer's row wraps");
    assert.ok(answer.within, "every part of the answer's row is inside the screen's box");

    // The panel has explained the run; and a long input, a number of 80
    // digits, wraps inside it too.
    assert.equal((await waitForDosExplanation(page)).answer, "Luvut: -3 2 31");
    await page.evaluate(() => {
        const field = document.getElementById("explainer-input");
        field.value = "1".repeat(80);
        field.dispatchEvent(new Event("input"));
    });
    const wide = await page.evaluate(() => ({
        page: document.documentElement.scrollWidth,
        viewport: innerWidth,
        panel: document.getElementById("explanation").scrollWidth > document.getElementById("explanation").clientWidth,
    }));
    assert.ok(wide.page <= wide.viewport, `with the panel the page is ${wide.page} px wide`);
    assert.equal(wide.panel, false, "the explanation scrolls sideways");
    await closeClean(opened);
});

// Several Android keyboards send delete and a line break as nothing but an
// input event after a keydown of key code 229: a number edited and ended so.
test("a phone keyboard's delete and line break, sent as input alone, edit and end a number", options, async () => {
    const opened = await atFirstPrompt(phone);
    const { page } = opened;
    await page.click("#screen");
    await typeOnScreenKeyboard(page, "18\b2 1 3\n");
    await expectScreen(page, finished("Anna 1. luku >12 1 3\nAnna 2. luku >Anna 3. luku >Luvut: 1 3 12"));
    await closeClean(opened);
});

// The engine sleeps while the program waits for a key. The main thread's
// time is measured as a share of its time while DOS runs (just after a
// key), which holds on a loaded machine where an absolute figure would not.
test("while the program waits, the engine sleeps and the page's main thread is nearly idle", options, async () => {
    const opened = await atFirstPrompt();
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
    assert.ok(running > 0.1, `DOS running took ${running} s of the thread in 0.4 s`);
    assert.ok(waiting < running / 10, `waiting took ${waiting} s of the thread, running ${running} s`);
    await session.detach();
    await closeClean(opened);
});

test("a paste is typed in order", options, async (t) => {
    for (const [what, pasted] of [
        ["line feeds", "7\n2\n5\n"],
        ["CR LF line ends, each one Enter", "7\r\n2\r\n5\r\n"],
    ]) {
        await t.test(what, async () => {
            const opened = await atFirstPrompt();
            await opened.page.click("#screen");
            await paste(opened.page, pasted);
            await expectScreen(opened.page, finished(typical));
            await closeClean(opened);
        });
    }
});

test("a paste of any length leaves the page free", options, async () => {
    const opened = await atFirstPrompt();
    const { page } = opened;
    await page.click("#screen");
    await paste(page, "1".repeat(200_000));
    // The page still answers, and the paste goes in as DOS takes it.
    await waitForScreen(page, "Anna 1. luku >1111111111", 10);
    assert.equal(await page.evaluate(() => document.activeElement.id), "screen-input");
    await closeClean(opened);
});

// DOS writes the answer and its prompt after it in one frame; the page
// writes them into the screen's text a paint apart, the answer first, so
// that a screen reader is handed them in that order. (Firefox hands over
// the changes of one paint in an order of its own, and Orca then says the
// prompt before the answer.)
test("the answer reaches the screen's text a paint before DOS's prompt after it", options, async () => {
    const opened = await atFirstPrompt();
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
    await closeClean(opened);
});

test("the accessibility tree: a named textbox takes the keys, and the screen's text is a live region in Finnish", options, async () => {
    const opened = await atFirstPrompt();
    const { page } = opened;
    await page.click("#screen");
    const snapshot = await page.accessibility.snapshot({ interestingOnly: false });
    const nodes = [];
    const walk = (node) => {
        nodes.push(node);
        (node.children ?? []).forEach(walk);
    };
    walk(snapshot);
    const focused = nodes.find((node) => node.focused);
    assert.equal(focused?.role, "textbox", "the focused node at the screen is a textbox");
    assert.ok(focused.name.length > 0, "and it has a name");
    assert.ok(!nodes.some((node) => node.role === "canvas" || node.role === "Canvas"), "no canvas takes keys");

    const region = await page.$eval("#screen-text", (element) => ({
        role: element.getAttribute("role"),
        live: element.getAttribute("aria-live"),
        lang: element.closest("[lang]").getAttribute("lang"),
    }));
    assert.deepEqual(region, { role: "log", live: "polite", lang: "fi" });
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
        ["Read 1: x1", "Read 2: x2", "Read 3: x3", "The order", "The answer"].map(heading).every((at, i, all) => at > (all[i - 1] ?? -1)),
        true,
        `the panel's headings are in order: ${outline.join(" | ")}`,
    );
    assert.deepEqual(outline.slice(heading("Read 1: x1") + 1, heading("Read 2: x2")), [
        "Skipped: nothing.",
        "Sign: none.",
        "Base: decimal, as the number starts with 7, not with 0.",
        "Digits: “7”, which make 7.",
        "x1 = 7.",
        "Left unread: a line end, “2”, a line end, “5”.",
    ]);
    assert.equal(outline[heading("The answer") + 1], "The program writes: Luvut: 2 5 7");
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
    await closeClean(opened);
});

test("the page's policy refuses a request to another origin that the page makes", options, async () => {
    const opened = await atFirstPrompt();
    const { page } = opened;
    // Another origin of this same server: were the request made, it would
    // arrive.
    const elsewhere = chromium.origin.replace("127.0.0.1", "localhost");
    let arrived = 0;
    chromium.server.on("request", (request) => {
        if (request.headers.host.startsWith("localhost")) arrived++;
    });
    const refused = await page.evaluate(async (url) => {
        const violations = [];
        document.addEventListener("securitypolicyviolation", (event) => violations.push(event.effectiveDirective));
        const image = new Image();
        const imageFailed = new Promise((resolve) => {
            image.onerror = () => resolve(true);
            image.onload = () => resolve(false);
        });
        image.src = `${url}/favicon.svg`;
        const fetchFailed = await fetch(`${url}/glyphs.json`).then(
            () => false,
            () => true,
        );
        await imageFailed;
        await new Promise((resolve) => setTimeout(resolve, 100));
        return { violations: violations.sort(), fetchFailed };
    }, elsewhere);
    assert.deepEqual(refused, { violations: ["connect-src", "img-src"], fetchFailed: true });
    assert.equal(arrived, 0, "the requests were never made");

    // The one script written into the page is the hashed one; the panel's
    // texts are a data block, which runs nothing. Every other script comes
    // from the page's folder.
    const scripts = await page.$$eval("script", (elements) =>
        elements.map((script) => (script.src ? new URL(script.src).pathname : `inline ${script.type || "script"}`)),
    );
    assert.deepEqual(
        scripts.filter((script) => script.startsWith("inline")),
        ["inline script", "inline application/json"],
    );
    assert.ok(
        scripts.filter((script) => !script.startsWith("inline")).every((script) => script.startsWith("/") && !script.includes("//")),
        scripts.join(" "),
    );
    await opened.context.close();
});

// Runs a test against a copy of the page's folder, which the test may
// change, served by a server and a browser of their own, which the test
// may stop; both go when it ends.
async function withOwnCopy(browserOptions, body) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "luvut-web-"));
    fs.cpSync(web, folder, { recursive: true });
    const own = await startBrowser(folder, browserOptions);
    try {
        await body(own, folder);
    } finally {
        await own.close();
        fs.rmSync(folder, { recursive: true, force: true });
    }
}

// The server sends no caching headers, the worst host for this: with them
// or without, the page's files come from the host once on a first visit,
// the service worker's copies included.
test("a first visit fetches each of the page's files from the host once, and keeps every one", options, async () => {
    await withOwnCopy({}, async (own, folder) => {
        const opened = await atFirstPrompt(desk, own);
        const { page } = opened;
        const kept = await page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            const [name] = await caches.keys();
            const requests = await (await caches.open(name)).keys();
            return requests.map((request) => new URL(request.url).pathname).sort();
        });
        const pageFiles = JSON.parse(
            /const pageFiles = (\[.*\]);/.exec(fs.readFileSync(path.join(folder, "service-worker.js"), "utf8"))[1],
        );
        assert.deepEqual(kept, ["/", ...pageFiles.filter((file) => file !== "./").map((file) => `/${file}`)].sort());
        const times = new Map();
        for (const served of own.served) times.set(served, (times.get(served) ?? 0) + 1);
        const twice = [...times].filter(([, count]) => count > 1);
        assert.deepEqual(twice, [], "no file is fetched from the host twice");
        await closeClean({ ...opened, outside: opened.outside });
    });
});

test("after a first visit the page runs with the network gone, and an update reaches the next visit", options, async () => {
    // A copy of the folder, which the test updates, served by a server of
    // its own, which the test stops.
    await withOwnCopy({}, async (own, folder) => {
        const opened = await atFirstPrompt(desk, own);
        const { page } = opened;
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });

        const index = path.join(folder, "index.html");
        fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace("<title>", "<title>Updated: "));
        await page.reload();
        assert.match(await page.title(), /^Updated: /, "the update reaches the next visit");

        await own.stopServer();
        await page.reload();
        assert.match(await page.title(), /^Updated: /, "the visit without a network has the update too");
        await waitForScreen(page, "Anna 1. luku >");
        await page.click("#screen");
        await typeKeys(page, "7\r2\r5\r");
        await expectScreen(page, finished(typical));
        assert.equal((await waitForDosExplanation(page)).answer, "Luvut: 2 5 7", "the panel explains offline too");
        assert.deepEqual(opened.errors, [], "nothing is logged as an error");
    });
});

// A browser whose preferred languages put Finnish first gets the page in
// Finnish, every text of it, and offline too; the link to the English page
// is a choice that the next visit remembers.
test("a Finnish browser gets the Finnish page, offline too, and the choice of English is remembered", options, async () => {
    await withOwnCopy({ languages: ["fi-FI", "fi", "en"] }, async (own) => {
        const opened = await atFirstPrompt(desk, own);
        const { page } = opened;
        assert.equal(new URL(page.url()).pathname, "/index.fi.html");
        const texts = await page.evaluate(() => ({
            lang: document.documentElement.lang,
            title: document.title,
            input: document.getElementById("screen-input").getAttribute("aria-label"),
            heading: document.getElementById("screen-text-heading").textContent,
            keys: document.getElementById("keys").getAttribute("aria-label"),
            space: document.querySelector('button[data-text=" "]').textContent,
            other: document.querySelector("a[data-language]").lang,
            english: [...document.querySelectorAll("main [lang=en]")].map((element) => element.textContent),
        }));
        assert.deepEqual(texts, {
            lang: "fi",
            title: "luvut: kokeile DOS-kehotteessa",
            input: "Kirjoita DOS-ruutuun",
            heading: "DOS-ruutu",
            keys: "DOS-ruudun näppäimet",
            space: "Välilyönti",
            other: "en",
            english: ["In English"],
        });
        await page.click("#screen");
        await typeKeys(page, "7\r2\r5\r");
        await expectScreen(page, finished(typical));

        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
        await own.stopServer();
        await page.reload();
        assert.equal(await page.evaluate(() => document.documentElement.lang), "fi", "offline, the page is in Finnish");
        await waitForScreen(page, "Anna 1. luku >");

        await Promise.all([page.waitForNavigation(), page.click("a[data-language]")]);
        assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
        await page.goto(new URL("./", page.url()).href);
        assert.equal(await page.evaluate(() => document.documentElement.lang), "en", "the choice of English holds");
        assert.deepEqual(opened.errors, [], "nothing is logged as an error");
        await opened.context.close();
    });
});

// The lists of languages that browsers send, each set as the browser's own
// (the protocol's override of its languages, which navigator.languages and
// the Accept-Language header both follow), and the page each must get:
// Finnish where Finnish, with or without its region, comes before English,
// however many languages come first. Chromium never gives an empty list:
// its nearest, one empty tag, is a browser that names no language. chosen
// is the language chosen before with the page's link.
const languageLists = [
    { languages: "fi-FI,en-US", page: "fi" },
    { languages: "sv-FI,fi,en", page: "fi" },
    { languages: "en-FI,fi", page: "en" },
    { languages: "de-DE,en", page: "en" },
    { languages: "fi", page: "fi" },
    { languages: " ", page: "en" },
    { languages: "fi-FI", chosen: "en", page: "en" },
];

test("the page is in the language that the browser's list puts first of the two, or that was chosen", options, async () => {
    const userAgent = await chromium.browser.userAgent();
    for (const { languages, chosen, page: expected } of languageLists) {
        const context = await chromium.browser.createBrowserContext();
        const page = await context.newPage();
        const protocol = await page.createCDPSession();
        await protocol.send("Emulation.setUserAgentOverride", { userAgent, acceptLanguage: languages });
        const language = async () => {
            await page.goto(`${chromium.origin}/index.html`);
            return page.evaluate(() => document.documentElement.lang);
        };
        if (chosen) {
            assert.notEqual(await language(), chosen, `with ${languages}, before the choice`);
            await Promise.all([page.waitForNavigation(), page.click("a[data-language]")]);
        }
        assert.equal(await language(), expected, `with the languages ${JSON.stringify(languages)}`);
        await context.close();
    }
});

// Chromium's own check of a web app: a manifest with a name and an icon, a
// service worker, and a page of its own origin. (Not in a private
// context, where nothing is ever installable.)
test("a phone can add the page to its home screen", options, async () => {
    const page = await chromium.browser.newPage();
    await page.goto(`${chromium.origin}/index.html`);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
    const session = await page.createCDPSession();
    assert.deepEqual((await session.send("Page.getInstallabilityErrors")).installabilityErrors, []);
    await page.close();
});

test("every link on the page leads somewhere", options, async () => {
    const opened = await atFirstPrompt();
    const { page } = opened;
    const links = await page.$$eval("a[href]", (anchors) => anchors.map((anchor) => anchor.href));
    assert.ok(links.length > 0);
    for (const link of links) {
        const status = await page.evaluate((url) => fetch(url, { method: "HEAD" }).then((response) => response.status), link);
        assert.equal(status, 200, link);
    }
    await closeClean(opened);
});

// Opened from the unpacked folder as a file, the page cannot fetch what
// runs DOS, so in place of the screen it says how to serve the folder; its
// links still lead to the files beside it. The one error logged is the
// browser's own refusal to read the manifest from a file.
test("opened as a file, the page says how to serve its folder", options, async () => {
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on("console", (message) => {
        if (message.type() === "error") errors.push(message.text());
    });
    page.on("pageerror", (error) => errors.push(String(error)));
    const address = `file://${path.join(web, "index.html")}`;
    await page.goto(address);
    await page.waitForSelector("#opened-from-file:not([hidden])");
    const notice = await page.$eval("#opened-from-file", (element) => element.innerText);
    assert.match(notice, /python3 -m http\.server 8000/);
    assert.match(notice, /http:\/\/localhost:8000\//);
    for (const part of ["#screen", "#keys"]) {
        assert.equal(await page.$eval(part, (element) => getComputedStyle(element).display), "none", part);
    }
    const program = await page.$eval('a[href="LUVUT.COM"]', (anchor) => anchor.href);
    assert.equal(program, `file://${path.join(web, "LUVUT.COM")}`);
    assert.ok(fs.existsSync(new URL(program)), "the link leads to the program beside the page");
    assert.deepEqual(
        errors.filter((error) => !/manifest|Failed to load resource/.test(error)),
        [],
        "nothing else is logged as an error",
    );
    await context.close();
});

// The explainer's panel works on its own: with DOSBox still on its way (its
// half a megabyte held back, as on a slow phone network), the field and the
// buttons explain at once; DOS then starts as ever.
test("the panel explains any input before DOS has started", options, async () => {
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(String(error)));
    const held = [];
    await page.setRequestInterception(true);
    page.on("request", (request) => {
        if (request.url().includes("/engine/wdosbox")) held.push(request);
        else request.continue();
    });
    await page.goto(`${chromium.origin}/index.html`);
    await page.waitForFunction(() => document.querySelector("#explanation li") !== null);
    assert.equal((await explanation(page)).answer, "Luvut: 2 5 7", "the field starts with the typical run");
    assert.equal(await screenText(page), "", "DOS has not started");

    await page.focus("#explainer-input");
    await page.keyboard.down("Control");
    await page.keyboard.press("a");
    await page.keyboard.up("Control");
    await page.keyboard.type("0x10 -7\n3");
    const typed = await explanation(page);
    assert.equal(typed.answer, "Luvut: -7 3 16", "each key explains the field's text at once");
    assert.match(typed.from, /^The input typed here: “0x10”, a blank, “-7”, a line end, “3”\.$/);
    assert.deepEqual(typed.headings, ["Read 1: x1", "Read 2: x2", "Read 3: x3", "The order", "The answer"]);

    for (const [label, answer] of [
        ["010 9 0x10", "Luvut: 8 9 16"],
        ["08 1", "Luvut: 0 1 8"],
        ["40000 1 2", "Luvut: -25536 1 2"],
        ["1e3", "Luvut: 0 0 1"],
        ["abc 5 6", "Luvut: 0 0 0"],
        ["0x ↵ 1 2", "Luvut: 0 0 0"],
        ["+-5 1 2", "Luvut: 0 0 0"],
    ]) {
        await page.$$eval(
            "#explainer-cases button",
            (buttons, wanted) => buttons.find((button) => button.textContent === wanted).click(),
            label,
        );
        assert.equal((await explanation(page)).answer, answer, label);
    }
    assert.equal(await screenText(page), "", "DOS has still not started");

    for (const request of held) request.continue();
    page.on("request", (request) => request.continue());
    await waitForScreen(page, "Anna 1. luku >");
    assert.deepEqual(errors, []);
    await context.close();
});

// What DOS passed is what its line editing left, to the byte: a digit
// taken back with Backspace is not there, and a Tab is a tab, though the
// screen shows it as blanks.
test("the panel explains the line that DOS passed after its line editing, not the keys pressed", options, async () => {
    const opened = await atFirstPrompt();
    const { page } = opened;
    await page.click("#screen");
    await typeKeys(page, ["1", "2", "Backspace", "5", "Tab", "7", " ", "9", "Enter"]);
    const explained = await waitForDosExplanation(page);
    assert.equal(
        explained.from,
        "The run at the DOS screen, from the lines that DOS passed to the program: “15”, a tab, “7”, a blank, “9”, a line end.",
    );
    assert.equal(explained.answer, "Luvut: 7 9 15");
    assert.equal(lastAnswer(await screenText(page)), "Luvut: 7 9 15");
    await closeClean(opened);
});

// Random inputs, typed line by line at the DOS screen as a person types
// them (a seed of LUVUT_SWEEP_SEED, 1 unless set, picks them): after each
// run the panel explains it from what DOS passed to the program, and its
// answer is the one that LUVUT.COM wrote on the screen.
function randomInputs(seed, count) {
    let state = seed >>> 0;
    const next = (n) => {
        state = (Math.imul(state, 1103515245) + 12345) >>> 0;
        return (state >>> 8) % n;
    };
    const pick = (choices) => choices[next(choices.length)];
    const digits = (alphabet, most) => Array.from({ length: next(most + 1) }, () => pick(alphabet)).join("");
    const token = () =>
        pick([
            () => pick(["", "", "-", "+"]) + pick("123456789") + digits("0123456789", 5),
            () => pick(["", "-"]) + "0" + digits("01234567", 6),
            () => pick(["", "-"]) + pick(["0x", "0X"]) + digits("0123456789abcdefABCDEF", 4),
            () => pick(["e", "abc", "x", ".", "+-", "08", "1e3", "0x"]),
        ])();
    const line = () => {
        const tokens = Array.from({ length: next(4) }, token);
        return pick(["", " ", "\t"]) + tokens.join(pick([" ", "  ", "\t"]));
    };
    return Array.from({ length: count }, () => Array.from({ length: 1 + next(3) }, line));
}

test("after each run at the DOS screen, the panel explains it, and its answer is LUVUT.COM's", options, async () => {
    const seed = Number(process.env.LUVUT_SWEEP_SEED ?? 1);
    const opened = await atFirstPrompt();
    const { page } = opened;
    await page.click("#screen");
    const atPrompt = (screen) => screen.split("\n").pop() === "C:\\>";
    for (const [index, lines] of randomInputs(seed, 12).entries()) {
        const what = `seed ${seed}, input ${index}: ${JSON.stringify(lines)}`;
        if (index > 0) {
            await typeKeys(page, "LUVUT\r");
            await waitForScreen(page, "LUVUT\nAnna 1. luku >");
        }
        await forgetExplanation(page);
        let screen = "";
        for (const line of lines) {
            await typeKeys(page, [...line.replaceAll("\t", "\u0000")].map((key) => (key === "\u0000" ? "Tab" : key)));
            await typeKeys(page, "\r");
            screen = await stillScreen(page);
            if (atPrompt(screen)) break;
        }
        if (!atPrompt(screen)) {
            // Ctrl-Z, then Enter, ends the input of a run that waits for more.
            await pressButton(page, "Ctrl-Z");
            await pressButton(page, "Enter");
            screen = await stillScreen(page);
        }
        assert.ok(atPrompt(screen), `${what}: the run ended\n${screen}`);
        const explained = await waitForDosExplanation(page);
        assert.equal(explained.answer, lastAnswer(screen), what);
        assert.equal(explained.status, `How the answer “${lastAnswer(screen)}” came is explained under the screen.`, what);
    }
    await closeClean(opened);
});
