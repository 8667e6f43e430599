// The panel's run a step at a time (stepsOf in explainer.js): the step's
// words, the three numbers as they then stand, what the program had
// printed, the input's bytes with what the program had taken, the
// statement of main under way, and the program's own source with the
// statement that took the step marked. Back and Forward, or the arrow
// keys, go from step to step; Home and End to the first and the last;
// Page Up and Page Down to the statement of main before and after. All the
// steps stand in a table too, shown on asking, and always in print. In
// predict mode a step with a question (web/prediction.js) asks it first,
// and shows what the program did once it is answered; the table waits for
// the last step.
"use strict";

// What this script takes from the page's others: the explainer's and
// predict mode's, which run before it (luvut-panel.js).
const { codePage437, ctrlZShown, mainFile, numberText, spokenText, predictionAsked } = globalThis.luvut;

// A byte of the input as its cell shows it: CR and LF by name, Ctrl-Z as →,
// as DOS shows it on its screen and the field does, a blank as a visible
// mark, any other control character as ^ and a letter.
function cellText(byte) {
    if (byte === 13) return "CR";
    if (byte === 10) return "LF";
    if (byte === 26) return ctrlZShown;
    if (byte === 32) return "\u2423";
    if (byte < 32) return `^${String.fromCharCode(64 + byte)}`;
    return codePage437[byte];
}

// The most cells shown, and how many of them stand around the step's own.
const cellsShown = 64;
const cellsAround = 8;

// Shows steps in container: sources maps each file's name to its lines,
// input is the run's bytes. It shows step first (from 0) at first, tells
// moved(at) of each step that the person goes to, and in predict mode
// (predict) tells revealed() once the last step shows what the program
// did.
function showSteps(container, steps, sources, input, say, options = {}) {
    const { first = 0, moved = () => {}, predict = false, revealed = () => {} } = options;
    const make = (tag, className, text = "") => Object.assign(document.createElement(tag), { className, textContent: text });
    // A statement as code that a screen narrower than it breaks only
    // between its tokens, never inside a string literal such as " ": each
    // token is a span of its own, with a space between.
    const statementCode = (text) => {
        const code = make("code", "");
        for (const [index, token] of (text.match(/(?:"(?:[^"\\]|\\.)*"|[^\s"])+/g) ?? []).entries()) {
            code.append(...(index > 0 ? [" "] : []), make("span", "", token));
        }
        return code;
    };
    // The line of a file on which code stands, from 1; 0 where it is not
    // there.
    const lineOf = (file, code) => (sources[file]?.findIndex((line) => line.includes(code)) ?? -1) + 1;
    const back = make("button", "", say("step-back"));
    const forward = make("button", "", say("step-forward"));
    for (const button of [back, forward]) button.type = "button";
    const count = make("span", "step-count");
    const controls = make("div", "keys step-controls");
    controls.setAttribute("role", "group");
    controls.setAttribute("aria-label", say("steps"));
    // A slider too, from step to step: where it has the focus, a screen
    // reader takes its keys as the slider's, and says its value, the step's
    // count in words, so the step's words are then said without it.
    const slider = make("input", "step-slider");
    Object.assign(slider, { type: "range", min: 1, max: steps.length, step: 1 });
    slider.setAttribute("aria-label", say("step-slider"));
    controls.append(back, slider, count, forward);
    // Each step's words as shown; and as a screen reader says them when the
    // step comes, with the step's number and its read, in words that keep
    // their meaning with no punctuation: one text, put straight into a
    // section that is itself live, as Orca 48 passes on only such a change.
    // The numbers as they then stand are shown under them, and read where
    // the person reads on, not said again with each step's words, which
    // name what changed.
    const shown = make("div", "step-words");
    shown.setAttribute("aria-hidden", "true");
    const spoken = make("div", "step-spoken");
    spoken.setAttribute("aria-live", "polite");
    // Where a step's question takes its answer, in predict mode.
    const ask = make("div", "step-ask");
    const predicted = steps.map(() => null);
    const cells = make("div", "step-input");
    cells.setAttribute("aria-label", say("step-input"));
    const numbers = make("p", "step-numbers");
    const printed = make("p", "step-printed");
    const statement = make("p", "step-statement");
    const caption = make("p", "step-file");
    // The whole file is out of what a screen reader reads, unless asked for:
    // the statement marked is in the caption above it.
    const source = make("pre", "step-source");
    source.setAttribute("aria-hidden", "true");
    const readFile = make("button", "step-read-file", say("step-read-file"));
    readFile.type = "button";
    readFile.setAttribute("aria-pressed", "false");
    readFile.addEventListener("click", () => {
        const reading = readFile.getAttribute("aria-pressed") !== "true";
        readFile.setAttribute("aria-pressed", String(reading));
        source.setAttribute("aria-hidden", String(!reading));
    });
    // Every step at once, in a table that the person opens, and that
    // print shows whatever the screen does.
    const showAll = make("button", "step-show-all", say("step-show-all"));
    showAll.type = "button";
    showAll.setAttribute("aria-expanded", "false");
    // In a box of its own that scrolls sideways where the page is narrow.
    const all = make("div", "step-all");
    all.append(stepTable(steps, input, say, make, lineOf));
    all.hidden = true;
    showAll.addEventListener("click", () => {
        all.hidden = !all.hidden;
        showAll.setAttribute("aria-expanded", String(!all.hidden));
    });
    container.replaceChildren(
        make("h3", "", say("steps")),
        controls,
        shown,
        spoken,
        ask,
        numbers,
        printed,
        cells,
        statement,
        caption,
        readFile,
        source,
        showAll,
        all,
    );

    // The cells of what DOS had passed by the step: at most cellsShown, with
    // those left out counted. They start a few before the step's own bytes,
    // or, where those are too many to show, end a few after them, where the
    // step stopped.
    const cellsOf = (step) => {
        const [from, to] = step.taken;
        const around = Math.max(from - cellsAround, to + cellsAround - cellsShown);
        const first = Math.max(0, Math.min(around, step.passed - cellsShown));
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

    // The source as the program reads, with the step's statement marked: a
    // few nodes for a step, however long the file. The lines that note the
    // steps for the page (NOTE_STEP) are no part of the program's work:
    // they are dimmed, and left out of what a screen reader reads, with the
    // lines numbered as the file numbers them.
    let scrolling = 0;
    const noted = (line) => line.trimStart().startsWith("NOTE_STEP(");
    const showLines = (lines, marked) => {
        const nodes = [];
        let plain = [];
        const flush = () => {
            if (plain.length > 0) nodes.push(plain.join(""));
            plain = [];
        };
        lines.forEach((line, index) => {
            const end = index < lines.length - 1 ? "\n" : "";
            if (index + 1 === marked) {
                flush();
                nodes.push(make("mark", "", line || " "), end);
            } else if (noted(line)) {
                flush();
                const note = make("span", "step-note", line + end);
                note.setAttribute("aria-hidden", "true");
                nodes.push(note);
            } else {
                plain.push(line + end);
            }
        });
        flush();
        source.replaceChildren(...nodes);
    };

    let at = Math.max(0, Math.min(steps.length - 1, first));
    let revealedAll = false;
    const show = (countSaid = true) => {
        const step = steps[at];
        // The count as shown, "Step 4/21", and as read in browse mode, in
        // words: a screen reader says "4/21" as "4 slash 21", or in Finnish
        // "4 kautta 21".
        const shownCount = make("span", "", say("step-count", { k: at + 1, n: steps.length }));
        shownCount.setAttribute("aria-hidden", "true");
        const countWords = say("step-count-spoken", { k: at + 1, n: steps.length });
        count.replaceChildren(shownCount, make("span", "spoken-only", countWords));
        // A button that can go no further is disabled; the focus it had
        // goes to the other one, once that one is enabled (Home from the
        // last step disables Back and enables Forward).
        const focused = document.activeElement;
        back.disabled = at === 0;
        forward.disabled = at === steps.length - 1;
        if (focused === back && back.disabled) forward.focus();
        if (focused === forward && forward.disabled) back.focus();
        // In predict mode, what the step asks stands in place of its words
        // until it is answered; then whether the answer was right, and the
        // words, said once, with no count again.
        const asking = predict && step.question !== null && predicted[at] === null;
        let words = [...(predicted[at] === null ? [] : [predicted[at]]), ...step.words];
        ask.replaceChildren();
        if (asking) {
            const question = predictionAsked(step.question, step.numbers, say, make, {
                answered: (verdict) => {
                    const wasAsking = ask.contains(document.activeElement);
                    predicted[at] = verdict;
                    show(false);
                    if (wasAsking) (forward.disabled ? back : forward).focus();
                },
                unread: (complaint) => {
                    spoken.textContent = complaint;
                },
            });
            words = [question.words];
            ask.append(question.controls);
        }
        ask.hidden = !asking;
        slider.value = String(at + 1);
        slider.setAttribute("aria-valuetext", countWords);
        const counted = countSaid && document.activeElement !== slider;
        shown.textContent = words.join(" ");
        spoken.textContent = spokenText(
            [
                ...(counted ? [countWords] : []),
                ...(step.read === null || !countSaid ? [] : [say("step-of-read", { n: step.read })]),
                ...words,
            ].join(" "),
            say,
        );
        if (predict && !revealedAll && !asking && at === steps.length - 1) {
            revealedAll = true;
            revealed();
        }
        showAll.hidden = predict && !revealedAll;
        if (showAll.hidden) all.hidden = true;
        const [x1, x2, x3] = step.numbers.map(numberText);
        numbers.textContent = [
            say("step-numbers", { x1, x2, x3 }),
            ...(step.reading === null ? [] : [say("step-reading", { value: numberText(step.reading) })]),
        ].join(" ");
        // What the step asks of the last line is not printed before it is
        // answered.
        const printedBy = asking && at > 0 ? steps[at - 1].printed : step.printed;
        printed.replaceChildren(
            ...(printedBy === "" ? [say("step-printed-nothing")] : [say("step-printed"), " ", make("code", "", printedBy)]),
        );
        cells.replaceChildren(...cellsOf(step));
        // The statement of main under way, found in main's own text, where
        // it stands once; and where the step was taken in another file, that
        // file's statement.
        const mainLine = lineOf(mainFile, step.statement);
        statement.hidden = mainLine === 0;
        statement.replaceChildren(say("step-statement", { file: mainFile, line: mainLine }), " ", statementCode(step.statement));
        const line = lineOf(step.file, step.code);
        caption.hidden = step.file === mainFile || line === 0;
        caption.replaceChildren(say("step-file", { file: step.file, line }), " ", make("code", "", step.code));
        const lines = sources[step.file];
        source.hidden = lines === undefined || line === 0;
        readFile.hidden = source.hidden;
        if (source.hidden) return;
        showLines(lines, line);
        // The step's line in view in the source's own box, not the page, once
        // the browser lays the page out anyway, before it paints.
        cancelAnimationFrame(scrolling);
        scrolling = requestAnimationFrame(() => {
            const mark = source.querySelector("mark");
            source.scrollTop = mark.offsetTop - source.offsetTop - source.clientHeight / 2;
        });
    };
    const goTo = (step) => {
        const to = Math.max(0, Math.min(steps.length - 1, step));
        if (to === at) return;
        at = to;
        show();
        moved(at);
    };
    // The first step of the statement of main that a step is of: Page Up
    // goes there, or, from there, to the first of the statement before;
    // Page Down to the first of the next.
    const statementStart = (from) => {
        let start = from;
        while (start > 0 && steps[start - 1].statement === steps[from].statement) start -= 1;
        return start;
    };
    const keys = {
        ArrowLeft: () => at - 1,
        ArrowRight: () => at + 1,
        Home: () => 0,
        End: () => steps.length - 1,
        PageUp: () => {
            const start = statementStart(at);
            return start < at ? start : statementStart(Math.max(0, at - 1));
        },
        PageDown: () => {
            let next = at;
            while (next < steps.length - 1 && steps[next].statement === steps[at].statement) next += 1;
            return next;
        },
    };
    slider.addEventListener("input", () => goTo(slider.valueAsNumber - 1));
    back.addEventListener("click", () => goTo(at - 1));
    forward.addEventListener("click", () => goTo(at + 1));
    controls.addEventListener("keydown", (event) => {
        const to = keys[event.key];
        if (to === undefined) return;
        event.preventDefault();
        goTo(to());
    });
    show();
}

// All of a run's steps as a table: a row a step, with its statement and
// where it stands, what it did, and x1, x2 and x3 after it, the one that
// it changed marked; and above it the input, a byte a cell.
function stepTable(steps, input, say, make, lineOf) {
    const table = make("table", "step-table");
    const bytes = Array.from(input.subarray(0, cellsShown * 4), cellText).join(" ");
    const more = input.length > cellsShown * 4 ? ` ${say("step-after", { n: input.length - cellsShown * 4 })}` : "";
    table.append(make("caption", "", say("step-table-input", { bytes: input.length === 0 ? "\u2014" : bytes + more })));
    const head = table.createTHead().insertRow();
    for (const name of ["step-table-step", "step-table-statement", "step-table-did"]) {
        head.append(Object.assign(make("th", "", say(name)), { scope: "col" }));
    }
    for (const name of ["x1", "x2", "x3"]) head.append(Object.assign(make("th", "", name), { scope: "col" }));
    const body = table.createTBody();
    let before = [0, 0, 0];
    steps.forEach((step, index) => {
        const row = body.insertRow();
        row.append(Object.assign(make("th", "", String(index + 1)), { scope: "row" }));
        const where = row.insertCell();
        const line = lineOf(step.file, step.code);
        where.append(make("code", "", step.code), make("div", "step-table-where", line === 0 ? step.file : `${step.file}:${line}`));
        row.insertCell().textContent = [
            ...(step.read === null ? [] : [say("step-of-read", { n: step.read })]),
            ...step.words,
        ].join(" ");
        step.numbers.forEach((number, which) => {
            const cell = row.insertCell();
            if (number === before[which]) cell.textContent = numberText(number);
            else cell.append(make("mark", "", numberText(number)));
        });
        before = step.numbers;
    });
    return table;
}

// What this script gives the page's others (globalThis.luvut).
Object.assign(globalThis.luvut, { showSteps });
