// The page's engine: DOSBox built by the project (engine/), started with
// the program's files, its keys given one change at a time, and the
// screen's cells, cursor and font read from its memory.
//
// DOSBox gives the browser its turn whenever it is ahead of the time, and
// at least every 16 ms when it is behind; the engine sleeps when the page
// says so, until it wakes it, and a key wakes a wait early. A plain script in the browser; in node (the tests), a
// module.
"use strict";

// The BIOS's record of the screen, in the first page of memory: columns,
// the cursor's column and row on page 0, the cursor's shape (its start
// line's bit 5 hides it) and the rows less one.
const bios = { columns: 0x44a, cursor: 0x450, cursorStart: 0x461, rowsLessOne: 0x484 };

// Starts the engine. createModule is the engine's script's startEngine,
// wasm its WebAssembly, compiled; files maps the names of the files of C:
// (dosbox.conf among them) to their bytes or text. onFrame() hears of
// each refresh of the emulated screen.
async function startOwnEngine({ createModule, wasm, files, onFrame = () => {} }) {
    const changes = [];
    let asleep = false;
    let wakeQueued = false;
    // The wait under way: its timer, and what ends it.
    let waiting = null;
    const endWait = () => {
        if (waiting === null) return;
        clearTimeout(waiting.timer);
        const { wakeUp } = waiting;
        waiting = null;
        wakeUp();
    };
    const page = {
        wait(ms, wakeUp) {
            waiting = { wakeUp, timer: asleep ? null : setTimeout(endWait, ms) };
        },
        nextKeyChange: () => (changes.length > 0 ? changes.shift() : -1),
        frame: () => onFrame(),
    };
    const engine = await createModule({
        page,
        instantiateWasm(imports, instantiated) {
            WebAssembly.instantiate(wasm, imports).then((instance) => instantiated(instance, wasm));
            return {};
        },
        print: () => {},
        printErr: () => {},
        preRun: [
            (starting) => {
                starting.FS.mkdir("/dos");
                for (const [name, contents] of Object.entries(files)) starting.FS.writeFile(`/dos/${name}`, contents);
            },
        ],
    });
    const memory = () => engine.HEAPU8;
    return {
        // A key of web/keyboard.js goes down or comes up. The engine is
        // woken for it once the page's task is done, when every change the
        // task made is queued: woken at once, it might run for long before
        // it waits again (on a slow machine, where it is behind the time),
        // and a key down whose key up is not queued yet is held for that
        // long, and repeats.
        sendKey(code, down) {
            changes.push(code * 2 + (down ? 1 : 0));
            if (!wakeQueued) {
                wakeQueued = true;
                queueMicrotask(() => {
                    wakeQueued = false;
                    if (!asleep) endWait();
                });
            }
        },
        // The screen as its memory holds it: columns by rows cells, each
        // a character's code (code page 437) and its colours' byte, and the
        // cursor, or null where it is hidden.
        screen() {
            const heap = memory();
            const base = engine._engine_memory();
            const columns = heap[base + bios.columns];
            const rows = heap[base + bios.rowsLessOne] + 1;
            const text = engine._engine_text();
            const cells = heap.slice(text, text + columns * rows * 2);
            const hidden = (heap[base + bios.cursorStart] & 0x20) !== 0;
            const cursor = hidden ? null : { column: heap[base + bios.cursor], row: heap[base + bios.cursor + 1] };
            return { columns, rows, cells, cursor };
        },
        // The text mode's font: 16 bytes for each of the 256 characters, a
        // byte for each row of 8 pixels, the leftmost the highest bit.
        font() {
            const font = engine._engine_font();
            return memory().slice(font, font + 256 * 16);
        },
        // A file of C:, or null where there is none.
        readFile(name) {
            const path = `/dos/${name}`;
            return engine.FS.analyzePath(path).exists ? engine.FS.readFile(path) : null;
        },
        removeFile(name) {
            engine.FS.unlink(`/dos/${name}`);
        },
        sleep() {
            asleep = true;
            if (waiting !== null) clearTimeout(waiting.timer);
        },
        wake() {
            asleep = false;
            endWait();
        },
    };
}

// What this script gives the page's others (globalThis.luvut) and node's tests.
Object.assign(typeof module === "object" ? module.exports : (globalThis.luvut ??= {}), { startOwnEngine });
