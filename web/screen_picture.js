// The DOS screen's picture on a canvas, drawn from its text as the VGA's
// memory holds it (web/engine.js), with the text mode's own font: each
// cell 8 pixels wide and 16 high, in the 16 colours of its attribute byte.
//
// The cursor is drawn as the text mode draws it, in its cell's colour over
// the two rows at the bottom, but steadily: a blink that never ends is one
// more thing moving on a page for anyone it distracts.
"use strict";

// The 16 colours of the text mode, as red, green and blue, and as a pixel
// of the canvas's image: the four bytes red, green, blue and opaque, read
// as one number in this machine's own byte order.
const textColours = [
    [0x00, 0x00, 0x00], [0x00, 0x00, 0xaa], [0x00, 0xaa, 0x00], [0x00, 0xaa, 0xaa],
    [0xaa, 0x00, 0x00], [0xaa, 0x00, 0xaa], [0xaa, 0x55, 0x00], [0xaa, 0xaa, 0xaa],
    [0x55, 0x55, 0x55], [0x55, 0x55, 0xff], [0x55, 0xff, 0x55], [0x55, 0xff, 0xff],
    [0xff, 0x55, 0x55], [0xff, 0x55, 0xff], [0xff, 0xff, 0x55], [0xff, 0xff, 0xff],
];
const pixelOfColour = textColours.map((rgb) => new Uint32Array(Uint8Array.from([...rgb, 0xff]).buffer)[0]);
const cellWidth = 8;
const cellHeight = 16;

class ScreenPicture {
    // font is the text mode's, 16 bytes a character (web/engine.js).
    constructor(canvas, font) {
        this.context = canvas.getContext("2d");
        this.canvas = canvas;
        this.font = font;
        this.image = null;
        // The image's pixels, each as one number.
        this.pixels = null;
        // What the picture shows: each cell's character and attribute, and
        // the cell of the cursor (-1 for none).
        this.shown = null;
        this.cursorShown = -1;
    }

    // Draws a screen of web/engine.js's: its cells, and its cursor. Only
    // the cells that changed since the last are drawn again, and only the
    // rectangle that holds them is put on the canvas.
    draw({ columns, rows, cells, cursor }) {
        const width = columns * cellWidth;
        const height = rows * cellHeight;
        if (this.image === null || this.image.width !== width || this.image.height !== height) {
            this.canvas.width = width;
            this.canvas.height = height;
            this.image = this.context.createImageData(width, height);
            this.pixels = new Uint32Array(this.image.data.buffer);
            this.shown = null;
        }
        const cursorAt = cursor === null ? -1 : cursor.row * columns + cursor.column;
        const changed = { left: columns, top: rows, right: -1, bottom: -1 };
        for (let cell = 0; cell < columns * rows; cell++) {
            const code = cells[cell * 2];
            const attribute = cells[cell * 2 + 1];
            const cursorHere = cell === cursorAt;
            const same =
                this.shown !== null &&
                this.shown[cell * 2] === code &&
                this.shown[cell * 2 + 1] === attribute &&
                cursorHere === (cell === this.cursorShown);
            if (same) continue;
            const row = Math.floor(cell / columns);
            const column = cell % columns;
            this.drawCell(row, column, code, attribute, cursorHere);
            changed.left = Math.min(changed.left, column);
            changed.right = Math.max(changed.right, column);
            changed.top = Math.min(changed.top, row);
            changed.bottom = Math.max(changed.bottom, row);
        }
        this.shown = cells.slice(0, columns * rows * 2);
        this.cursorShown = cursorAt;
        if (changed.right < 0) return;
        this.context.putImageData(
            this.image,
            0,
            0,
            changed.left * cellWidth,
            changed.top * cellHeight,
            (changed.right - changed.left + 1) * cellWidth,
            (changed.bottom - changed.top + 1) * cellHeight,
        );
    }

    // A cell's character in its colours, and the cursor over its two
    // bottom rows where it is here.
    drawCell(row, column, code, attribute, cursorHere) {
        const width = this.image.width;
        const foreground = pixelOfColour[attribute & 0x0f];
        const background = pixelOfColour[(attribute >> 4) & 0x07];
        for (let y = 0; y < cellHeight; y++) {
            const lit = cursorHere && y >= cellHeight - 2 ? 0xff : this.font[code * cellHeight + y];
            let pixel = (row * cellHeight + y) * width + column * cellWidth;
            for (let bit = 0x80; bit !== 0; bit >>= 1, pixel++) {
                this.pixels[pixel] = lit & bit ? foreground : background;
            }
        }
    }
}

// What this script gives the page's others (globalThis.luvut) and node's tests.
Object.assign(typeof module === "object" ? module.exports : (globalThis.luvut ??= {}), { ScreenPicture });
