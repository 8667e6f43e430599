// A link to a case of the panel and a step of it: the address's fragment
// holds the input's exact bytes and the step, as "#input=7%202%205&step=4"
// on the English page and "#syöte=7%202%205&askel=4" on the Finnish one.
// Each byte of the input that a link may hold as it is stands for itself;
// any other is % and its two hexadecimal digits, so that a CR, an LF, a
// Ctrl-Z or any other byte comes back as it went. Either page reads the
// other's names too, as a link sent across the languages must keep working.
// A plain script in the browser; a module in node.
"use strict";

const linkNames = {
    en: { input: "input", step: "step" },
    fi: { input: "syöte", step: "askel" },
};

// The bytes that a link writes as they are: those that mean nothing of
// their own in a fragment, "&" and "=" and "%" not among them. A link
// written by hand may hold any other ASCII character as it is too, as a
// browser leaves "|" or "=" in a fragment.
const plainInLink = /[A-Za-z0-9\-._~!$'()*+,;:@/?]/;

// The fragment, "#" first, for input (bytes) at step (from 1), in the
// names of language.
function caseLink(input, step, language) {
    const names = linkNames[language];
    const value = Array.from(input, (byte) => {
        const character = String.fromCharCode(byte);
        return plainInLink.test(character) ? character : `%${byte.toString(16).toUpperCase().padStart(2, "0")}`;
    }).join("");
    return `#${names.input}=${value}&${names.step}=${step}`;
}

// What a fragment holds: { input, step, unread }, input the bytes (null
// where it names none), step a number from 1 (null where it names none),
// and unread a list of what could not be read, each { what, text }: what
// is "escape" (a % that is not followed by two hexadecimal digits),
// "character" (one beyond ASCII, which a browser writes as %), "name" (a part of
// a name not known), "step" (a step that is not a number from 1) or
// "twice" (a name given twice). A part not read leaves out only itself.
function readCaseLink(fragment) {
    const result = { input: null, step: null, unread: [] };
    const text = fragment.replace(/^#/, "");
    if (text === "") return result;
    const meaningOf = (name) => {
        for (const names of Object.values(linkNames)) {
            for (const [meaning, spelled] of Object.entries(names)) if (spelled === name) return meaning;
        }
        return null;
    };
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
        if (meaning === null) {
            result.unread.push({ what: "name", text: name });
        } else if (result[meaning] !== null) {
            result.unread.push({ what: "twice", text: name });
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

if (typeof module === "object") module.exports = { caseLink, readCaseLink };
