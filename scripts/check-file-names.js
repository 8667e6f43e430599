// Every path of the tree that the tree's files name, in their comments,
// docs and code alike, is one that the tree has: a file or a folder that
// git tracks, from the top of the tree (src/console/number_reader.h,
// engine/, web/text/). A file renamed or deleted leaves no comment or doc
// behind that names it.
//
//   node scripts/check-file-names.js [TREE]
//
// TREE is a git work tree, this one unless named.
//
// A path is a name that starts with one of the tree's own top folders and
// a slash. Where it goes on with a pattern (web/text/<language>.txt, a
// ${variable} in a script), what comes before the pattern is checked, as a
// folder. A name in capitals stands for any name (engine/dosbox-VERSION-
// HASH/, FILE.gz), and is not checked; nor is a name after a $, a
// variable's folder in a script ("$web/licences"). The page's own folder
// of the engine, engine/dosbox-<version>-<hash>/ beside
// engine/dosbox-source.tar, is make-web's, not the tree's, and DOSBox's
// paths in the engine's patches are DOSBox's.
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");

process.chdir(process.argv[2] ?? path.join(__dirname, ".."));

const tracked = execFileSync("git", ["ls-files", "-z"], { encoding: "utf8" }).split("\0").filter(Boolean);
const folders = new Set(tracked.flatMap((file) => file.split("/").slice(0, -1).map((_, at, parts) => parts.slice(0, at + 1).join("/"))));
const files = new Set(tracked);
const top = [...new Set(tracked.filter((file) => file.includes("/")).map((file) => file.split("/")[0]))];

// The files read: the tree's text, less what others wrote.
const others = [/^engine\/patches\//, /^package-lock\.json$/, /^LICENSE$/];
const read = tracked.filter((file) => !others.some((pattern) => pattern.test(file)) && fs.statSync(file).isFile());

const named = new RegExp(`(?<![\\w.\\/@$-])(?:${top.map((folder) => folder.replace(".", "\\.")).join("|")})\\/[\\w./-]*`, "g");
const exists = (name) => {
    if (name.startsWith("engine/dosbox-")) return true;
    const bare = name.replace(/[./-]+$/, "");
    return files.has(bare) || folders.has(bare.replace(/\/$/, ""));
};

const missing = [];
for (const file of read) {
    const text = fs.readFileSync(file);
    if (text.includes(0)) continue;
    text.toString("utf8")
        .split("\n")
        .forEach((line, at) => {
            for (const [name] of line.matchAll(named)) {
                if (/[A-Z]{3,}/.test(name.split("/").slice(1).join("/"))) continue;
                if (!exists(name)) missing.push(`${file}:${at + 1}: names ${name}, which the tree has not`);
            }
        });
}
if (missing.length > 0) {
    console.error(missing.join("\n"));
    process.exit(1);
}
