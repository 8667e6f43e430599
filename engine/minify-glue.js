// The engine's JavaScript, as Emscripten writes it, minified in place by
// terser (Debian's node-terser): its local names shortened and its code
// compressed, a quarter less gzipped. Emscripten's own minifier needs
// Closure, which needs Java. Property names are left as they are: the
// page and the engine's module reach each other by them.
//
//   node minify-glue.js FILE
"use strict";

const fs = require("fs");
const { minify } = require("terser");

const [file] = process.argv.slice(2);
minify(fs.readFileSync(file, "utf8"), { compress: { passes: 2 }, mangle: true, ecma: 2020 }).then(
    ({ code }) => fs.writeFileSync(file, code),
    (error) => {
        console.error(`minify-glue: ${file}: ${error.message}`);
        process.exit(1);
    },
);
