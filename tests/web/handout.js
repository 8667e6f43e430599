// A printed handout as its tests read it: the PDF's bytes, written to a
// file of their own, read by poppler's pdfinfo and pdftotext, as a person
// would print it and look. Returns its pages and its text, each run of
// blanks one blank (pdftotext lays the table's columns out with many).
"use strict";

const assert = require("node:assert/strict");
const { spawnSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

function readHandout(pdf) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "luvut-print-"));
    try {
        const file = path.join(folder, "handout.pdf");
        fs.writeFileSync(file, pdf);
        const info = spawnSync("pdfinfo", [file], { encoding: "utf8" });
        assert.equal(info.status, 0, `pdfinfo: ${info.error?.message ?? info.stderr}`);
        const text = spawnSync("pdftotext", ["-layout", file, "-"], { encoding: "utf8" });
        assert.equal(text.status, 0, `pdftotext: ${text.error?.message ?? text.stderr}`);
        return { pages: Number(/^Pages:\s+(\d+)/m.exec(info.stdout)[1]), text: text.stdout.replace(/[ \t]+/g, " ") };
    } finally {
        fs.rmSync(folder, { recursive: true, force: true });
    }
}

module.exports = { readHandout };
