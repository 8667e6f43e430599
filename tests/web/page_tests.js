// What the page's Chromium tests share: one headless Chromium for a file's
// tests, started before the first and closed after the last, and pages of
// its own for each test, closed when that test ends, whether it passed or
// not, so that a failure leaves nothing running for the next test.
//
// Without Chromium or puppeteer-core a file's tests are skipped, and with
// LUVUT_REQUIRE_ALL_HOSTS set they fail instead.
"use strict";

const { before, after } = require("node:test");
const assert = require("node:assert/strict");
const crypto = require("crypto");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { skipWhereMissing } = require("../support/required.js");
const { whyNot, pause, startBrowser, desk, openPage, waitForScreen, typeKeys, waitForDosExplanation, web } = require("./browser.js");

const missing = whyNot();
// The options of every test of the file: skipped, saying why, where
// Chromium cannot run.
const options = skipWhereMissing(missing);

// The file's Chromium and the server of build/web that it visits.
const shared = { chromium: null };
before(async () => {
    if (missing === "") shared.chromium = await startBrowser();
});
after(async () => {
    await shared.chromium?.close();
});

// A browser context of the test t's own (no service worker or cache of
// another test), closed when t ends.
async function contextFor(t, browser = shared.chromium.browser) {
    const context = await browser.createBrowserContext();
    t.after(() => context.close().catch(() => {}));
    return context;
}

// A page of the test t's own at DOS's first prompt, closed when t ends;
// address is openPage's.
async function atFirstPrompt(t, viewport = desk, browser = shared.chromium, address = undefined) {
    const opened = await openPage(browser, viewport, address);
    t.after(() => opened.context.close().catch(() => {}));
    await waitForScreen(opened.page, "Anna 1. luku >");
    return opened;
}

// A page of the test t's own after the typical run at its DOS screen, once
// the panel has explained that run.
async function afterTypicalRun(t) {
    const opened = await atFirstPrompt(t);
    await opened.page.click("#screen");
    await typeKeys(opened.page, "7\r2\r5\r");
    await waitForDosExplanation(opened.page);
    return opened;
}

// What every test of a page ends with: it asked nothing of another origin
// and logged no error.
function expectClean({ outside, errors }) {
    assert.deepEqual(outside, [], "no request leaves the page's origin");
    assert.deepEqual(errors, [], "nothing is logged as an error");
}

// Long enough for the engine to have gone to sleep at the prompt.
const asleep = () => pause(1500);

// Changes a file of a copy of the page's folder, change(text) giving its
// new text, and takes its precompressed copies away with the old text, so
// that the host serves the new one.
function changeFile(file, change) {
    fs.writeFileSync(file, change(fs.readFileSync(file, "utf8")));
    for (const suffix of [".br", ".gz"]) fs.rmSync(file + suffix, { force: true });
}

// Makes a changed copy of the page's folder a release, as make-web makes
// one: the SHA-256 of DOS's files in each page, and of every file in the
// service worker's list, which names its cache anew, so that a visit
// installs it as a new worker.
function release(folder) {
    const digest = (bytes, encoding) => crypto.createHash("sha256").update(bytes).digest(encoding);
    const sum = (file, encoding = "hex") => digest(fs.readFileSync(path.join(folder, file)), encoding);
    const { engine, files: listed } = releaseOf(folder);
    for (const page of ["index.html", "index.fi.html"]) {
        changeFile(path.join(folder, page), (text) => {
            const html = text
                .replace(
                    /(<script type="application\/json" id="file-sums">)[^<]*/,
                    `$1${JSON.stringify({ "dosbox.wasm": sum(`${engine}/dosbox.wasm`), "LUVUT.COM": sum("LUVUT.COM"), "READS.COM": sum("READS.COM") })}`,
                )
                .replace(/(integrity: ")sha256-[^"]*/, `$1sha256-${sum(`${engine}/dosbox.js`, "base64")}`);
            // The policy allows the scripts written into the page by their
            // hashes, which change with them.
            const hashes = [...html.matchAll(/<script>([^]*?)<\/script>/g)].map(([, script]) => `'sha256-${digest(script, "base64")}'`);
            return html.replace(/script-src 'self' .*? 'wasm-unsafe-eval'/, `script-src 'self' ${hashes.join(" ")} 'wasm-unsafe-eval'`);
        });
    }
    const files = listed.map(([file]) => [file, sum(file === "./" ? "index.html" : file)]);
    const cache = `luvut-${crypto.createHash("sha256").update(JSON.stringify(files)).digest("hex").slice(0, 16)}`;
    writeRelease(folder, { cache, engine, files });
    return cache;
}

// What the release's file in a page's folder tells its service worker: the
// cache's name, the engine's folder and each file with its SHA-256.
function releaseOf(folder) {
    return JSON.parse(/^self\.release = (\{.*\});$/m.exec(fs.readFileSync(path.join(folder, "release.js"), "utf8"))[1]);
}

function writeRelease(folder, release) {
    changeFile(path.join(folder, "release.js"), (text) => text.replace(/^self\.release = .*$/m, `self.release = ${JSON.stringify(release)};`));
}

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

module.exports = {
    options,
    shared,
    contextFor,
    atFirstPrompt,
    afterTypicalRun,
    releaseOf,
    writeRelease,
    expectClean,
    asleep,
    changeFile,
    release,
    withOwnCopy,
};
