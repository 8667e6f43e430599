// eslint's settings for the tree's JavaScript (make lint): its recommended
// rules, no-undef among them, and lines of at most 130 characters besides
// their strings. The page's scripts are plain scripts of the browser, each
// naming at its top what it takes from the others ("global") and what it
// gives them ("exported"); the service worker is one too; the tests, the
// benchmarks, the scripts and the engine's build script are node's, and
// the page's tests and benchmarks run code in the page as well. The
// engine's glue is a library of Emscripten's, with its names.
"use strict";
const js = require("@eslint/js");
const globals = require("globals");
module.exports = [
    { ignores: ["build/", "node_modules/"] },
    js.configs.recommended,
    {
        rules: {
            "no-unused-vars": ["error", { ignoreRestSiblings: true }],
            "max-len": ["error", { code: 130, ignoreStrings: true, ignoreTemplateLiterals: true, ignoreRegExpLiterals: true }],
        },
    },
    { files: ["web/**/*.js"], languageOptions: { sourceType: "script", globals: { ...globals.browser, module: "readonly", require: "readonly" } } },
    { files: ["web/service-worker.js"], languageOptions: { globals: globals.serviceworker } },
    { files: ["engine/glue/library.js"], languageOptions: { sourceType: "script", globals: { mergeInto: "readonly", LibraryManager: "readonly", Asyncify: "readonly", Module: "readonly" } } },
    { files: ["tests/**/*.js", "scripts/**/*.js", "bench/**/*.js", "engine/*.js", "eslint.config.js"], languageOptions: { sourceType: "commonjs", globals: globals.node } },
    { files: ["tests/web/**/*.js", "bench/web/**/*.js"], languageOptions: { globals: globals.browser } },
];
