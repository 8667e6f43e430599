// The page in headless Chromium in the language of the browser or of the
// person's choice: Finnish or English.
//
//   node --test tests/web/page_language.test.js
//
// The page comes from build/web (make web), served from this machine.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const { desk, waitForScreen, expectScreen, typeKeys } = require("./browser.js");
const { finished, typical } = require("./runs.js");
const { options, shared, contextFor, atFirstPrompt, withOwnCopy } = require("./page_tests.js");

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
