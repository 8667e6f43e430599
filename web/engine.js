// The page's engine: DOSBox built by the project (engine/), started with
// the program's files, its keys given one change at a time, and the
// screen's text read from its VGA's memory.
//
// DOSBox gives the browser its turn whenever it is ahead of the time; the
// engine sleeps when the page says so, until it wakes it, and a key wakes
// a wait early. A plain script in the browser; in node (the tests), a
// module.
"use strict";

// The BIOS's record of the screen, in the first page of memory: columns,
// the cursor's column and row on page 0, the cursor's shape (its start
// line's bit 5 hides it) and the rows less one.
const bios = { columns: 0x44a, cursor: 0x450, cursorStart: 0x461, rowsLessOne: 0x484 };

// Starts the engine. createModule is the engine's script's startEngine,
// wasm its WebAssembly's bytes; files maps the names of the files of C:
// (dosbox.conf among them) to their bytes or text. onFrame() hears of
// each refresh of the emulated screen.
async function startOwnEngine({ createModule, wasm, files, onFrame = () => {} }) {
    const changes = [];
    let asleep = false;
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
        wasmBinary: wasm,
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
        // A key of web/keyboard.js goes down or comes up.
        sendKey(code, down) {
            changes.push(code * 2 + (down ? 1 : 0));
            if (!asleep) endWait();
        },
        // The screen's text: a row of characters' codes (code page 437)
        // for each row, and the cursor, or null where it is hidden.
        text() {
            const heap = memory();
            const base = engine._engine_memory();
            const columns = heap[base + bios.columns];
            const rows = heap[base + bios.rowsLessOne] + 1;
            const text = engine._engine_text();
            const shown = [];
            for (let row = 0; row < rows; row += 1) {
                const cells = heap.subarray(text + row * columns * 2, text + (row + 1) * columns * 2);
                shown.push(cells.filter((_, at) => at % 2 === 0));
            }
            const hidden = (heap[base + bios.cursorStart] & 0x20) !== 0;
            const cursor = hidden ? null : { column: heap[base + bios.cursor], row: heap[base + bios.cursor + 1] };
            return { rows: shown, cursor };
        },
        // A file of C:, or null where there is none.
        readFile(name) {
            const path = `/dos/${name}`;
            return engine.FS.analyzePath(path).exists ? engine.FS.readFile(path) : null;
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

if (typeof module === "object") {
    module.exports = { startOwnEngine };
}
