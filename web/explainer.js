// How an answer came, step by step, from the program's own code.
//
// luvut.wasm is the program built for WebAssembly with its steps noted
// (src/steps/steps.h, src/platform/wasm/): the reader's choices, what the
// input stream took, and the numbers around each compare-and-exchange.
// This file only puts the notes of a run into words, with the texts
// explain-* of web/text/<language>.txt: every value and choice is the
// program's. A plain script in the browser; a module in node.
"use strict";

// What this script takes from the page's others, which run before it: the
// characters of code page 437, which DOS's bytes stand for.
const { codePage437: cp437 } = typeof module === "object" ? require("./code_page_437.js") : globalThis.luvut;

// A note, as src/platform/wasm/steps.cpp keeps it, is 32-bit words: the
// address of its kind's name, its value, how much of the input had been
// taken, how many bytes had been written, three numbers, and where it was
// taken: the address of its file's name and its line. The module says how
// long a note is.

// The program in WebAssembly, with its source (sources: each file's lines,
// as the page's source.json has them), which gives main's statements. Each
// run starts from the memory that the module had when it was made, as each
// run of the program is a new process: what lies below the input is put
// back as it was (a new instance for each run would make the browser
// collect a memory a run).
class Explainer {
    constructor(module, sources) {
        this.exports = new WebAssembly.Instance(module, {}).exports;
        this.fresh = new Uint8Array(this.exports.memory.buffer, 0, this.exports.luvut_input()).slice();
        this.mainLines = sources[mainFile];
        // main's statements, once a first run has found them.
        this.main = null;
    }

    // Runs the program on input (bytes) and returns what it wrote, its
    // notes, each as { kind, value, takenTo, written, numbers, file, line },
    // and the statements of main that its steps are of.
    run(input) {
        const { exports, fresh } = this;
        const { memory } = exports;
        const needed = fresh.length + input.length - memory.buffer.byteLength;
        if (needed > 0) memory.grow(Math.ceil(needed / 65536));
        new Uint8Array(memory.buffer).set(fresh);
        new Uint8Array(memory.buffer, fresh.length, input.length).set(input);
        exports.luvut_run(input.length);
        const output = new Uint8Array(memory.buffer, exports.luvut_output(), exports.luvut_output_size());
        const noteWords = exports.luvut_note_size() / 4;
        const words = new Int32Array(memory.buffer, exports.luvut_notes(), exports.luvut_note_count() * noteWords);
        const notes = [];
        for (let i = 0; i < words.length; i += noteWords) {
            notes.push({
                kind: this.nameAt(words[i]),
                value: words[i + 1] >>> 0,
                takenTo: words[i + 2],
                written: words[i + 3],
                numbers: Array.from(words.subarray(i + 4, i + 7)),
                file: this.nameAt(words[i + 7]),
                line: words[i + 8],
            });
        }
        // main takes its notes of the numbers at the same places in every
        // run, so its statements are found once, from the first run's.
        this.main ??= statementsOfMain(this.mainLines, notes);
        return { input: Uint8Array.from(input), output: charactersOf(output), notes, main: this.main };
    }

    // A name in the module's data (a kind of note, or a file that notes
    // were taken in), from its address.
    nameAt(address) {
        const bytes = new Uint8Array(this.exports.memory.buffer, address);
        return String.fromCharCode(...bytes.subarray(0, bytes.indexOf(0)));
    }
}

// main's statements, as main.cpp spells them (lines, from the first), that
// a run's steps are of: each read's cin >>, in order; and, as main notes
// the numbers after the reads and after each compare-and-exchange, the
// statement after each of those notes: a compare's if, with vaihda's call
// inside it, and last the line that writes the answer. Each compare takes
// the pair of numbers (i, j, from 1) that its if names.
function statementsOfMain(lines, notes) {
    const statementAfter = (line) => {
        let next = line;
        while (lines[next].trim() === "") next += 1;
        return { line: next + 1, code: lines[next].trim().replace(/ \{$/, "") };
    };
    const noted = notes.filter((note) => note.kind === "numbers").map((note) => statementAfter(note.line));
    const compares = noted.slice(0, -1).map(({ line, code }) => {
        const [, i, j] = /^if \(x(\d) > x(\d)\)$/.exec(code);
        return { i: Number(i), j: Number(j), code, exchange: statementAfter(line).code };
    });
    const reads = lines.map((line) => line.trim()).filter((line) => line.startsWith("cin >> "));
    return { reads, compares, writes: noted.at(-1).code };
}

// Bytes as the characters of the same codes, however many: a spread of a
// million bytes into one call would overflow the stack, so they go in
// parts.
function charactersOf(bytes) {
    const parts = [];
    for (let at = 0; at < bytes.length; at += 8192) parts.push(String.fromCharCode(...bytes.subarray(at, at + 8192)));
    return parts.join("");
}

// Ctrl-Z in a text of the page, as DOS shows it on its screen: →.
const ctrlZShown = "\u2192";

// The bytes that DOS would pass for a text typed in the page: each line end
// a CR LF, → a Ctrl-Z, and each other character its byte in code page 437
// (code_page_437.js), or "?" where it has none.
function bytesOfText(text) {
    const bytes = [];
    for (const character of text.replace(/\r\n?/g, "\n")) {
        const code = character.codePointAt(0);
        if (character === "\n") {
            bytes.push(13, 10);
        } else if (character === ctrlZShown) {
            bytes.push(26);
        } else if (code < 128) {
            bytes.push(code);
        } else {
            const byte = cp437.indexOf(character, 128);
            bytes.push(byte >= 128 ? byte : 63);
        }
    }
    return Uint8Array.from(bytes);
}

// The text of what DOS passed, as the page's field shows it: bytesOfText
// gives those bytes back, but for a CR or an LF alone, which DOS's line
// input never passes.
function textOfBytes(bytes) {
    return Array.from(bytes, (byte) => (byte === 26 ? ctrlZShown : byte < 128 ? String.fromCharCode(byte) : cp437[byte]))
        .join("")
        .replace(/\r\n/g, "\n");
}

// What READS.COM (web/dos/reads.S) logged of a run: each read's bytes after
// their count, a 16-bit word (a count of 0 marks the run's end). Returns
// the input and where each read's bytes end in it.
function readsLogged(log) {
    const bytes = [];
    const ends = [];
    for (let at = 0; at + 2 <= log.length; ) {
        const count = log[at] | (log[at + 1] << 8);
        if (count > 0) {
            bytes.push(...log.subarray(at + 2, at + 2 + count));
            ends.push(bytes.length);
        }
        at += 2 + count;
    }
    return { input: Uint8Array.from(bytes), ends };
}

// The words of a language, whose texts name it (texts.language, English
// where they do not): say(name, values) fills in each {key} of a text,
// after taking the form for the number values.n where it has more than
// one: two, for one and for more ("a blank|{n} blanks"), or each named by
// its plural category in the language, as Intl.PluralRules picks it
// ("one=…|few=…|other=…").
function wording(texts) {
    const plural = new Intl.PluralRules(texts.language ?? "en");
    const formOf = (text, n) => {
        const forms = text.split("|");
        if (forms.length === 1) return text;
        const named = new Map(
            forms
                .map((form) => /^(zero|one|two|few|many|other)=([^]*)$/.exec(form))
                .filter((match) => match !== null)
                .map(([, category, words]) => [category, words]),
        );
        if (named.size === 0) return n === 1 ? forms[0] : forms[1];
        return named.get(plural.select(n)) ?? named.get("other");
    };
    return (name, values = {}) => {
        return formOf(texts[name], values.n).replace(/\{(\w+)\}/g, (_, key) => {
            if (!(key in values)) throw new Error(`${name}: no value for {${key}}`);
            return values[key];
        });
    };
}

// A text as a screen reader is to speak it from a live region, which Orca
// speaks with no punctuation: each comparison, equality, sum and change in
// words ("x1 > x2" as "x1 is greater than x2"), and a minus sign as a word,
// in the page's language (the texts spoken-*).
function spokenText(text, say) {
    return text
        .replace(/[\u2212-](?=\d)/g, `${say("spoken-minus")} `)
        .replace(/\s>\s/g, ` ${say("spoken-greater")} `)
        .replace(/\s\u00d7\s/g, ` ${say("spoken-times")} `)
        .replace(/\s\+\s/g, ` ${say("spoken-plus")} `)
        .replace(/\s=\s/g, ` ${say("spoken-equals")} `)
        .replace(/\s\u2192\s/g, ` ${say("spoken-becomes")} `);
}

// A number as the explanation writes it, with a true minus sign.
const numberText = (n) => (n < 0 ? `\u2212${-n}` : String(n));

// The white space with names of its own.
const namedBytes = new Map([
    [32, "blank"],
    [9, "tab"],
    [11, "vertical-tab"],
    [12, "form-feed"],
    [27, "escape"],
]);

// The value of an octal or hexadecimal number's digits, by their places,
// where it has a few: "1 × 8 + 0 = 8", "1 × 16 + 15 = 31", one expression
// with no line breaks. A decimal number, or a longer one, is its value.
const placesShown = 4;
function placeValues(digits, base, value) {
    const significant = digits.replace(/^0+(?=.)/, "");
    if (base === 10 || significant.length === 1 || significant.length > placesShown) return String(value);
    const terms = [...significant].map((digit, at) => {
        const place = base ** (significant.length - 1 - at);
        const number = parseInt(digit, base);
        return place === 1 ? `${number}` : `${number}\u00a0\u00d7\u00a0${place}`;
    });
    return [terms.join("\u00a0+\u00a0"), "=", value].join("\u00a0");
}

// The 16 bits that the program keeps of a number, in fours, as one group
// with no line breaks: "1001\u00a01100\u00a00100\u00a00000".
function lowBits(number) {
    const bits = (number & 0xffff).toString(2).padStart(16, "0");
    return bits.match(/..../g).join("\u00a0");
}

// Characters in quotes; a long stretch by its ends and its length, since
// a number of 200 digits says no more whole. A number's digits are counted
// as digits (long "quoted-long-digits"), any other stretch as characters.
const quotedWhole = 40;
const quotedEnds = 10;
function quote(text, say, long = "quoted-long") {
    if (text.length <= quotedWhole) return say("quoted", { text });
    return say(long, { first: text.slice(0, quotedEnds), last: text.slice(-quotedEnds), n: text.length });
}

// A stretch of input in words, a part for each run of blanks, of line ends
// (CR LF, or a CR or LF alone), of one control character, or of printable
// characters, quoted; past partsShown parts the rest is counted.
const partsShown = 12;
function describe(bytes, say) {
    const parts = [];
    let i = 0;
    while (i < bytes.length && parts.length < partsShown) {
        const byte = bytes[i];
        let end = i + 1;
        if (byte === 13 || byte === 10) {
            let n = 0;
            for (end = i; bytes[end] === 13 || bytes[end] === 10; n += 1) {
                end += bytes[end] === 13 && bytes[end + 1] === 10 ? 2 : 1;
            }
            parts.push(say("line-end", { n }));
        } else if (byte <= 32) {
            while (bytes[end] === byte) end += 1;
            const n = end - i;
            const key = String.fromCharCode(64 + byte);
            parts.push(say(namedBytes.get(byte) ?? "control", { n, key }));
        } else {
            while (bytes[end] > 32) end += 1;
            parts.push(quote(Array.from(bytes.subarray(i, end), (b) => cp437[b]).join(""), say));
        }
        i = end;
    }
    if (i < bytes.length) parts.push(say("more", { n: bytes.length - i }));
    return parts.join(", ");
}

// What stands first in a stretch of input, in place of a digit.
function describeFirst(bytes, say) {
    if (bytes.length === 0) return say("end");
    return describe(bytes.subarray(0, bytes[0] === 13 && bytes[1] === 10 ? 2 : 1), say);
}

// How much of a run's input had been passed to the program when it had
// taken it up to at: the end of the stretch that at stands in, of those
// that end at passed, or all of it.
const passedBy = (run, passed, at) => passed.find((end) => end > at) ?? run.input.length;

// The reads of a run, from its notes: the stretches of input that each
// step took, the values it noted, and which notes are the read's own (all
// but Ctrl-Z's, in order). What each read left unread is what
// had been passed to the program by then: passed holds where each of the
// input's stretches ends, as DOS passed them a line at a time.
function readsOf(run, passed) {
    const reads = [];
    let read = null;
    let from = 0;
    let ctrlZ = false;
    const begin = (fields) => {
        read = { ctrlZ, notes: [], ...fields };
        ctrlZ = false;
        reads.push(read);
    };
    for (const [index, { kind, value, takenTo }] of run.notes.entries()) {
        const taken = run.input.subarray(from, takenTo);
        if (kind === "returned_at_once") begin({ atOnce: true });
        else if (kind === "input_ended") begin({ skipped: taken, failed: "ended" });
        else if (kind === "skipped_white_space") begin({ skipped: taken });
        else if (kind === "took_sign") Object.assign(read, { sign: taken, negative: value === 1 });
        else if (kind === "found_no_digit") Object.assign(read, { prefix: taken, failed: "no digit" });
        else if (kind === "chose_base") Object.assign(read, { prefix: taken, base: value });
        else if (kind === "took_digits") Object.assign(read, { digits: taken, magnitude: value });
        else if (kind === "stored") read.stored = (value << 16) >> 16;
        // Ctrl-Z met before a read's first note belongs to that read, and so
        // does what was taken before it: the white space skipped up to it.
        else if (kind === "ctrl_z" && read === null) {
            ctrlZ = true;
            continue;
        } else if (kind === "ctrl_z") read.ctrlZ = true;
        if (kind !== "ctrl_z") read?.notes.push(index);
        if (["returned_at_once", "input_ended", "found_no_digit", "stored"].includes(kind)) {
            // Where the read met a Ctrl-Z, the input ended there: nothing
            // from it on is left to read.
            // (What stopped the read is what follows, all the same.)
            read.following = run.input.subarray(takenTo, passedBy(run, passed, takenTo));
            const ctrlZAt = read.ctrlZ ? read.following.indexOf(26) : -1;
            read.rest = ctrlZAt < 0 ? read.following : read.following.subarray(0, ctrlZAt);
            read = null;
        }
        from = takenTo;
    }
    return reads;
}

// The numbers before each compare-and-exchange and after the last, and
// whether vaihda exchanged in each.
function orderOf(run) {
    const states = [];
    const exchanged = [false, false, false];
    for (const note of run.notes) {
        if (note.kind === "numbers") states.push(note.numbers);
        if (note.kind === "exchanged") exchanged[states.length - 1] = true;
    }
    return { states, exchanged };
}

// One read's steps in words: a group of lines for each of its notes, in
// order; numbers are the three after the reads. atScreen: the run was
// typed at the DOS screen, where each read has its prompt.
function readGroups(read, n, numbers, say, atScreen) {
    const number = numberText(numbers[n - 1]);
    if (read.atOnce) return [[say("at-once", { n, number })]];
    const skipped = [read.skipped.length === 0 ? say("skipped-nothing") : say("skipped", { what: describe(read.skipped, say) })];
    // DOS passes a line at a time, and a read waits for one only where no
    // line is left: a later read at the screen that skipped no line end and
    // found its input in a line already passed had no Enter after its
    // prompt. (One that found the input's end found nothing there.)
    if (atScreen && n > 1 && !read.skipped.includes(10) && read.failed !== "ended") skipped.push(say("did-not-wait"));
    const groups = [];
    if (read.failed === "ended") {
        groups.push([...skipped, say(read.ctrlZ ? "fails-ctrl-z" : "fails-ended"), say("keeps", { n, number })]);
    } else {
        groups.push(skipped, [say(`sign-${read.sign.length === 0 ? "none" : read.negative ? "minus" : "plus"}`)]);
        const prefix = charactersOf(read.prefix);
        if (read.failed === "no digit") {
            const stopper = describeFirst(read.following, say);
            groups.push([
                prefix.length === 2 ? say("fails-no-hex-digit", { prefix, stopper }) : say("fails-no-digit", { stopper }),
                say("keeps", { n, number }),
            ]);
        } else {
            groups.push(...numberGroups(read, n, prefix, say));
        }
    }
    const last = groups[groups.length - 1];
    last.push(read.rest.length === 0 ? say("unread-nothing") : say("unread", { what: describe(read.rest, say) }));
    if (read.ctrlZ && read.failed !== "ended") last.push(say("ctrl-z-ends"));
    return groups;
}

// The base, the digits and the 16-bit number of a read that found one, a
// group of lines each.
function numberGroups(read, n, prefix, say) {
    const { base, magnitude, stored } = read;
    // The input stream drops every CR, as DOS's text mode does, so a CR
    // among the digits is none of them.
    const digits = charactersOf(read.digits.filter((byte) => byte !== 13));
    const baseLines = [base === 10 ? say("base-10", { digit: digits[0] }) : say(`base-${base}`, { prefix })];
    const lines = [];
    // The program keeps the digits' value modulo 2^32: their whole value
    // when it gives the digits back, written in the base.
    const whole = digits.replace(/^0+/, "").toLowerCase() === (magnitude === 0 ? "" : magnitude.toString(base));
    const quoted = quote(digits, say, "quoted-long-digits");
    if (digits.length === 0) lines.push(say("digits-none"));
    else if (!whole) lines.push(say("digits-wrapped", { digits: quoted, value: magnitude }));
    else lines.push(say("digits", { digits: quoted, value: placeValues(digits, base, magnitude) }));
    // An 8 or a 9 after octal digits is no digit of the number: it stops it.
    const next = String.fromCharCode(read.following[0] ?? 0);
    if (base === 8 && digits.length > 0 && (next === "8" || next === "9")) lines.push(say("octal-stops", { digit: next }));
    const written = read.negative ? 0 - magnitude : magnitude;
    if (written === stored) {
        return [baseLines, lines, [say("stored", { n, number: numberText(stored) })]];
    } else {
        // The sum is one expression: no line breaks inside it.
        const times = (written - stored) / 65536;
        const multiple = Math.abs(times) === 1 ? ["65536"] : [Math.abs(times), "\u00d7", "65536"];
        const sum = [numberText(written), times > 0 ? "\u2212" : "+", ...multiple, "=", numberText(stored)].join("\u00a0");
        const top = say(stored < 0 ? "top-bit-set" : "top-bit-clear");
        const bits = lowBits(stored);
        return [baseLines, lines, [say("stored-wrapped", { n, number: numberText(stored), written: numberText(written), bits, top, sum })]];
    }
}

// A run's words, from its notes: each read's groups of lines, a group for
// each of its notes; the numbers after the reads; each compare-and-
// exchange, as the explanation's line and as the words of its steps (the
// compare's, and vaihda's where it exchanged); and the answer.
function wordsOf(run, texts, passed) {
    const say = wording(texts);
    const { states, exchanged } = orderOf(run);
    const triple = (numbers) => numbers.map(numberText).join(" ");
    const atScreen = passed.length > 0;
    const reads = readsOf(run, passed).map((read, index) => ({
        ...read,
        groups: readGroups(read, index + 1, states[0], say, atScreen),
    }));
    const compares = run.main.compares.map(({ i, j }, step) => {
        const [before, after] = [states[step], states[step + 1]];
        const values = {
            i,
            j,
            a: numberText(before[i - 1]),
            b: numberText(before[j - 1]),
            before: triple(before),
            after: triple(after),
        };
        return exchanged[step]
            ? { line: say("exchanged", values), steps: [say("compare-holds", values), say("exchange", values)] }
            : { line: say("kept", values), steps: [say("kept", values)] };
    });
    // The answer is what the program writes after its last prompt: each
    // prompt was out by the time it had read its numbers.
    const answer = run.output.slice(run.notes.find((note) => note.kind === "numbers").written);
    return { say, reads, exchanged, compares, afterReads: say("after-reads", { numbers: triple(states[0]) }), answer, writes: say("writes", { line: answer }) };
}

// A run in words: a section for each read, the order (its steps a
// numbered list) and the answer, each with a heading. The input was passed
// in stretches that end at passed (all at once unless given).
function explainRun(run, texts, passed = []) {
    return sectionsOf(wordsOf(run, texts, passed));
}
function sectionsOf({ say, reads, compares, afterReads, answer, writes }) {
    const sections = reads.map((read, index) => ({ heading: say("read", { n: index + 1 }), lines: read.groups.flat() }));
    sections.push({ heading: say("order"), lines: [afterReads], steps: compares.map((compare) => compare.line) });
    sections.push({ heading: say("result"), lines: [writes], answer });
    return sections;
}

// The statement that takes each kind of a read's notes, as
// src/console/number_reader.cpp spells it, where it stands once: a step
// marks that statement, never the NOTE_STEP that notes it. Of the base
// prefix, the statement that reads it, and not the test of what it found.
const readerFile = "src/console/number_reader.cpp";
const statementOfNote = {
    returned_at_once: "if (in.failed())",
    input_ended: "if (!skip_white_space(in))",
    skipped_white_space: "if (!skip_white_space(in))",
    took_sign: "const bool negative = take_sign(in);",
    found_no_digit: "const unsigned base = take_base_prefix(in);",
    chose_base: "const unsigned base = take_base_prefix(in);",
    took_digits: "const std::uint32_t magnitude = take_digits(in, base);",
    stored: "target = to_number(magnitude, negative);",
};
const mainFile = "src/main.cpp";

// The run a step at a time, one statement a step: each of a read's notes
// that has words of its own, then each compare's if, vaihda's call where
// it exchanged, and the line that writes the answer. A step has the file
// and the statement that took it (code, as the file spells it, where it
// stands once), the statement of main under way (statement: the read's cin
// >>, or the step's own), its words, the three numbers as they then stand
// (0 before a read stores one), the number being read while its digits are
// taken and before it is stored, how much of the input had been taken
// and passed by then, and what the program had printed by its end. The
// first step of each read, each compare and the line that writes the
// answer ask the learner, in the panel's predict mode, what comes
// (question): the number that the read gives its variable, whether the
// compare holds, the three numbers written, each answer from the run's own
// notes.
function stepsOf(run, texts, passed = []) {
    return stepsFrom(run, passed, wordsOf(run, texts, passed));
}
function stepsFrom(run, passed, { reads, exchanged, compares, afterReads, writes }) {
    const steps = [];
    let numbers = [0, 0, 0];
    let takenBefore = 0;
    const step = (noteIndex, fields) => {
        const { takenTo, written } = run.notes[noteIndex];
        steps.push({
            numbers,
            reading: null,
            taken: [takenBefore, takenTo],
            passed: passedBy(run, passed, takenTo),
            printed: run.output.slice(0, written),
            ...fields,
        });
        takenBefore = takenTo;
    };
    // The numbers noted after the reads and after each compare-and-exchange.
    const numbersNotes = [];
    run.notes.forEach((note, index) => {
        if (note.kind === "numbers") numbersNotes.push(index);
    });
    const readNumbers = run.notes[numbersNotes[0]].numbers;
    reads.forEach((read, n) => {
        let reading = null;
        read.notes.forEach((index, at) => {
            const { kind, value } = run.notes[index];
            if (kind === "took_digits") reading = value;
            if (kind === "stored") {
                numbers = numbers.map((x, where) => (where === n ? (value << 16) >> 16 : x));
                reading = null;
            }
            step(index, {
                file: readerFile,
                code: statementOfNote[kind],
                statement: run.main.reads[n],
                read: n + 1,
                words: read.groups[at],
                reading,
                question: at === 0 ? { kind: "stored", n: n + 1, answer: readNumbers[n] } : null,
            });
        });
    });
    const inMain = (code) => ({ file: mainFile, code, statement: code, read: null, question: null });
    run.main.compares.forEach(({ i, j, code, exchange: call }, compare) => {
        numbers = run.notes[numbersNotes[compare]].numbers;
        const [holds, exchange] = compares[compare].steps;
        const words = compare === 0 ? [afterReads, holds] : [holds];
        step(numbersNotes[compare], {
            ...inMain(code),
            words,
            question: { kind: "holds", i, j, answer: exchanged[compare] },
        });
        if (exchanged[compare]) {
            numbers = run.notes[numbersNotes[compare + 1]].numbers;
            step(numbersNotes[compare + 1], { ...inMain(call), words: [exchange] });
        }
    });
    numbers = run.notes[numbersNotes[numbersNotes.length - 1]].numbers;
    step(numbersNotes[numbersNotes.length - 1], {
        ...inMain(run.main.writes),
        words: [writes],
        printed: run.output,
        question: { kind: "answer", answer: numbers },
    });
    return steps;
}

// Both at once, from one wording of the run: its explanation's sections,
// and its steps.
function explainAndStep(run, texts, passed = []) {
    const words = wordsOf(run, texts, passed);
    return { sections: sectionsOf(words), steps: stepsFrom(run, passed, words) };
}

// What this script gives the page's others (globalThis.luvut) and node's tests.
Object.assign(typeof module === "object" ? module.exports : (globalThis.luvut ??= {}), {
    Explainer,
    bytesOfText,
    textOfBytes,
    readsLogged,
    explainRun,
    stepsOf,
    explainAndStep,
    describe,
    wording,
    spokenText,
    ctrlZShown,
    mainFile,
    numberText,
});
