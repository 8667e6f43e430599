// What main.cpp built with the standard library's std::cin answers for each
// of the panel's example inputs, as JSON: { input: answer }, where input is
// the case's text as its button gives it to the field, and answer the line
// that the program writes after its last prompt.
//
//   node scripts/std-cin-answers.js PROGRAM PAGE
//
// PROGRAM is main.cpp built against web/std_cin; PAGE the page whose case
// buttons (data-input) name the inputs. Each input is given as the bytes
// that the field would give the panel (web/explainer.js).
"use strict";

const fs = require("fs");
const { spawnSync } = require("child_process");
const { bytesOfText } = require("../web/explainer.js");

const [program, page] = process.argv.slice(2);
const entities = { "&#10;": "\n", "&amp;": "&", "&quot;": '"', "&lt;": "<", "&gt;": ">" };
const inputs = Array.from(fs.readFileSync(page, "utf8").matchAll(/data-input="([^"]*)"/g), ([, text]) =>
    text.replace(/&#10;|&amp;|&quot;|&lt;|&gt;/g, (entity) => entities[entity]),
);
const lastPrompt = "Anna 3. luku >";
const answers = Object.fromEntries(
    inputs.map((input) => {
        const run = spawnSync(program, [], { input: Buffer.from(bytesOfText(input)), encoding: "latin1" });
        if (run.status !== 0) throw new Error(`${program} failed on ${JSON.stringify(input)}: ${run.stderr}`);
        return [input, run.stdout.slice(run.stdout.lastIndexOf(lastPrompt) + lastPrompt.length)];
    }),
);
process.stdout.write(JSON.stringify(answers));
