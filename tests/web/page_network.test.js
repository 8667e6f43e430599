// The page in headless Chromium and its host: the policy that keeps every
// request on the page's origin, the first visit's fetches, the page with the
// network gone and its update, its links, and the page opened as a file.
//
//   node --test tests/web/page_network.test.js
//
// The page comes from build/web (make web), served from this machine.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const { desk, openPage, pause, waitForScreen, expectScreen, typeKeys, waitForDosExplanation, web } = require("./browser.js");
const { finished, typical } = require("./runs.js");
const {
    options,
    shared,
    contextFor,
    atFirstPrompt,
    expectClean,
    changeFile,
    release,
    releaseOf,
    writeRelease,
    withOwnCopy,
} = require("./page_tests.js");

test("the page's policy refuses a request to another origin that the page makes", options, async (t) => {
    const opened = await atFirstPrompt(t);
    const { page } = opened;
    // Another origin of this same server: were the request made, it would
    // arrive.
    const elsewhere = shared.chromium.origin.replace("127.0.0.1", "localhost");
    let arrived = 0;
    shared.chromium.server.on("request", (request) => {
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
        const fetchFailed = await fetch(`${url}/LUVUT.COM`).then(
            () => false,
            () => true,
        );
        await imageFailed;
        await new Promise((resolve) => setTimeout(resolve, 100));
        return { violations: violations.sort(), fetchFailed };
    }, elsewhere);
    assert.deepEqual(refused, { violations: ["connect-src", "img-src"], fetchFailed: true });
    assert.equal(arrived, 0, "the requests were never made");

    // The three scripts written into the page's head are the hashed ones;
    // the sums of DOS's files, the page's texts, the panel's and std::cin's
    // answers are data blocks, which run nothing. Every other script comes
    // from the page's folder.
    const scripts = await page.$$eval("script", (elements) =>
        elements.map((script) => (script.src ? new URL(script.src).pathname : `inline ${script.type || "script"}`)),
    );
    assert.deepEqual(
        scripts.filter((script) => script.startsWith("inline")),
        [
            "inline script",
            "inline script",
            "inline script",
            "inline application/json",
            "inline application/json",
            "inline application/json",
            "inline application/json",
        ],
    );
    assert.ok(
        scripts.filter((script) => !script.startsWith("inline")).every((script) => script.startsWith("/") && !script.includes("//")),
        scripts.join(" "),
    );
});

// Waits until what the host served holds what served() looks for, for at
// most 30 s; the message says what it had served last.
async function waitForServed(own, what, served) {
    const deadline = Date.now() + 30000;
    while (!served(own.served)) {
        if (Date.now() > deadline) assert.fail(`the host never served ${what}; it served ${own.served.join(" ")}`);
        await pause(50);
    }
}

// The server sends no caching headers, the worst host for this: with them
// or without, the page's files come from the host once on a first visit,
// the service worker's copies included. The browser asks for the page's
// icon only once the page has loaded, and on a busy machine that can be
// after DOS's first prompt, when the worker installs: as it is here when
// the icon's link comes once the worker has begun to fetch the page's
// files (the licence, which only the worker asks for).
for (const [what, iconLate] of [
    ["", false],
    [", the icon asked for after the first prompt", true],
]) {
    test(`a first visit fetches each of the page's files from the host once, and keeps every one${what}`, options, async (t) => {
        await withOwnCopy({}, async (own, folder) => {
            const index = path.join(folder, "index.html");
            const iconLink = '<link rel="icon" href="favicon.svg" type="image/svg+xml">';
            if (iconLate) {
                changeFile(index, (text) => text.replace(iconLink, ""));
                release(folder);
            }
            const opened = await atFirstPrompt(t, desk, own);
            const { page } = opened;
            let linkedAt = 0;
            if (iconLate) {
                await waitForServed(own, "the worker's fetch of the licence", (served) => served.includes("/licences/LICENSE.txt"));
                linkedAt = own.served.length;
                await page.evaluate((html) => document.head.insertAdjacentHTML("beforeend", html), iconLink);
            }
            const kept = await page.evaluate(async () => {
                await navigator.serviceWorker.ready;
                const [name] = await caches.keys();
                const requests = await (await caches.open(name)).keys();
                return requests.map((request) => new URL(request.url).pathname).sort();
            });
            const pageFiles = releaseOf(folder).files;
            assert.deepEqual(kept, ["/", ...pageFiles.filter(([file]) => file !== "./").map(([file]) => `/${file}`)].sort());
            // The browser has asked for the icon since its link came.
            if (iconLate) {
                await waitForServed(own, "the icon after its link", (served) => served.slice(linkedAt).includes("/favicon.svg"));
            }
            const times = new Map();
            for (const served of own.served) times.set(served, (times.get(served) ?? 0) + 1);
            const twice = [...times].filter(([, count]) => count > 1);
            assert.deepEqual(twice, [], "no file is fetched from the host twice");

            // The next visit asks the host for the page's small files again, but
            // takes the engine's from the worker's copies.
            await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
            const before = own.served.length;
            await page.reload();
            await waitForScreen(page, "Anna 1. luku >");
            const again = own.served.slice(before);
            assert.ok(again.includes("/index.html"), again.join(" "));
            assert.deepEqual(again.filter((file) => file.startsWith("/engine/")), [], "the engine comes from the worker's copies");
            // With no icon's link at load, the browser looked for
            // /favicon.ico, which the folder has not.
            if (iconLate) {
                assert.ok(own.served.includes("/favicon.ico"));
                opened.errors = opened.errors.filter((error) => !error.includes("404 (Not Found)"));
            }
            expectClean(opened);
        });
    });
}

test("after a first visit the page runs with the network gone, and an update reaches the next visit", options, async (t) => {
    // A copy of the folder, which the test updates, served by a server of
    // its own, which the test stops.
    await withOwnCopy({}, async (own, folder) => {
        const opened = await atFirstPrompt(t, desk, own);
        const { page } = opened;
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });

        const index = path.join(folder, "index.html");
        changeFile(index, (text) => text.replace("<title>", "<title>Updated: "));
        const cache = release(folder);
        await page.reload();
        assert.match(await page.title(), /^Updated: /, "the update reaches the next visit");
        // The update's worker has kept it whole, in place of the release
        // before.
        await page.waitForFunction(async (name) => (await caches.keys()).join() === name, { timeout: 30000 }, cache);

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

test("every link on the page leads somewhere", options, async (t) => {
    const opened = await atFirstPrompt(t);
    const { page } = opened;
    const links = await page.$$eval("a[href]", (anchors) => anchors.map((anchor) => anchor.href));
    // Among them, the engine's licence and build, and its exact source, on
    // the page's own host.
    for (const file of ["engine/README.txt", "engine/dosbox-source.tar"]) {
        assert.ok(links.includes(`${shared.chromium.origin}/${file}`), `the page links ${file}`);
    }
    for (const link of links) {
        const status = await page.evaluate((url) => fetch(url, { method: "HEAD" }).then((response) => response.status), link);
        assert.equal(status, 200, link);
    }
    expectClean(opened);
});

// Opened from the unpacked folder as a file, the page cannot fetch what
// runs DOS, so in place of the screen it says how to serve the folder; its
// links still lead to the files beside it. It asks for no manifest there,
// which the browser would refuse with an error, and logs none.
test("opened as a file, the page says how to serve its folder", options, async (t) => {
    const context = await contextFor(t);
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
    assert.deepEqual(errors, [], "nothing is logged as an error, not even the browser's refusal of a manifest");
});

// The next release of the page, made of this one in its folder as a
// release changes it: its engine in a folder of another name, which the
// release before never had, and that engine's script marks the page it
// runs in. The pages' sums and their policy's hashes are made again; and
// the service worker, which names the engine's files, is a new one.
function makeNextRelease(folder) {
    const [build] = fs.readdirSync(path.join(folder, "engine")).filter((name) => name.startsWith("dosbox-"));
    const [from, to] = [`engine/${build}/`, `engine/${build}-next/`];
    fs.renameSync(path.join(folder, from), path.join(folder, to));
    changeFile(path.join(folder, to, "dosbox.js"), (text) => `${text}\nwindow.nextEngine = true;\n`);
    for (const page of ["index.html", "index.fi.html"]) {
        changeFile(path.join(folder, page), (text) => text.replaceAll(from, to));
    }
    const before = releaseOf(folder);
    writeRelease(folder, { ...before, engine: `engine/${build}-next`, files: before.files.map(([file, sum]) => [file.replace(from, to), sum]) });
    return release(folder);
}

// A returning visitor gets the next release whole, over the service
// worker's copies of the one before, whether the host sends caching headers
// or not; and the next release then runs with the network gone.
for (const caching of [false, true]) {
    test(`a returning visitor gets the next release whole, ${caching ? "with" : "without"} caching headers`, options, async (t) => {
        await withOwnCopy({ caching }, async (own, folder) => {
            const opened = await atFirstPrompt(t, desk, own);
            const { page } = opened;
            await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });

            const cache = makeNextRelease(folder);
            await page.reload();
            await waitForScreen(page, "Anna 1. luku >");
            assert.equal(await page.evaluate(() => window.nextEngine), true, "the next release's engine runs");
            await page.waitForFunction(async (name) => (await caches.keys()).join() === name, { timeout: 30000 }, cache);

            // With the network gone, the next release runs in either
            // language, though only the English page was visited since.
            await own.stopServer();
            for (const name of ["index.html", "index.fi.html"]) {
                await page.goto(new URL(name, page.url()).href);
                await waitForScreen(page, "Anna 1. luku >");
                assert.equal(await page.evaluate(() => window.nextEngine), true, `and ${name} runs it with the network gone`);
            }
            await page.click("#screen");
            await typeKeys(page, "7\r2\r5\r");
            await expectScreen(page, finished(typical));
            assert.deepEqual(opened.errors, [], "nothing is logged as an error");
        });
    });
}

// A next release whose engine the host gives cut (a whole answer, 200, of
// half its bytes) is never run, nor kept: the page says so, the worker of
// the release before stays, and once the host gives the engine whole, the
// next visit and every one after runs it.
test("a next release with a cut engine is never run nor kept, and runs once the host has it whole", options, async (t) => {
    await withOwnCopy({}, async (own, folder) => {
        const opened = await atFirstPrompt(t, desk, own);
        const { page } = opened;
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
        const [before] = await page.evaluate(() => caches.keys());

        const cache = makeNextRelease(folder);
        const [engine] = fs.readdirSync(path.join(folder, "engine")).filter((name) => name.endsWith("-next"));
        const wasm = path.join(folder, "engine", engine, "dosbox.wasm");
        const whole = fs.readFileSync(wasm);
        changeFile(wasm, () => whole.subarray(0, whole.length >> 1));
        await page.reload();
        await page.waitForSelector("#dos-failed:not([hidden])", { timeout: 30000 });
        assert.match(await page.$eval("#dos-failed p", (element) => element.textContent), /dosbox\.wasm .*failed its check/);
        // The next release's worker, where the browser tried it, failed
        // to install and kept nothing.
        await page.waitForFunction(
            async (name) =>
                (await caches.keys()).join() === name && (await navigator.serviceWorker.getRegistration()).installing === null,
            { timeout: 30000 },
            before,
        );

        fs.writeFileSync(wasm, whole);
        for (let visit = 1; visit <= 3; visit++) {
            await page.reload();
            await waitForScreen(page, "Anna 1. luku >");
            assert.equal(await page.evaluate(() => window.nextEngine), true, `visit ${visit} runs the next engine`);
        }
        await page.waitForFunction(async (name) => (await caches.keys()).join() === name, { timeout: 30000 }, cache);
        expectClean(opened);
    });
});

// What DOS runs is checked before DOS gets it: the engine's script and its
// WebAssembly and the two DOS programs, each missing (a 404), cut in half or with a bit
// flipped, on a first visit. DOS then does not start, and the page says in
// place of the screen what failed, with a way to try again, which starts
// DOS once the host has the file whole again. An engine that failed is
// kept by no service worker.
for (const caching of [false, true]) {
test(`a file that DOS runs, missing, cut or changed, is never run, and the page says what failed, ${caching ? "with" : "without"} caching headers`, options, async () => {
    await withOwnCopy({ caching }, async (own, folder) => {
        const [engine] = fs.readdirSync(path.join(folder, "engine")).filter((name) => name.startsWith("dosbox-"));
        for (const [name, file] of [
            ["dosbox.js", `engine/${engine}/dosbox.js`],
            ["dosbox.wasm", `engine/${engine}/dosbox.wasm`],
            ["LUVUT.COM", "LUVUT.COM"],
            ["READS.COM", "READS.COM"],
        ]) {
            const where = path.join(folder, file);
            const whole = fs.readFileSync(where);
            for (const [fault, spoil, said] of [
                ["missing", () => fs.rmSync(where), `DOS cannot start: ${name} did not come from the host, which answered 404.`],
                ["cut in half", () => fs.writeFileSync(where, whole.subarray(0, whole.length >> 1)), `DOS cannot start: ${name} came, but not whole or not as it was built: it failed its check.`],
                ["a bit flipped", () => fs.writeFileSync(where, Buffer.from(whole).map((byte, at) => (at === whole.length >> 1 ? byte ^ 0x10 : byte))), `DOS cannot start: ${name} came, but not whole or not as it was built: it failed its check.`],
            ]) {
                const what = `${name} ${fault}`;
                spoil();
                for (const suffix of [".br", ".gz"]) fs.rmSync(where + suffix, { force: true });
                const opened = await openPage(own, desk);
                try {
                    await opened.page.waitForSelector("#dos-failed:not([hidden])", { timeout: 30000 });
                    assert.equal(await opened.page.$eval("#dos-failed p", (element) => element.textContent), said, what);
                    assert.equal(await opened.page.$eval("#screen", (element) => element.hidden), true, what);
                    fs.writeFileSync(where, whole);
                    await Promise.all([opened.page.waitForNavigation(), opened.page.click("#dos-failed button")]);
                    await waitForScreen(opened.page, "Anna 1. luku >");
                } finally {
                    await opened.context.close();
                }
            }
        }
    });
});
}

// Behind a service worker that kept every file whole, a file that the host
// now gives cut is not run: the kept copy is, and it stays the good one.
test("behind the worker, a cut LUVUT.COM on the host runs the kept copy, which stays whole", options, async (t) => {
    await withOwnCopy({}, async (own, folder) => {
        const opened = await atFirstPrompt(t, desk, own);
        const { page } = opened;
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
        const program = path.join(folder, "LUVUT.COM");
        const whole = fs.readFileSync(program);
        fs.writeFileSync(program, whole.subarray(0, whole.length >> 1));
        await page.reload();
        await waitForScreen(page, "Anna 1. luku >");
        await page.click("#screen");
        await typeKeys(page, "7\r2\r5\r");
        await expectScreen(page, finished(typical));
        const kept = await page.evaluate(async () => (await (await caches.match("LUVUT.COM")).arrayBuffer()).byteLength);
        assert.equal(kept, whole.length, "the kept copy is the whole one");
        expectClean(opened);
    });
});
