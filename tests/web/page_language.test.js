// The page in headless Chromium in the language of the browser or of the
// person's choice: Finnish or English; and a third language, made for the
// test, as one text file.
//
//   node --test tests/web/page_language.test.js
//
// The page comes from build/web (make web), served from this machine.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const { spawnSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { desk, waitForScreen, expectScreen, typeKeys } = require("./browser.js");
const { finished, typical } = require("./runs.js");
const { options, shared, contextFor, atFirstPrompt, withOwnCopy, release } = require("./page_tests.js");
const { wording } = require("../../web/explainer.js");

// A browser whose preferred languages put Finnish first gets the page in
// Finnish, every text of it, and offline too; the link to the English page
// is a choice that the next visit remembers.
test("a Finnish browser gets the Finnish page, offline too, and the choice of English is remembered", options, async (t) => {
    await withOwnCopy({ languages: ["fi-FI", "fi", "en"] }, async (own) => {
        const opened = await atFirstPrompt(t, desk, own);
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

test("the page is in the language that the browser's list puts first of the two, or that was chosen", options, async (t) => {
    const userAgent = await shared.chromium.browser.userAgent();
    for (const { languages, chosen, page: expected } of languageLists) {
        const context = await contextFor(t);
        const page = await context.newPage();
        const protocol = await page.createCDPSession();
        await protocol.send("Emulation.setUserAgentOverride", { userAgent, acceptLanguage: languages });
        const language = async () => {
            await page.goto(`${shared.chromium.origin}/index.html`);
            return page.evaluate(() => document.documentElement.lang);
        };
        if (chosen) {
            assert.notEqual(await language(), chosen, `with ${languages}, before the choice`);
            await Promise.all([page.waitForNavigation(), page.click("a[data-language]")]);
        }
        assert.equal(await language(), expected, `with the languages ${JSON.stringify(languages)}`);
    }
});

// A third language is one text file: the test makes one (Swedish, from
// the English texts, with a plural by its categories) beside the page's
// own sources, and builds the pages with make-pages itself. Every page then
// links to the two others, and a Swedish browser gets the Swedish page,
// with DOS and the panel working in it.
test("a third language is one text file: every page links to it, and a browser that prefers it gets it", options, async (t) => {
    const root = path.join(__dirname, "..", "..");
    const tree = fs.mkdtempSync(path.join(os.tmpdir(), "luvut-languages-"));
    t.after(() => fs.rmSync(tree, { recursive: true, force: true }));
    fs.cpSync(path.join(root, "web"), path.join(tree, "web"), { recursive: true });
    // make-pages, with the scripts it takes, and the table of the Linux
    // program's processors, which it checks each language's download words
    // against.
    fs.cpSync(path.join(root, "scripts"), path.join(tree, "scripts"), { recursive: true });
    fs.mkdirSync(path.join(tree, "cmake"));
    fs.copyFileSync(path.join(root, "cmake", "targets.txt"), path.join(tree, "cmake", "targets.txt"));
    const english = fs.readFileSync(path.join(tree, "web", "text", "en.txt"), "utf8");
    const swedish = english
        .replace("== lang\nen\n", "== lang\nsv\n")
        .replace(/== title\n.*\n/, "== title\nluvut: prova vid en DOS-prompt\n")
        .replace("== language-link\nIn English\n", "== language-link\nPå svenska\n")
        .replace(/== explain-step-before\n.*\n/, "== explain-step-before\none=en byte före|other={n} byte före\n");
    fs.writeFileSync(path.join(tree, "web", "text", "sv.txt"), swedish);

    await withOwnCopy({ languages: ["sv-SE", "sv", "en"] }, async (own, folder) => {
        const [engine] = fs.readdirSync(path.join(folder, "engine")).filter((name) => name.startsWith("dosbox-"));
        const version = /project\(luvut\s+VERSION (\S+)/.exec(fs.readFileSync(path.join(root, "CMakeLists.txt"), "utf8"))[1];
        const engineVersion = /^version (\S+)$/m.exec(fs.readFileSync(path.join(root, "engine", "source.txt"), "utf8"))[1];
        const made = spawnSync(
            "node",
            [path.join(tree, "scripts", "make-pages.js"), folder, version, `engine/${engine}`, engineVersion, path.join(root, "build", "web-std-cin", "answers.json")],
            { encoding: "utf8" },
        );
        assert.equal(made.status, 0, made.stderr);
        release(folder);
        for (const [page, others] of [
            ["index.html", ["fi", "sv"]],
            ["index.fi.html", ["en", "sv"]],
            ["index.sv.html", ["en", "fi"]],
        ]) {
            const html = fs.readFileSync(path.join(folder, page), "utf8");
            assert.deepEqual([...html.matchAll(/<a href="[^"]*" hreflang="(\w+)"/g)].map(([, language]) => language), others, page);
            assert.deepEqual([...html.matchAll(/<link rel="alternate" hreflang="(\w+)"/g)].map(([, language]) => language), others, page);
        }
        assert.ok(fs.existsSync(path.join(folder, "manifest.sv.webmanifest")));

        const opened = await atFirstPrompt(t, desk, own);
        const { page } = opened;
        assert.equal(new URL(page.url()).pathname, "/index.sv.html");
        assert.equal(await page.title(), "luvut: prova vid en DOS-prompt");
        await page.click("#screen");
        await typeKeys(page, "7\r2\r5\r");
        await expectScreen(page, finished(typical));
        // The panel's words take the Swedish plural forms.
        const texts = JSON.parse(await page.$eval("#explain-texts", (element) => element.textContent));
        const say = wording(texts);
        assert.deepEqual([say("step-before", { n: 1 }), say("step-before", { n: 5 })], ["en byte före", "5 byte före"]);
        assert.equal(texts.language, "sv");
    });
});
