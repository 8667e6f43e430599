// A link to a case of the panel and a step of it. The address's fragment
// holds the input's exact bytes and the step, as "#input=7%202%205&step=4"
// on the English page and "#syöte=7%202%205&askel=4" on the Finnish one;
// after them a teacher's own cases, each its input, or its title, "=" and
// its input ("&case=Octal=010%209"); "&predict" where the panel asks the
// learner to predict each step first; and "&view=panel" where the page
// shows its panel alone (as a course page embeds it), or "&view=projector"
// where its text is larger and the screen as wide as the page.
//
// Each byte of the input that a link may hold as it is stands for itself;
// any other is % and its two hexadecimal digits, so that a CR, an LF, a
// Ctrl-Z or any other byte comes back as it went. Either page reads the
// other's names too, as a link sent across the languages must keep working.
// A plain script in the browser, written into the head of the page, where
// it sets the view that the link asks for before anything is shown; a
// module in node.
"use strict";

const linkNames = {
    en: { input: "input", step: "step", case: "case", predict: "predict", view: "view" },
    fi: { input: "syöte", step: "askel", case: "tapaus", predict: "ennusta", view: "näkymä" },
};
// The views of the page that a link may ask for, in each language's word.
const viewWords = {
    panel: { en: "panel", fi: "paneeli" },
    projector: { en: "projector", fi: "projektori" },
};

// The bytes that a link writes as they are: those that mean nothing of
// their own in a fragment, "&" and "=" and "%" not among them. A link
// written by hand may hold any other ASCII character as it is too, as a
// browser leaves "|" or "=" in a fragment.
const plainInLink = /[A-Za-z0-9\-._~!$'()*+,;:@/?]/;

// Bytes as a link writes them.
const bytesWritten = (bytes) =>
    Array.from(bytes, (byte) => {
        const character = String.fromCharCode(byte);
        return plainInLink.test(character) ? character : `%${byte.toString(16).toUpperCase().padStart(2, "0")}`;
    }).join("");

// The fragment, "#" first, in the names of language (English's for a
// language with none of its own), for input (bytes) at step (from 1), with
// cases, each { title, input }, title "" where it has none, whether the
// panel asks to predict first, and the view ("panel", "projector", or null
// for the page as it is).
function caseLink({ input, step, cases = [], predict = false, view = null }, language) {
    const names = linkNames[language] ?? linkNames.en;
    const viewWord = (view) => viewWords[view][language] ?? viewWords[view].en;
    const own = cases.map(
        ({ title, input: bytes }) => `&${names.case}=${title === "" ? "" : `${encodeURIComponent(title)}=`}${bytesWritten(bytes)}`,
    );
    const shown = view === null ? "" : `&${names.view}=${viewWord(view)}`;
    const predicting = predict ? `&${names.predict}` : "";
    return `#${names.input}=${bytesWritten(input)}&${names.step}=${step}${own.join("")}${predicting}${shown}`;
}

// What a fragment holds: { input, step, cases, predict, view, unread }.
// input is the bytes (null where it names none), step a number from 1
// (null where it names none), cases the teacher's, each { title, input }
// in the link's order, predict whether it is named (with any value), view
// "panel", "projector" or null; and unread a list of what could not be
// read, each { what, text }, what being "escape" (a % that is not followed
// by two hexadecimal digits), "character" (one beyond ASCII, which a
// browser writes as %), "name" (a part of a name not known), "step" (a
// step that is not a number from 1), "view" (a view that the page has not)
// or "twice" (a name given twice, but for a case). A part not read leaves
// out only itself.
function readCaseLink(fragment) {
    const result = { input: null, step: null, cases: [], predict: false, view: null, unread: [] };
    const text = fragment.replace(/^#/, "");
    if (text === "") return result;
    const meaningOf = (name) => {
        for (const names of Object.values(linkNames)) {
            for (const [meaning, spelled] of Object.entries(names)) if (spelled === name) return meaning;
        }
        return null;
    };
    const named = new Set();
    for (const part of text.split("&")) {
        const equals = part.indexOf("=");
        const [rawName, value] = equals < 0 ? [part, ""] : [part.slice(0, equals), part.slice(equals + 1)];
        let name = rawName;
        try {
            name = decodeURIComponent(rawName);
        } catch {
            // Not UTF-8 when decoded: no name that a link has.
        }
        const meaning = meaningOf(name);
        const twice = meaning !== "case" && named.has(meaning);
        named.add(meaning);
        if (meaning === null) {
            result.unread.push({ what: "name", text: name });
        } else if (meaning === "case") {
            // Its title is text, written as a link writes any, and ends at
            // the first "=", which its input writes as %3D.
            const titled = value.indexOf("=");
            const bytes = bytesInLink(value.slice(titled + 1));
            let title = value.slice(0, Math.max(0, titled));
            try {
                title = decodeURIComponent(title);
            } catch {
                // Not UTF-8 when decoded: the title as the link spells it.
            }
            if (bytes.unread === null) result.cases.push({ title, input: bytes.input });
            else result.unread.push(bytes.unread);
        } else if (twice) {
            result.unread.push({ what: "twice", text: name });
        } else if (meaning === "predict") {
            result.predict = true;
        } else if (meaning === "view") {
            const view = Object.keys(viewWords).find((name) => Object.values(viewWords[name]).includes(value));
            if (view !== undefined) result.view = view;
            else result.unread.push({ what: "view", text: value });
        } else if (meaning === "step") {
            if (/^[1-9][0-9]{0,8}$/.test(value)) result.step = Number(value);
            else result.unread.push({ what: "step", text: value });
        } else {
            const bytes = bytesInLink(value);
            if (bytes.unread === null) result.input = bytes.input;
            else result.unread.push(bytes.unread);
        }
    }
    return result;
}

// An input's bytes from its value in a link; unread says what stopped the
// reading, or is null.
function bytesInLink(value) {
    const bytes = [];
    for (let at = 0; at < value.length; at += 1) {
        const character = value[at];
        if (character === "%") {
            const digits = value.slice(at + 1, at + 3);
            if (!/^[0-9A-Fa-f]{2}$/.test(digits)) return { input: null, unread: { what: "escape", text: value.slice(at, at + 3) } };
            bytes.push(parseInt(digits, 16));
            at += 2;
        } else if (character.charCodeAt(0) < 128) {
            bytes.push(character.charCodeAt(0));
        } else {
            return { input: null, unread: { what: "character", text: character } };
        }
    }
    return { input: Uint8Array.from(bytes), unread: null };
}

// The view that the page's address asks for. The page shows its panel
// alone where the class panel-alone is on its root: DOS does not start
// there (web/early_fetches.js, page.js); and its projector view where the
// class projector is.
const viewAsked = () => readCaseLink(location.hash).view;
function showViewAsked() {
    const view = viewAsked();
    document.documentElement.classList.toggle("panel-alone", view === "panel");
    document.documentElement.classList.toggle("projector", view === "projector");
}

// What this script gives the page's others (globalThis.luvut) and node's tests.
Object.assign(typeof module === "object" ? module.exports : (globalThis.luvut ??= {}), {
    caseLink,
    readCaseLink,
    viewAsked,
    showViewAsked,
});
if (typeof module !== "object") showViewAsked();
