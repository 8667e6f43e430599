// The player: the page's own DOSBox (web/engine.js) running LUVUT.COM, its
// screen drawn on a canvas from its text and kept as text, keys typed into
// it one after another, and the engine asleep whenever it only waits.
//
// An emulated PC waiting for a key runs all the same, at the PC's own pace,
// for as long as the page is open. So when no key has come and nothing on
// the screen has changed for a moment, the engine is paused, and a key
// resumes it at once (DOS then takes the key within a few frames). It sleeps
// in a hidden tab too.
"use strict";

// What this script takes from the page's others, which run before it.
const { startOwnEngine, rowsOfScreen, ScreenPicture, characterTypedBy } =
    typeof module === "object"
        ? { ...require("./engine.js"), ...require("./code_page_437.js"), ...require("./screen_picture.js"), ...require("./keyboard.js") }
        : globalThis.luvut;

// DOS starts with the program on an empty screen; when it has answered, the
// person is at the C:\> prompt and can run it again. With echo back on, DOS
// puts its prompt on a line of its own after the program, as it does after
// every command typed at the prompt. READS.COM (web/dos/reads.S) stays
// resident first, and keeps what each run of the program reads in
// C:\READS.LOG.
//
// The engine (engine/) has only what DOS and the page use built in: a VGA
// in text mode, the keyboard, and drive C: in its memory. It runs in a
// megabyte of memory, which DOS, READS.COM and LUVUT.COM run in many times
// over, with the one CPU core it has.
const dosboxConfig = `[dosbox]
machine=vgaonly
memsize=1
[cpu]
core=simple
[autoexec]
@ECHO OFF
C:
READS
LUVUT
@ECHO ON
`;
// Where READS.COM keeps a run's reads, in DOSBox's folder that is C:.
const readsLog = "READS.LOG";

// The steps of DOS's start, marked once each on the page's timeline
// (performance.mark), where a profile or the benchmark reads them:
// "luvut: engine started", "luvut: first frame drawn" and "luvut: screen's
// text shown" (and, by page.js, "luvut: engine compiled").
const marked = new Set();
const markOnce = (step) => {
    if (marked.has(step)) return;
    marked.add(step);
    performance.mark(`luvut: ${step}`);
};

// How long the screen stays still, with no key, before the engine sleeps:
// by the clock, and by the engine's own frames, so that on a slow machine,
// where its time runs behind the clock, DOS has had as long to answer a key.
const sleepAfterMs = 500;
const stillFrames = 4;
// The time between two typed strokes, at the least. The engine takes each
// key's changes in order, one every millisecond of its own time, and the
// BIOS keeps up to 15 keys that no program has read yet. So the next stroke
// waits also for a frame of the engine's since the last: on a slow, busy
// machine, where the engine's time runs behind the clock, strokes then come
// no faster in its time either, and a paste of any length goes in at a
// typist's pace. (What DOS cannot take, it refuses, as at a real keyboard.)
const strokeIntervalMs = 20;

// Starts DOS with the program. engine is the engine's script's startEngine
// (createModule) and its WebAssembly, compiled (wasm); canvas shows the
// screen, and rows (25 elements) its text; onScreen(rows) hears of each
// change of the text, and onRun(log) of each run of a program that read
// standard input, once DOS is back at its prompt, each run apart and in
// order: the log is what it read, as DOS passed it, read by read, up to the
// mark of its end (web/dos/reads.S). onWaiting(log) hears,
// each time the engine goes to sleep with a run under way, what the run has
// read so far.
// Returns the player: type(strokes, keyed), keyed where the strokes are keys
// typed at the screen (web/keyboard.js), and wake().
async function startPlayer({
    engine: { createModule, wasm },
    canvas,
    rows,
    program,
    reads,
    onScreen = () => {},
    onRun = () => {},
    onWaiting = () => {},
}) {
    // The engine's sleep: whether it is paused, when the screen (or a key)
    // last changed anything and how many frames came since, and the timer
    // that looks again.
    let asleep = false;
    let lastChange = performance.now();
    let framesSinceChange = 0;
    let sleepCheck = null;
    // The strokes still to type, from the index next on, and whether a
    // stroke is under way: its keys sent, and the wait after them.
    let pending = [];
    let next = 0;
    let typing = false;
    // The characters typed as keys (which a screen reader says as they are
    // typed) whose echo has not come onto the screen yet.
    let echoAwaited = "";
    // What the next frame does, while a stroke waits for one.
    let frameAwaited = null;
    // The screen as last drawn, and whether a drawing waits for the next
    // paint.
    let drawn = null;
    let drawing = false;

    // The engine's first frames may come before it is handed over here:
    // the screen as it stands is drawn once it is.
    let dos = null;
    const onFrame = () => {
        framesSinceChange += 1;
        frameAwaited?.();
        if (dos !== null) drawAtNextPaint();
    };
    dos = await startOwnEngine({
        createModule,
        wasm,
        files: { "dosbox.conf": dosboxConfig, "LUVUT.COM": new Uint8Array(program), "READS.COM": new Uint8Array(reads) },
        onFrame,
    });
    markOnce("engine started");
    const picture = new ScreenPicture(canvas, dos.font());

    const sleep = () => {
        if (!asleep) {
            asleep = true;
            echoAwaited = "";
            dos.sleep();
            const log = dos.readFile(readsLog);
            if (log !== null && heardTo < log.length) onWaiting(log.subarray(heardTo));
        }
    };
    // Nothing wakes the engine in a hidden tab.
    const wake = () => {
        if (document.hidden) return;
        lastChange = performance.now();
        framesSinceChange = 0;
        if (asleep) {
            asleep = false;
            dos.wake();
        }
        scheduleSleep(sleepAfterMs);
    };
    // The engine sleeps once the screen has been still for a while.
    const scheduleSleep = (delay) => {
        clearTimeout(sleepCheck);
        sleepCheck = setTimeout(() => {
            const still = performance.now() - lastChange;
            if (document.hidden) {
                sleep();
            } else if (typing || still < sleepAfterMs || framesSinceChange < stillFrames) {
                scheduleSleep(Math.max(sleepAfterMs - still, 20));
            } else {
                sleep();
            }
        }, delay);
    };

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
        const { keys, keyed } = pending[next++];
        if (keyed) echoAwaited += characterTypedBy(keys) ?? "";
        for (const key of keys) dos.sendKey(key, true);
        for (const key of keys) dos.sendKey(key, false);
        typing = true;
        let waited = false;
        const after = () => {
            if (waited && frameAwaited === null) typeNext();
            waited = true;
        };
        frameAwaited = () => {
            frameAwaited = null;
            after();
        };
        setTimeout(after, strokeIntervalMs);
    };
    const keepTyping = () => {
        wake();
        if (!typing) typeNext();
    };
    const type = (strokes, keyed = false) => {
        pending = pending.concat(strokes.map((keys) => ({ keys, keyed })));
        keepTyping();
    };

    // READS.COM marks the end of each run in the log, so each run's reads
    // are told apart, however many runs came before the page looked: typed
    // fast or pasted, several runs may end between two looks. Each ended run
    // is heard of once, in order; the reads of a run under way wait in the
    // log for its end. The log is taken away once all in it is heard of and
    // DOS is back at its prompt, where no program is writing to it.
    let heardTo = 0;
    const hearRunsEnded = (atPrompt) => {
        const log = dos.readFile(readsLog);
        if (log === null) return;
        for (let at = heardTo; at + 2 <= log.length; ) {
            const count = log[at] | (log[at + 1] << 8);
            at += 2 + count;
            if (count === 0) {
                // A run that read nothing has nothing to explain.
                if (at - heardTo > 2) onRun(log.subarray(heardTo, at));
                heardTo = at;
            }
        }
        if (atPrompt && heardTo === log.length) {
            dos.removeFile(readsLog);
            heardTo = 0;
        }
    };
    // A run has ended when DOS's prompt comes back, alone on the last row
    // in use, on a screen other than the one it last stood on. This is
    // looked at once the screen's text has caught up, so that what onRun
    // announces comes after the answer. Where paints come slowly, the text
    // may catch up only at the prompt before a command and at the prompt
    // after it, never in between: the screen itself has changed.
    let screenAtPrompt = null;
    const noticeRunEnd = (texts) => {
        const last = texts.findLast((text) => text !== "");
        const screen = texts.join("\n");
        const wasAtPrompt = screenAtPrompt;
        screenAtPrompt = last === "C:\\>" ? screen : null;
        if (screenAtPrompt === null || screenAtPrompt === wasAtPrompt) return;
        hearRunsEnded(true);
    };

    // The screen's text follows the screen one changed row at a time, top to
    // bottom, a row a paint: a screen reader then announces each row's
    // change as an utterance of its own, in order, so that the answer and
    // DOS's prompt after it, which come in one frame, are heard apart and in
    // that order. Rows that change within one paint each are spoken apart
    // too (each is an element of its own), but Firefox hands their changes
    // to the screen reader in an order of its own, and Orca then says DOS's
    // prompt before the answer (tests/web/screen_reader.test.js hears it).
    //
    //
    // Each row holds what DOS wrote in an element that is a live region of
    // its own, a plain section: Orca (from version 48) drops a change that
    // comes within a tenth of a second of the one before it from the same
    // application, as it would a flood, and lets through only a text
    // inserted into a section that is itself live. The second prompt comes
    // some 50 ms after the row above it, and would not be heard otherwise.
    // The rows are live only once the page has loaded: a screen reader
    // drops what changes before it has taken the page in (Orca drops DOS's
    // first prompt, written while the page is still loading, as from a tab
    // not in view), and a row written before then is written again.
    //
    // A row that grows by the echo of what was typed is not read again: a
    // screen reader says each key as it is typed already, and the row read
    // again at each key would hold up, and be cut by, the next key's. So
    // the echo goes after the row's live part, into an element that is not
    // live; that is only where it is exactly the characters typed as keys
    // since, in order. What was pasted or typed by the page's buttons is
    // read as ever, as no screen reader says it. A line end's echo starts a
    // row of its own, which is read.
    const parts = rows.map((row) => {
        const written = document.createElement("div");
        written.className = "written";
        const echo = document.createElement("span");
        row.replaceChildren(written, echo);
        return { written, echo };
    });
    const rowsLive = () => {
        for (const { written } of parts) {
            written.setAttribute("aria-live", "polite");
            const text = written.textContent;
            if (text === "") continue;
            written.textContent = "";
            requestAnimationFrame(() => {
                if (written.textContent === "") written.textContent = text;
            });
        }
    };
    if (document.readyState === "complete") rowsLive();
    else addEventListener("load", rowsLive, { once: true });
    let shownRows = [];
    let writingRows = false;
    // A row's text ends at its last character that is not a blank, so a
    // blank typed shows only with what is typed after it: the echo is told
    // by what it shows.
    const shows = (text) => text.replaceAll(" ", "");
    const writeRow = ({ written, echo }, text) => {
        const shown = written.textContent + echo.textContent;
        const added = text.slice(shown.length);
        const awaited = echoAwaited.replace(/^\n+/, "");
        if (added !== "" && text.startsWith(shown) && shows(awaited).startsWith(shows(added))) {
            let taken = 0;
            for (let left = shows(added).length; left > 0; taken++) if (awaited[taken] !== " ") left--;
            echoAwaited = awaited.slice(taken);
            echo.textContent += added;
        } else {
            written.textContent = text;
            echo.textContent = "";
        }
    };
    const writeNextRow = () => {
        const row = shownRows.findIndex((text, index) => rows[index].textContent !== text);
        if (row < 0) {
            writingRows = false;
            noticeRunEnd(shownRows);
            return;
        }
        writeRow(parts[row], shownRows[row]);
        if (shownRows[row] !== "") markOnce("screen's text shown");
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

    // The screen is drawn at the browser's next paint, as it stands then,
    // and only where it has changed since it was last drawn.
    const sameScreen = (one, other) =>
        one !== null &&
        one.cells.length === other.cells.length &&
        one.cells.every((byte, at) => byte === other.cells[at]) &&
        one.cursor?.row === other.cursor?.row &&
        one.cursor?.column === other.cursor?.column;
    const draw = () => {
        drawing = false;
        const screen = dos.screen();
        if (sameScreen(drawn, screen)) return;
        drawn = screen;
        lastChange = performance.now();
        framesSinceChange = 0;
        picture.draw(screen);
        markOnce("first frame drawn");
        showRows(rowsOfScreen(screen));
    };
    const drawAtNextPaint = () => {
        if (!drawing) {
            drawing = true;
            requestAnimationFrame(draw);
        }
    };
    drawAtNextPaint();

    document.addEventListener("visibilitychange", () => {
        if (document.hidden) sleep();
        else keepTyping();
    });
    scheduleSleep(sleepAfterMs);

    return { type, wake };
}

// What this script gives the page's others (globalThis.luvut) and node's tests.
Object.assign(typeof module === "object" ? module.exports : (globalThis.luvut ??= {}), { startPlayer, dosboxConfig });
