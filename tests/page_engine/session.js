// One session of the page's own engine (DOSBox, as scripts/build-engine
// builds it and as the page sets it up) in node, for the tests:
//
//   node session.js ENGINE FOLDER CPUTYPE [SCREEN_TEXT KEYS]
//
// ENGINE is the folder of the engine's build (dosbox.js, dosbox.wasm).
// Every file in FOLDER goes onto drive C, and the session runs FOLDER's
// RUN.BAT with DOSBox's processor set to CPUTYPE (386_slow, 486_slow,
// pentium_slow). KEYS are typed at once when the screen shows SCREEN_TEXT:
// "\r" is Enter. Once RUN.BAT has ended, every file of drive C comes back
// to FOLDER, with what the batch file wrote among them, and SCREEN.TXT
// holds the text screen as it then stood, a line a row, without trailing
// blanks.
//
// The deadline is counted in the engine's own frames, not by the clock: a
// busy machine makes a session slower, never a failure.
//
// Exit status 0 when RUN.BAT ran to its end, 1 on anything else.
"use strict";

const fs = require("fs");
const path = require("path");
const { finish, failOnAnyError } = require("../support/session_end.js");
const { startOwnEngine } = require("../../web/engine.js");
const { strokesForText } = require("../../web/keyboard.js");
const { rowsOfScreen } = require("../../web/code_page_437.js");
const { dosboxConfig } = require("../../web/player.js");

const [engineFolder, folder, cputype, awaitedText, keys] = process.argv.slice(2);
// A minute of the emulated PC's time: its screen refreshes 70 times a
// second.
const deadlineFrames = 70 * 60;
// RUN.BAT's end is marked by a file of this name; PAUSE then holds the
// screen as RUN.BAT left it.
const endMark = "@@END.TXT";

failOnAnyError();

// The page's own settings, with the processor asked for, and RUN.BAT in
// place of the page's programs.
const config = dosboxConfig.replace("[cpu]\n", `[cpu]\ncputype=${cputype}\n`).replace(
    /\[autoexec\][^]*/,
    `[autoexec]
@ECHO OFF
C:
CALL RUN.BAT
ECHO.>${endMark}
PAUSE>NUL
`,
);

const textOf = (engine) => {
    const lines = rowsOfScreen(engine.screen());
    while (lines.length > 0 && lines.at(-1) === "") lines.pop();
    return lines.join("\n");
};

async function main() {
    const given = fs.readdirSync(folder).filter((name) => fs.statSync(path.join(folder, name)).isFile());
    const files = Object.fromEntries(given.map((name) => [name, fs.readFileSync(path.join(folder, name))]));
    files["dosbox.conf"] = config;
    let frames = 0;
    let typed = keys === undefined;
    let engine = null;
    let end;
    const ended = new Promise((resolve) => {
        end = resolve;
    });
    const onFrame = () => {
        frames++;
        if (engine === null) return;
        if (!typed && textOf(engine).includes(awaitedText)) {
            typed = true;
            for (const stroke of strokesForText(keys)) {
                for (const key of stroke) engine.sendKey(key, true);
                for (const key of stroke) engine.sendKey(key, false);
            }
        }
        if (engine.readFile(endMark) !== null) end(true);
        else if (frames > deadlineFrames) end(false);
    };
    // The engine's module itself, whose file system holds drive C.
    const createModule = require(path.resolve(engineFolder, "dosbox.js"));
    let module = null;
    engine = await startOwnEngine({
        createModule: async (settings) => (module = await createModule(settings)),
        wasm: await WebAssembly.compile(fs.readFileSync(path.join(engineFolder, "dosbox.wasm"))),
        files,
        onFrame,
    });
    if (!(await ended)) {
        finish(1, `RUN.BAT did not end within ${deadlineFrames} of the engine's frames; the screen shows:\n${textOf(engine)}`);
    }
    fs.writeFileSync(path.join(folder, "SCREEN.TXT"), textOf(engine));
    for (const name of module.FS.readdir("/dos")) {
        if (module.FS.isFile(module.FS.stat(`/dos/${name}`).mode) && name !== endMark && name !== "dosbox.conf") {
            fs.writeFileSync(path.join(folder, name), engine.readFile(name));
        }
    }
    finish(0, "RUN.BAT ended");
}

main();
