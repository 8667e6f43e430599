// Writes the page's codes of the keys that type no character, as its
// keyboard script names them (web/keyboard.js, dosKey), into a C++ header
// for the engine's glue (glue/keys.cpp), so that the codes are written
// once:
//
//   node engine/key-codes.js KEYBOARD_JS HEADER
//
// The keys that type a character have that character's code, which the
// glue takes as it is.
"use strict";

const fs = require("fs");
const path = require("path");

const [keyboard, header] = process.argv.slice(2);
const { dosKey } = require(path.resolve(keyboard));
const named = Object.entries(dosKey).filter(([, code]) => code >= 256);
if (named.length === 0) throw new Error(`${keyboard} names no key that types no character`);
fs.writeFileSync(
    header,
    [
        "// The page's codes of the keys that type no character, written from",
        "// web/keyboard.js by engine/key-codes.js.",
        "#pragma once",
        "",
        "namespace page_key {",
        ...named.map(([name, code]) => `constexpr int ${name} = ${code};`),
        "}  // namespace page_key",
        "",
    ].join("\n"),
);
