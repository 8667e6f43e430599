// luvut in the browser: the real LUVUT.COM at a DOS prompt, in DOSBox built
// for WebAssembly (the emulators package), with a player of its own.
//
// The emulator hands over each frame of the screen as pixels. In text mode
// every cell of the 80 by 25 screen is drawn from one fixed font, so a cell's
// pixels tell its character: the page keeps the screen's text beside the
// picture, for screen readers and for copying. The font's glyphs are learnt
// once, when the page is built, from the same emulator (glyphs.json).
//
// In node (the build and the tests), the file is a module that exports the
// reading of text screens; in the browser, it runs the page.
"use strict";

// The printable characters, laid out on the screen as two lines of text
// for the glyphs to be learnt from.
const printableLines = [
    Array.from({ length: 80 }, (_, i) => String.fromCharCode(0x20 + i)).join(""),
    Array.from({ length: 0x7f - 0x70 }, (_, i) => String.fromCharCode(0x70 + i)).join(""),
];

// What a 25-row text screen shows, read off frames of its pixels: each a
// Uint8Array of RGB or RGBA pixels, width pixels wide, 16 pixels a row.
class TextScreen {
    // glyphs maps a cell's pixels, as a string of "1" for lit and "0" for
    // dark pixels, row by row, to its character.
    constructor(glyphs = {}) {
        this.glyphs = new Map(Object.entries(glyphs));
    }

    static cell(frame, width, row, column) {
        const channels = frame.length / (width * 25 * 16);
        const cellWidth = width / 80;
        let bits = "";
        for (let y = 0; y < 16; y++) {
            for (let x = 0; x < cellWidth; x++) {
                const at = ((row * 16 + y) * width + column * cellWidth + x) * channels;
                bits += frame[at] + frame[at + 1] + frame[at + 2] > 192 ? "1" : "0";
            }
        }
        return bits;
    }

    // Learns the glyphs from a frame that shows printableLines at the top
    // of a cleared screen, the second on the first row below that is not
    // blank. False, learning nothing, while the frame does not show them.
    learn(frame, width) {
        const blank = TextScreen.cell(frame, width, 0, 0);
        let second = 1;
        while (second < 25 && TextScreen.cell(frame, width, second, 0) === blank) {
            second++;
        }
        const learnt = new Map();
        [0, second].forEach((row, line) => {
            [...printableLines[line]].forEach((character, column) => {
                learnt.set(TextScreen.cell(frame, width, row, column), character);
            });
        });
        if (learnt.size !== printableLines[0].length + printableLines[1].length) {
            return false;
        }
        this.glyphs = learnt;
        return true;
    }

    // A cell's character. The cursor lights the bottom rows of its cell, so
    // a cell is also tried without them; a cell still unknown reads as DEL.
    character(frame, width, row, column) {
        const bits = TextScreen.cell(frame, width, row, column);
        const cursorRows = (3 * width) / 80;
        const withoutCursor = bits.slice(0, bits.length - cursorRows) + "0".repeat(cursorRows);
        return this.glyphs.get(bits) ?? this.glyphs.get(withoutCursor) ?? "\x7f";
    }

    // The 25 rows of the screen, each without its trailing blanks.
    rows(frame, width) {
        return Array.from({ length: 25 }, (_, row) => {
            let line = "";
            for (let column = 0; column < 80; column++) {
                line += this.character(frame, width, row, column);
            }
            return line.trimEnd();
        });
    }

    // The screen as lines, with no empty lines at the bottom.
    text(frame, width) {
        const rows = this.rows(frame, width);
        while (rows.length > 0 && rows[rows.length - 1] === "") {
            rows.pop();
        }
        return rows.join("\n");
    }

    toJSON() {
        return Object.fromEntries(this.glyphs);
    }
}

if (typeof window === "undefined") {
    module.exports = { TextScreen, printableLines };
}

// The page. DOSBox starts with the program on a cleared screen; when it has
// answered, the person is at the C:\> prompt and can run it again. With
// echo back on, DOS puts its prompt on a line of its own after the program,
// as it does after every command typed at the prompt.
const dosboxConfig = `[autoexec]
@ECHO OFF
MOUNT C . >NUL
C:
CLS
ECHO @@READY>NUL
LUVUT
@ECHO ON
`;

// js-dos key codes of the keys passed on to DOS, by KeyboardEvent.code:
// what the program and the DOS prompt need.
const keyCodes = {
    Space: 32, Quote: 39, Comma: 44, Minus: 45, Period: 46, Slash: 47, Semicolon: 59, Equal: 61,
    BracketLeft: 91, Backslash: 92, BracketRight: 93, Backquote: 96,
    Escape: 256, Enter: 257, NumpadEnter: 257, Tab: 258, Backspace: 259, Delete: 261,
    ArrowRight: 262, ArrowLeft: 263, ArrowDown: 264, ArrowUp: 265, Home: 268, End: 269,
    ShiftLeft: 340, ControlLeft: 341, AltLeft: 342, ShiftRight: 344, ControlRight: 345, AltRight: 346,
};
for (let digit = 0; digit <= 9; digit++) {
    keyCodes[`Digit${digit}`] = 48 + digit;
}
for (let letter = 65; letter <= 90; letter++) {
    keyCodes[`Key${String.fromCharCode(letter)}`] = letter;
}

// A button's keys, as data-keys names them: "Enter", "Backspace",
// "Control z" (held together), or a character.
function buttonKeys(names) {
    return names.split(" ").filter(Boolean).map((name) => {
        if (name === "Control") return keyCodes.ControlLeft;
        if (name in keyCodes) return keyCodes[name];
        const character = name.toUpperCase();
        if (character >= "0" && character <= "9") return keyCodes[`Digit${character}`];
        if (character >= "A" && character <= "Z") return keyCodes[`Key${character}`];
        return { "-": keyCodes.Minus }[name];
    });
}

async function startPage() {
    if (typeof WebAssembly !== "object") {
        document.getElementById("no-webassembly").hidden = false;
        return;
    }
    const canvas = document.getElementById("screen");
    const context = canvas.getContext("2d");
    const textRows = document.getElementById("screen-text");
    const rows = Array.from({ length: 25 }, () => textRows.appendChild(document.createElement("div")));

    const [glyphs, program] = await Promise.all([
        fetch("glyphs.json").then((response) => response.json()),
        fetch("LUVUT.COM").then((response) => response.arrayBuffer()),
    ]);
    const screen = new TextScreen(glyphs);
    emulators.pathPrefix = "engine/";
    const ci = await emulators.dosboxDirect([
        { dosboxConf: dosboxConfig, jsdosConf: { version: "8" } },
        { path: "LUVUT.COM", contents: new Uint8Array(program) },
    ]);

    // Nothing is shown until the set-up lines are gone from the screen.
    let ready = false;
    ci.events().onStdout((message) => {
        ready = ready || message.includes("@@READY");
    });
    let latest = null;
    ci.events().onFrame((rgb, rgba) => {
        latest = rgb ?? rgba;
    });
    const draw = () => {
        if (ready && latest !== null) {
            const width = ci.width();
            const height = ci.height();
            const frame = latest;
            latest = null;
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
            screen.rows(frame, width).forEach((text, row) => {
                if (rows[row].textContent !== text) {
                    rows[row].textContent = text;
                }
            });
        }
        requestAnimationFrame(draw);
    };
    requestAnimationFrame(draw);

    // Keys reach DOS while the screen has the focus; everywhere else the
    // page's own keys work as ever.
    canvas.addEventListener("click", () => canvas.focus());
    const passKey = (pressed) => (event) => {
        const code = keyCodes[event.code];
        if (code !== undefined && !event.metaKey) {
            event.preventDefault();
            ci.sendKeyEvent(code, pressed);
        }
    };
    canvas.addEventListener("keydown", passKey(true));
    canvas.addEventListener("keyup", passKey(false));

    document.getElementById("keys").addEventListener("click", (event) => {
        const button = event.target.closest("button");
        if (button !== null) {
            ci.simulateKeyPress(...buttonKeys(button.dataset.keys));
        }
    });
}

if (typeof window !== "undefined") {
    startPage();
}
