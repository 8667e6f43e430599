// The functions of the engine that can be on the stack when DOSBox waits,
// which Asyncify instruments to pause there and resume (engine/waits.txt
// says why it needs them named):
//
//   node waiting-functions.js WASM-OPT ENGINE.wasm WAITS.txt LIST
//
// ENGINE.wasm is the engine linked without Asyncify, with its functions'
// names; binaryen's wasm-opt gives its direct calls. A function is listed
// where it calls the wait, calls a listed function directly, or is one
// that waits.txt names as reaching a wait through a pointer; those that
// waits.txt names as never below a wait stop the search.
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");

const [wasmOpt, wasm, waitsFile, listFile] = process.argv.slice(2);

// A name of waits.txt, * matching any text.
const pattern = (name) => new RegExp(`^${name.replace(/[.*+?^${}()|[\]\\]/g, (c) => (c === "*" ? ".*" : `\\${c}`))}$`);
const waits = { wait: [], through: [], never: [] };
for (const line of fs.readFileSync(waitsFile, "utf8").split("\n")) {
    const entry = line.replace(/#.*/, "").trim();
    if (entry === "") continue;
    const [, kind, name] = /^(wait|never) (.+)$/.exec(entry) ?? [];
    const call = / calls /.test(entry) ? entry.split(" calls ") : null;
    if (kind === "wait") waits.wait.push(name);
    else if (kind === "never") waits.never.push(pattern(name));
    else if (call !== null && call.length === 2) waits.through.push({ caller: call[0], callee: pattern(call[1]) });
    else throw new Error(`${waitsFile}: not "wait NAME", "CALLER calls NAME" or "never NAME": ${line}`);
}

// wasm-opt writes the call graph as dot: a line for each function, and one
// for each direct call, each name quoted with its bytes other than letters
// and digits as \ and two hex digits.
const graph = execFileSync(wasmOpt, [wasm, "--print-call-graph", "-o", "/dev/null"], {
    encoding: "utf8",
    maxBuffer: 1 << 28,
});
const unescape = (name) => name.replace(/\\([0-9a-f]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)));
const quoted = /"((?:[^"\\]|\\.)*)"/.source;
const functions = new Set();
// Those whose address is taken, which may be called through a pointer, are
// drawn rounded.
const pointedTo = new Set();
for (const [, name, style] of graph.matchAll(new RegExp(`^ {2}${quoted} \\[style="([^"]*)"`, "gm"))) {
    functions.add(unescape(name));
    if (style.includes("rounded")) pointedTo.add(unescape(name));
}
const callers = new Map();
for (const [, caller, callee] of graph.matchAll(new RegExp(`^ {2}${quoted} -> ${quoted}; // call$`, "gm"))) {
    const [from, to] = [unescape(caller), unescape(callee)];
    if (!callers.has(to)) callers.set(to, new Set());
    callers.get(to).add(from);
}

// And each caller that waits.txt names must call something through a
// pointer in the engine as built: where the call has gone elsewhere (into a
// function that is no longer inlined into it, say), the one that makes it
// now would be missed. wasm-opt prints the module's text, a function at a
// time, its name escaped as in the call graph (and quoted by newer ones).
const text = execFileSync(wasmOpt, [wasm, "--print", "-o", "/dev/null"], { encoding: "utf8", maxBuffer: 1 << 30 });
const callsThroughPointers = new Set();
for (const body of text.split(/\n (?=\(func \$)/)) {
    const name = /^\(func \$(?:"((?:[^"\\]|\\.)*)"|(\S+))/.exec(body);
    if (name !== null && body.includes("call_indirect")) callsThroughPointers.add(unescape(name[1] ?? name[2]));
}

const never = (name) => waits.never.some((never) => never.test(name));
// Each name of waits.txt must be in the engine: one that is not (renamed,
// inlined, left out) would leave its path out unseen.
for (const name of [...waits.wait, ...waits.through.map(({ caller }) => caller)]) {
    if (!functions.has(name)) throw new Error(`${waitsFile} names ${name}, which the engine has not`);
}
for (const { caller } of waits.through) {
    if (!callsThroughPointers.has(caller)) throw new Error(`${waitsFile} says that ${caller} calls through a pointer, which in the engine it does not`);
}

const listed = new Set();
const search = [...waits.wait.flatMap((name) => [...(callers.get(name) ?? [])]), ...waits.through.map(({ caller }) => caller)];
while (search.length > 0) {
    const name = search.pop();
    if (listed.has(name) || never(name)) continue;
    listed.add(name);
    search.push(...(callers.get(name) ?? []));
}

// A listed function that is called through a pointer needs its caller
// named, or the search has not seen the caller.
const unaccounted = [...listed].filter(
    (name) => pointedTo.has(name) && !waits.through.some(({ callee }) => callee.test(name)),
);
if (unaccounted.length > 0) {
    throw new Error(`these can wait and are called through a pointer, by what ${waitsFile} does not say: ${unaccounted.join("; ")}`);
}
fs.writeFileSync(listFile, [...listed].sort().map((name) => `${name}\n`).join(""));
