// The keyboard: what a person types, turned into the keys of DOS's keyboard.
//
// DOS has a US keyboard, and the engine takes the keys of that keyboard, so
// what reaches DOS must be keys. But a person types characters: on a Finnish
// or a German layout, on a phone's on-screen keyboard, with an IME, with
// paste or through a screen reader. So the page takes them as characters,
// as the browser delivers them to an element made for typing, a textarea,
// and types each on DOS's keyboard as a US typist would. Only the keys that
// are no character (Enter, Backspace, the arrows, Esc, Ctrl-Z) are taken
// from keydown, by the key they name, never by where they sit.
//
// Tab and Shift-Tab are the browser's: they move on from the screen as from
// any text field, so that the keyboard alone can pass it. A tab for DOS is
// typed by the screen's own Tab key. Esc reaches DOS from the keyboard only
// while a line is being typed at the screen, where it is meant for that
// line; pressed at a line not yet begun, as a way out, it changes nothing.
//
// Ctrl-C is the browser's too (it copies the screen's text): the engine's
// DOS would not break the program on it, as DOS does, but pass the program
// a character 3, so the page offers no Ctrl-C key at all.
//
// A plain script in the browser; in node (the tests), a module.
"use strict";

// The engine's key codes of DOS's keys.
const dosKey = {
    Space: 32, Quote: 39, Comma: 44, Minus: 45, Period: 46, Slash: 47, Semicolon: 59, Equal: 61,
    BracketLeft: 91, Backslash: 92, BracketRight: 93, Backquote: 96,
    Escape: 256, Enter: 257, Tab: 258, Backspace: 259, Insert: 260, Delete: 261,
    ArrowRight: 262, ArrowLeft: 263, ArrowDown: 264, ArrowUp: 265, PageUp: 266, PageDown: 267, Home: 268, End: 269,
    F1: 290, F2: 291, F3: 292, F4: 293,
    Shift: 340, Control: 341,
};
const digitKey = (digit) => 48 + digit;
const letterKey = (letter) => letter.toUpperCase().charCodeAt(0);

// A stroke is the keys held down together: [Shift, A] for "A".

// The characters of a US keyboard, by the key that types them and whether
// Shift is held.
const strokeOfCharacter = new Map();
for (let digit = 0; digit <= 9; digit++) {
    strokeOfCharacter.set(String(digit), [digitKey(digit)]);
    strokeOfCharacter.set(")!@#$%^&*("[digit], [dosKey.Shift, digitKey(digit)]);
}
for (let letter = 0; letter < 26; letter++) {
    const lower = String.fromCharCode(0x61 + letter);
    strokeOfCharacter.set(lower, [letterKey(lower)]);
    strokeOfCharacter.set(lower.toUpperCase(), [dosKey.Shift, letterKey(lower)]);
}
for (const [plain, shifted, key] of [
    [" ", null, dosKey.Space], ["'", '"', dosKey.Quote], [",", "<", dosKey.Comma], ["-", "_", dosKey.Minus],
    [".", ">", dosKey.Period], ["/", "?", dosKey.Slash], [";", ":", dosKey.Semicolon], ["=", "+", dosKey.Equal],
    ["[", "{", dosKey.BracketLeft], ["\\", "|", dosKey.Backslash], ["]", "}", dosKey.BracketRight],
    ["`", "~", dosKey.Backquote], ["\n", null, dosKey.Enter], ["\t", null, dosKey.Tab],
]) {
    strokeOfCharacter.set(plain, [key]);
    if (shifted !== null) strokeOfCharacter.set(shifted, [dosKey.Shift, key]);
}

// The character that a stroke types, or null for a stroke of a key that is
// no character (Esc, Backspace, Ctrl-Z).
const characterOfStroke = new Map([...strokeOfCharacter].map(([character, stroke]) => [stroke.join(), character]));
const characterTypedBy = (stroke) => characterOfStroke.get(stroke.join()) ?? null;

// The strokes that type text. A line end is Enter, CR LF one of them; a
// character that no key of DOS's keyboard types (ä, €, an emoji) is left
// out, as a real keyboard has no key for it.
function strokesForText(text) {
    const strokes = [];
    for (const character of text.replace(/\r\n?/g, "\n")) {
        const stroke = strokeOfCharacter.get(character);
        if (stroke !== undefined) strokes.push(stroke);
    }
    return strokes;
}

// The keys that are no character, by the names that KeyboardEvent.key
// gives them (and that the page's buttons use).
const strokeOfNamedKey = new Map([
    ...["Escape", "Enter", "Tab", "Backspace", "Insert", "Delete", "ArrowRight", "ArrowLeft", "ArrowDown", "ArrowUp",
        "PageUp", "PageDown", "Home", "End", "F1", "F2", "F3", "F4"].map((name) => [name, [dosKey[name]]]),
    ["Ctrl-Z", [dosKey.Control, letterKey("z")]],
]);

function strokeForKeyName(name) {
    return strokeOfNamedKey.get(name) ?? null;
}

// The stroke of a keydown that DOS takes as a key, or null for one that is
// left to the browser: a character (it arrives as text), a key held in an
// IME's composition, Tab, and the browser's own shortcuts. Ctrl-Z goes by
// the letter it types, so it is where the layout puts it (key "z" with code
// "KeyY" on a German keyboard). Esc is DOS's only while a line is being
// typed (lineBegun).
function strokeForKeyDown(event, lineBegun = false) {
    if (event.isComposing || event.keyCode === 229 || event.metaKey) return null;
    if (event.ctrlKey && !event.altKey) {
        return event.key.toLowerCase() === "z" ? strokeForKeyName("Ctrl-Z") : null;
    }
    if (event.altKey || event.ctrlKey || event.key === "Tab") return null;
    if (event.key === "Escape" && !lineBegun) return null;
    return strokeForKeyName(event.key);
}

// Whether strokes leave a line begun at the screen: what follows the last
// Enter among them, or else the line as it was.
function lineBegunAfter(strokes, lineBegun) {
    const enter = strokeForKeyName("Enter");
    const lastEnter = strokes.findLastIndex((stroke) => stroke.length === 1 && stroke[0] === enter[0]);
    return lastEnter < 0 ? lineBegun || strokes.length > 0 : lastEnter < strokes.length - 1;
}

// Takes what is typed into the textarea and gives DOS its strokes with
// typeStrokes(strokes, keyed): keyed where they are a key typed, which a
// screen reader says as it is typed, and not a paste, an IME's text or the
// page's own keys. The textarea stays empty: each character typed, pasted
// or composed leaves it as soon as it arrives. Returns type(strokes), which
// the page's own keys call too, so that the keyboard knows whether a line
// is being typed.
function attachKeyboard(textarea, typeStrokes) {
    let lineBegun = false;
    const type = (strokes, keyed = false) => {
        lineBegun = lineBegunAfter(strokes, lineBegun);
        typeStrokes(strokes, keyed);
    };
    textarea.addEventListener("keydown", (event) => {
        const stroke = strokeForKeyDown(event, lineBegun);
        if (stroke !== null) {
            event.preventDefault();
            type([stroke], true);
        }
    });
    // Text as the browser gives it: from a physical or on-screen keyboard,
    // a screen reader or a dictation; and line ends and deletions from
    // on-screen keyboards that send no keydown for them.
    textarea.addEventListener("beforeinput", (event) => {
        const keyed = event.inputType !== "insertReplacementText";
        const strokes = {
            insertText: () => strokesForText(event.data ?? ""),
            insertReplacementText: () => strokesForText(event.data ?? event.dataTransfer?.getData("text/plain") ?? ""),
            insertLineBreak: () => [strokeForKeyName("Enter")],
            insertParagraph: () => [strokeForKeyName("Enter")],
            deleteContentBackward: () => [strokeForKeyName("Backspace")],
            deleteContentForward: () => [strokeForKeyName("Delete")],
        }[event.inputType];
        if (strokes !== undefined) {
            event.preventDefault();
            type(strokes(), keyed);
        }
    });
    // An IME's text is typed when its composition ends.
    textarea.addEventListener("compositionend", (event) => {
        type(strokesForText(event.data ?? ""));
        textarea.value = "";
    });
    textarea.addEventListener("paste", (event) => {
        event.preventDefault();
        type(strokesForText(event.clipboardData?.getData("text/plain") ?? ""));
    });
    // Whatever was let through (a drop, an undo) is not kept.
    textarea.addEventListener("input", (event) => {
        if (!event.isComposing) textarea.value = "";
    });
    return type;
}

// What this script gives the page's others (globalThis.luvut) and node's tests.
Object.assign(typeof module === "object" ? module.exports : (globalThis.luvut ??= {}), {
    attachKeyboard,
    strokesForText,
    characterTypedBy,
    strokeForKeyName,
    strokeForKeyDown,
    lineBegunAfter,
    dosKey,
});
