// Learns the glyphs of the emulator's text-mode font for the browser page:
//
//   node scripts/learn-glyphs.js OUTPUT.json
//
// DOSBox, as the page runs it, runs a program of a few bytes that writes
// every character of code page 437 into the screen's memory, and each
// cell's pixels are taken from its frames.
"use strict";

const path = require("path");
const fs = require("fs");
const { TextScreen } = require("../web/text_screen.js");

const engine = path.join(__dirname, "..", "node_modules", "emulators", "dist") + path.sep;
require(engine + "emulators.js");
globalThis.emulators.pathPrefix = engine;

// GLYPHS.COM, in 8086 code: the cursor off, then the characters 0 to 255
// in the screen's memory at B800:0000 in light grey on black, the cells
// in order from the top left corner, and then a wait that never ends (DOS
// would write its prompt over them).
const glyphsProgram = new Uint8Array([
    0xb4, 0x01, 0xb9, 0x00, 0x20, 0xcd, 0x10, // mov ah,1; mov cx,2000h; int 10h: no cursor
    0xb8, 0x00, 0xb8, 0x8e, 0xc0, // mov ax,0B800h; mov es,ax
    0x31, 0xff, // xor di,di
    0xb8, 0x00, 0x07, // mov ax,0700h: character 0, light grey on black
    0xb9, 0x00, 0x01, // mov cx,256
    0xab, 0xfe, 0xc0, 0xe2, 0xfb, // next: stosw; inc al; loop next
    0xeb, 0xfe, // jmp $
]);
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
        if (screen.learnCodePage(rgb ?? rgba, ci.width())) {
            fs.writeFileSync(process.argv[2], JSON.stringify(screen) + "\n");
            process.exit(0);
        }
    });
})();
