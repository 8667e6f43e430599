// The player: DOSBox for WebAssembly (the emulators package) running
// LUVUT.COM, its screen drawn on a canvas and kept as text, keys typed into
// it one after another, and the engine asleep whenever it only waits.
//
// An emulated PC waiting for a key runs flat out all the same: about a whole
// core, for as long as the page is open. So when no key has come and nothing
// on the screen has changed for a moment, the engine is paused, and a key
// resumes it at once (DOS then takes the key within a few frames). It sleeps
// in a hidden tab too.
"use strict";

// DOSBox starts with the program on a cleared screen; when it has answered,
// the person is at the C:\> prompt and can run it again. With echo back on,
// DOS puts its prompt on a line of its own after the program, as it does
// after every command typed at the prompt. READS.COM (web/dos/reads.S) stays
// resident first, and keeps what each run of the program reads in
// C:\READS.LOG.
//
// The machine has only what DOS and the page use, since the engine sets up
// whatever its configuration asks for before DOS starts: a megabyte of
// memory, which DOS, READS.COM and LUVUT.COM run in many times over, no
// sound devices at all, and no joystick, serial ports or network. On the
// bench's phone processor (4 times slower), from the engine's WebAssembly
// to the first prompt in the page's text, that took about 1,050 ms rather
// than 1,250 to 1,370: the sound devices about 115 ms of it, the default
// 16 MB about 45. Leaving out DOS's memory beyond the first megabyte (XMS,
// EMS, UMBs) made it no faster, so it stays.
const dosboxConfig = `[dosbox]
memsize=1
[mixer]
nosound=true
[sblaster]
sbtype=none
oplmode=none
[gus]
gus=false
[speaker]
pcspeaker=false
tandy=off
disney=false
[midi]
mpu401=none
[joystick]
joysticktype=none
[serial]
serial1=disabled
serial2=disabled
serial3=disabled
serial4=disabled
[ipx]
ipx=false
[autoexec]
@ECHO OFF
MOUNT C . >NUL
C:
READS
CLS
ECHO @@READY>NUL
LUVUT
@ECHO ON
`;
// Where READS.COM keeps a run's reads, in DOSBox's folder that is C:.
const readsLog = "READS.LOG";

// The steps of DOS's start, marked once each on the page's timeline
// (performance.mark), where a profile or the benchmark reads them:
// "luvut: engine started", "luvut: DOS ready", "luvut: first frame drawn"
// and "luvut: screen's text shown".
const marked = new Set();
const markOnce = (step) => {
    if (marked.has(step)) return;
    marked.add(step);
    performance.mark(`luvut: ${step}`);
};

// How long the screen stays still, with no key, before the engine sleeps:
// by the clock, and by the engine's own frames, so that on a slow machine,
// where its time runs behind the clock, DOS has had as long to answer a key
// (its cursor blinks a frame every 8 of 70 a second).
const sleepAfterMs = 500;
const stillFrames = 4;
// The time between two typed strokes.
const strokeIntervalMs = 20;
// The engine looks at the keys once a frame of its own, and takes a key
// that went down and came up again between two looks as never pressed. Its
// frames come every 16 ms at full speed, but seconds apart on a slow and
// busy machine. So a key is let go only once the engine has sent a frame
// since it went down: it has looked at the keys since. (A key that changes
// nothing on the screen waits for the cursor's next blink, and a key held
// in a hidden tab, where the engine sleeps, is let go once it is shown.
// The engine repeats a held key only after half a second of its own time,
// far longer than a frame.)

// Starts DOS with the program. canvas shows the screen, and rows (25
// elements) its text; onScreen(rows) hears of each change of the text, and
// onRun(log) of each run of a program that read standard input, once DOS
// is back at its prompt: the log is what it read, as DOS passed it, read
// by read (web/dos/reads.S).
// Returns the player: type(strokes) and wake().
async function startPlayer({ canvas, rows, glyphs, program, reads, onScreen = () => {}, onRun = () => {} }) {
    const context = canvas.getContext("2d");
    const textScreen = new TextScreen(glyphs);
    // The engine's files are in the folder its script came from.
    emulators.pathPrefix = new URL(".", document.querySelector('script[src$="/emulators.js"]').src).href;
    const ci = await emulators.dosboxDirect([
        { dosboxConf: dosboxConfig, jsdosConf: { version: "8" } },
        { path: "LUVUT.COM", contents: new Uint8Array(program) },
        { path: "READS.COM", contents: new Uint8Array(reads) },
    ]);
    markOnce("engine started");

    // Nothing is shown until DOS's set-up lines are gone from the screen.
    let ready = false;
    // The engine's sleep: whether it is paused, when the screen's text (or
    // a key) last changed anything and how many frames came since, whether
    // the latest frame shows the cursor, and the timer that looks again.
    let asleep = false;
    let lastChange = performance.now();
    let framesSinceChange = 0;
    let cursorShown = false;
    let sleepCheck = null;
    // The strokes still to type, from the index next on, and whether a
    // stroke is under way: its key held, or the pause after it.
    let pending = [];
    let next = 0;
    let typing = false;

    const sleep = () => {
        if (!asleep) {
            asleep = true;
            ci.pause();
        }
    };
    // Nothing wakes the engine in a hidden tab.
    const wake = () => {
        if (document.hidden) return;
        lastChange = performance.now();
        framesSinceChange = 0;
        if (asleep) {
            asleep = false;
            ci.resume();
        }
        scheduleSleep(sleepAfterMs);
    };
    // The engine sleeps once the screen has been still for a while, and,
    // so that the still picture shows where typing goes, on a frame that
    // shows the cursor (within a bound: a program may hide it).
    const scheduleSleep = (delay) => {
        clearTimeout(sleepCheck);
        sleepCheck = setTimeout(() => {
            const still = performance.now() - lastChange;
            if (document.hidden) {
                sleep();
            } else if (!ready || typing || still < sleepAfterMs || framesSinceChange < stillFrames) {
                scheduleSleep(Math.max(sleepAfterMs - still, 20));
            } else if (cursorShown || still > 4 * sleepAfterMs) {
                sleep();
            } else {
                scheduleSleep(20);
            }
        }, delay);
    };

    // Each stroke is pressed and let go; the next follows after a pause, so
    // that a paste of any length goes in at a typist's pace while the page
    // stays free. What DOS cannot take it refuses, as at a real keyboard.
    // In a hidden tab the typing waits, asleep, for the tab to be shown.
    const typeNext = () => {
        if (document.hidden) {
            typing = false;
            return;
        }
        if (next === pending.length) {
            pending = [];
            next = 0;
            typing = false;
            scheduleSleep(sleepAfterMs);
            return;
        }
        wake();
        const keys = pending[next++];
        for (const key of keys) ci.sendKeyEvent(key, true);
        typing = true;
        frameAwaited = () => {
            frameAwaited = null;
            for (const key of keys) ci.sendKeyEvent(key, false);
            setTimeout(typeNext, strokeIntervalMs);
        };
    };
    // What the next frame does, while a key is held.
    let frameAwaited = null;
    const keepTyping = () => {
        wake();
        if (!typing) typeNext();
    };
    const type = (strokes) => {
        pending = pending.concat(strokes);
        keepTyping();
    };

    // The engine keeps what it wrote to its output for the first listener,
    // so DOS's word that it is ready is heard however late the page comes
    // to listen.
    ci.events().onStdout((message) => {
        ready = ready || message.includes("@@READY");
        if (ready) markOnce("DOS ready");
    });
    let latest = null;
    let drawing = false;
    const draw = () => {
        markOnce("first frame drawn");
        drawing = false;
        const frame = latest;
        latest = null;
        const width = ci.width();
        const height = ci.height();
        if (canvas.width !== width || canvas.height !== height) {
            canvas.width = width;
            canvas.height = height;
        }
        const image = context.createImageData(width, height);
        const channels = frame.length / (width * height);
        for (let from = 0, to = 0; to < image.data.length; from += channels, to += 4) {
            image.data[to] = frame[from];
            image.data[to + 1] = frame[from + 1];
            image.data[to + 2] = frame[from + 2];
            image.data[to + 3] = 255;
        }
        context.putImageData(image, 0, 0);
        const shown = textScreen.screen(frame, width);
        cursorShown = shown.cursor;
        showRows(shown.rows);
    };

    // A run has ended when DOS's prompt comes back, alone on the last row
    // in use, on a screen other than the one it last stood on. Its reads are
    // then all in the log, which is taken away, so that the next run's reads
    // start a log of their own. A command that read nothing leaves no log.
    // This is looked at once the screen's text has caught up, so that what
    // onRun announces comes after the answer. Where paints come slowly, the
    // text may catch up only at the prompt before a command and at the
    // prompt after it, never in between: the screen itself has changed.
    let screenAtPrompt = null;
    const noticeRunEnd = (texts) => {
        const last = texts.findLast((text) => text !== "");
        const screen = texts.join("\n");
        const wasAtPrompt = screenAtPrompt;
        screenAtPrompt = last === "C:\\>" ? screen : null;
        if (screenAtPrompt === null || screenAtPrompt === wasAtPrompt) return;
        // The log is looked for before it is read: the engine refuses every
        // read of a file's name after one read that found no such file.
        ci.fsTree()
            .then((tree) => {
                if (!tree.nodes?.some((node) => node.name === readsLog)) return;
                return ci.fsReadFile(readsLog).then((log) => {
                    ci.fsDeleteFile(readsLog);
                    onRun(log);
                });
            })
            .catch(() => {});
    };

    // The screen's text follows the screen one changed row at a time, top to
    // bottom, a row a paint: a screen reader then announces each row's
    // change as an utterance of its own, in order, so that the answer and
    // DOS's prompt after it, which come in one frame, are heard apart and in
    // that order. Rows that change within one paint each are spoken apart
    // too (each is an element of its own), but Firefox hands their changes
    // to the screen reader in an order of its own, and Orca then says DOS's
    // prompt before the answer (tests/web/screen_reader.test.js hears it).
    let shownRows = [];
    let writingRows = false;
    const writeNextRow = () => {
        const row = shownRows.findIndex((text, index) => rows[index].textContent !== text);
        if (row < 0) {
            writingRows = false;
            noticeRunEnd(shownRows);
            return;
        }
        rows[row].textContent = shownRows[row];
        if (shownRows[row] !== "") markOnce("screen's text shown");
        lastChange = performance.now();
        framesSinceChange = 0;
        onScreen(shownRows);
        requestAnimationFrame(writeNextRow);
    };
    const showRows = (texts) => {
        shownRows = texts;
        if (!writingRows) {
            writingRows = true;
            writeNextRow();
        }
    };

    // A frame is drawn at the browser's next paint, and only when one came.
    // A frame sent before the page listened is gone, so where DOS was ready
    // by then, the screen as it stands is drawn, unless a frame comes first.
    let framesCame = false;
    const drawAtNextPaint = (frame) => {
        latest = frame;
        if (!drawing) {
            drawing = true;
            requestAnimationFrame(draw);
        }
    };
    ci.events().onFrame((rgb, rgba) => {
        framesSinceChange += 1;
        frameAwaited?.();
        if (!ready) return;
        framesCame = true;
        drawAtNextPaint(rgb ?? rgba);
    });
    // (The engine refuses a screenshot before its first frame, and that
    // frame is still to come to the page.)
    if (ready) {
        ci.screenshot().then(
            (image) => {
                if (!framesCame) drawAtNextPaint(image.data);
            },
            () => {},
        );
    }

    document.addEventListener("visibilitychange", () => {
        if (document.hidden) sleep();
        else keepTyping();
    });
    scheduleSleep(sleepAfterMs);

    return { type, wake };
}
