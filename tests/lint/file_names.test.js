// scripts/check-file-names.js on a small git tree of its own: a path that
// the tree has passes, as a file or a folder, and so do the names that
// stand for others (a pattern, a script's variable, a name in capitals,
// the page's folder of the engine); a path that the tree has not fails,
// named with its file and line.
"use strict";

const assert = require("node:assert/strict");
const { execFileSync, spawnSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const test = require("node:test");
const { skippedWhereMissing } = require("../support/required.js");

const check = path.join(__dirname, "..", "..", "scripts", "check-file-names.js");

// [the line of a doc, the name the check finds missing or null, why]. The
// tree's folders, lib/, site/ and engine/, are named so that the check of
// this tree itself finds none of them here but engine/, which the page's
// folder of the engine leaves alone.
const cases = [
    ["see lib/console/reader.h", null, "a file of the tree"],
    ["the reader, in lib/console/", null, "a folder, with its slash"],
    ["in lib/console.", null, "a folder at a sentence's end"],
    ["site/text/<language>.txt, one file a language", null, "a pattern: its folder is checked"],
    ['cp "$site/licences" out', null, "a script's variable's folder"],
    ["each FILE.gz beside site/FILE", null, "a name in capitals"],
    ["engine/dosbox-<version>-<hash>/dosbox.js", null, "the page's folder of the engine"],
    ["see lib/console/gone.h", "lib/console/gone.h", "a file the tree has not"],
    ["the old site/player.js", "site/player.js", "a file of a folder the tree has"],
    ["under lib/steps/", "lib/steps/", "a folder the tree has not"],
];

test("a path that a file of the tree names is one the tree has", (t) => {
    if (skippedWhereMissing(t, spawnSync("git", ["--version"]).error === undefined ? "" : "git is not installed")) return;
    const tree = fs.mkdtempSync(path.join(os.tmpdir(), "file-names-"));
    t.after(() => fs.rmSync(tree, { recursive: true, force: true }));
    for (const file of ["lib/console/reader.h", "site/text/en.txt", "site/index.html", "engine/README.txt"]) {
        fs.mkdirSync(path.join(tree, path.dirname(file)), { recursive: true });
        fs.writeFileSync(path.join(tree, file), "\n");
    }
    const git = (...args) => execFileSync("git", ["-C", tree, ...args], { stdio: "pipe" });
    git("init", "-q");
    for (const [line, missing, why] of cases) {
        fs.writeFileSync(path.join(tree, "doc.md"), `# a doc\n${line}\n`);
        git("add", "-A");
        const run = spawnSync(process.execPath, [check, tree], { encoding: "utf8" });
        if (missing === null) {
            assert.equal(run.status, 0, `${why}: ${line}\n${run.stderr}`);
        } else {
            assert.equal(run.status, 1, `${why}: ${line}`);
            assert.equal(run.stderr.trim(), `doc.md:2: names ${missing}, which the tree has not`, why);
        }
    }
});
