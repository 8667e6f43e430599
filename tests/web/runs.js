// What a person does at the page and what the screen then shows, for the
// tests of every browser engine.
"use strict";

// The screen once the program has answered and DOS is back at its prompt.
const finished = (run) => `${run}\nC:\\>`;

const typical = "Anna 1. luku >7\nAnna 2. luku >2\nAnna 3. luku >5\nLuvut: 2 5 7";

// Each row: the buttons pressed in turn from the first prompt, and the
// screen they leave.
const buttonRuns = [
    { buttons: ["7", "Enter", "2", "Enter", "5", "Enter"], screen: finished(typical) },
    {
        what: "every digit, and Space between numbers on one line",
        buttons: ["1", "2", "3", "4", "Space", "5", "6", "7", "Space", "8", "9", "0", "Enter"],
        screen: finished("Anna 1. luku >1234 567 890\nAnna 2. luku >Anna 3. luku >Luvut: 567 890 1234"),
    },
    {
        what: "a minus sign and a hexadecimal number",
        buttons: ["-", "3", "Space", "0", "x", "1", "0", "Space", "4", "Enter"],
        screen: finished("Anna 1. luku >-3 0x10 4\nAnna 2. luku >Anna 3. luku >Luvut: -3 4 16"),
    },
    {
        what: "Backspace takes back a typed digit",
        buttons: ["1", "2", "Backspace", "Space", "9", "Space", "5", "Enter"],
        screen: finished("Anna 1. luku >1 9 5\nAnna 2. luku >Anna 3. luku >Luvut: 1 5 9"),
    },
    {
        what: "Ctrl-Z then Enter ends the input: the numbers not yet read stay 0",
        buttons: ["7", "Enter", "Ctrl-Z", "Enter"],
        // DOS echoes Ctrl-Z as its character 0x1A, an arrow.
        screen: finished("Anna 1. luku >7\nAnna 2. luku >→\nAnna 3. luku >Luvut: 0 0 7"),
    },
    {
        what: "the screen's Tab key types a tab, white space between numbers",
        buttons: ["1", "Tab", "2", "Tab", "3", "Enter"],
        // DOS echoes a tab as blanks to the next of its stops, every 8
        // columns.
        screen: finished("Anna 1. luku >1 2       3\nAnna 2. luku >Anna 3. luku >Luvut: 1 2 3"),
    },
    {
        what: "the screen's Esc key types Esc, which DOS passes to the program as a character that is no number",
        buttons: ["1", "2", "Esc", "5", "Enter"],
        // DOS echoes Esc as its character 0x1B, an arrow.
        screen: finished("Anna 1. luku >12←5\nAnna 2. luku >Anna 3. luku >Luvut: 0 0 12"),
    },
    {
        what: "LUVUT runs the program again",
        buttons: ["3", "Space", "1", "Space", "2", "Enter", "LUVUT"],
        screen: `${finished("Anna 1. luku >3 1 2\nAnna 2. luku >Anna 3. luku >Luvut: 1 2 3")}LUVUT\nAnna 1. luku >`,
    },
];

module.exports = { finished, typical, buttonRuns };
