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
    ci.events().onFrame((rgb, rgba) => {
        if (screen.learn(rgb ?? rgba, ci.width())) {
            fs.writeFileSync(process.argv[2], JSON.stringify(screen) + "\n");
            process.exit(0);
        }
    });
})();
