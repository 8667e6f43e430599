// The page's scripts as the page carries them, for make-pages.js and the
// engine's benchmark: without their lines of comment, which every visit
// would fetch before the page is shown and which each file in web/ keeps,
// and several as one script, in strict mode, each in a block of its own, so
// that what each declares stays its own: the scripts share only what each
// gives globalThis.luvut.
"use strict";

const fs = require("fs");
const path = require("path");

const source = path.join(__dirname, "..", "web");

const withoutCommentLines = (script) =>
    script
        .split("\n")
        .filter((line) => !/^\s*\/\/.*$/.test(line))
        .join("\n");

// A script of web/ without its lines of comment.
const pageScript = (file) => withoutCommentLines(fs.readFileSync(path.join(source, file), "utf8"));

// The scripts of web/ named, in that order, as one.
const oneScript = (files) => `"use strict";\n${files.map((file) => `{\n${pageScript(file)}\n}`).join("\n")}\n`;

module.exports = { oneScript };
