// The page in headless Chromium as a phone opens it: its on-screen
// keyboard, its keyboards' ways of sending delete and a line break, the
// layout on a narrow screen, and the page on the home screen.
//
//   node --test tests/web/page_phone.test.js
//
// The page comes from build/web (make web), served from this machine.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const { phone, expectScreen, screenText, typeKeys, typeOnScreenKeyboard, waitForDosExplanation, web } =
    require("./browser.js");
const { finished, typical } = require("./runs.js");
const { options, shared, contextFor, atFirstPrompt, expectClean, asleep } = require("./page_tests.js");
const { serve } = require("../../scripts/serve-web.js");
const { phoneLink } = require("../../bench/web/figures.js");

// A first visit on a phone's network (150 ms a response, 1.6 Mbit/s) and
// processor (four times slower): the person taps the screen and types the
// typical run as soon as the page shows, well before DOS is ready. The
// screen says meanwhile that DOS is starting, and every key reaches DOS,
// in order, once it is.
test("on a phone's first visit, keys typed before DOS is ready wait for it", options, async (t) => {
    const host = await serve(web, 0, { link: phoneLink });
    t.after(() => host.close());
    const page = await (await contextFor(t)).newPage();
    await page.setViewport(phone);
    const session = await page.createCDPSession();
    await session.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    // The engine's WebAssembly is held back until the keys are typed, so
    // that they are typed before DOS is ready however slow this machine
    // is beside the page; then it comes on the phone's link.
    let holding = true;
    const held = [];
    await page.setRequestInterception(true);
    page.on("request", (request) => {
        if (holding && /\/engine\/.*\/dosbox\.wasm$/.test(request.url())) held.push(request);
        else request.continue();
    });
    await page.goto(`http://127.0.0.1:${host.address().port}/index.html`, { waitUntil: "domcontentloaded" });
    const starting = () => page.$eval("#screen-starting", (element) => (element.hidden ? "" : element.textContent));
    assert.equal(await starting(), "DOS is starting… Keys typed now wait for it.");
    await page.tap("#screen");
    await typeKeys(page, "7\r2\r5\r");
    assert.equal(await screenText(page), "", "the keys were typed before DOS had shown anything");
    holding = false;
    for (const request of held) request.continue();
    assert.equal(await page.$eval("#explainer-controls", (element) => element.hidden), false, "the panel's field is there");
    await expectScreen(page, finished(typical), 60);
    assert.equal(await starting(), "", "the word goes once DOS is ready");
});

test("on a phone, a tap opens a keyboard whose text reaches DOS, and the page fits", options, async (t) => {
    const opened = await atFirstPrompt(t, phone);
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

    // Every button, and the link to the other language, is a target of at
    // least 44 by 44 CSS pixels.
    const small = await page.evaluate(() =>
        [...document.querySelectorAll("button, .language a")]
            .filter((target) => target.offsetParent !== null)
            .map((target) => ({ what: target.textContent, box: target.getBoundingClientRect() }))
            .filter(({ box }) => box.width < 44 || box.height < 44)
            .map(({ what, box }) => `${what}: ${box.width} x ${box.height}`),
    );
    assert.deepEqual(small, [], "targets smaller than 44 x 44");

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
    expectClean(opened);
});

// Several Android keyboards send delete and a line break as nothing but an
// input event after a keydown of key code 229: a number edited and ended so.
test("a phone keyboard's delete and line break, sent as input alone, edit and end a number", options, async (t) => {
    const opened = await atFirstPrompt(t, phone);
    const { page } = opened;
    await page.click("#screen");
    await typeOnScreenKeyboard(page, "18\b2 1 3\n");
    await expectScreen(page, finished("Anna 1. luku >12 1 3\nAnna 2. luku >Anna 3. luku >Luvut: 1 3 12"));
    expectClean(opened);
});

// Chromium's own check of a web app: a manifest with a name and an icon, a
// service worker, and a page of its own origin. (Not in a private
// context, where nothing is ever installable.)
test("a phone can add the page to its home screen", options, async () => {
    const page = await shared.chromium.browser.newPage();
    await page.goto(`${shared.chromium.origin}/index.html`);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
    const session = await page.createCDPSession();
    assert.deepEqual((await session.send("Page.getInstallabilityErrors")).installabilityErrors, []);
    await page.close();
});

// On the narrowest of screens (120 by 100 CSS pixels: a watch, or a page
// zoomed far in) the page, its panel's steps included, is no wider than
// the screen: a long word breaks, and a long line scrolls in its own box.
test("at 120 by 100 pixels the page is no wider than the screen", options, async (t) => {
    const opened = await atFirstPrompt(t, { width: 120, height: 100, isMobile: true, hasTouch: true });
    const { page } = opened;
    await page.waitForSelector(".stepper .step-count");
    const width = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(width <= 120, `the page is ${width} px wide`);
    expectClean(opened);
});
