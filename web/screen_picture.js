// The DOS screen's picture on a canvas, drawn from its text as the VGA's
// memory holds it (web/engine.js), with the text mode's own font: each
// cell 8 pixels wide and 16 high, in the 16 colours of its attribute byte.
//
// The cursor is drawn as the text mode draws it, in its cell's colour over
// the two rows at the bottom, but steadily: a blink that never ends is one
// more thing moving on a page for anyone it distracts.
// What the page's other scripts take from this one.
/* exported ScreenPicture */
"use strict";

// The 16 colours of the text mode, as red, green and blue.
const textColours = [
    [0x00, 0x00, 0x00], [0x00, 0x00, 0xaa], [0x00, 0xaa, 0x00], [0x00, 0xaa, 0xaa],
    [0xaa, 0x00, 0x00], [0xaa, 0x00, 0xaa], [0xaa, 0x55, 0x00], [0xaa, 0xaa, 0xaa],
    [0x55, 0x55, 0x55], [0x55, 0x55, 0xff], [0x55, 0xff, 0x55], [0x55, 0xff, 0xff],
    [0xff, 0x55, 0x55], [0xff, 0x55, 0xff], [0xff, 0xff, 0x55], [0xff, 0xff, 0xff],
];
const cellWidth = 8;
const cellHeight = 16;

class ScreenPicture {
    // font is the text mode's, 16 bytes a character (web/engine.js).
    constructor(canvas, font) {
        this.context = canvas.getContext("2d");
        this.canvas = canvas;
        this.font = font;
        this.image = null;
    }

    // Draws a screen of web/engine.js's: its cells, and its cursor.
    draw({ columns, rows, cells, cursor }) {
        const width = columns * cellWidth;
        const height = rows * cellHeight;
        if (this.image === null || this.image.width !== width || this.image.height !== height) {
            this.canvas.width = width;
            this.canvas.height = height;
            this.image = this.context.createImageData(width, height);
        }
        const pixels = this.image.data;
        for (let row = 0; row < rows; row++) {
            for (let column = 0; column < columns; column++) {
                const at = (row * columns + column) * 2;
                const [code, attribute] = [cells[at], cells[at + 1]];
                const foreground = textColours[attribute & 0x0f];
                const background = textColours[(attribute >> 4) & 0x07];
                const cursorHere = cursor !== null && cursor.row === row && cursor.column === column;
                for (let y = 0; y < cellHeight; y++) {
                    const lit = cursorHere && y >= cellHeight - 2 ? 0xff : this.font[code * cellHeight + y];
                    let pixel = ((row * cellHeight + y) * width + column * cellWidth) * 4;
                    for (let bit = 0x80; bit !== 0; bit >>= 1, pixel += 4) {
                        const [red, green, blue] = lit & bit ? foreground : background;
                        pixels[pixel] = red;
                        pixels[pixel + 1] = green;
                        pixels[pixel + 2] = blue;
                        pixels[pixel + 3] = 0xff;
                    }
                }
            }
        }
        this.context.putImageData(this.image, 0, 0);
    }
}
