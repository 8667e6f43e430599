// The page's engine beside the one it replaced, in the same run: DOSBox as
// the project builds it (build/engine, in the page's folder) and the
// emulators package's, at the version that package-lock.json pins. Each
// runs LUVUT.COM alone, on a page of nothing else, in headless Chromium on
// Lighthouse's mobile profile (the processor 4 times slower; for a first
// visit, 150 ms and 1.6 Mbit/s down, from a host that is itself that slow):
//
//   - the engine's bytes (its script and WebAssembly), raw, gzipped and
//     with brotli;
//   - its start: from asking for its WebAssembly, which the browser has
//     kept from an earlier visit, to DOS's first frame;
//   - the first prompt of a first visit, gzip alone and with brotli: from
//     the visit's start to the prompt on the screen.
//
//   node bench/web/engine_bench.js [FOLDER]
//
// FOLDER is the page's folder (build/web). The table goes to standard
// output; the exit status is 1 when a target of the page's engine is
// missed.
// What the engine's script gives the code that this runs in the page (the
// page's own scripts give theirs in globalThis.luvut).
/* global startEngine */
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const { serve } = require("../../scripts/serve-web.js");
const { whyNot, startBrowser } = require("../../tests/web/browser.js");
const { phoneLink, gzip, brotli, median, printFigures } = require("./figures.js");
const { oneScript } = require("../../scripts/page-scripts.js");

const root = path.join(__dirname, "..", "..");
const folder = path.resolve(process.argv[2] ?? path.join(root, "build", "web"));
const emulators = path.join(root, "node_modules", "emulators");
const emulatorsVersion = require(path.join(emulators, "package.json")).version;

// Each engine's page: what it loads, and the script that starts DOS with
// LUVUT.COM and notes, on the page's timeline, when it asked for the
// WebAssembly (window.asked), when DOS's first frame came (window.firstFrame)
// and when the prompt was first on the screen (window.prompted).
// DOSBox's version: the source package's (engine/source.txt), less Debian's
// revision.
const dosboxVersion = /^version (\S+)-[^-\s]+$/m.exec(fs.readFileSync(path.join(root, "engine", "source.txt"), "utf8"))[1];
const own = {
    name: `the page's own (DOSBox ${dosboxVersion}, Debian's source)`,
    files: () => {
        const [build] = fs.readdirSync(path.join(folder, "engine")).filter((name) => name.startsWith("dosbox-"));
        const engine = path.join(folder, "engine", build);
        return {
            engine: [path.join(engine, "dosbox.js"), path.join(engine, "dosbox.wasm")],
        };
    },
    // The page's own scripts that start the engine, joined as the page
    // joins them.
    pageScripts: ["engine.js", "code_page_437.js", "player.js"],
    scripts: ["dosbox.js", "page.js"],
    start: async () => {
        const { startOwnEngine, rowsOfScreen, dosboxConfig } = globalThis.luvut;
        window.asked = performance.now();
        const [wasm, program, reads] = await Promise.all([
            WebAssembly.compileStreaming(fetch("dosbox.wasm")),
            fetch("LUVUT.COM").then((response) => response.arrayBuffer()),
            fetch("READS.COM").then((response) => response.arrayBuffer()),
        ]);
        let dos = null;
        const look = () => {
            if (rowsOfScreen(dos.screen())[0] === "Anna 1. luku >") window.prompted ??= performance.now();
        };
        dos = await startOwnEngine({
            createModule: startEngine,
            wasm,
            files: { "dosbox.conf": dosboxConfig, "LUVUT.COM": new Uint8Array(program), "READS.COM": new Uint8Array(reads) },
            onFrame: () => {
                window.firstFrame ??= performance.now();
                if (dos !== null) look();
            },
        });
        look();
    },
};

// The emulators package's engine hands over only pixels: the prompt is on
// the screen at the first frame, after DOS's word that it is ready, with a
// lit pixel in the prompt's second cell, where DOS's cleared screen shows
// nothing, not even the cursor. Its configuration is the one the page
// gave it: no sound devices, a megabyte of memory.
const replaced = {
    name: `the emulators package's, ${emulatorsVersion}`,
    files: () => ({
        engine: ["emulators.js", "wdosbox.js", "wdosbox.wasm"].map((file) => path.join(emulators, "dist", file)),
        page: [],
    }),
    scripts: ["emulators.js"],
    start: async () => {
        const config = [
            "[dosbox]\nmemsize=1\n[mixer]\nnosound=true\n[sblaster]\nsbtype=none\noplmode=none\n[gus]\ngus=false",
            "[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n[midi]\nmpu401=none\n[joystick]\njoysticktype=none",
            "[serial]\nserial1=disabled\nserial2=disabled\nserial3=disabled\nserial4=disabled\n[ipx]\nipx=false",
            "[autoexec]\n@ECHO OFF\nMOUNT C . >NUL\nC:\nREADS\nCLS\nECHO @@READY>NUL\nLUVUT\n@ECHO ON\n",
        ].join("\n");
        const [program, reads] = await Promise.all(
            ["LUVUT.COM", "READS.COM"].map((file) => fetch(file).then((response) => response.arrayBuffer())),
        );
        emulators.pathPrefix = new URL(".", location.href).href;
        window.asked = performance.now();
        const ci = await emulators.dosboxDirect([
            { dosboxConf: config, jsdosConf: { version: "8" } },
            { path: "LUVUT.COM", contents: new Uint8Array(program) },
            { path: "READS.COM", contents: new Uint8Array(reads) },
        ]);
        let ready = false;
        ci.events().onStdout((message) => {
            ready = ready || message.includes("@@READY");
        });
        ci.events().onFrame((rgb, rgba) => {
            window.firstFrame ??= performance.now();
            const frame = rgb ?? rgba;
            const width = ci.width();
            const channels = frame.length / (width * ci.height());
            const cell = width / 80;
            for (let y = 0; ready && y < 16; y++) {
                for (let x = cell; x < 2 * cell; x++) {
                    const at = (y * width + x) * channels;
                    if (frame[at] + frame[at + 1] + frame[at + 2] > 0) window.prompted ??= performance.now();
                }
            }
        });
    },
};

// A folder for one engine's page: its files, LUVUT.COM and READS.COM, and
// the page, each compressed as make-web compresses them.
function stage(engine, into) {
    fs.mkdirSync(into);
    const { engine: files, page = [] } = engine.files();
    for (const file of [...files, ...page, path.join(folder, "LUVUT.COM"), path.join(folder, "READS.COM")]) {
        fs.copyFileSync(file, path.join(into, path.basename(file)));
    }
    if (engine.pageScripts !== undefined) fs.writeFileSync(path.join(into, "page.js"), oneScript(engine.pageScripts));
    const scripts = engine.scripts.map((script) => `<script src="${script}"></script>`).join("\n");
    fs.writeFileSync(
        path.join(into, "index.html"),
        `<!DOCTYPE html>\n<meta charset="utf-8">\n<title>engine</title>\n${scripts}\n<script>(${engine.start})();</script>\n`,
    );
    execFileSync(process.execPath, [path.join(root, "scripts", "precompress.js"), into]);
    return files;
}

// A visit of the engine's page on the phone's processor, in a fresh
// context, with or without the slow network: its timeline's figures, from
// the visit's start. With again, the page is visited once before, and the
// figures are the second visit's.
async function visit(browser, into, { encodings, link = null, again = false }) {
    const host = await serve(into, 0, { encodings, link, caching: true });
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        const session = await page.createCDPSession();
        await session.send("Emulation.setCPUThrottlingRate", { rate: 4 });
        const address = `http://127.0.0.1:${host.address().port}/index.html`;
        for (let round = again ? 2 : 1; round > 0; round--) {
            await page.goto(address);
            await page.waitForFunction(() => window.prompted !== undefined, { timeout: 60000, polling: 10 });
        }
        return await page.evaluate(() => ({ asked: window.asked, firstFrame: window.firstFrame, prompted: window.prompted }));
    } finally {
        await context.close();
        host.close();
    }
}

async function main() {
    const missing = whyNot(folder);
    if (missing !== "") {
        console.error(`engine_bench: ${missing}`);
        process.exit(1);
    }
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "luvut-engine-bench-"));
    const chromium = await startBrowser(folder);
    const rows = [];
    let held = true;
    try {
        const ms = (value) => `${value.toFixed(0)} ms`;
        const figures = [];
        for (const [index, engine] of [own, replaced].entries()) {
            const into = path.join(scratch, String(index));
            const files = stage(engine, into).map((file) => fs.readFileSync(file));
            const sum = (compress) => files.reduce((total, contents) => total + compress(contents).length, 0);
            // The start, five times, with the engine's files kept.
            const starts = [];
            for (let round = 0; round < 5; round++) {
                const { asked, firstFrame } = await visit(chromium.browser, into, { encodings: ["br", "gzip"], again: true });
                starts.push(firstFrame - asked);
            }
            const prompts = {};
            for (const [encoding, encodings] of [
                ["gzip", ["gzip"]],
                ["brotli", ["br", "gzip"]],
            ]) {
                prompts[encoding] = (await visit(chromium.browser, into, { encodings, link: phoneLink })).prompted;
            }
            const gzipped = sum(gzip);
            figures.push({
                engine,
                bytes: `${sum((contents) => contents)} / ${gzipped} / ${sum(brotli)}`,
                gzipped,
                start: median(starts),
                prompts,
            });
        }
        const [ours, theirs] = figures;
        const row = (figure, target, holds, value) => {
            rows.push([figure, value(ours), value(theirs), target]);
            held = held && holds;
        };
        row("the engine's bytes, raw / gzip / brotli", "<= 180 KB gzipped", ours.gzipped <= 180 * 1000, (f) => f.bytes);
        row("its start, kept files, to DOS's first frame (median of 5)", "<= 150 ms", ours.start <= 150, (f) => ms(f.start));
        row("first visit, gzip: the prompt on the screen", "-", true, (f) => ms(f.prompts.gzip));
        row("first visit, brotli: the prompt on the screen", "-", true, (f) => ms(f.prompts.brotli));
    } finally {
        await chromium.close();
        fs.rmSync(scratch, { recursive: true, force: true });
    }

    printFigures(["figure (headless Chromium, a phone)", own.name, replaced.name, "target"], rows, held, "the page's engine");
}

main();
