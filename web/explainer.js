// How an answer came, step by step, from the program's own code.
//
// luvut.wasm is the program and its console built for WebAssembly, with
// each of its steps noted (src/steps/steps.h, src/platform/wasm/): the
// reader's choices, what the input stream took, and the numbers around
// each compare-and-exchange. A run of it on an input gives what the program
// wrote and those notes; this file only puts them into words, in the page's
// language (the texts named explain-* in web/text/<language>.txt). Nothing
// here reads a number: every value and every choice it words is the
// program's.
//
// A plain script in the browser; in node (the tests), a module.
"use strict";

// The characters of code page 437, which DOS's bytes stand for.
const cp437 = typeof require === "function" ? require("./text_screen.js").codePage437 : codePage437;

// The kinds of note, numbered as src/platform/wasm/steps.cpp writes them:
// the steps::step values in their order, then Ctrl-Z and the numbers.
const noteKinds = [
    "returned_at_once",
    "input_ended",
    "skipped_white_space",
    "took_sign",
    "found_no_digit",
    "chose_base",
    "took_digits",
    "stored",
    "exchanged",
];
const ctrlZNote = 16;
const numbersNote = 17;
// A note's seven 32-bit words: its kind, its value, how much of the input
// had been taken, how many bytes had been written, and three numbers.
const noteWords = 7;

// The pairs that main's three compare-and-exchange steps take, in order.
const comparedPairs = [
    [1, 2],
    [1, 3],
    [2, 3],
];

// The program in WebAssembly. Each run is a new instance, as each run of
// the program is a new process.
class Explainer {
    constructor(module) {
        this.module = module;
    }

    // Runs the program on input (bytes) and returns what it wrote and its
    // notes, each as { kind, value, takenTo, written, numbers }.
    run(input) {
        const { exports } = new WebAssembly.Instance(this.module, {});
        const { memory } = exports;
        const at = exports.luvut_input();
        const needed = at + input.length - memory.buffer.byteLength;
        if (needed > 0) memory.grow(Math.ceil(needed / 65536));
        new Uint8Array(memory.buffer, at, input.length).set(input);
        exports.luvut_run(input.length);
        const output = new Uint8Array(memory.buffer, exports.luvut_output(), exports.luvut_output_size());
        const words = new Int32Array(memory.buffer, exports.luvut_notes(), exports.luvut_note_count() * noteWords);
        const notes = [];
        for (let i = 0; i < words.length; i += noteWords) {
            const kind = words[i] === ctrlZNote ? "ctrl_z" : words[i] === numbersNote ? "numbers" : noteKinds[words[i]];
            notes.push({
                kind,
                value: words[i + 1] >>> 0,
                takenTo: words[i + 2],
                written: words[i + 3],
                numbers: Array.from(words.subarray(i + 4, i + 7)),
            });
        }
        return { input: Uint8Array.from(input), output: String.fromCharCode(...output), notes };
    }
}

// The bytes that DOS would pass for a text typed in the page: each line end
// a CR LF, and each character its byte in code page 437 (text_screen.js),
// or "?" where it has none.
function bytesOfText(text) {
    const bytes = [];
    for (const character of text.replace(/\r\n?/g, "\n")) {
        const code = character.codePointAt(0);
        if (character === "\n") {
            bytes.push(13, 10);
        } else if (code < 128) {
            bytes.push(code);
        } else {
            const byte = cp437.indexOf(character, 128);
            bytes.push(byte >= 128 ? byte : 63);
        }
    }
    return Uint8Array.from(bytes);
}

// The words of the page's language: fill(name, values) fills in each
// {name} of a text, and count(name, n) takes its one form or its many
// ("a blank|{n} blanks").
function wording(texts) {
    const fill = (name, values = {}) =>
        texts[name].replace(/\{(\w+)\}/g, (_, key) => {
            if (!(key in values)) throw new Error(`${name}: no value for {${key}}`);
            return values[key];
        });
    const count = (name, n, values = {}) => {
        const [one, many] = texts[name].split("|");
        return (n === 1 ? one : many).replace(/\{(\w+)\}/g, (_, key) => (key === "n" ? n : values[key]));
    };
    return { fill, count };
}

// A number as the explanation writes it, with a true minus sign.
const numberText = (n) => (n < 0 ? `\u2212${-n}` : String(n));

// The white space and the other characters that have names of their own,
// and how a run of them is counted.
const namedBytes = new Map([
    [32, "explain-blank"],
    [9, "explain-tab"],
    [11, "explain-vertical-tab"],
    [12, "explain-form-feed"],
]);

// The parts of a stretch of input, as words, listed with commas in both
// languages: a run of blanks, of line ends, of one control character, or of
// printable characters, quoted. At most partsShown are worded; the rest is
// counted.
const partsShown = 12;
function describe(bytes, words) {
    const parts = [];
    let i = 0;
    while (i < bytes.length && parts.length < partsShown) {
        const byte = bytes[i];
        let end = i + 1;
        if (byte === 13 || byte === 10) {
            // CR LF is one line end, as is a CR or a LF alone.
            let lineEnds = 0;
            end = i;
            while (end < bytes.length && (bytes[end] === 13 || bytes[end] === 10)) {
                end += bytes[end] === 13 && bytes[end + 1] === 10 ? 2 : 1;
                lineEnds += 1;
            }
            parts.push(words.count("explain-line-end", lineEnds));
        } else if (byte <= 32) {
            while (end < bytes.length && bytes[end] === byte) end += 1;
            parts.push(
                namedBytes.has(byte)
                    ? words.count(namedBytes.get(byte), end - i)
                    : words.count("explain-control", end - i, { key: String.fromCharCode(64 + byte) }),
            );
        } else {
            while (end < bytes.length && bytes[end] > 32) end += 1;
            const text = Array.from(bytes.subarray(i, end), (b) => cp437[b]).join("");
            parts.push(words.fill("explain-quoted", { text }));
        }
        i = end;
    }
    if (i < bytes.length) parts.push(words.count("explain-more", bytes.length - i));
    return parts.join(", ");
}

// What stands first in a stretch of input, in place of a digit.
function describeFirst(bytes, words) {
    if (bytes.length === 0) return words.fill("explain-end");
    const first = bytes[0] === 13 && bytes[1] === 10 ? bytes.subarray(0, 2) : bytes.subarray(0, 1);
    return describe(first, words);
}

// The reads of a run, from its notes: for each, the stretches of input that
// its steps took and the values they noted.
function readsOf(run) {
    const reads = [];
    let read = null;
    let from = 0;
    let ctrlZPending = false;
    const slice = (to) => run.input.subarray(from, to);
    const begin = (fields) => {
        read = { start: from, ctrlZ: ctrlZPending, ...fields };
        ctrlZPending = false;
        reads.push(read);
    };
    for (const note of run.notes) {
        switch (note.kind) {
            case "returned_at_once":
                begin({ atOnce: true });
                read = null;
                break;
            case "input_ended":
                begin({ skipped: slice(note.takenTo), failed: "ended", restFrom: note.takenTo });
                read = null;
                break;
            case "skipped_white_space":
                begin({ skipped: slice(note.takenTo) });
                break;
            case "took_sign":
                read.sign = slice(note.takenTo);
                read.negative = note.value === 1;
                break;
            case "found_no_digit":
                read.prefix = slice(note.takenTo);
                read.failed = "no digit";
                read.restFrom = note.takenTo;
                read = null;
                break;
            case "chose_base":
                read.prefix = slice(note.takenTo);
                read.base = note.value;
                break;
            case "took_digits":
                read.digits = slice(note.takenTo);
                read.magnitude = note.value;
                break;
            case "stored":
                read.stored = (note.value << 16) >> 16;
                read.restFrom = note.takenTo;
                read = null;
                break;
            case "ctrl_z":
                if (read === null) ctrlZPending = true;
                else read.ctrlZ = true;
                break;
            default:
                break;
        }
        from = note.takenTo;
    }
    return reads;
}

// The compare-and-exchange steps of a run: the numbers before and after
// each, and whether vaihda exchanged.
function orderOf(run) {
    const states = [];
    const exchanged = [false, false, false];
    for (const note of run.notes) {
        if (note.kind === "numbers") {
            states.push(note.numbers);
        } else if (note.kind === "exchanged") {
            exchanged[states.length - 1] = true;
        }
    }
    return { states, exchanged };
}

// The words of one read's steps, a step a line.
function readLines(read, n, numbers, run, words) {
    const lines = [];
    const kept = () => words.fill("explain-keeps", { n, number: numberText(numbers[n - 1]) });
    if (read.atOnce) {
        return [words.fill("explain-at-once", { n, number: numberText(numbers[n - 1]) })];
    }
    lines.push(
        read.skipped.length === 0
            ? words.fill("explain-skipped-nothing")
            : words.fill("explain-skipped", { what: describe(read.skipped, words) }),
    );
    if (read.failed === "ended") {
        lines.push(words.fill(read.ctrlZ ? "explain-fails-ctrl-z" : "explain-fails-ended"), kept());
    } else {
        const sign = read.sign.length === 0 ? "none" : read.negative ? "minus" : "plus";
        lines.push(words.fill(`explain-sign-${sign}`));
        const prefix = String.fromCharCode(...read.prefix);
        if (read.failed === "no digit") {
            const stopper = describeFirst(run.input.subarray(read.restFrom), words);
            lines.push(
                prefix.length === 2
                    ? words.fill("explain-fails-no-hex-digit", { prefix, stopper })
                    : words.fill("explain-fails-no-digit", { stopper }),
                kept(),
            );
        } else {
            lines.push(...numberLines(read, n, prefix, words));
        }
    }
    const rest = run.input.subarray(read.restFrom);
    lines.push(
        rest.length === 0 ? words.fill("explain-unread-nothing") : words.fill("explain-unread", { what: describe(rest, words) }),
    );
    if (read.ctrlZ && read.failed !== "ended") lines.push(words.fill("explain-ctrl-z-ends"));
    return lines;
}

// The base, the digits and the 16-bit number of a read that found one.
function numberLines(read, n, prefix, words) {
    const lines = [];
    const digits = String.fromCharCode(...read.digits);
    if (read.base === 10) {
        lines.push(words.fill("explain-base-10", { digit: digits[0] }));
    } else if (read.base === 8) {
        lines.push(words.fill("explain-base-8"));
    } else {
        lines.push(words.fill("explain-base-16", { prefix }));
    }
    // The program keeps the digits' value modulo 2^32; it is their whole
    // value when written in the base it gives back the digits.
    const whole = digits.replace(/^0+/, "").toLowerCase() === (read.magnitude === 0 ? "" : read.magnitude.toString(read.base));
    if (read.base === 8 && digits.length === 0) {
        lines.push(words.fill("explain-digits-none"));
    } else {
        const quoted = words.fill("explain-quoted", { text: digits });
        lines.push(
            words.fill(whole ? "explain-digits" : "explain-digits-wrapped", {
                digits: quoted,
                value: String(read.magnitude),
            }),
        );
    }
    const written = read.negative ? 0 - read.magnitude : read.magnitude;
    if (written === read.stored) {
        lines.push(words.fill("explain-stored", { n, number: numberText(read.stored) }));
    } else {
        const times = (written - read.stored) / 65536;
        const multiple = Math.abs(times) === 1 ? "65536" : `${Math.abs(times)} \u00d7 65536`;
        const sum = `${numberText(written)} ${times > 0 ? "\u2212" : "+"} ${multiple}`;
        lines.push(
            words.fill("explain-stored-wrapped", {
                n,
                number: numberText(read.stored),
                written: numberText(written),
                sum,
            }),
        );
    }
    return lines;
}

// A run in words: its sections, each a heading and its lines (the steps of
// the order as a numbered list).
function explainRun(run, texts) {
    const words = wording(texts);
    const { states, exchanged } = orderOf(run);
    const [afterReads] = states;
    const sections = readsOf(run).map((read, index) => ({
        heading: words.fill("explain-read", { n: index + 1 }),
        lines: readLines(read, index + 1, afterReads, run, words),
    }));
    const triple = (numbers) => numbers.map(numberText).join(" ");
    sections.push({
        heading: words.fill("explain-order"),
        lines: [words.fill("explain-after-reads", { numbers: triple(afterReads) })],
        steps: comparedPairs.map(([i, j], step) => {
            const before = states[step];
            return words.fill(exchanged[step] ? "explain-exchanged" : "explain-kept", {
                i,
                j,
                a: numberText(before[i - 1]),
                b: numberText(before[j - 1]),
                before: triple(before),
                after: triple(states[step + 1]),
            });
        }),
    });
    // What the program writes after its last prompt is its answer: every
    // prompt was written out by the time it had read its numbers.
    const firstNumbers = run.notes.find((note) => note.kind === "numbers");
    sections.push({
        heading: words.fill("explain-result"),
        lines: [words.fill("explain-writes", { line: run.output.slice(firstNumbers.written) })],
        answer: run.output.slice(firstNumbers.written),
    });
    return sections;
}

if (typeof module === "object") {
    module.exports = { Explainer, bytesOfText, explainRun, describe, wording };
}
