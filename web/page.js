// The page: the player on the screen, the keyboard in the screen's textarea,
// the row of buttons, the panel that explains each answer, and the service
// worker that keeps the page for use without a network.
"use strict";

// What this script takes from the page's others: the engine's script's
// startEngine, a global of its own; those that run before it (the early
// fetches', written into the page, and the rest of luvut.js,
// scripts/make-pages.js); and, as the panel starts, the panel's
// (luvut-panel.js).
/* global startEngine */
const { engineScriptArrived, attachKeyboard, strokesForText, strokeForKeyName, startPlayer } = globalThis.luvut;

// The panel under the screen (web/panel.js), once its scripts, the
// program's build for WebAssembly and its source have come: resolves to
// what startPanel gives, or fails where they cannot be had.
async function startExplainer(runAtDos) {
    const script = (src) =>
        new Promise((resolve, reject) => {
            const element = Object.assign(document.createElement("script"), { src });
            element.addEventListener("load", resolve);
            element.addEventListener("error", reject);
            document.head.append(element);
        });
    // The program's source, which the steps show and which spells main's
    // statements: each file's lines, split once.
    const [module, sources] = await Promise.all([
        fetch("luvut.wasm").then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)),
        fetch("source.json")
            .then((response) => (response.ok ? response.json() : Promise.reject(new Error(`source.json: ${response.status}`))))
            .then((files) => Object.fromEntries(Object.entries(files).map(([file, text]) => [file, text.split("\n")]))),
        script("luvut-panel.js"),
    ]);
    return globalThis.luvut.startPanel(module, sources, runAtDos);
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
    const showPanel = (runAtDos) => {
        for (const part of controls) part.hidden = false;
        return startExplainer(runAtDos).catch(() => {
            for (const part of controls) part.hidden = true;
            return { explain: () => {}, typing: () => {}, waiting: () => {} };
        });
    };
    // The panel alone, as a course page embeds it, starts no DOS.
    if (document.documentElement.classList.contains("panel-alone")) {
        showPanel(() => {});
        return;
    }
    // The files that DOS runs, each checked before DOS gets it; the
    // engine's WebAssembly compiles as it comes, and is checked meanwhile.
    const engineScript = document.querySelector('script[src$="/dosbox.js"]').src;
    const files = Promise.all([
        fetchChecked("dosbox.wasm", new URL("dosbox.wasm", engineScript), (response) =>
            WebAssembly.compileStreaming(response).then(
                (module) => {
                    performance.mark("luvut: engine compiled");
                    return module;
                },
                (error) => {
                    throw new DosFailure("engine-failed", { why: error.message });
                },
            ),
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
        type(typed.split(globalThis.luvut.ctrlZShown).flatMap((part, at) => [...(at > 0 ? [strokeForKeyName("Ctrl-Z")] : []), ...strokesForText(part)]));
        screen.scrollIntoView({ block: "nearest" });
    };
    const panel = showPanel(runAtDos);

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
    // loads the page from the network each time, as before.) Its check
    // for a new release goes past the HTTP cache for release.js too, which
    // a host's caching headers could otherwise keep old for a day.
    navigator.serviceWorker?.register("service-worker.js", { updateViaCache: "none" }).catch(() => {});
}

startPage();
