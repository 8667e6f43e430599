// The browser page's benchmark, in headless Chromium: what the page costs
// while the program waits at its first prompt and in a hidden tab, how soon a key shows on the
// screen, how soon the first prompt shows, how long the page's own work
// keeps it from answering while DOS runs, what the page loads, and how long
// the panel takes to explain an input. Each
// figure stands beside a floor measured in the same run, in the same
// browser:
//
//   - the CPU of every process of the browser while the page waits, beside
//     the same browser showing a plain text page of the same folder;
//   - a key's echo, beside the echo of a key into a plain textarea;
//   - the first prompt, beside the page's own load event;
//   - a first visit in a fresh profile on a phone's network and processor
//     (Lighthouse's mobile profile: 150 ms, 1.6 Mbit/s down, the processor
//     4 times slower), from a host that sends no caching headers and from
//     one that sends what static hosts send, each serving the page's files
//     precompressed with gzip alone and with brotli too: the bytes on the
//     wire, the service worker's included, beside the page's files each
//     compressed once, the first prompt and, from the page's own timeline,
//     the steps to it; and then the first prompt of a visit again: the
//     medians of five visits, each its own fresh profile. The host
//     itself is the slow network, so that the service worker's requests meet
//     it too (the browser's own throttling leaves them out).
//
//   node bench/web/page_bench.js [FOLDER]
//
// FOLDER is the page's folder (build/web). The table goes to standard
// output; the exit status is 1 when a target is missed.
"use strict";

const fs = require("fs");
const path = require("path");
const { serve } = require("../../scripts/serve-web.js");
const { whyNot, pause, startBrowser, waitForScreen, web } = require("../../tests/web/browser.js");
const { phoneLink, gzip, brotli, median, printFigures } = require("./figures.js");

const folder = path.resolve(process.argv[2] ?? web);
const waitSeconds = 5;
const echoSamples = 9;

// The CPU time, in seconds, of the process pid and all its descendants.
function cpuSeconds(pid) {
    const children = new Map();
    const times = new Map();
    for (const entry of fs.readdirSync("/proc")) {
        if (!/^\d+$/.test(entry)) continue;
        try {
            const stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8");
            const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
            const parent = Number(fields[1]);
            if (!children.has(parent)) children.set(parent, []);
            children.get(parent).push(Number(entry));
            times.set(Number(entry), Number(fields[11]) + Number(fields[12]));
        } catch {
            // The process ended while it was being read.
        }
    }
    let ticks = 0;
    for (const pending = [pid]; pending.length > 0; ) {
        const next = pending.pop();
        ticks += times.get(next) ?? 0;
        pending.push(...(children.get(next) ?? []));
    }
    return ticks / 100;
}

// The share of one core that the whole browser takes over a few seconds.
async function cpuShare(browser) {
    const pid = browser.process().pid;
    const before = cpuSeconds(pid);
    const started = Date.now();
    await pause(waitSeconds * 1000);
    return (cpuSeconds(pid) - before) / ((Date.now() - started) / 1000);
}

// Milliseconds from a key's keydown to the change of the element that shows
// it, each key typed after waitMs.
async function echoTimes(page, keys, shownIn, waitMs) {
    await page.evaluate((selector) => {
        window.benchEchoes = [];
        document.addEventListener("keydown", () => {
            window.benchKeyDown = performance.now();
        }, true);
        new MutationObserver(() => {
            if (window.benchKeyDown !== undefined) {
                window.benchEchoes.push(performance.now() - window.benchKeyDown);
                window.benchKeyDown = undefined;
            }
        }).observe(document.querySelector(selector), { subtree: true, childList: true, characterData: true });
    }, shownIn);
    for (const key of keys) {
        await pause(waitMs);
        const count = await page.evaluate(() => window.benchEchoes.length);
        await page.keyboard.press(key);
        await page.waitForFunction((seen) => window.benchEchoes.length > seen, { timeout: 10000 }, count);
    }
    return page.evaluate(() => window.benchEchoes);
}

// The longest that the page's thread is kept from a timer while DOS runs:
// while a line is typed and the program answers it.
async function longestDelay(page) {
    return page.evaluate(async () => {
        let longest = 0;
        let last = performance.now();
        const timer = setInterval(() => {
            const now = performance.now();
            longest = Math.max(longest, now - last);
            last = now;
        }, 1);
        document.querySelector("#keys button[data-text='LUVUT\\n']")?.click();
        await new Promise((resolve) => setTimeout(resolve, 2000));
        clearInterval(timer);
        return longest;
    });
}

// The steps of a first visit, in ms from its start, from the page's own
// timeline: when each file, or the last of a group, had come, and the marks
// of DOS's start (web/player.js).
const visitSteps = [
    ["index.html", ["index.html"]],
    ["luvut.css and dosbox.js", ["luvut.css", "dosbox.js"]],
    ["the page's scripts", ["luvut.js"]],
    ["LUVUT.COM, READS.COM", ["LUVUT.COM", "READS.COM"]],
    ["dosbox.wasm", ["dosbox.wasm"]],
    ["the engine compiled", "luvut: engine compiled"],
    ["the engine has started", "luvut: engine started"],
    ["the first frame drawn", "luvut: first frame drawn"],
    ["the screen's text shown", "luvut: screen's text shown"],
];

async function stepsOf(page) {
    const timeline = await page.evaluate(() => ({
        files: performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource")).map((entry) => ({
            file: new URL(entry.name).pathname.split("/").pop() || "index.html",
            end: entry.responseEnd,
        })),
        marks: performance.getEntriesByType("mark").map((mark) => ({ name: mark.name, at: mark.startTime })),
    }));
    return visitSteps.map(([step, what]) => {
        const at = Array.isArray(what)
            ? Math.max(...timeline.files.filter((entry) => what.includes(entry.file)).map((entry) => entry.end))
            : timeline.marks.find((mark) => mark.name === what)?.at;
        return [step, at];
    });
}

// The program's first prompt, and a script for each document of a visit
// that notes when it is first in the screen's text (window.promptAt), on
// the page's own timeline: from the start of the page's navigation, as the
// steps are, and at the change of the text itself, not at the next look of
// this script's, which a busy page answers late.
const prompt = "Anna 1. luku >";
function notePrompt(prompt) {
    const observer = new MutationObserver(() => {
        if (document.getElementById("screen-text")?.textContent.includes(prompt)) {
            window.promptAt = performance.now();
            observer.disconnect();
        }
    });
    observer.observe(document, { subtree: true, childList: true, characterData: true });
}

// A first visit on the mobile profile, in a fresh context of the browser,
// from a host of this folder with or without caching headers, serving the
// encodings named, until the service worker has kept the page: the bytes
// that the host sent, the files it sent more than once, the first prompt
// and the steps to it; and then a visit again, with the page kept.
async function firstVisit(browser, caching, encodings) {
    const sent = new Map();
    let bytes = 0;
    const host = await serve(folder, 0, {
        caching,
        encodings,
        link: phoneLink,
        sent: (file, count) => {
            sent.set(file, (sent.get(file) ?? 0) + 1);
            bytes += count;
        },
    });
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        const session = await page.createCDPSession();
        await session.send("Emulation.setCPUThrottlingRate", { rate: 4 });
        await page.evaluateOnNewDocument(notePrompt, prompt);
        const address = `http://127.0.0.1:${host.address().port}/index.html`;
        const promptOnScreen = async () => {
            await waitForScreen(page, prompt, 60);
            return page.evaluate(() => window.promptAt);
        };
        await page.goto(address);
        const firstPrompt = await promptOnScreen();
        const steps = await stepsOf(page);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000 });
        const twice = [...sent].filter(([, count]) => count > 1).map(([file]) => file);
        // Each of the panel's inputs explained five times on the slow
        // processor, once the engine sleeps: from the click to the
        // explanation in the page, with whatever the page does in promises'
        // callbacks before an await of this script's own (its steps come at
        // the next frame). The figure is the slowest input's median.
        await pause(1500);
        const explaining = await page.evaluate(async () => {
            const medians = [];
            for (const button of document.querySelectorAll("#explainer-cases button")) {
                const times = [];
                for (let round = 0; round < 5; round += 1) {
                    const clicked = performance.now();
                    button.click();
                    await null;
                    times.push(performance.now() - clicked);
                }
                medians.push(times.sort((a, b) => a - b)[2]);
            }
            return Math.max(...medians);
        });
        await page.goto(address);
        const repeatPrompt = await promptOnScreen();
        return { bytes, twice, firstPrompt, steps, explaining, repeatPrompt };
    } finally {
        await context.close();
        host.close();
    }
}

// The files of the page's folder, but for its downloads.
function pageFolderFiles() {
    const files = [];
    const walk = (at) => {
        for (const entry of fs.readdirSync(at, { withFileTypes: true })) {
            const file = path.join(at, entry.name);
            if (!entry.isDirectory()) files.push(file);
            else if (file !== path.join(folder, "downloads")) walk(file);
        }
    };
    walk(folder);
    return files;
}

// The floor of a first visit's prompt on the phone's link: a round trip
// for the page, one for the files it names, and the bytes of the files that
// the prompt needs (those of visitSteps), as the host sends them, at the
// link's rate.
function promptFloor(encodings) {
    const needed = new Set(visitSteps.flatMap(([, what]) => (Array.isArray(what) ? what : [])));
    const sentCopy = (file) => [...encodings.map((encoding) => `${file}.${encoding === "br" ? "br" : "gz"}`), file].find(fs.existsSync);
    const bytes = pageFolderFiles()
        .filter((file) => needed.has(path.basename(file)))
        .reduce((total, file) => total + fs.statSync(sentCopy(file)).size, 0);
    return 2 * phoneLink.latency + (bytes / phoneLink.bytesPerSecond) * 1000;
}

// Five first visits, each in a fresh context: the medians of their bytes,
// first prompts, steps and visits again, every file that any of them was
// sent twice, and the slowest of their explanations, so that its target
// holds in every visit.
const visits = 5;
async function firstVisits(browser, caching, encodings) {
    const all = [];
    for (let visit = 0; visit < visits; visit++) all.push(await firstVisit(browser, caching, encodings));
    const medianOf = (figure) => median(all.map(figure));
    return {
        bytes: medianOf((visit) => visit.bytes),
        twice: [...new Set(all.flatMap((visit) => visit.twice))],
        firstPrompt: medianOf((visit) => visit.firstPrompt),
        steps: all[0].steps.map(([step], at) => [step, medianOf((visit) => visit.steps[at][1])]),
        explaining: Math.max(...all.map((visit) => visit.explaining)),
        repeatPrompt: medianOf((visit) => visit.repeatPrompt),
    };
}

// The page's own files (all but the downloads, the engine's source and the
// precompressed copies), each compressed once: what a first visit must
// bring at the least.
function pageFilesCompressed(compress) {
    return pageFolderFiles()
        .filter((file) => !/\.(br|gz)$/.test(file) && path.basename(file) !== "dosbox-source.tar")
        .reduce((total, file) => {
            const contents = fs.readFileSync(file);
            return total + Math.min(contents.length, compress(contents).length);
        }, 0);
}

async function main() {
    const missing = whyNot(folder);
    if (missing !== "") {
        console.error(`page_bench: ${missing}`);
        process.exit(1);
    }
    const chromium = await startBrowser(folder);
    const rows = [];
    let held = true;
    const row = (figure, luvut, floor, target, holds) => {
        rows.push([figure, luvut, floor, target]);
        held = held && holds;
    };
    try {
        // The floor of waiting: the same browser with a plain text page.
        const plain = await chromium.browser.newPage();
        await plain.goto(`${chromium.origin}/licences/LICENSE.txt`);
        await pause(1000);
        const floorShare = await cpuShare(chromium.browser);
        await plain.close();

        // The page: loaded, at its first prompt, then left waiting.
        const page = await chromium.browser.newPage();
        let bytes = 0;
        let gzipped = 0;
        page.on("response", async (response) => {
            const body = await response.buffer().catch(() => null);
            if (body !== null) {
                bytes += body.length;
                gzipped += gzip(body).length;
            }
        });
        await page.evaluateOnNewDocument(notePrompt, prompt);
        await page.goto(`${chromium.origin}/index.html`);
        await waitForScreen(page, prompt);
        const { loaded, firstPrompt } = await page.evaluate(() => ({
            loaded: performance.getEntriesByType("navigation")[0].loadEventEnd,
            firstPrompt: window.promptAt,
        }));
        // Once the service worker, registered at the first prompt, has kept
        // the page's files.
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
        await pause(1500);
        const waitingShare = await cpuShare(chromium.browser);

        await page.click("#screen");
        const asleep = await echoTimes(page, "123456789".slice(0, echoSamples), "#screen-text", 1500);
        const awake = await echoTimes(page, "987654321".slice(0, echoSamples), "#screen-text", 100);
        for (const key of ["Enter", "1", "Enter", "2", "Enter"]) await page.keyboard.press(key);
        await waitForScreen(page, "C:\\>");
        const delay = await longestDelay(page);

        // A long paste, typing on, in a tab that another tab then hides.
        await page.evaluate(() => {
            const clipboardData = new DataTransfer();
            clipboardData.setData("text/plain", "1".repeat(100000));
            document.getElementById("screen-input").focus();
            document.activeElement.dispatchEvent(new ClipboardEvent("paste", { clipboardData, cancelable: true }));
        });
        await pause(500);
        const cover = await chromium.browser.newPage();
        await cover.bringToFront();
        await pause(1000);
        const hiddenShare = await cpuShare(chromium.browser);
        await cover.close();
        await page.close();

        // The floor of an echo: a textarea whose text is shown as it is typed.
        const echoFloor = await chromium.browser.newPage();
        await echoFloor.goto(`${chromium.origin}/licences/LICENSE.txt`);
        await echoFloor.evaluate(() => {
            document.body.innerHTML = "<textarea></textarea><div id='shown'></div>";
            const area = document.querySelector("textarea");
            area.addEventListener("input", () => {
                document.getElementById("shown").textContent = area.value;
            });
            area.focus();
        });
        const floorEchoes = await echoTimes(echoFloor, "123456789".slice(0, echoSamples), "#shown", 100);
        await echoFloor.close();

        const percent = (share) => `${(share * 100).toFixed(1)} %`;
        const ms = (value) => `${value.toFixed(1)} ms`;
        row(
            "CPU of the browser, waiting at the first prompt",
            percent(waitingShare),
            percent(floorShare),
            "<= 5 % of a core",
            waitingShare <= 0.05,
        );
        row(
            "CPU of the browser, a hidden tab during a paste",
            percent(hiddenShare),
            percent(floorShare),
            "<= 5 % of a core",
            hiddenShare <= 0.05,
        );
        row("a key to its echo, asleep (median)", ms(median(asleep)), ms(median(floorEchoes)), "<= 50 ms", median(asleep) <= 50);
        row("a key to its echo, awake (median)", ms(median(awake)), ms(median(floorEchoes)), "<= 50 ms", median(awake) <= 50);
        row("the first prompt after loading", ms(firstPrompt), `${ms(loaded)} (load event)`, "<= 1000 ms", firstPrompt <= 1000);
        row("longest wait for a timer while DOS runs", ms(delay), "-", "<= 50 ms", delay <= 50);
        row("bytes loaded, raw / gzipped", `${bytes} / ${gzipped}`, "-", "-", true);

        const kib = (count) => `${(count / 1024).toFixed(0)} KiB`;
        for (const [kind, caching] of [
            ["no caching headers", false],
            ["caching headers", true],
        ]) {
            for (const [encoding, encodings, compress, target] of [
                ["gzip", ["gzip"], gzip, 1700],
                ["brotli", ["br", "gzip"], brotli, 1500],
            ]) {
                const visit = await firstVisits(chromium.browser, caching, encodings);
                const what = `a phone, ${kind}, ${encoding}`;
                const twice = visit.twice.length === 0 ? "" : `, twice: ${visit.twice.join(" ")}`;
                row(
                    `first visit on ${what}: bytes on the wire`,
                    `${kib(visit.bytes)}${twice}`,
                    `${kib(pageFilesCompressed(compress))} (the files once)`,
                    "each file once",
                    visit.twice.length === 0,
                );
                const floor = promptFloor(encodings);
                row(
                    `first visit on ${what}: first prompt (median of ${visits})`,
                    ms(visit.firstPrompt),
                    `${ms(floor)} (the link's)`,
                    `<= ${target} ms`,
                    visit.firstPrompt <= target,
                );
                // Each step's share of the prompt: the time it adds to the
                // steps that came before it.
                if (!caching) {
                    let before = 0;
                    for (const [step, at] of visit.steps) {
                        const share = at === undefined ? "" : ` (+${ms(Math.max(0, at - before))})`;
                        row(`  its step: ${step}`, at === undefined ? "-" : `${ms(at)}${share}`, "-", "-", true);
                        before = Math.max(before, at ?? 0);
                    }
                }
                row(
                    `visit again on ${what}: first prompt`,
                    ms(visit.repeatPrompt),
                    "-",
                    caching ? "-" : "<= 1500 ms",
                    caching || visit.repeatPrompt <= 1500,
                );
                row(`on ${what}: explaining an input (the slowest median, of all ${visits} visits)`, ms(visit.explaining), "-", "< 5 ms", visit.explaining < 5);
            }
        }
        const module = fs.readFileSync(path.join(folder, "luvut.wasm"));
        row(
            "the explainer's module, raw / gzipped",
            `${module.length} / ${gzip(module).length}`,
            "-",
            "-",
            true,
        );
    } finally {
        await chromium.close();
    }

    printFigures(["figure (headless Chromium)", "page", "floor", "target"], rows, held, "the page");
}

main();
