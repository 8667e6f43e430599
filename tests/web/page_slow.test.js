// The page in headless Chromium on a processor far slower than any it is
// made for: Chromium runs the page 40 times slower, so that the engine's
// frames, which come every 16 ms at full speed, come hundreds of
// milliseconds apart. Every key typed must still reach DOS, in order.
//
//   node --test tests/web/page_slow.test.js
//
// The page comes from build/web (make web), served from this machine.
"use strict";

const { test } = require("node:test");
const { typeKeys, expectScreen } = require("./browser.js");
const { finished, typical } = require("./runs.js");
const { options, atFirstPrompt, expectClean } = require("./page_tests.js");

// The typical run takes some 15 s of the page's time at this pace alone,
// so the screen is given longer than the usual 30 s to show it.
const slowedDown = 40;
const screenShownWithin = 90;

test("on a processor 40 times slower, every key typed reaches DOS", options, async (t) => {
    const opened = await atFirstPrompt(t);
    const { page } = opened;
    const session = await page.createCDPSession();
    await session.send("Emulation.setCPUThrottlingRate", { rate: slowedDown });
    await page.click("#screen");
    await typeKeys(page, "7\r2\r5\r");
    await expectScreen(page, finished(typical), screenShownWithin);
    expectClean(opened);
});
