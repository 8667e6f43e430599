// The panel under the screen: its field and its buttons explain any input
// at once, without DOS, and the address's fragment holds the case and the
// step shown, once the person has chosen one (web/case_link.js), so that a
// link to it opens it. Loaded, as the explainer's scripts are, after what
// DOS's start needs.
"use strict";

// What this script takes from the page's others: the explainer's, which
// run before it (luvut-panel.js), and the link's, written into the page.
const {
    Explainer,
    explainAndStep,
    describe,
    wording,
    readsLogged,
    bytesOfText,
    textOfBytes,
    ctrlZShown,
    showSteps,
    caseLink,
    readCaseLink,
    viewAsked,
    showViewAsked,
} = globalThis.luvut;

// Starts the panel with the program's module and its source (sources,
// each file's lines); its input runs at the DOS screen on asking:
// runAtDos(text) types a text there as keys. Returns the panel's side of
// the DOS screen: explain(log), of the bytes that a run at the DOS screen
// read, which explains that run and announces it, typing(), of a key typed
// at the screen, after which the word of the last run no longer stands,
// and waiting(log), of a run that still reads.
function startPanel(module, sources, runAtDos) {
    const explainer = new Explainer(module, sources);
    const texts = JSON.parse(document.getElementById("explain-texts").textContent);
    // What today's std::cin answers for the example inputs (by their text).
    const stdCinAnswers = JSON.parse(document.getElementById("std-cin-answers").textContent);
    const say = wording(texts);
    const field = document.getElementById("explainer-input");
    const explanation = document.getElementById("explanation");
    const status = document.getElementById("explainer-status");

    // The input in words, then a heading and a list for each read, the
    // order and the answer: a step a line.
    const element = (tag, text) => Object.assign(document.createElement(tag), { textContent: text });
    const list = (tag, lines) => {
        const items = document.createElement(tag);
        items.append(...lines.map((line) => element("li", line)));
        return items;
    };
    // The case shown, as a link gives it back (caseLink's case): its input's
    // bytes, its step (from 1), the teacher's cases, predict mode and the
    // view; and how many steps it has. The links to the other languages
    // keep it.
    const language = document.documentElement.lang;
    const otherLanguages = Array.from(document.querySelectorAll(".language a[data-language]"), (link) => [link, link.getAttribute("href")]);
    const linkToOtherLanguage = (fragment) => {
        for (const [link, page] of otherLanguages) link.setAttribute("href", page + fragment);
    };
    const shown = { input: null, step: 1, count: 0, cases: [], predict: false, view: null };
    // The address follows what is shown at most every 300 ms, the last
    // change always written: WebKit refuses a page more than 100 writes of
    // its history in 10 or 30 seconds, which a key held on the slider or
    // quick typing would pass, and each write is a good part of an
    // explanation's time on a slow phone. Where the link is used (copied,
    // followed to another language, the page left), it is written first.
    let linkPending = null;
    const writeLinkNow = () => {
        clearTimeout(linkPending);
        linkPending = null;
        const fragment = caseLink(shown, language);
        history.replaceState(history.state, "", fragment);
        linkToOtherLanguage(fragment);
    };
    const writeLink = () => {
        if (linkPending === null) linkPending = setTimeout(writeLinkNow, 300);
    };
    for (const [link] of otherLanguages) link.addEventListener("click", writeLinkNow);
    addEventListener("pagehide", writeLinkNow);
    const show = (bytes, source, passed, first = 0) => {
        const run = explainer.run(bytes);
        const { sections, steps } = explainAndStep(run, texts, passed);
        const what = bytes.length === 0 ? say("from-nothing") : say(source, { what: describe(bytes, say) });
        // The answer first, next to the field, then how it came. Where
        // today's std::cin would answer otherwise, that is said beside it.
        const answer = sections[sections.length - 1].answer;
        const parts = [element("p", what), element("p", say("summary", { answer }))];
        const stdAnswer = source === "from-field" && bytes.length < 64 ? stdCinAnswers[textOfBytes(bytes)] : undefined;
        if (stdAnswer !== undefined && stdAnswer !== answer) {
            parts.push(Object.assign(element("p", say("std-cin", { answer: stdAnswer })), { className: "std-cin" }));
        }
        for (const section of sections) {
            parts.push(element("h3", section.heading), list("ul", section.lines));
            if (section.steps) parts.push(list("ol", section.steps));
        }
        const stepper = element("section", "");
        stepper.className = "stepper";
        parts.push(stepper);
        explanation.replaceChildren(...parts);
        // In predict mode, the answer and how it came wait until the steps
        // have shown them.
        explanation.classList.toggle("predicting", shown.predict);
        const revealed = () => explanation.classList.remove("predicting");
        // The steps come at the next frame, after the explanation is shown.
        Object.assign(shown, { input: bytes, step: Math.min(first, steps.length - 1) + 1, count: steps.length });
        const moved = (at) => {
            shown.step = at + 1;
            writeLink();
        };
        const { predict } = shown;
        requestAnimationFrame(() => showSteps(stepper, steps, sources, run.input, say, { first, moved, predict, revealed }));
        return answer;
    };
    // Each answer is announced once, as a status is: the line that the
    // program printed, then where it is explained. The status is emptied
    // first, so that the same answer twice is announced twice.
    let announcing = 0;
    const announce = (words) => {
        clearTimeout(announcing);
        status.textContent = "";
        requestAnimationFrame(() => {
            status.textContent = words;
        });
    };
    // A link's input is its exact bytes, which the field's text may not
    // give back (a CR alone, say): they stand while the field holds the
    // text that shows them.
    const linked = { bytes: null, text: null };
    // The teacher's cases of a link, each a button, labelled by its title,
    // or else by its input, a line end as ↵.
    const showOwnCases = (cases) => {
        shown.cases = cases;
        ownCases.replaceChildren(
            ...cases.map(({ title, input }) =>
                Object.assign(document.createElement("button"), {
                    type: "button",
                    textContent: title === "" ? textOfBytes(input).replace(/\r\n?|\n/g, " \u21b5 ") : title,
                    caseInput: input,
                }),
            ),
        );
        ownCases.hidden = cases.length === 0;
    };
    const fieldBytes = () => (field.value === linked.text ? linked.bytes : bytesOfText(field.value));
    // The field's input is explained at once, and the word that a run at the
    // DOS screen was explained goes: it would stand over another answer. Its
    // answer is announced once the person stops typing for a second; an
    // example's, at once.
    const showField = (first = 0) => {
        const answer = show(fieldBytes(), "from-field", [], first);
        status.textContent = "";
        return answer;
    };
    // What is announced of the field's answer: in predict mode, not the
    // answer.
    const announced = (answer) => say(shown.predict ? "announce-predict" : "announce-panel", { answer });
    field.addEventListener("input", () => {
        const answer = showField();
        writeLink();
        clearTimeout(announcing);
        announcing = setTimeout(() => announce(announced(answer)), 1000);
    });
    // A case button puts its input in the field: a built-in one its text,
    // a teacher's one (from a link) its exact bytes.
    const chooseCase = (event) => {
        const button = event.target.closest("button");
        if (button === null) return;
        if (button.caseInput === undefined) {
            field.value = button.dataset.input;
        } else {
            field.value = textOfBytes(button.caseInput);
            Object.assign(linked, { bytes: button.caseInput, text: field.value });
        }
        announce(announced(showField()));
        writeLink();
    };
    const ownCases = document.getElementById("explainer-own-cases");
    for (const cases of [ownCases, document.getElementById("explainer-cases")]) cases.addEventListener("click", chooseCase);
    // Ctrl-Z is the browser's undo in the field: its button types it there,
    // as →, the way DOS shows it.
    document.getElementById("explainer-ctrl-z").addEventListener("click", () => {
        field.setRangeText(ctrlZShown, field.selectionStart, field.selectionEnd, "end");
        field.focus();
        field.dispatchEvent(new Event("input"));
    });
    document.getElementById("explainer-run-at-dos").addEventListener("click", () => runAtDos(field.value));
    // A link's case and step, shown at once; what of the link could not be
    // read is said above the field, and the rest of it shown.
    const unread = document.getElementById("explainer-link-unread");
    // The projector view, on the button's asking, kept in the link.
    const projector = document.getElementById("projector-view");
    projector.hidden = false;
    projector.addEventListener("click", () => {
        shown.view = shown.view === "projector" ? null : "projector";
        projector.setAttribute("aria-pressed", String(shown.view === "projector"));
        // The view is the address's: it is written first.
        writeLinkNow();
        showViewAsked();
    });
    // Predict mode, on the switch's asking: the case shown again from its
    // first step, each step asking first.
    const predictSwitch = document.getElementById("explainer-predict");
    predictSwitch.addEventListener("change", () => {
        shown.predict = predictSwitch.checked;
        announce(announced(showField()));
        writeLink();
    });
    const openLink = () => {
        const link = readCaseLink(location.hash);
        showOwnCases(link.cases);
        shown.view = link.view;
        projector.setAttribute("aria-pressed", String(link.view === "projector"));
        shown.predict = link.predict;
        predictSwitch.checked = link.predict;
        if (link.input !== null) {
            field.value = textOfBytes(link.input);
            Object.assign(linked, { bytes: link.input, text: field.value });
        }
        showField((link.step ?? 1) - 1);
        if (link.step !== null && link.step > shown.count) link.unread.push({ what: "step", text: String(link.step) });
        unread.hidden = link.unread.length === 0;
        unread.textContent = unread.hidden
            ? ""
            : say("link-unread", {
                what: link.unread.map(({ what, text }) => say(`link-unread-${what}`, { text, n: shown.count })).join("; "),
            });
        linkToOtherLanguage(location.hash);
    };
    openLink();
    // A link that changes whether the panel is alone opens the page anew,
    // so that DOS starts or does not.
    addEventListener("hashchange", () => {
        if (document.documentElement.classList.contains("panel-alone") !== (viewAsked() === "panel")) location.reload();
        showViewAsked();
        openLink();
    });
    // The link to the step shown, copied where the browser lets the page.
    const linkStatus = document.getElementById("explainer-link-status");
    document.getElementById("explainer-copy-link").addEventListener("click", async () => {
        writeLinkNow();
        linkStatus.textContent = "";
        const values = { k: shown.step };
        const copied = await Promise.resolve()
            .then(() => navigator.clipboard.writeText(location.href))
            .then(() => true, () => false);
        linkStatus.textContent = say(copied ? "link-copied" : "link-not-copied", values);
    });

    // A run at the DOS screen is explained with its input in the field, so
    // that the two agree, and the input can be changed there; but what the
    // person put in the field stays there: the page fills it only while it
    // holds what the page itself put there last.
    let filled = field.value;
    const explain = (log) => {
        const { input, ends } = readsLogged(log);
        if (field.value === filled) {
            field.value = textOfBytes(input);
            filled = field.value;
        }
        announce(say("announce", { answer: show(input, "from-dos", ends) }));
        writeLink();
    };
    // The word of the last run goes with the first key of what comes next,
    // so that it never stands beside another run under way.
    const typing = () => {
        if (status.textContent !== "") status.textContent = "";
    };
    // A run that waits for a key after a line of white space alone (an
    // empty line, say) is still reading: the page says so, as the screen
    // shows no more than a new line.
    const blank = new Set([9, 10, 11, 12, 13, 32]);
    const waiting = (log) => {
        const { input, ends } = readsLogged(log);
        const lastLine = input.subarray(ends.at(-2) ?? 0);
        const words = say("waiting");
        if (lastLine.length > 0 && lastLine.every((byte) => blank.has(byte)) && status.textContent !== words) {
            status.textContent = words;
        }
    };
    return { explain, typing, waiting };
}

// What this script gives the page's others (globalThis.luvut).
Object.assign(globalThis.luvut, { startPanel });
