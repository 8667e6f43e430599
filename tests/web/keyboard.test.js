// The keyboard's rules, without a browser: what text types on DOS's US
// keyboard, and which keydowns DOS takes as keys and which it leaves to the
// browser.
//
//   node --test tests/web/keyboard.test.js
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const { strokesForText, strokeForKeyDown, lineBegunAfter, dosKey } = require("../../web/keyboard.js");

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
        [{ key: "Escape" }, null, "Esc at a line not yet begun is a way out, not a key for DOS"],
        [{ key: "F3" }, [dosKey.F3], "DOS's key that repeats the last command"],
        [{ key: "Tab" }, null, "Tab moves on from the screen, as from any text field"],
        [{ key: "Tab", shiftKey: true }, null, "and Shift-Tab back"],
        [{ ...ctrl("z"), code: "KeyY" }, [Control, key("z")], "Ctrl-Z where a German keyboard has z"],
        [{ ...ctrl("Z"), shiftKey: true }, [Control, key("z")]],
        [ctrl("c"), null, "the browser copies: DOS would not break the program on Ctrl-C, as DOS does"],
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
    assert.deepEqual(strokeForKeyDown({ key: "Escape", keyCode: 27 }, true), [dosKey.Escape], "Esc while a line is typed");
    assert.equal(strokeForKeyDown({ key: "Tab", keyCode: 9 }, true), null, "Tab leaves a line begun too");
});

test("a line is begun by what is typed after the last Enter", () => {
    const seven = [key("7")];
    for (const [strokes, before, after, why] of [
        [[seven], false, true, "a digit begins a line"],
        [[seven, [Enter]], false, false, "Enter ends it"],
        [[[Enter], seven], false, true, "what follows the Enter begins the next"],
        [[], true, true, "nothing typed leaves the line as it was"],
        [[[Enter]], true, false],
        [[[Shift, Period]], false, true, "a stroke of two keys is no Enter"],
    ]) {
        assert.equal(lineBegunAfter(strokes, before), after, why ?? JSON.stringify(strokes));
    }
});
