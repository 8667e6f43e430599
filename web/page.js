// The page: the player on the screen, the keyboard in the screen's textarea,
// the row of buttons, and the service worker that keeps the page for use
// without a network.
"use strict";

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
    // Each row is an element of its own to assistive technology too (a
    // paragraph), so that a screen reader takes a change of one row apart
    // from a change of the next, and drops neither when it is busy.
    const rows = Array.from({ length: 25 }, () => {
        const row = textRows.appendChild(document.createElement("div"));
        row.setAttribute("role", "paragraph");
        return row;
    });

    const [glyphs, program] = await Promise.all([
        fetch("glyphs.json").then((response) => response.json()),
        fetch("LUVUT.COM").then((response) => response.arrayBuffer()),
    ]);
    const player = await startPlayer({
        canvas: document.getElementById("screen-picture"),
        rows,
        glyphs,
        program,
        // Where the text is narrower than the screen's 25 rows (a phone),
        // the row in use stays in view.
        onScreen: (shown) => {
            const last = shown.findLastIndex((row) => row !== "");
            if (last >= 0 && textRows.scrollHeight > textRows.clientHeight) {
                rows[last].scrollIntoView({ block: "nearest" });
            }
        },
    });

    // The page works offline after one visit, and can go on a home screen.
    // The worker is registered only now, with DOS at its first prompt, when
    // every file of the page has come: it keeps them from the browser's
    // HTTP cache rather than fetch them again. (A browser without service
    // workers loads the page from the network each time, as before.)
    navigator.serviceWorker?.register("service-worker.js").catch(() => {});

    // A click or a tap anywhere on the screen puts the focus in its
    // textarea, which opens a phone's on-screen keyboard.
    screen.addEventListener("click", () => input.focus());
    input.addEventListener("focus", player.wake);
    attachKeyboard(input, player.type);

    // Each button types its text (data-text) or its key (data-key).
    document.getElementById("keys").addEventListener("click", (event) => {
        const button = event.target.closest("button");
        if (button === null) return;
        const { text, key } = button.dataset;
        player.type(text !== undefined ? strokesForText(text) : [strokeForKeyName(key)]);
    });
}

startPage();
