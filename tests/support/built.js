// Where the builds are that the JavaScript tests use: as CTest names them
// (tests/CMakeLists.txt), or, for a test run by hand with node, where make
// puts them.
"use strict";

const fs = require("fs");
const path = require("path");

const root = path.join(__dirname, "..", "..");
const built = {
    // The browser page (make web).
    web: process.env.LUVUT_WEB ?? path.join(root, "build", "web"),
    // The page's own DOSBox (make engine).
    engine: process.env.LUVUT_ENGINE ?? path.join(root, "build", "engine"),
    // LUVUT.COM, beside the DOS build's test programs (make dos).
    dosProgram: process.env.LUVUT_DOS_PROGRAM ?? path.join(root, "build", "dos", "LUVUT.COM"),
    // The Linux program (make release).
    linuxProgram: process.env.LUVUT_LINUX_PROGRAM ?? path.join(root, "build", "release", "luvut"),
};

// The built page's explainer, as the page makes it: its luvut.wasm, with
// each file of its source.json as lines.
function builtExplainer() {
    const { Explainer } = require("../../web/explainer.js");
    const sources = JSON.parse(fs.readFileSync(path.join(built.web, "source.json"), "utf8"));
    const lines = Object.fromEntries(Object.entries(sources).map(([file, text]) => [file, text.split("\n")]));
    return new Explainer(new WebAssembly.Module(fs.readFileSync(path.join(built.web, "luvut.wasm"))), lines);
}

module.exports = { built, builtExplainer };
