// The page: the player on the screen, the keyboard in the screen's textarea,
// the row of buttons, the panel that explains each answer, and the service
// worker that keeps the page for use without a network.
// What this script takes from the page's others: those that load before it
// (index.html), and the explainer's, which load as the panel starts.
/* global startEngine, engineScriptArrived, attachKeyboard, strokesForText, strokeForKeyName, startPlayer,
   Explainer, explainAndStep, describe, wording, readsLogged, bytesOfText, textOfBytes, ctrlZShown, showSteps,
   caseLink, readCaseLink, viewAsked, showViewAsked */
"use strict";

// The panel under the screen: its field and its buttons explain any input at
// once, without DOS, and the address's fragment holds the case and the
// step shown, once the person has chosen one (web/case_link.js), so that a
// link to it opens it; its input runs at the DOS screen on asking:
// runAtDos(text) types a text at the DOS screen as keys. Resolves to the
// panel's side of the DOS screen:
// explain(log), of the bytes that a run at the DOS screen read, which
// explains that run and announces it, and typing(), of a key typed at the
// screen, after which the word of the last run no longer stands.
async function startExplainer(runAtDos) {
    const script = (src) =>
        new Promise((resolve, reject) => {
            const element = Object.assign(document.createElement("script"), { src });
            element.addEventListener("load", resolve);
            element.addEventListener("error", reject);
            document.head.append(element);
        });
    // The program's source, which the steps show, is not needed to explain:
    // each file's lines, split once.
    const sources = fetch("source.json")
        .then((response) => (response.ok ? response.json() : null))
        .then((files) => files && Object.fromEntries(Object.entries(files).map(([file, text]) => [file, text.split("\n")])))
        .catch(() => null);
    const scripts = ["explainer.js", "stepper.js", "prediction.js"].map(script);
    const [module] = await Promise.all([
        fetch("luvut.wasm").then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)),
        ...scripts,
    ]);
    const explainer = new Explainer(module);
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
    // The case shown, as a link gives it back: its bytes, its step (from
    // 1) and how many steps it has. The links to the other languages keep it.
    const language = document.documentElement.lang;
    const otherLanguages = Array.from(document.querySelectorAll(".language a[data-language]"), (link) => [link, link.getAttribute("href")]);
    const linkToOtherLanguage = (fragment) => {
        for (const [link, page] of otherLanguages) link.setAttribute("href", page + fragment);
    };
    const shown = { bytes: null, step: 1, count: 0, cases: [], predict: false, view: null };
    const writeLink = () => {
        const fragment = caseLink(
            { input: shown.bytes, step: shown.step, cases: shown.cases, predict: shown.predict, view: shown.view },
            language,
        );
        history.replaceState(history.state, "", fragment);
        linkToOtherLanguage(fragment);
    };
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
        Object.assign(shown, { bytes, step: Math.min(first, steps.length - 1) + 1, count: steps.length });
        const moved = (at) => {
            shown.step = at + 1;
            writeLink();
        };
        const { predict } = shown;
        sources.then((files) =>
            requestAnimationFrame(() => showSteps(stepper, steps, files, run.input, say, { first, moved, predict, revealed })),
        );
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
        writeLink();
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
        writeLink();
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

// Sizes the screen's text (rows, 25 rows of 80 columns) to the cells of its
// picture (canvas) as the page shows it, whenever its size changes: a row
// a cell high, and each character a cell wide, by the spacing that the
// text's own font needs. Where the picture is not shown (a phone), the
// text keeps its own size.
function fitTextToPicture(canvas, rows) {
    const measure = document.createElement("canvas").getContext("2d");
    new ResizeObserver(() => {
        const { width, height } = canvas.getBoundingClientRect();
        if (width === 0) return;
        const cellHeight = height / 25;
        const font = cellHeight * 0.8;
        measure.font = `${font}px ${getComputedStyle(rows).fontFamily}`;
        const advance = measure.measureText("M").width;
        rows.style.setProperty("--cell-height", `${cellHeight}px`);
        rows.style.setProperty("--cell-font", `${font}px`);
        rows.style.setProperty("--cell-spacing", `${width / 80 - advance}px`);
    }).observe(canvas);
}

// Why DOS cannot start: a page text's name (page-*) and what it names,
// with the address of the file that failed (url), where one did.
class DosFailure extends Error {
    constructor(kind, values) {
        super(kind);
        this.kind = kind;
        this.values = values;
    }
}

// The SHA-256 that the build wrote into the page for each file DOS runs.
const fileSums = JSON.parse(document.getElementById("file-sums").textContent);

// The SHA-256 of bytes, in hexadecimal; null where the browser has no
// digest to give (a page not served securely, where crypto.subtle is not).
async function sha256Of(bytes) {
    if (globalThis.crypto?.subtle === undefined) return null;
    const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
    return Array.from(digest, (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// A file that DOS runs, from url: an answer that is not ok is no file, and
// its bytes must be those the build made (fileSums[name]); else it fails
// with a DosFailure that names what went wrong. use(response), if given,
// takes the response as it comes (the engine's WebAssembly compiles while
// it streams), and what it gives is what this gives, once the bytes have
// passed their check; else the bytes themselves. Where the host's answer
// fails, a copy that the service worker kept of the file serves, if it
// passes the check.
async function fetchChecked(name, url, use = (response) => response.arrayBuffer()) {
    const checked = async (response) => {
        if (!response.ok) throw new DosFailure("missing", { file: name, url, status: response.status });
        // A file that fails its check fails for that, whatever else its use
        // made of it (a cut engine fails to compile too).
        const [used, bytes] = await Promise.allSettled([use(response.clone()), response.arrayBuffer()]);
        if (bytes.status === "rejected") throw new DosFailure("unfetched", { file: name, url, why: bytes.reason.message });
        const sum = await sha256Of(bytes.value);
        if (sum !== null && sum !== fileSums[name]) throw new DosFailure("failed-check", { file: name, url });
        if (used.status === "rejected") throw used.reason;
        return used.value;
    };
    try {
        return await checked(await fetch(url));
    } catch (failure) {
        const kept = await globalThis.caches?.match(url).catch(() => undefined);
        if (kept !== undefined) return checked(kept).catch(() => Promise.reject(failure));
        throw failure instanceof DosFailure ? failure : new DosFailure("unfetched", { file: name, url, why: failure.message });
    }
}

// Why the engine's script did not run: the browser tells no more than
// that it did not, so the host is asked again, and says whether it is
// missing or came other than built (its element's check refused it).
async function engineScriptFailure(url) {
    const name = "dosbox.js";
    try {
        const response = await fetch(url, { cache: "no-store" });
        if (!response.ok) return new DosFailure("missing", { file: name, url, status: response.status });
        return new DosFailure("failed-check", { file: name, url });
    } catch (failure) {
        return new DosFailure("unfetched", { file: name, url, why: failure.message });
    }
}

// Says in place of the screen why DOS cannot start, with a way to try
// again. (The texts' {names} are filled in here: the explainer's wording
// may not have come.)
function showDosFailure(failure) {
    const texts = JSON.parse(document.getElementById("page-texts").textContent);
    const { kind, values } =
        failure instanceof DosFailure ? failure : { kind: "engine-failed", values: { why: String(failure?.message ?? failure) } };
    const notice = document.getElementById("dos-failed");
    notice.querySelector("p").textContent = texts[kind].replace(/\{(\w+)\}/g, (_, name) => values[name]);
    // Trying again asks the host for the file that failed past the
    // browser's HTTP cache, which may keep the copy that failed (a host
    // that lets it be kept for minutes), and so puts the host's copy there,
    // for the page that loads again.
    notice.querySelector("button").addEventListener("click", async () => {
        if (values.url !== undefined) await fetch(values.url, { cache: "reload" }).catch(() => {});
        location.reload();
    });
    notice.hidden = false;
    document.getElementById("screen").hidden = true;
    document.getElementById("keys").hidden = true;
}

async function startPage() {
    // A page opened as a file may fetch none of the files beside it (its
    // origin is none), so DOS cannot start: it says how to serve the folder
    // in place of the screen.
    if (location.protocol === "file:") {
        document.getElementById("opened-from-file").hidden = false;
        document.getElementById("screen").hidden = true;
        document.getElementById("keys").hidden = true;
        return;
    }

    if (typeof WebAssembly !== "object") {
        document.getElementById("no-webassembly").hidden = false;
        return;
    }
    const screen = document.getElementById("screen");
    const input = document.getElementById("screen-input");
    const textRows = document.getElementById("screen-text");
    // Each row is an element of its own to assistive technology too, so
    // that a screen reader takes a change of one row apart from a change of
    // the next (the player writes them).
    const rows = Array.from({ length: 25 }, (_, at) => {
        const row = textRows.appendChild(document.createElement("div"));
        row.id = `screen-row-${at + 1}`;
        return row;
    });
    // The panel works on its own, while DOS is still on its way. Its field
    // shows at once, and its explanation follows once its files have come.
    // Where they cannot be had, the field goes, and runs at the screen go
    // unexplained.
    const controls = [document.getElementById("explainer-controls"), document.getElementById("explainer-tools")];
    const startPanel = (runAtDos) => {
        for (const part of controls) part.hidden = false;
        return startExplainer(runAtDos).catch(() => {
            for (const part of controls) part.hidden = true;
            return { explain: () => {}, typing: () => {}, waiting: () => {} };
        });
    };
    // The panel alone, as a course page embeds it, starts no DOS.
    if (document.documentElement.classList.contains("panel-alone")) {
        startPanel(() => {});
        return;
    }
    // The files that DOS runs, each checked before DOS gets it; the
    // engine's WebAssembly compiles as it comes, and is checked meanwhile.
    const engineScript = document.querySelector('script[src$="/dosbox.js"]').src;
    const files = Promise.all([
        fetchChecked("dosbox.wasm", new URL("dosbox.wasm", engineScript), (response) =>
            WebAssembly.compileStreaming(response).catch((error) => {
                throw new DosFailure("engine-failed", { why: error.message });
            }),
        ),
        fetchChecked("LUVUT.COM", "LUVUT.COM"),
        fetchChecked("READS.COM", "READS.COM"),
    ]);
    // The panel's input, typed at the screen as keys: after LUVUT where DOS
    // is at its prompt, and with Enter after its last line, as DOS passes a
    // line only then; → as Ctrl-Z. The panel's files are asked for after
    // DOS's, so as to hold none of the connections that DOS's need (a round
    // trip more on a phone's network).
    const runAtDos = (text) => {
        const lastRow = rows.findLast((row) => row.textContent !== "")?.textContent;
        const line = text.replace(/\r\n?/g, "\n");
        const typed = `${lastRow === "C:\\>" ? "LUVUT\n" : ""}${line}${line.endsWith("\n") ? "" : "\n"}`;
        type(typed.split(ctrlZShown).flatMap((part, at) => [...(at > 0 ? [strokeForKeyName("Ctrl-Z")] : []), ...strokesForText(part)]));
        screen.scrollIntoView({ block: "nearest" });
    };
    const panel = startPanel(runAtDos);

    // The screen takes keys from the moment the page shows. Those typed,
    // tapped or pasted before DOS has put its first text on the screen
    // wait for it, in order, and the screen says meanwhile that DOS is
    // starting; a key then typed is not lost.
    const starting = document.getElementById("screen-starting");
    let typeAtDos = null;
    const early = [];
    const type = attachKeyboard(input, (strokes, keyed) => {
        panel.then(({ typing }) => typing());
        if (typeAtDos === null) early.push([strokes, keyed]);
        else typeAtDos(strokes, keyed);
    });
    // Once DOS is ready, the screen's description is the row that DOS or
    // the program waits at, so that coming to the screen says what it
    // asks, and then the screen's help.
    const describeScreen = (last) => input.setAttribute("aria-describedby", `${rows[last].id} screen-help`);
    const dosReady = (player) => {
        starting.hidden = true;
        describeScreen(rows.findLastIndex((row) => row.textContent !== ""));
        typeAtDos = player.type;
        for (const [strokes, keyed] of early.splice(0)) player.type(strokes, keyed);
    };

    // A click or a tap anywhere on the screen puts the focus in its
    // textarea, which opens a phone's on-screen keyboard; but not a drag
    // that selected some of its text, to copy.
    screen.addEventListener("click", () => {
        if (getSelection()?.isCollapsed !== false) input.focus();
    });
    // Over the picture, the text's rows lie each over its row of cells, and
    // each character over its cell, however wide the picture is shown.
    fitTextToPicture(document.getElementById("screen-picture"), textRows);

    // Each button types its text (data-text) or its key (data-key). A press
    // of one with a mouse or a finger leaves the focus where it was, so that
    // typing at the screen goes on there (and a phone's keyboard stays
    // open); from the keyboard, a button takes the focus as any does.
    const keys = document.getElementById("keys");
    keys.addEventListener("mousedown", (event) => {
        if (event.target.closest("button") !== null) event.preventDefault();
    });
    keys.addEventListener("click", (event) => {
        const button = event.target.closest("button");
        if (button === null) return;
        const { text, key } = button.dataset;
        type(text !== undefined ? strokesForText(text) : [strokeForKeyName(key)]);
    });

    let wasm, program, reads;
    try {
        [wasm, program, reads] = await files;
        if (!(await engineScriptArrived)) throw await engineScriptFailure(engineScript);
        if (typeof startEngine !== "function") throw new DosFailure("engine-failed", { why: "dosbox.js" });
    } catch (failure) {
        showDosFailure(failure);
        return;
    }
    // The player, once startPlayer has handed it over.
    let player = null;
    player = await startPlayer({
        engine: { createModule: startEngine, wasm },
        canvas: document.getElementById("screen-picture"),
        rows,
        program,
        reads,
        onRun: (log) => panel.then(({ explain }) => explain(log)),
        onWaiting: (log) => panel.then(({ waiting }) => waiting(log)),
        // DOS is ready for keys once its first text stands. Where the text
        // is narrower than the screen's 25 rows (a phone), the row in use
        // stays in view.
        onScreen: (shown) => {
            const last = shown.findLastIndex((row) => row !== "");
            if (last >= 0 && typeAtDos === null && player !== null) dosReady(player);
            if (last >= 0) describeScreen(last);
            if (last >= 0 && textRows.scrollHeight > textRows.clientHeight) {
                rows[last].scrollIntoView({ block: "nearest" });
            }
        },
    });
    // The first text may have come before the player was handed over.
    if (typeAtDos === null && rows.some((row) => row.textContent !== "")) dosReady(player);
    input.addEventListener("focus", player.wake);

    // The page works offline after one visit, and can go on a home screen.
    // The worker is registered only now, with DOS started, when every file
    // of the page has come: it keeps them from the browser's HTTP cache
    // rather than fetch them again. (A browser without service workers
    // loads the page from the network each time, as before.)
    navigator.serviceWorker?.register("service-worker.js").catch(() => {});
}

startPage();
