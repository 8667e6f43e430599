// The characters of the PC's own code page, 437, which a DOS screen's
// memory holds by their codes.
//
// A plain script in the browser; in node (the tests), a module.
"use strict";

// The characters as DOS draws them: the control codes too have pictures
// (Ctrl-Z, 0x1A, is an arrow), and a NUL is as blank as a space.
const codePage437 = [
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼",
    " !\"#$%&'()*+,-./0123456789:;<=>?",
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_",
    "`abcdefghijklmnopqrstuvwxyz{|}~⌂",
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ",
    "áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",
    "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0",
].join("");

// The rows of a text screen as its memory holds it (web/engine.js: columns
// by rows cells, each a character's code and its colours' byte), each as
// text without its trailing blanks.
const rowsOfScreen = ({ columns, rows, cells }) =>
    Array.from({ length: rows }, (_, row) => {
        const codes = cells.subarray(row * columns * 2, (row + 1) * columns * 2).filter((_, at) => at % 2 === 0);
        return Array.from(codes, (code) => codePage437[code]).join("").trimEnd();
    });

// What this script gives the page's others (globalThis.luvut) and node's tests.
Object.assign(typeof module === "object" ? module.exports : (globalThis.luvut ??= {}), { codePage437, rowsOfScreen });
