// The page in headless Chromium with its row of buttons alone, as on a
// device with no keyboard: every key that a run needs.
//
//   node --test tests/web/page_buttons.test.js
//
// The page comes from build/web (make web), served from this machine.
"use strict";

const { test } = require("node:test");
const { expectScreen, pressButton } = require("./browser.js");
const { buttonRuns } = require("./runs.js");
const { options, atFirstPrompt, expectClean } = require("./page_tests.js");

test("the page's buttons alone type every key a run needs", options, async (t) => {
    for (const run of buttonRuns) {
        await t.test(run.what ?? run.buttons.join(" "), async (t) => {
            const opened = await atFirstPrompt(t);
            for (const label of run.buttons) {
                await pressButton(opened.page, label);
            }
            await expectScreen(opened.page, run.screen);
            expectClean(opened);
        });
    }
});
