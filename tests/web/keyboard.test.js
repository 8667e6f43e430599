// The keyboard's rules, without a browser: what text types on DOS's US
// keyboard, and which keydowns DOS takes as keys and which it leaves to the
// browser.
//
//   node --test tests/web/keyboard.test.js
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const { strokesForText, strokeForKeyDown, dosKey } = require("../../web/keyboard.js");

const { Shift, Control, Enter, Tab, Minus, Equal, Period } = dosKey;
const key = (character) => character.toUpperCase().charCodeAt(0);

test("text is typed as a US typist types it", () => {
    for (const [text, strokes, why] of [
        ["7", [[key("7")]]],
        ["-5", [[Minus], [key("5")]], "the minus key, wherever the person's layout has it"],
        ["+", [[Shift, Equal]]],
        [">", [[Shift, Period]]],
        ["0x1F", [[key("0")], [key("x")], [key("1")], [Shift, key("F")]]],
        ["a\nb", [[key("a")], [Enter], [key("b")]]],
        ["\r\n", [[Enter]], "CR LF is one line end"],
        ["\r", [[Enter]], "so is a lone CR"],
        ["\t", [[Tab]]],
        ["ä€😀", [], "DOS's keyboard has no key for them"],
    ]) {
        assert.deepEqual(strokesForText(text), strokes, why ?? JSON.stringify(text));
    }
});

test("keydowns that DOS takes, and those left to the browser", () => {
    const ctrl = (keyName) => ({ key: keyName, ctrlKey: true });
    for (const [event, stroke, why] of [
        [{ key: "Enter", code: "" }, [Enter], "Enter with no code, as on-screen keyboards send it"],
        [{ key: "Backspace" }, [dosKey.Backspace]],
        [{ key: "ArrowLeft" }, [dosKey.ArrowLeft]],
        [{ key: "Escape" }, [dosKey.Escape]],
        [{ key: "F3" }, [dosKey.F3], "DOS's key that repeats the last command"],
        [{ key: "Tab" }, [Tab]],
        [{ key: "Tab", shiftKey: true }, null, "Shift-Tab leaves the screen"],
        [{ ...ctrl("z"), code: "KeyY" }, [Control, key("z")], "Ctrl-Z where a German keyboard has z"],
        [{ ...ctrl("Z"), shiftKey: true }, [Control, key("z")]],
        [ctrl("c"), [Control, key("c")]],
        [ctrl("v"), null, "the browser pastes"],
        [{ key: "-", code: "Slash" }, null, "a character comes as text"],
        [{ key: "@", code: "Digit2", ctrlKey: true, altKey: true }, null, "AltGr's character comes as text"],
        [{ key: "Unidentified", keyCode: 229 }, null, "an on-screen keyboard's text comes as input"],
        [{ key: "Enter", isComposing: true }, null, "Enter ends an IME's composition"],
        [{ key: "F5" }, null, "the browser reloads"],
        [{ key: "r", metaKey: true }, null],
    ]) {
        assert.deepEqual(strokeForKeyDown({ keyCode: 0, ...event }), stroke, why ?? JSON.stringify(event));
    }
    assert.equal(strokeForKeyDown({ key: "Tab", keyCode: 9 }, true), null, "Tab just after Esc leaves the screen");
});
