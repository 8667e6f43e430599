// The panel's links without a browser: a case's bytes and step, and a
// teacher's own cases, written as a fragment and read back, in either
// language's names, and what a fragment that cannot be read whole says of
// itself.
//
//   node --test tests/web/case_link.test.js
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const { caseLink, readCaseLink } = require("../../web/case_link.js");

// What the browser makes of a fragment as an address: it writes as % what
// a fragment may not hold as it is.
const asBrowsed = (fragment) => new URL(`http://localhost/index.html${fragment}`).hash;
// What a fragment should read as: input a text of ASCII, or null.
const bytes = (text) => Uint8Array.from(Buffer.from(text));
const reading = (input, step, unread = [], cases = [], view = null, predict = false) => ({
    input: input === null ? null : bytes(input),
    step,
    cases,
    predict,
    view,
    unread,
});

test("a plain input's link reads as it is, in the page's language", () => {
    const typical = Uint8Array.from(Buffer.from("7 2 5"));
    assert.equal(caseLink({ input: typical, step: 4 }, "en"), "#input=7%202%205&step=4");
    assert.equal(caseLink({ input: typical, step: 4 }, "fi"), "#syöte=7%202%205&askel=4");
});

test("every byte comes back from its link as it went, in either language's names", () => {
    const inputs = [
        ["nothing", []],
        ["every byte", Array.from({ length: 256 }, (_, byte) => byte)],
        ["line ends, a CR and an LF alone, Ctrl-Z", [...Buffer.from("7\r\n2\r5\n"), 26, ...Buffer.from("9")]],
        ["the fragment's own characters", [...Buffer.from("%&=#+ %25")]],
    ];
    for (const [what, bytes] of inputs) {
        for (const language of ["en", "fi"]) {
            const input = Uint8Array.from(bytes);
            const cases = [
                { title: "", input },
                { title: "Oktaali & heksa = 8 + 16 ”", input },
            ];
            for (const [view, predict] of [
                [null, false],
                ["panel", true],
                ["projector", false],
            ]) {
                const link = { input, step: 19, cases, predict, view };
                assert.deepEqual(readCaseLink(asBrowsed(caseLink(link, language))), { ...link, unread: [] }, `${what}, ${language}, ${view}`);
            }
        }
    }
});

test("a link written by hand is read as a person means it", () => {
    for (const [fragment, input, step, ownCases, view, predict] of [
        ["", null, null],
        ["#", null, null],
        ["#step=3", null, 3],
        ["#askel=3&input=1|2", "1|2", 3],
        ["#syöte=a=b", "a=b", null],
        ["#input=", "", null],
        ["#input=0x10%209", "0x10 9", null],
        ["#step=2&case=010 9&tapaus=Heksa=0x10&case==5", null, 2, [["", "010 9"], ["Heksa", "0x10"], ["", "5"]]],
        ["#input=5&näkymä=panel", "5", null, [], "panel"],
        ["#view=paneeli", null, null, [], "panel"],
        ["#näkymä=projector", null, null, [], "projector"],
        ["#ennusta&step=2", null, 2, [], null, true],
        ["#predict=1", null, null, [], null, true],
    ]) {
        const cases = (ownCases ?? []).map(([title, input]) => ({ title, input: bytes(input) }));
        const wanted = reading(input, step, [], cases, view ?? null, predict ?? false);
        assert.deepEqual(readCaseLink(asBrowsed(fragment)), wanted, fragment);
    }
});

// A part that cannot be read is left out and named; the rest stands.
test("a bad or cut link says what it could not read, and keeps the rest", () => {
    for (const [fragment, input, step, unread] of [
        ["#input=7%2&step=2", null, 2, [{ what: "escape", text: "%2" }]],
        ["#input=7%G1", null, null, [{ what: "escape", text: "%G1" }]],
        ["#input=%", null, null, [{ what: "escape", text: "%" }]],
        ["#step=0&input=5", "5", null, [{ what: "step", text: "0" }]],
        ["#step=x&input=5", "5", null, [{ what: "step", text: "x" }]],
        ["#step=&input=5", "5", null, [{ what: "step", text: "" }]],
        ["#step=99999999999", null, null, [{ what: "step", text: "99999999999" }]],
        ["#inptu=5&step=2", null, 2, [{ what: "name", text: "inptu" }]],
        ["#input=5&syöte=6", "5", null, [{ what: "twice", text: "syöte" }]],
        ["#%FF=1", null, null, [{ what: "name", text: "%FF" }]],
        ["#input=ä", null, null, [{ what: "character", text: "ä" }]],
        ["#case=Bad=%Z1&input=5", "5", null, [{ what: "escape", text: "%Z1" }]],
        ["#view=screen", null, null, [{ what: "view", text: "screen" }]],
        ["#panel=1", null, null, [{ what: "name", text: "panel" }]],
    ]) {
        assert.deepEqual(readCaseLink(fragment), reading(input, step, unread), fragment);
    }
});
