// What a DOS text screen shows, read off the frames of its pixels.
//
// The emulator hands over each frame of the screen as pixels. In text mode
// every cell of the 80 by 25 screen is drawn from one fixed font, so a cell's
// pixels tell its character: the page keeps the screen's text beside the
// picture, for screen readers and for copying, and knows from it when
// nothing on the screen changes. The font's glyphs are learnt once, when the
// page is built, from the same emulator (glyphs.json).
//
// A plain script in the browser; in node (the build and the tests), a
// module.
"use strict";

// The printable characters, laid out on the screen as two lines of text
// for the glyphs to be learnt from.
const printableLines = [
    Array.from({ length: 80 }, (_, i) => String.fromCharCode(0x20 + i)).join(""),
    Array.from({ length: 0x7f - 0x70 }, (_, i) => String.fromCharCode(0x70 + i)).join(""),
];

// The characters of code page 437, the PC's own, as DOS draws them: the
// control codes too have pictures (Ctrl-Z, 0x1A, is an arrow), and a NUL
// is as blank as a space.
const codePage437 =
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼ !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~⌂ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0";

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

    // Learns the glyphs of every character of code page 437 from a frame
    // that shows them in order from the top left corner, 80 a row, and
    // nothing else; a glyph drawn twice (the blanks) is the first
    // character's. False, learning nothing, while the last printable one
    // (0xFE) is not there yet.
    learnCodePage(frame, width) {
        const blank = TextScreen.cell(frame, width, 24, 79);
        if (TextScreen.cell(frame, width, 3, 0xfe - 240) === blank) {
            return false;
        }
        const learnt = new Map();
        [...codePage437].forEach((character, code) => {
            const bits = TextScreen.cell(frame, width, Math.floor(code / 80), code % 80);
            if (!learnt.has(bits)) learnt.set(bits, character);
        });
        this.glyphs = learnt;
        return true;
    }

    // A cell's character, and whether the cursor is lit in it. The cursor
    // lights the bottom rows of its cell, so a cell is also tried without
    // them; a cell still unknown reads as DEL.
    read(frame, width, row, column) {
        const bits = TextScreen.cell(frame, width, row, column);
        const known = this.glyphs.get(bits);
        if (known !== undefined) {
            return { character: known, cursor: false };
        }
        const cursorRows = (3 * width) / 80;
        const withoutCursor = bits.slice(0, bits.length - cursorRows) + "0".repeat(cursorRows);
        const character = this.glyphs.get(withoutCursor);
        return character === undefined ? { character: "\x7f", cursor: false } : { character, cursor: true };
    }

    character(frame, width, row, column) {
        return this.read(frame, width, row, column).character;
    }

    // The 25 rows of the screen, each without its trailing blanks, and
    // whether the cursor is lit anywhere (it blinks).
    screen(frame, width) {
        let cursor = false;
        const rows = Array.from({ length: 25 }, (_, row) => {
            let line = "";
            for (let column = 0; column < 80; column++) {
                const cell = this.read(frame, width, row, column);
                line += cell.character;
                cursor = cursor || cell.cursor;
            }
            return line.trimEnd();
        });
        return { rows, cursor };
    }

    rows(frame, width) {
        return this.screen(frame, width).rows;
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

if (typeof module === "object") {
    module.exports = { TextScreen, printableLines };
}
