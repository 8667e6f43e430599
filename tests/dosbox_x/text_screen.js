// What a DOS text screen shows, read off the frames of its pixels, for the
// tests that run the DOS build in DOSBox-X, which hands over only pixels.
//
// In text mode every cell of the 80 by 25 screen is drawn from one fixed
// font, so a cell's pixels tell its character. The font's glyphs are learnt
// in each session, from GLYPHS.COM's screen.
"use strict";

const { codePage437 } = require("../../web/code_page_437.js");


// GLYPHS.COM, in 8086 code, which shows every character of code page 437 for
// the glyphs to be learnt from: with the cursor off, it writes the
// characters 0 to 255 into the screen's memory at B800:0000 in light grey
// on black, the cells in order from the top left corner; it then waits for a
// key, puts the cursor back and returns to DOS.
const glyphsProgram = new Uint8Array([
    0xb4, 0x03, 0x30, 0xff, 0xcd, 0x10, 0x51, // mov ah,3; xor bh,bh; int 10h; push cx: the cursor's shape
    0xb4, 0x01, 0xb9, 0x00, 0x20, 0xcd, 0x10, // mov ah,1; mov cx,2000h; int 10h: no cursor
    0xb8, 0x00, 0xb8, 0x8e, 0xc0, // mov ax,0B800h; mov es,ax
    0x31, 0xff, // xor di,di
    0xb8, 0x00, 0x07, // mov ax,0700h: character 0, light grey on black
    0xb9, 0x00, 0x01, // mov cx,256
    0xab, 0xfe, 0xc0, 0xe2, 0xfb, // next: stosw; inc al; loop next
    0x30, 0xe4, 0xcd, 0x16, // xor ah,ah; int 16h: a key
    0x59, 0xb4, 0x01, 0xcd, 0x10, // pop cx; mov ah,1; int 10h: the cursor back
    0xc3, // ret
]);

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

    // Learns the glyphs of every character of code page 437 from a frame
    // that shows them in order from the top left corner, 80 a row, and
    // nothing else, as GLYPHS.COM draws them; a glyph drawn twice (the
    // blanks) is the first character's. False, learning nothing, while the
    // last printable one (0xFE) is not there yet.
    learn(frame, width) {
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

    // The screen as lines, with no empty lines at the bottom.
    text(frame, width) {
        const { rows } = this.screen(frame, width);
        while (rows.length > 0 && rows[rows.length - 1] === "") {
            rows.pop();
        }
        return rows.join("\n");
    }

    toJSON() {
        return Object.fromEntries(this.glyphs);
    }
}

module.exports = { TextScreen, glyphsProgram };
