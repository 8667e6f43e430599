// The page's own engine (build/engine) on a machine too slow for the
// emulated PC, in node, from a cold start: the engine's code is compiled
// afresh, as on a first visit, where a phone runs it slowest. (A test of
// its own file, so that no run before it in the same process has warmed
// the engine's code.)
//
//   node --test tests/web/dosbox_turns.test.js
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const { startDos } = require("./own_dosbox.js");

// Each of the engine's first 40 frames, 14 ms of its own time, takes 30 ms
// here, so it is behind the time and never has to wait. The browser must
// get its turn all the same: between any two of those frames, the engine
// waits at least once, from DOS's first frame on, which DOS's start, run as
// one stretch, must not hold back behind a second.
test("an engine behind the time still gives the browser its turn between frames", async (t) => {
    const events = [];
    const slowFrames = 40;
    const frames = () => events.filter((event) => event === "frame").length;
    const engine = await startDos(t, {
        onFrame: () => {
            if (frames() === slowFrames) return;
            events.push("frame");
            for (const start = Date.now(); Date.now() - start < 30; );
        },
        onWait: () => events.push("wait"),
    });
    if (engine === null) return;
    for (const deadline = Date.now() + 20000; frames() < slowFrames; ) {
        if (Date.now() > deadline) assert.fail(`the engine drew only ${frames()} frames`);
        await new Promise((resolve) => setTimeout(resolve, 20));
    }
    const unbroken = events.findIndex((event, at) => event === "frame" && events[at + 1] === "frame");
    assert.equal(unbroken, -1, `two frames came with no wait between them, at event ${unbroken} of ${events.length}`);
});
