// Headless Chromium around the browser page, for its tests and its
// benchmark: the page served from this machine, opened as a person opens it
// (at a desk or on a phone), its screen read back from the page's text of
// it, and keys typed as a keyboard, an on-screen keyboard or another layout
// delivers them.
"use strict";

const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const { serve } = require("../../scripts/serve-web.js");
const { built } = require("../support/built.js");

const root = path.join(__dirname, "..", "..");
const { web } = built;
const chromium = "/usr/bin/chromium";

// Why the page cannot be driven here, or an empty text when it can.
function whyNot(folder = web) {
    if (!fs.existsSync(chromium)) return "Debian's chromium is not installed";
    try {
        require.resolve("puppeteer-core");
    } catch {
        return "the npm package puppeteer-core is not installed (npm ci)";
    }
    if (!fs.existsSync(path.join(folder, "index.html"))) return `${path.relative(root, folder)} is missing: make web`;
    return "";
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A folder served from this machine: stop() cuts everything it serves off
// from its network at once, open connections too, as a phone in a tunnel
// is; served lists the path of every request that reached it.
async function serveFolder(folder, { caching = false } = {}) {
    const server = await serve(folder, 0, { caching });
    const sockets = new Set();
    const served = [];
    server.on("request", (request) => served.push(new URL(request.url, "http://localhost").pathname));
    server.on("connection", (socket) => {
        sockets.add(socket);
        socket.on("close", () => sockets.delete(socket));
    });
    return {
        server,
        origin: `http://127.0.0.1:${server.address().port}`,
        served,
        stop: () =>
            new Promise((resolve) => {
                if (!server.listening) return resolve();
                server.close(resolve);
                for (const socket of sockets) socket.destroy();
            }),
    };
}

// A served folder and a browser. close() ends both; stopServer() cuts the
// page off from its network. languages are the browser's preferred
// languages, as its settings give them (its own default where none are
// named); caching has the server send what static hosts send.
async function startBrowser(folder = web, { languages, caching } = {}) {
    const puppeteer = require("puppeteer-core");
    const site = await serveFolder(folder, { caching });
    const args = ["--no-sandbox", ...(languages ? [`--accept-lang=${languages.join(",")}`] : [])];
    const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
    return {
        browser,
        origin: site.origin,
        server: site.server,
        served: site.served,
        stopServer: site.stop,
        close: async () => {
            await browser.close();
            await site.stop();
        },
    };
}

const desk = { width: 1200, height: 900 };
const phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };

// A page of its own in a context of its own (no service worker or cache of
// another test), loaded, with every request that left the origin and every
// error it logged collected; the page is index.html unless address, from
// the folder, names another or a fragment.
async function openPage({ browser, origin }, viewport = desk, address = "index.html") {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(viewport);
    const outside = [];
    const errors = [];
    page.on("request", (request) => {
        const url = request.url();
        if (!url.startsWith(origin + "/") && !url.startsWith("data:") && !url.startsWith("blob:")) {
            outside.push(url);
        }
    });
    page.on("console", (message) => {
        if (message.type() === "error") errors.push(message.text());
    });
    page.on("pageerror", (error) => errors.push(String(error)));
    // A sub-path, as on a static host that serves the folder below its root.
    await page.goto(`${origin}/${address}`);
    return { page, context, outside, errors };
}

// The page's text of the screen, as lines with no empty lines at the bottom.
// The page is puppeteer's, or any tab whose evaluate(expression) gives the
// value of a JavaScript expression in the page (tests/web/engines.js), and
// so are those of the waits below.
async function screenText(page) {
    return page.evaluate(`(() => {
        const rows = [...document.querySelectorAll("#screen-text > div")].map((div) => div.textContent);
        while (rows.length > 0 && rows[rows.length - 1] === "") rows.pop();
        return rows.join("\\n");
    })()`);
}

// Waits until the screen's text shows what, and returns it.
async function waitForScreen(page, what, seconds = 30) {
    const deadline = Date.now() + seconds * 1000;
    let text = "";
    while (Date.now() < deadline) {
        text = await screenText(page);
        if (text.includes(what)) return text;
        await pause(20);
    }
    assert.fail(`the screen never showed ${JSON.stringify(what)}; it shows:\n${text}`);
}

// Waits until the screen's text is what, and returns it: a screen that
// shows what and then more fails.
async function expectScreen(page, what, seconds = 30) {
    await waitForScreen(page, what, seconds);
    await pause(300);
    assert.equal(await screenText(page), what);
}

// Types at the focused element as a desk's keyboard does, key by key: "\r"
// is Enter.
async function typeKeys(page, keys) {
    for (const key of keys) {
        await page.keyboard.press(key === "\r" ? "Enter" : key);
    }
}

// Types as a phone's on-screen keyboard does (as Android's keyboards
// deliver it): each character a keydown of no known key (key code 229) and
// then its text as input; Enter a keydown with no code. "\b" and "\n" are
// delete and a line break as several Android keyboards send them: a keydown
// of key code 229 and then nothing but the input event (deleteContentBackward,
// insertLineBreak). The protocol cannot make a keyboard send those alone,
// so that event is made in the page, as the keyboard's.
async function typeOnScreenKeyboard(page, text) {
    const session = await page.createCDPSession();
    const inputOnly = { "\b": "deleteContentBackward", "\n": "insertLineBreak" };
    for (const character of text) {
        if (character in inputOnly) {
            const unidentified = { key: "Unidentified", windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229 };
            await session.send("Input.dispatchKeyEvent", { type: "rawKeyDown", ...unidentified });
            await page.evaluate((inputType) => {
                const event = new InputEvent("beforeinput", { inputType, bubbles: true, cancelable: true });
                document.activeElement.dispatchEvent(event);
            }, inputOnly[character]);
            await session.send("Input.dispatchKeyEvent", { type: "keyUp", ...unidentified });
            continue;
        }
        if (character === "\r") {
            await session.send("Input.dispatchKeyEvent", { type: "rawKeyDown", key: "Enter", windowsVirtualKeyCode: 13 });
            await session.send("Input.dispatchKeyEvent", { type: "keyUp", key: "Enter", windowsVirtualKeyCode: 13 });
            continue;
        }
        const unidentified = { key: "Unidentified", windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229 };
        await session.send("Input.dispatchKeyEvent", { type: "rawKeyDown", ...unidentified });
        await session.send("Input.insertText", { text: character });
        await session.send("Input.dispatchKeyEvent", { type: "keyUp", ...unidentified });
    }
    await session.detach();
}

// Types keys of another layout, as Chromium reports them: each with the
// character it types (key, text) and where it sits (code), and its
// modifiers (Alt 1, Ctrl 2, Shift 8).
async function typeLayoutKeys(page, keys) {
    const session = await page.createCDPSession();
    for (const { key, code, text = key, modifiers = 0, keyCode } of keys) {
        const event = { key, code, modifiers, windowsVirtualKeyCode: keyCode };
        await session.send("Input.dispatchKeyEvent", { type: "keyDown", ...event, text, unmodifiedText: text });
        await session.send("Input.dispatchKeyEvent", { type: "keyUp", ...event });
    }
    await session.detach();
}

// Composes text with an IME, as Chromium reports it: each stage of the
// composition in turn, then the text committed.
async function compose(page, stages) {
    const session = await page.createCDPSession();
    for (const text of stages) {
        await session.send("Input.imeSetComposition", { text, selectionStart: text.length, selectionEnd: text.length });
    }
    await session.send("Input.insertText", { text: stages[stages.length - 1] });
    await session.detach();
}

// Pastes text into the focused element, as the browser does for Ctrl-V.
async function paste(page, text) {
    await page.evaluate((pasted) => {
        const clipboardData = new DataTransfer();
        clipboardData.setData("text/plain", pasted);
        document.activeElement.dispatchEvent(
            new ClipboardEvent("paste", { clipboardData, bubbles: true, cancelable: true }),
        );
    }, text);
}

// Clicks the page's button of that label (its text).
async function pressButton(page, label) {
    const clicked = await page.$$eval(
        "#keys button",
        (buttons, wanted) => {
            const button = buttons.find((candidate) => candidate.textContent === wanted);
            button?.click();
            return button !== undefined;
        },
        label,
    );
    assert.ok(clicked, `the page has no button ${label}`);
}

// The screen's text once it has stood still for a moment: DOS has taken
// what was typed and done what it does with it.
async function stillScreen(page, seconds = 30) {
    const deadline = Date.now() + seconds * 1000;
    let text = await screenText(page);
    let since = Date.now();
    while (Date.now() < deadline) {
        await pause(100);
        const now = await screenText(page);
        if (now !== text) {
            text = now;
            since = Date.now();
        } else if (Date.now() - since >= 600) {
            return text;
        }
    }
    assert.fail(`the screen never stood still; it shows:\n${text}`);
}

// The explainer's panel: the line that says what it explains, its
// headings, the answer its last line gives, and what it last announced.
async function explanation(page) {
    return page.evaluate(`(() => {
        const panel = document.getElementById("explanation");
        const items = [...panel.querySelectorAll("li")];
        const last = items.length > 0 ? items[items.length - 1].textContent : "";
        return {
            from: panel.querySelector("p")?.textContent ?? "",
            headings: [...panel.querySelectorAll("h3")].map((heading) => heading.textContent),
            answer: /Luvut: .*$/.exec(last)?.[0] ?? "",
            status: document.getElementById("explainer-status").textContent,
        };
    })()`);
}

// Waits until the panel's explanation is as wanted(explanation) has it,
// and returns it; what names what was waited for, should it never come.
async function waitForPanel(page, what, wanted, seconds = 30) {
    const deadline = Date.now() + seconds * 1000;
    let shown = await explanation(page);
    while (!wanted(shown)) {
        if (Date.now() > deadline) assert.fail(`the panel never ${what}; it says: ${JSON.stringify(shown)}`);
        await pause(50);
        shown = await explanation(page);
    }
    return shown;
}

// Waits until the panel gives the answer, and returns its explanation.
const waitForAnswer = (page, answer, seconds) =>
    waitForPanel(page, `gave the answer ${answer}`, (shown) => shown.answer === answer, seconds);

// Waits until the panel explains a run at the DOS screen (it is emptied
// first by forgetExplanation) and has announced that answer, a paint after
// the explanation, and returns the explanation.
const waitForDosExplanation = (page, seconds) =>
    waitForPanel(
        page,
        "explained the run",
        (shown) => shown.from.includes("DOS") && shown.answer !== "" && shown.status.includes(shown.answer),
        seconds,
    );
const forgetExplanation = (page) =>
    page.evaluate(`document.getElementById("explanation").replaceChildren(); undefined`);

// The answer of the latest run on the screen.
const lastAnswer = (screen) => screen.split("\n").filter((row) => row.includes("Luvut: ")).pop()?.replace(/^.*(Luvut: )/, "$1");

const { finished, typical } = require("./runs.js");

module.exports = {
    serveFolder,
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
    waitForAnswer,
    waitForPanel,
    waitForDosExplanation,
    forgetExplanation,
    lastAnswer,
    finished,
    typical,
    web,
};
