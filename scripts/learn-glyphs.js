// Learns the glyphs of the emulator's text-mode font for the browser page:
//
//   node scripts/learn-glyphs.js OUTPUT.json
//
// DOSBox, as the page runs it, runs GLYPHS.COM, which shows every character
// of code page 437 (and waits, here for ever, for a key), and each cell's
// pixels are taken from its frames.
"use strict";

const path = require("path");
const fs = require("fs");
const { TextScreen, glyphsProgram } = require("../web/text_screen.js");

const engine = path.join(__dirname, "..", "node_modules", "emulators", "dist") + path.sep;
require(engine + "emulators.js");
globalThis.emulators.pathPrefix = engine;

// The engine's screenshot is an ImageData, which node has not: its pixels,
// width and height are all that is read of it here.
globalThis.ImageData ??= class {
    constructor(data, width, height) {
        Object.assign(this, { data, width, height });
    }
};

const config = "[autoexec]\n@ECHO OFF\nMOUNT C . >NUL\nC:\nCLS\nGLYPHS\n";

setTimeout(() => {
    console.error("learn-glyphs: the screen never showed every character of code page 437");
    process.exit(1);
}, 60000).unref();

(async () => {
    const ci = await globalThis.emulators.dosboxNode([
        { dosboxConf: config, jsdosConf: { version: "8" } },
        { path: "GLYPHS.COM", contents: glyphsProgram },
    ]);
    const screen = new TextScreen();
    const learn = (frame) => {
        if (screen.learn(frame, ci.width())) {
            fs.writeFileSync(process.argv[2], JSON.stringify(screen) + "\n");
            process.exit(0);
        }
    };
    ci.events().onFrame((rgb, rgba) => learn(rgb ?? rgba));
    // A frame sent before this listened is gone, and on a busy machine
    // GLYPHS may have drawn its screen by then, which then stands still:
    // so the screen as it stands is looked at too, once a second. (The
    // engine refuses a screenshot before its first frame.)
    setInterval(() => {
        ci.screenshot().then(
            (image) => learn(image.data),
            () => {},
        );
    }, 1000).unref();
})();
