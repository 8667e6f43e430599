// The browser page in headless Chromium, driven as a person drives it: click
// the screen, type at the prompts or press the page's buttons, and read the
// screen back from the page's text of it.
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
const path = require("path");
const { serve } = require("../../scripts/serve-web.js");

const root = path.join(__dirname, "..", "..");
const web = path.join(root, "build", "web");
const chromium = "/usr/bin/chromium";
const screenshot = process.env.LUVUT_WEB_SCREENSHOT ?? path.join(root, "build", "web-page.png");

function whyNot() {
    if (!fs.existsSync(chromium)) return "Debian's chromium is not installed";
    try {
        require.resolve("puppeteer-core");
    } catch {
        return "the npm package puppeteer-core is not installed (npm ci)";
    }
    if (!fs.existsSync(path.join(web, "index.html"))) return "build/web is missing: make web";
    return "";
}
const missing = whyNot();
if (missing !== "" && process.env.LUVUT_REQUIRE_EMULATORS !== undefined) {
    throw new Error(`${missing}, and LUVUT_REQUIRE_EMULATORS is set`);
}
const options = missing === "" ? {} : { skip: missing };

let server;
let browser;
let origin;
before(async () => {
    if (missing !== "") return;
    const puppeteer = require("puppeteer-core");
    server = await serve(web, 0);
    origin = `http://127.0.0.1:${server.address().port}`;
    browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: ["--no-sandbox"] });
});
after(async () => {
    await browser?.close();
    server?.close();
});

// A page of its own, loaded, with every request that left the origin and
// every error it logged collected.
async function openPage() {
    const page = await browser.newPage();
    await page.setViewport({ width: 1200, height: 900 });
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
    const started = Date.now();
    // A sub-path, as on a static host that serves the folder below its root.
    await page.goto(`${origin}/index.html`);
    return { page, outside, errors, started };
}

// The page's text of the screen, as lines with no empty lines at the bottom.
async function screenText(page) {
    const rows = await page.$$eval("#screen-text > div", (divs) => divs.map((div) => div.textContent));
    while (rows.length > 0 && rows[rows.length - 1] === "") rows.pop();
    return rows.join("\n");
}

// Waits until the screen's text shows what, and returns it.
async function waitForScreen(page, what, seconds = 30) {
    const deadline = Date.now() + seconds * 1000;
    let text = "";
    while (Date.now() < deadline) {
        text = await screenText(page);
        if (text.includes(what)) return text;
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    assert.fail(`the screen never showed ${JSON.stringify(what)}; it shows:\n${text}`);
}

// Types at the focused screen as a keyboard does, key by key.
async function typeKeys(page, keys) {
    for (const key of keys) {
        await page.keyboard.press(key === "\r" ? "Enter" : key);
        await new Promise((resolve) => setTimeout(resolve, 40));
    }
}

// The screen once the program has answered and DOS is back at its prompt.
const finished = (run) => `${run}\nC:\\>`;

const typical = "Anna 1. luku >7\nAnna 2. luku >2\nAnna 3. luku >5\nLuvut: 2 5 7";

test("a person types the typical run, then runs luvut again at the prompt", options, async () => {
    const { page, outside, errors, started } = await openPage();
    await waitForScreen(page, "Anna 1. luku >");
    console.log(`# first prompt ${Date.now() - started} ms after the page began to load`);
    assert.equal(await screenText(page), "Anna 1. luku >", "the program starts at once on a cleared screen");

    await page.click("#screen");
    await typeKeys(page, "7\r2\r5\r");
    assert.equal(await waitForScreen(page, "C:\\>"), finished(typical));

    await typeKeys(page, "luvut\r");
    await waitForScreen(page, "luvut\nAnna 1. luku >");
    await typeKeys(page, "5 3 9\r");
    await waitForScreen(page, "Luvut: 3 5 9");
    assert.equal(
        await waitForScreen(page, "Luvut: 3 5 9\nC:\\>"),
        finished(`${finished(typical)}luvut\nAnna 1. luku >5 3 9\nAnna 2. luku >Anna 3. luku >Luvut: 3 5 9`),
    );

    await page.screenshot({ path: screenshot, fullPage: true });
    assert.deepEqual(outside, [], "no request leaves the page's origin");
    assert.deepEqual(errors, [], "nothing is logged as an error");
    await page.close();
});

test("the page's buttons alone type a run", options, async () => {
    const { page, outside, errors } = await openPage();
    await waitForScreen(page, "Anna 1. luku >");
    for (const label of ["7", "Enter", "2", "Enter", "5", "Enter"]) {
        await page.click(`#keys button[data-keys="${label}"]`);
        await new Promise((resolve) => setTimeout(resolve, 80));
    }
    assert.equal(await waitForScreen(page, "C:\\>"), finished(typical));
    assert.deepEqual(outside, [], "no request leaves the page's origin");
    assert.deepEqual(errors, [], "nothing is logged as an error");
    await page.close();
});
