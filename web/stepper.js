// The panel's run a step at a time (stepsOf in explainer.js): the step's
// words, the three numbers as they then stand, the input's bytes with what
// the program had taken, the statement of main that took the step, and the
// program's own source with the step's line. Back and Forward, or the
// arrow keys, go from step to step.
"use strict";

// A byte of the input as its cell shows it: CR, LF and Ctrl-Z by name, a
// blank as a visible mark, any other control character as ^ and a letter.
function cellText(byte) {
    if (byte === 13) return "CR";
    if (byte === 10) return "LF";
    if (byte === 32) return "\u2423";
    if (byte < 32) return `^${String.fromCharCode(64 + byte)}`;
    return codePage437[byte];
}

// The most cells shown, and how many of them stand around the step's own.
const cellsShown = 64;
const cellsAround = 8;

// The file of main, whose statements take the steps.
const mainFile = "src/main.cpp";

// Shows steps in container: sources maps each file's name to its lines
// (or is null where it could not be had), input is the run's bytes.
function showSteps(container, steps, sources, input, say) {
    const make = (tag, className, text = "") => Object.assign(document.createElement(tag), { className, textContent: text });
    const back = make("button", "", say("step-back"));
    const forward = make("button", "", say("step-forward"));
    for (const button of [back, forward]) button.type = "button";
    const count = make("span", "step-count");
    const controls = make("div", "keys step-controls");
    controls.setAttribute("role", "group");
    controls.setAttribute("aria-label", say("steps"));
    controls.append(back, count, forward);
    // Each step's words and the numbers, which a screen reader says as the
    // step comes: one text, put straight into a section that is itself
    // live, as Orca 48 passes on only such a change.
    const spoken = make("div", "step-words");
    spoken.setAttribute("aria-live", "polite");
    const cells = make("div", "step-input");
    cells.setAttribute("aria-label", say("step-input"));
    const statement = make("p", "step-statement");
    const caption = make("p", "step-file");
    const source = make("pre", "step-source");
    container.replaceChildren(make("h3", "", say("steps")), controls, spoken, cells, statement, caption, source);

    // The cells of what DOS had passed by the step: at most cellsShown, with
    // those left out counted. They start a few before the step's own bytes,
    // or, where those are too many to show, end a few after them, where the
    // step stopped.
    const cellsOf = (step) => {
        const [from, to] = step.taken;
        const first = Math.max(0, Math.min(Math.max(from - cellsAround, to + cellsAround - cellsShown), step.passed - cellsShown));
        const end = Math.min(step.passed, first + cellsShown);
        return [
            ...(first > 0 ? [make("span", "cell", say("step-before", { n: first }))] : []),
            ...Array.from(input.subarray(first, end), (byte, at) => {
                const index = first + at;
                const taken = index < from ? " taken" : index < to ? " now" : "";
                return make("span", `cell${taken}`, cellText(byte));
            }),
            ...(step.passed > end ? [make("span", "cell", say("step-after", { n: step.passed - end }))] : []),
        ];
    };

    const mainLines = sources?.[mainFile];

    // The source as text, with each marked line a block of its own: a few
    // nodes for a step, however long the file.
    let scrolling = 0;
    const showLines = (lines, marks) => {
        const nodes = [];
        let from = 0;
        for (const line of [...marks.keys()].sort((a, b) => a - b)) {
            if (line - 1 > from) nodes.push(lines.slice(from, line - 1).join("\n") + "\n");
            nodes.push(make("mark", marks.get(line), lines[line - 1] || " "));
            from = line;
        }
        nodes.push(lines.slice(from).join("\n"));
        source.replaceChildren(...nodes);
    };

    let at = 0;
    const show = () => {
        const step = steps[at];
        count.textContent = say("step-count", { k: at + 1, n: steps.length });
        // Marked rather than disabled, so that a button keeps the focus at
        // either end.
        back.setAttribute("aria-disabled", String(at === 0));
        forward.setAttribute("aria-disabled", String(at === steps.length - 1));
        const [x1, x2, x3] = step.numbers.map(numberText);
        spoken.textContent = [
            ...step.words,
            say("step-numbers", { x1, x2, x3 }),
            ...(step.reading === null ? [] : [say("step-reading", { value: numberText(step.reading) })]),
        ].join(" ");
        cells.replaceChildren(...cellsOf(step));
        // The statements of main that took the step, each found in main's
        // own text, where they stand once each.
        const statements = mainLines
            ? step.statements.map((code) => ({ code, line: mainLines.findIndex((line) => line.includes(code)) + 1 }))
            : [];
        statement.hidden = statements.length === 0;
        statement.replaceChildren(
            ...statements.flatMap(({ code, line }, index) => [
                ...(index > 0 ? [" "] : []),
                say("step-statement", { file: mainFile, line }),
                " ",
                make("code", "", code),
            ]),
        );
        const lines = sources?.[step.file];
        caption.textContent = say("step-file", { file: step.file, line: step.line });
        source.hidden = lines === undefined;
        if (lines === undefined) return;
        // The step's line marked, and in main its statements outlined.
        const marks = new Map(step.file === mainFile ? statements.map(({ line }) => [line, "statement"]) : []);
        marks.set(step.line, "");
        showLines(lines, marks);
        // The step's line in view in the source's own box, not the page, once
        // the browser lays the page out anyway, before it paints.
        cancelAnimationFrame(scrolling);
        scrolling = requestAnimationFrame(() => {
            const mark = source.querySelector("mark:not(.statement)");
            source.scrollTop = mark.offsetTop - source.offsetTop - source.clientHeight / 2;
        });
    };
    const go = (by) => {
        at = Math.max(0, Math.min(steps.length - 1, at + by));
        show();
    };
    back.addEventListener("click", () => go(-1));
    forward.addEventListener("click", () => go(1));
    controls.addEventListener("keydown", (event) => {
        const by = { ArrowLeft: -1, ArrowRight: 1 }[event.key];
        if (by === undefined) return;
        event.preventDefault();
        go(by);
    });
    show();
}
