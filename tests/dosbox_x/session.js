// One DOSBox-X session for the tests, in node, with the WebAssembly build of
// the emulators package:
//
//   node session.js FOLDER CPUTYPE
//
// Every file in FOLDER goes onto drive C, and the session runs FOLDER's
// RUN.BAT with DOSBox-X's processor set to CPUTYPE (8086, 80186, 286: the
// processors that the page's own engine has not).
//
// The emulator reports every byte that a program writes to its standard
// output, wherever it is redirected, even to NUL. So the batch file talks
// back with lines echoed to NUL, which the screen never shows, and a
// program's output can be caught without writing a file (DOSBox-X's
// WebAssembly build now and then crashes as a program that wrote a file
// ends):
//
//   ECHO @@MARK name>NUL     name goes into MARKS.TXT
//   ECHO @@STDOUT name>NUL   what standard output receives up to the next
//                            such line goes into STDOUT/name
//   ECHO @@SCREEN>NUL        the text screen, once drawn, goes into
//   PAUSE>NUL                SCREENn.TXT (the batch file waits for it)
//
// The text screen is read off the emulator's frames, as the browser page
// reads it. Before RUN.BAT, the session runs GLYPHS.COM, which shows every
// character of code page 437 until a key is pressed, and learns each cell's
// pixels, so that any cell can then be told by its pixels alone.
//
// The deadline is counted in the emulator's own frames, not by the clock:
// a busy machine makes a session slower, never a failure.
//
// Exit status 0 when RUN.BAT ran to its end, 2 when DOSBox-X's WebAssembly
// itself crashed (RuntimeError: unreachable, now and then on a busy
// machine, whatever the settings), 1 on anything else.
"use strict";

const fs = require("fs");
const path = require("path");
const { finish, failOnAnyError } = require("../support/session_end.js");
const { TextScreen, glyphsProgram } = require("./text_screen.js");

const [folder, cputype] = process.argv.slice(2);
// About a minute of the emulated PC's time: the emulator sends a frame
// only when the screen has changed, and while the screen waits with its
// cursor shown, its cursor turns on or off about nine times a second.
const deadlineFrames = 9 * 60;
const emulatorsDir = path.join(__dirname, "..", "..", "node_modules", "emulators", "dist") + path.sep;

failOnAnyError(2);

const config = `
[cpu]
core=normal
cputype=${cputype}
cycles=max
[autoexec]
@ECHO OFF
MOUNT C . >NUL
C:
CLS
ECHO @@LEARN>NUL
GLYPHS
CLS
CALL RUN.BAT
ECHO @@END>NUL
`;

// Calls check every 50 ms until it returns true.
function whenTrue(check) {
    return new Promise((resolve) => {
        const timer = setInterval(() => {
            if (check()) {
                clearInterval(timer);
                resolve();
            }
        }, 50);
    });
}

async function main() {
    require(emulatorsDir + "emulators.js");
    const emulators = globalThis.emulators;
    emulators.pathPrefix = emulatorsDir;

    // Each file's own bytes: a Buffer may be a view of a larger pool.
    const given = fs.readdirSync(folder).filter((name) => fs.statSync(path.join(folder, name)).isFile());
    const files = given.map((name) => ({ path: name, contents: new Uint8Array(fs.readFileSync(path.join(folder, name))) }));
    files.push({ path: "GLYPHS.COM", contents: glyphsProgram });
    const ci = await emulators.dosboxXNode([{ dosboxConf: config, jsdosConf: { version: "8" } }, ...files]);

    const screen = new TextScreen();
    let frame = null;
    let frames = 0;
    ci.events().onFrame((rgb) => {
        frame = rgb;
        frames++;
        if (frames > deadlineFrames) finish(1, `RUN.BAT did not end within ${deadlineFrames} of the emulator's frames`);
    });
    const learnt = () => frame !== null && screen.learn(frame, ci.width());
    const screenText = () => screen.text(frame, ci.width());
    // What the emulator has done shows on the screen a frame or two later.
    const settled = () => {
        const wanted = frames + 3;
        return whenTrue(() => frames >= wanted);
    };
    const marks = [];
    const outputs = new Map();
    let capturing = null;
    let screens = 0;
    // A key goes down, and comes up only once the emulator has sent a frame
    // since. The emulator looks at the keys once a frame of its own, and
    // takes a key that went down and came up between two looks as never
    // pressed: on a busy machine its frames come far apart, and a key
    // pressed and let go by the clock was lost. (A key that changes nothing
    // on the screen waits for the cursor's next blink.)
    const type = async (code) => {
        ci.sendKeyEvent(code, true);
        const since = frames;
        await whenTrue(() => frames > since);
        ci.sendKeyEvent(code, false);
    };
    const pressKey = () => type(32);

    const capture = (text) => {
        if (capturing !== null) {
            outputs.set(capturing, outputs.get(capturing) + text);
        }
    };
    let end;
    const ended = new Promise((resolve) => {
        end = resolve;
    });
    const obey = (word, argument) => {
        capturing = null;
        if (word === "LEARN") {
            whenTrue(learnt).then(pressKey);
        } else if (word === "MARK") {
            marks.push(argument);
        } else if (word === "STDOUT") {
            capturing = argument;
            outputs.set(argument, "");
        } else if (word === "SCREEN") {
            const number = ++screens;
            settled().then(() => {
                fs.writeFileSync(path.join(folder, `SCREEN${number}.TXT`), screenText(), "latin1");
                pressKey();
            });
        } else if (word === "END") {
            end();
        }
    };
    ci.events().onStdout((message) => {
        let last = 0;
        for (const line of message.matchAll(/@@(\w+) ?([^\r\n]*)\r\n/g)) {
            capture(message.slice(last, line.index));
            last = line.index + line[0].length;
            obey(line[1], line[2]);
        }
        capture(message.slice(last));
    });
    await ended;

    fs.writeFileSync(path.join(folder, "MARKS.TXT"), marks.map((mark) => mark + "\n").join(""));
    fs.mkdirSync(path.join(folder, "STDOUT"), { recursive: true });
    for (const [name, text] of outputs) {
        fs.writeFileSync(path.join(folder, "STDOUT", name), text, "latin1");
    }
    finish(0, `RUN.BAT ended after ${frames} frames`);
}

main();
