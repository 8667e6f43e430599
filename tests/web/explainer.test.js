// The explainer without a browser: the built page's luvut.wasm run on
// inputs, and its notes put into words with the built pages' own texts, in
// English and in Finnish; and the WebAssembly build's answers against the
// Linux program's on the end-to-end table.
//
//   node --test tests/web/explainer.test.js
//
// It needs build/web (make web) and, for the comparison, the release
// program (make release); without them the tests are skipped, and with
// LUVUT_REQUIRE_ALL_HOSTS set they fail instead.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const { spawnSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const { built, builtExplainer } = require("../support/built.js");
const { skipWhereMissing } = require("../support/required.js");
const { bytesOfText, textOfBytes, readsLogged, describe, explainRun, stepsOf, wording } = require("../../web/explainer.js");

const root = path.join(__dirname, "..", "..");
const { web, linuxProgram } = built;

function why(file, make) {
    return fs.existsSync(file) ? "" : `${path.relative(root, file)} is missing: ${make}`;
}
const wasm = path.join(web, "luvut.wasm");
const builtPage = skipWhereMissing(why(wasm, "make web"));

// The texts as each built page carries them, in its data block.
function textsOf(page) {
    const html = fs.readFileSync(path.join(web, page), "utf8");
    return JSON.parse(/<script type="application\/json" id="explain-texts">(.*?)<\/script>/s.exec(html)[1]);
}
const language = {};
let explainer;
if (!builtPage.skip) {
    language.en = textsOf("index.html");
    language.fi = textsOf("index.fi.html");
    explainer = builtExplainer();
}

// An explanation as lines: "# " before each heading, and each step of the
// order numbered.
const linesOf = (sections) =>
    sections.flatMap((section) => [
        `# ${section.heading}`,
        ...section.lines,
        ...(section.steps ?? []).map((step, index) => `${index + 1}. ${step}`),
    ]);
const explained = (input, texts) => linesOf(explainRun(explainer.run(bytesOfText(input)), texts));
const lines = (text) => text.trim().split("\n");
// The explanation without its order, which a table of its own checks.
const withoutOrder = (all, orderHeading) => {
    const start = all.indexOf(`# ${orderHeading}`);
    return [...all.slice(0, start), ...all.slice(start + 5)];
};

// Each explanation that a file of tests/web/explained/ holds, in both
// languages: NAME.en.txt and NAME.fi.txt, a line a line of the
// explanation. With LUVUT_UPDATE_EXPLAINED set, the files are written from
// what the explainer says now, for the change to be read in their diff.
const explainedFolder = path.join(__dirname, "explained");
function expectExplained(name, language, said) {
    const file = path.join(explainedFolder, `${name}.${language}.txt`);
    if (process.env.LUVUT_UPDATE_EXPLAINED !== undefined) fs.writeFileSync(file, `${said.join("\n")}\n`);
    assert.deepEqual(said, lines(fs.readFileSync(file, "utf8")), `${path.relative(root, file)} holds another explanation`);
}

test("the typical run, step by step, in English and in Finnish", builtPage, () => {
    expectExplained("typical-run", "en", explained("7\n2\n5\n", language.en));
    expectExplained("typical-run", "fi", explained("7\n2\n5\n", language.fi));
});

// Each input's reads and its answer, in both languages: the inputs whose
// answers surprise, and the edges of the reading rules.
const readTable = [
    { name: "octal-and-hexadecimal", what: "a leading 0 reads octal, 0x hexadecimal", input: "010 9 0x10\n" },
    { name: "octal-stops-at-8", what: "0 is read as octal, and 8 is no octal digit, so the 8 is left for the next read", input: "08 1\n" },
    { name: "cut-to-16-bits", what: "40000 is cut to 16 bits", input: "40000 1 2\n" },
    { name: "a-failed-read-keeps-its-0", what: "the second read finds e, fails and keeps its 0; the third returns at once", input: "1e3\n" },
    { name: "the-first-read-fails", what: "the first read fails, and every later read returns at once: 5 and 6 are never read", input: "abc 5 6\n" },
    { name: "0x-with-no-digit", what: "0x with no hexadecimal digit after it is a failed read", input: "0x\n1 2\n" },
    { name: "one-sign-only", what: "one sign only", input: "+-5 1 2\n" },
    { name: "white-space-over-lines", what: "leading white space over several lines", input: " \t\n\n  42\n\n 1\n2\n" },
    { name: "minus-0", what: "-0 is 0", input: "-0 5 -5\n" },
    { name: "largest-and-smallest-decimal-octal", what: "the largest and smallest numbers in decimal and octal", input: "32767 -32768 077777\n" },
    { name: "largest-and-smallest-hexadecimal", what: "the smallest in octal and hexadecimal, the largest in hexadecimal, with either x", input: "-0100000 0x7FFF -0X8000\n" },
    { name: "ctrl-z-after-a-sign", what: "Ctrl-Z in the middle of a read: after its sign", input: "1 -\u001a5\n" },
    { name: "ctrl-z-after-digits", what: "Ctrl-Z right after a number's digits: the next read meets it", input: "12\u001a34 5\n" },
    { name: "white-space-before-ctrl-z", what: "white space skipped before a Ctrl-Z is named by the read that skipped it", input: "5 \u001a 3 1" },
    { name: "more-digits-than-fit", what: "numbers with more digits than fit", input: "99999999999 -123456789012345678901234567890 4294967297\n" },
];

test("each read, step by step, in English and in Finnish", builtPage, async (t) => {
    for (const row of readTable) {
        await t.test(row.what, () => {
            expectExplained(row.name, "en", withoutOrder(explained(row.input, language.en), "The order"));
            expectExplained(row.name, "fi", withoutOrder(explained(row.input, language.fi), "Järjestäminen"));
        });
    }
});

// The order's three steps: equal numbers are never exchanged, and the
// minus signs are the explanation's own.
test("each compare-and-exchange, with the numbers before and after", builtPage, () => {
    const orderOf = (input, texts, heading) => {
        const all = explained(input, texts);
        const start = all.indexOf(`# ${heading}`);
        return all.slice(start, start + 5);
    };
    assert.deepEqual(
        orderOf("5 5 -3\n", language.en, "The order"),
        lines(`
# The order
After the reads: x1 x2 x3 = 5 5 −3.
1. The compare x1 > x2 is false (5 > 5), so nothing is exchanged: 5 5 −3 stays as it is.
2. The compare x1 > x3 is true (5 > −3), so vaihda(x1, x3) exchanges their values: 5 5 −3 → −3 5 5.
3. The compare x2 > x3 is false (5 > 5), so nothing is exchanged: −3 5 5 stays as it is.`),
    );
    assert.deepEqual(
        orderOf("-1\n-5\n0\n", language.fi, "Järjestäminen"),
        lines(`
# Järjestäminen
Lukemisen jälkeen: x1 x2 x3 = −1 −5 0.
1. Vertailu x1 > x2 on tosi (−1 > −5), joten vaihda(x1, x2) vaihtaa muuttujien arvot: −1 −5 0 → −5 −1 0.
2. Vertailu x1 > x3 on epätosi (−5 > 0), joten vaihtoa ei tehdä: −5 −1 0 pysyy ennallaan.
3. Vertailu x2 > x3 on epätosi (−1 > 0), joten vaihtoa ei tehdä: −5 −1 0 pysyy ennallaan.`),
    );
});

test("a text typed in the page becomes the bytes that DOS would pass", () => {
    for (const [text, bytes, why] of [
        ["7\n2", [55, 13, 10, 50], "a line end is CR LF, as DOS passes a line"],
        ["1\r\n2\r3", [49, 13, 10, 50, 13, 10, 51], "so are CR LF and a lone CR"],
        ["\t-5", [9, 45, 53]],
        ["ä½", [0x84, 0xab], "characters of code page 437 are its bytes"],
        ["€😀", [63, 63], "others are a question mark"],
        ["\u001a", [26], "Ctrl-Z is its byte"],
        ["5 → 3", [53, 32, 26, 32, 51], "and so is →, as DOS shows Ctrl-Z"],
    ]) {
        assert.deepEqual(Array.from(bytesOfText(text)), bytes, why ?? JSON.stringify(text));
    }
});

// What DOS passed, put into the page's field, is the same bytes again.
test("the bytes that DOS passed become a text that gives them back", () => {
    for (const bytes of [
        [55, 13, 10, 50, 13, 10, 53, 13, 10],
        [53, 32, 26, 32, 51, 9, 0x84, 0xab, 13, 10],
        [26, 13, 10],
    ]) {
        const text = textOfBytes(Uint8Array.from(bytes));
        assert.deepEqual(Array.from(bytesOfText(text)), bytes, JSON.stringify(text));
    }
    assert.equal(textOfBytes(Uint8Array.from([53, 13, 10, 26, 13, 10])), "5\n→\n");
});

// An 8 after octal digits stops the number, and the explanation says why:
// octal's digits are 0 to 7. A hexadecimal number's value is shown by its
// places.
test("octal's digits are named where an 8 stops a read, and places make a number's value", builtPage, () => {
    for (const [texts, stops, places] of [
        [
            language.en,
            ["Digits: “1”, which make 1.", "The 8 is no octal digit (those are 0 to 7), so the number ends before it.", "x1 is now 1."],
            "Digits: “1F”, which make 1\u00a0×\u00a016\u00a0+\u00a015\u00a0=\u00a031.",
        ],
        [
            language.fi,
            ["Numerot: ”1”, arvoltaan 1.", "8 ei ole oktaalinumero (ne ovat 0–7), joten luku päättyy sen edelle.", "Muuttuja x1 saa arvon 1."],
            "Numerot: ”1F”, arvoltaan 1\u00a0×\u00a016\u00a0+\u00a015\u00a0=\u00a031.",
        ],
    ]) {
        const lines = explained("018 0x1F 2\n", texts);
        const at = lines.indexOf(stops[0]);
        assert.deepEqual(lines.slice(at, at + 3), stops, lines.join("\n"));
        assert.ok(lines.includes(places), lines.join("\n"));
    }
});

// A number past 16 bits: the 16 bits that the program keeps, and whether
// their top bit, which counts as -32768, makes the number negative.
test("a number past 16 bits shows the bits kept, and why the top bit makes it negative or not", builtPage, () => {
    const nb = "\u00a0";
    for (const { input, en, fi } of [
        {
            input: "65537 -40000 -32769\n",
            en: [
                `x1 is now 1: 65537 does not fit in 16 bits, which hold only −32768 to 32767, so the program keeps only its lowest 16 bits, 0000${nb}0000${nb}0000${nb}0001. The top bit is 0, so the number is not negative: 65537${nb}−${nb}65536${nb}=${nb}1.`,
                `x2 is now 25536: −40000 does not fit in 16 bits, which hold only −32768 to 32767, so the program keeps only its lowest 16 bits, 0110${nb}0011${nb}1100${nb}0000. The top bit is 0, so the number is not negative: −40000${nb}+${nb}65536${nb}=${nb}25536.`,
                `x3 is now 32767: −32769 does not fit in 16 bits, which hold only −32768 to 32767, so the program keeps only its lowest 16 bits, 0111${nb}1111${nb}1111${nb}1111. The top bit is 0, so the number is not negative: −32769${nb}+${nb}65536${nb}=${nb}32767.`,
            ],
            fi: [
                `Muuttuja x1 saa arvon 1: 65537 ei mahdu 16 bittiin, sillä niihin mahtuvat vain luvut −32768…32767, joten ohjelma säilyttää siitä vain 16 alinta bittiä: 0000${nb}0000${nb}0000${nb}0001. Ylin bitti on 0, joten luku ei ole negatiivinen: 65537${nb}−${nb}65536${nb}=${nb}1.`,
                `Muuttuja x2 saa arvon 25536: −40000 ei mahdu 16 bittiin, sillä niihin mahtuvat vain luvut −32768…32767, joten ohjelma säilyttää siitä vain 16 alinta bittiä: 0110${nb}0011${nb}1100${nb}0000. Ylin bitti on 0, joten luku ei ole negatiivinen: −40000${nb}+${nb}65536${nb}=${nb}25536.`,
                `Muuttuja x3 saa arvon 32767: −32769 ei mahdu 16 bittiin, sillä niihin mahtuvat vain luvut −32768…32767, joten ohjelma säilyttää siitä vain 16 alinta bittiä: 0111${nb}1111${nb}1111${nb}1111. Ylin bitti on 0, joten luku ei ole negatiivinen: −32769${nb}+${nb}65536${nb}=${nb}32767.`,
            ],
        },
        {
            input: "32768 0xFFFF 99999\n",
            en: [
                `x1 is now −32768: 32768 does not fit in 16 bits, which hold only −32768 to 32767, so the program keeps only its lowest 16 bits, 1000${nb}0000${nb}0000${nb}0000. The top bit is 1, and counts as −32768 rather than +32768, so the number is negative: 32768${nb}−${nb}65536${nb}=${nb}−32768.`,
                `x2 is now −1: 65535 does not fit in 16 bits, which hold only −32768 to 32767, so the program keeps only its lowest 16 bits, 1111${nb}1111${nb}1111${nb}1111. The top bit is 1, and counts as −32768 rather than +32768, so the number is negative: 65535${nb}−${nb}65536${nb}=${nb}−1.`,
                `x3 is now −31073: 99999 does not fit in 16 bits, which hold only −32768 to 32767, so the program keeps only its lowest 16 bits, 1000${nb}0110${nb}1001${nb}1111. The top bit is 1, and counts as −32768 rather than +32768, so the number is negative: 99999${nb}−${nb}2${nb}×${nb}65536${nb}=${nb}−31073.`,
            ],
            fi: [
                `Muuttuja x1 saa arvon −32768: 32768 ei mahdu 16 bittiin, sillä niihin mahtuvat vain luvut −32768…32767, joten ohjelma säilyttää siitä vain 16 alinta bittiä: 1000${nb}0000${nb}0000${nb}0000. Ylin bitti on 1, ja sen arvo on −32768 eikä +32768, joten luku on negatiivinen: 32768${nb}−${nb}65536${nb}=${nb}−32768.`,
                `Muuttuja x2 saa arvon −1: 65535 ei mahdu 16 bittiin, sillä niihin mahtuvat vain luvut −32768…32767, joten ohjelma säilyttää siitä vain 16 alinta bittiä: 1111${nb}1111${nb}1111${nb}1111. Ylin bitti on 1, ja sen arvo on −32768 eikä +32768, joten luku on negatiivinen: 65535${nb}−${nb}65536${nb}=${nb}−1.`,
                `Muuttuja x3 saa arvon −31073: 99999 ei mahdu 16 bittiin, sillä niihin mahtuvat vain luvut −32768…32767, joten ohjelma säilyttää siitä vain 16 alinta bittiä: 1000${nb}0110${nb}1001${nb}1111. Ylin bitti on 1, ja sen arvo on −32768 eikä +32768, joten luku on negatiivinen: 99999${nb}−${nb}2${nb}×${nb}65536${nb}=${nb}−31073.`,
            ],
        },
    ]) {
        for (const [texts, expected] of [
            [language.en, en],
            [language.fi, fi],
        ]) {
            const stored = explained(input, texts).filter((line) => /^(x\d is now|Muuttuja x\d saa arvon) /.test(line));
            assert.deepEqual(stored, expected);
        }
    }
});

// A number of 200 digits is quoted by its ends and its length, in the
// input and in its read's digits, in each language.
test("a long number is quoted by its ends and its length", builtPage, () => {
    const input = `${"1".repeat(100)}${"2".repeat(100)} 3 4`;
    for (const [texts, from, digits] of [
        [language.en, "The input typed here: “1111111111…2222222222” (200 characters in all), a blank, “3”, a blank, “4”.", "Digits: “1111111111…2222222222” (200 digits in all)"],
        [language.fi, "Tähän kirjoitettu syöte: ”1111111111…2222222222” (yhteensä 200 merkkiä), välilyönti, ”3”, välilyönti, ”4”.", "Numerot: ”1111111111…2222222222” (yhteensä 200 numeroa)"],
    ]) {
        const words = wording(texts);
        assert.equal(words("from-field", { what: describe(bytesOfText(input), words) }), from);
        const lines = explained(input, texts);
        assert.ok(lines.some((line) => line.startsWith(digits)), lines.join("\n"));
    }
});

test("a long stretch of input is worded in part, and the rest counted", builtPage, () => {
    const words = wording(language.en);
    const many = bytesOfText("1 2 3 4 5 6 7 8 9");
    assert.equal(describe(many, words), "“1”, a blank, “2”, a blank, “3”, a blank, “4”, a blank, “5”, a blank, “6”, a blank, and 5 characters more");
    assert.equal(describe(bytesOfText("\u0003\u0003 \u000b\f"), words), "2 × Ctrl-C, a blank, a vertical tab, a form feed");
});

test("an input far larger than the module's memory is explained, and the numbers after it read", builtPage, () => {
    const input = bytesOfText(`${" ".repeat(300000)}1 2\n${"\n".repeat(70000)}3\n`);
    const run = explainer.run(input);
    assert.ok(run.output.endsWith("Luvut: 1 2 3"), run.output);
    assert.deepEqual(explainRun(run, language.en)[0].lines[0], "It skips 300000 blanks.");
});

// The end-to-end cases' inputs, unescaped as the C++ tests unescape them
// (tests/support/case_table.cpp), with the answer each must give.
function endToEndCases() {
    const file = path.join(root, "tests", "cases", "end_to_end.txt");
    return fs
        .readFileSync(file, "latin1")
        .split("\n")
        .filter((line) => line !== "" && !line.startsWith("#"))
        .map((line) => {
            const [escaped, answer] = line.split("\t");
            const input = escaped.replace(/\\(x[0-9a-fA-F]{2}|.)/g, (_, code) =>
                code[0] === "x" ? String.fromCharCode(parseInt(code.slice(1), 16)) : { n: "\n", r: "\r", t: "\t", v: "\v", f: "\f", "\\": "\\" }[code],
            );
            return { escaped, input: Buffer.from(input, "latin1"), answer };
        });
}

test(
    "the WebAssembly build writes what the Linux program writes, for every end-to-end case",
    skipWhereMissing(why(wasm, "make web") || why(linuxProgram, "make release")),
    () => {
        for (const { escaped, input, answer } of endToEndCases()) {
            const linux = spawnSync(linuxProgram, [], { input }).stdout.toString("latin1");
            const run = explainer.run(input);
            assert.equal(run.output, linux, escaped);
            assert.ok(linux.endsWith(`Luvut: ${answer}`), escaped);
            // The explanation's answer is the program's own line.
            assert.equal(explainRun(run, language.en).at(-1).answer, `Luvut: ${answer}`, escaped);
        }
    },
);

// Each note says where it was taken: the file, from the top of the tree,
// and the line of the NOTE_STEP that took it, a call that takes that kind
// of note. And every such NOTE_STEP is met by some end-to-end case, and
// the page has the file to show it in.
test("each note names the file and the line of the NOTE_STEP that took it", builtPage, () => {
    const callOf = (kind) => ({ numbers: "steps::note_numbers(", ctrl_z: "steps::note_ctrl_z(" })[kind] ?? `step::${kind}`;
    const sources = new Map();
    const lineOf = (file, line) => {
        if (!sources.has(file)) sources.set(file, fs.readFileSync(path.join(root, file), "utf8").split("\n"));
        return sources.get(file)[line - 1];
    };
    const met = new Set();
    for (const { escaped, input } of endToEndCases()) {
        for (const note of explainer.run(input).notes) {
            const text = lineOf(note.file, note.line);
            assert.match(text, /NOTE_STEP\(/, `${escaped}: ${note.kind} at ${note.file}:${note.line}`);
            assert.ok(text.includes(callOf(note.kind)), `${escaped}: ${note.kind} at ${note.file}:${note.line}: ${text}`);
            met.add(`${note.file}:${note.line}`);
        }
    }
    // The page has each of those files, as it is in the tree.
    const shipped = JSON.parse(fs.readFileSync(path.join(web, "source.json"), "utf8"));
    for (const file of sources.keys()) {
        assert.equal(shipped[file], fs.readFileSync(path.join(root, file), "utf8"), `the page's ${file}`);
        sources.get(file).forEach((text, index) => {
            if (/NOTE_STEP\(steps::note(?:_numbers|_ctrl_z)?\(/.test(text)) {
                assert.ok(met.has(`${file}:${index + 1}`), `no case meets ${file}:${index + 1}: ${text.trim()}`);
            }
        });
    }
});

// A run at the DOS screen, as READS.COM logs it: each read's bytes after
// their count. A read leaves unread only what DOS had passed by then, not
// the lines typed after it.
test("a run at the DOS screen leaves unread only what DOS had passed by each read", builtPage, () => {
    const lines = ["7\r\n", "2\r\n", "5\r\n"];
    const log = Uint8Array.from(lines.flatMap((line) => [line.length, 0, ...Buffer.from(line, "latin1")]));
    const { input, ends } = readsLogged(log);
    assert.deepEqual(Array.from(input), Array.from(Buffer.from(lines.join(""), "latin1")));
    assert.deepEqual(ends, [3, 6, 9]);
    for (const [texts, unread] of [
        [language.en, ["Left unread: a line end.", "Left unread: a line end.", "Left unread: a line end."]],
        [language.fi, ["Lukematta jää rivinvaihto.", "Lukematta jää rivinvaihto.", "Lukematta jää rivinvaihto."]],
    ]) {
        const all = linesOf(explainRun(explainer.run(input), texts, ends));
        assert.deepEqual(
            all.filter((line) => line.startsWith(unread[0].split(":")[0])),
            unread,
        );
    }
    // The same input typed in the field was all there from the start.
    const field = linesOf(explainRun(explainer.run(input), language.en));
    assert.ok(field.includes("Left unread: a line end, “2”, a line end, “5”, a line end."), field.join("\n"));
});

// The typical run a step at a time, one statement a step: the statement
// that took it in its file, the statement of main under way, the numbers
// as they then stand (0 until a read stores one), the number being read
// (from its digits until it is stored), how much of the input had been
// taken by then, and its words.
test("the typical run a step at a time, one statement a step, from the first take of the input to the answer", builtPage, () => {
    const input = bytesOfText("7\n2\n5\n");
    const steps = stepsOf(explainer.run(input), language.en);
    const table = steps.map((step) => [
        `${step.file}: ${step.code}`,
        step.statement,
        step.numbers.join(" "),
        step.reading,
        step.taken.join("-"),
        step.words.join(" "),
    ]);
    const reader = "src/console/number_reader.cpp: ";
    const read = (n, digit, before, after, unread) => {
        const [from, to] = [(n - 1) * 3, (n - 1) * 3 + 1];
        const cin = `cin >> x${n};`;
        return [
            [`${reader}if (!skip_white_space(in))`, cin, before, null, `${n === 1 ? 0 : from - 2}-${from}`, n === 1 ? "It skips nothing." : "It skips a line end."],
            [`${reader}const bool negative = take_sign(in);`, cin, before, null, `${from}-${from}`, "There is no sign."],
            [`${reader}const unsigned base = take_base_prefix(in);`, cin, before, null, `${from}-${from}`, `The number is read as decimal, as it starts with ${digit}, not with 0.`],
            [`${reader}const std::uint32_t magnitude = take_digits(in, base);`, cin, before, digit, `${from}-${to}`, `Digits: “${digit}”, which make ${digit}.`],
            [`${reader}target = to_number(magnitude, negative);`, cin, after, null, `${to}-${to}`, `x${n} is now ${digit}. Left unread: ${unread}.`],
        ];
    };
    const main = (code, numbers, words) => [`src/main.cpp: ${code}`, code, numbers, null, "7-7", words];
    assert.deepEqual(table, [
        ...read(1, 7, "0 0 0", "7 0 0", "a line end, “2”, a line end, “5”, a line end"),
        ...read(2, 2, "7 0 0", "7 2 0", "a line end, “5”, a line end"),
        ...read(3, 5, "7 2 0", "7 2 5", "a line end"),
        main("if (x1 > x2)", "7 2 5", "After the reads: x1 x2 x3 = 7 2 5. The compare x1 > x2 is true (7 > 2)."),
        main("vaihda(x1, x2);", "2 7 5", "vaihda(x1, x2) exchanges their values: 7 2 5 → 2 7 5."),
        main("if (x1 > x3)", "2 7 5", "The compare x1 > x3 is false (2 > 5), so nothing is exchanged: 2 7 5 stays as it is."),
        main("if (x2 > x3)", "2 7 5", "The compare x2 > x3 is true (7 > 5)."),
        main("vaihda(x2, x3);", "2 5 7", "vaihda(x2, x3) exchanges their values: 2 7 5 → 2 5 7."),
        main('cout << "Luvut: " << x1 << " " << x2 << " " << x3;', "2 5 7", "The program prints: Luvut: 2 5 7"),
    ]);
});

// Whatever the input, stepping through a run says every line of its reads'
// explanation once, in order, one statement a step: then each compare's
// if, vaihda's call where it exchanged, and the line that writes the
// answer, saying what the explanation's order and answer say.
test("the steps of every end-to-end case say the explanation's lines, one statement a step", builtPage, () => {
    for (const { escaped, input } of endToEndCases()) {
        const run = explainer.run(input);
        const sections = explainRun(run, language.en);
        const reads = sections.slice(0, -2).flatMap((section) => section.lines);
        const [order, answer] = sections.slice(-2);
        const steps = stepsOf(run, language.en);
        const readSteps = steps.filter((step) => step.file !== "src/main.cpp");
        assert.deepEqual(readSteps.flatMap((step) => step.words), reads, escaped);
        const orderSteps = steps.slice(readSteps.length);
        assert.equal(orderSteps[0].words[0], order.lines[0], `${escaped}: the numbers after the reads come with the first compare`);
        const exchanges = orderSteps.filter((step) => step.code.startsWith("vaihda(")).length;
        assert.equal(orderSteps.length, 3 + exchanges + 1, escaped);
        assert.deepEqual(orderSteps.at(-1).words, answer.lines, escaped);
        for (const step of orderSteps.filter((step) => step.code.startsWith("if ("))) {
            const line = order.steps[["if (x1 > x2)", "if (x1 > x3)", "if (x2 > x3)"].indexOf(step.code)];
            const kept = line.includes("is false");
            assert.equal(step.words.at(-1) === line, kept, `${escaped}: ${step.code} says the compare's line where it kept`);
        }
    }
});

// Each step names the statement that took it, as its file spells it, once
// each there: in the reader, the statement that did the read's work, never
// the NOTE_STEP that noted it; in main, each compare's if, its call of
// vaihda, and the line that writes. And each read's steps are of its cin >>.
test("the steps of every end-to-end case name the statements that took them", builtPage, () => {
    const files = Object.fromEntries(
        ["src/main.cpp", "src/console/number_reader.cpp"].map((file) => [file, fs.readFileSync(path.join(root, file), "utf8")]),
    );
    for (const { escaped, input } of endToEndCases()) {
        const steps = stepsOf(explainer.run(input), language.en);
        for (const step of steps) {
            assert.equal(files[step.file].split(step.code).length, 2, `${escaped}: ${step.code} stands once in ${step.file}`);
            assert.doesNotMatch(step.code, /NOTE_STEP/, escaped);
            assert.equal(files["src/main.cpp"].split(step.statement).length, 2, `${escaped}: ${step.statement} stands once in main`);
        }
        const reads = steps.filter((step) => step.file !== "src/main.cpp");
        for (const step of reads) assert.match(step.statement, /^cin >> x[123];$/, escaped);
        const order = steps.slice(reads.length).map((step) => step.code);
        assert.match(
            order.join("|"),
            /^if \(x1 > x2\)(\|vaihda\(x1, x2\);)?\|if \(x1 > x3\)(\|vaihda\(x1, x3\);)?\|if \(x2 > x3\)(\|vaihda\(x2, x3\);)?\|cout << "Luvut: " << x1 << " " << x2 << " " << x3;$/,
            escaped,
        );
        const readNumbers = reads.map((step) => step.statement.at(-2));
        assert.deepEqual(readNumbers, [...readNumbers].sort(), `${escaped}: the reads in order`);
    }
});

// What the page says today's std::cin answers is what main.cpp answers when
// g++ builds it with the standard library's streams, for each example
// input; and where luvut's own console::cin answers otherwise, as for
// 010 9 0x10 and 40000 1 2, the page has the input among them.
test("the page's answers of today's std::cin are those of main.cpp built with it", builtPage, () => {
    const html = fs.readFileSync(path.join(web, "index.html"), "utf8");
    const said = JSON.parse(/<script type="application\/json" id="std-cin-answers">(.*?)<\/script>/s.exec(html)[1]);
    const scratch = fs.mkdtempSync(path.join(require("os").tmpdir(), "luvut-std-cin-"));
    try {
        fs.copyFileSync(path.join(root, "src", "main.cpp"), path.join(scratch, "main.cpp"));
        const program = path.join(scratch, "luvut");
        const build = spawnSync("g++", ["-std=c++20", `-I${path.join(root, "web", "std_cin")}`, `-I${path.join(root, "src")}`, path.join(scratch, "main.cpp"), "-o", program], { encoding: "utf8" });
        assert.equal(build.status, 0, build.stderr);
        for (const [input, answer] of Object.entries(said)) {
            const run = spawnSync(program, [], { input: Buffer.from(bytesOfText(input)), encoding: "latin1" });
            assert.equal(run.stdout.split(">").at(-1), answer, JSON.stringify(input));
        }
    } finally {
        fs.rmSync(scratch, { recursive: true, force: true });
    }
    assert.deepEqual(
        Object.keys(said).filter(
            (input) => explainRun(explainer.run(bytesOfText(input)), language.en).at(-1).answer !== said[input],
        ),
        ["010 9 0x10", "40000 1 2"],
    );
});

// A number of any length is explained, in each base and as each of the
// three numbers: its digits quoted by their ends and counted, and the
// answer the program's own. (A million digits spread into one call once
// overflowed the stack, and the page kept the last explanation.)
test("numbers of a million and ten million digits are explained in each base and place", builtPage, () => {
    for (const length of [1_000_000, 10_000_000]) {
        for (const [base, number] of [
            ["decimal", "7".repeat(length)],
            ["octal", `0${"7".repeat(length)}`],
            ["hexadecimal", `0x${"f".repeat(length)}`],
        ]) {
            for (const place of [0, 1, 2]) {
                const numbers = ["1", "2", "3"];
                numbers[place] = number;
                const what = `${length} digits, ${base}, number ${place + 1}`;
                const run = explainer.run(bytesOfText(`${numbers.join(" ")}\n`));
                const sections = explainRun(run, language.en);
                assert.equal(`Luvut: ${sections.at(-1).answer.slice("Luvut: ".length)}`, run.output.slice(run.output.lastIndexOf("Luvut: ")), what);
                const digits = sections[place].lines.find((line) => line.startsWith("Digits: "));
                assert.match(digits, new RegExp(`\\(${length} digits in all\\)`), what);
            }
        }
    }
});

// The input stream drops every CR, as DOS's text mode does: a CR alone
// among the digits (as a link's exact bytes can give) is none of them, and
// the number is the digits' around it, with no wrap.
test("a CR among a number's digits is dropped, as the program drops it", builtPage, () => {
    const run = explainer.run(Uint8Array.from([...Buffer.from("7\r2 5")]));
    const [first] = explainRun(run, language.en);
    assert.ok(first.lines.includes("Digits: “72”, which make 72."), first.lines.join("\n"));
    assert.ok(run.output.endsWith("Luvut: 0 5 72"), run.output);
});
