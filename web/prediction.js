// The panel's predict mode: what a step asks the learner before it shows
// what the program did, and whether their answer was the program's. The
// questions and their answers are the run's own (each step's question, in
// stepsOf of explainer.js): nothing here works out an answer.
"use strict";

// What this script takes from the explainer's, which runs before it.
const { numberText } = globalThis.luvut;

// A number as a learner may type it: digits, with a minus sign if need be.
const typedNumber = /^[-\u2212]?[0-9]+$/;

// The question of a step whose numbers stand as numbers (x1, x2, x3): its
// words, and the controls that take the answer. told.answered(verdict)
// hears the words of whether it was right, told.unread(words) what to say
// of an answer that is no number.
function predictionAsked(question, numbers, say, make, told) {
    const controls = make("div", "keys step-predict");
    if (question.kind === "holds") {
        const { i, j } = question;
        const words = say("predict-holds", { i, j, a: numberText(numbers[i - 1]), b: numberText(numbers[j - 1]) });
        for (const [label, holds] of [
            ["predict-yes", true],
            ["predict-no", false],
        ]) {
            const button = make("button", "", say(label));
            button.type = "button";
            button.addEventListener("click", () =>
                told.answered(say(holds === question.answer ? "predict-right" : question.answer ? "predict-wrong-holds" : "predict-wrong-not")),
            );
            controls.append(button);
        }
        return { words, controls };
    }
    // A read's number, or the three that the program writes, typed.
    const wanted = question.kind === "stored" ? [question.answer] : question.answer;
    const words = say(`predict-${question.kind}`, { n: question.n ?? 3 });
    const field = make("input", "step-predict-field");
    Object.assign(field, { type: "text", autocomplete: "off", spellcheck: false });
    field.setAttribute("aria-label", words);
    const check = make("button", "", say("predict-check"));
    check.type = "button";
    const answer = () => {
        const typed = field.value.trim().split(/\s+/).filter((word) => word !== "");
        if (typed.length !== wanted.length || !typed.every((word) => typedNumber.test(word))) {
            told.unread(say(wanted.length === 1 ? "predict-a-number" : "predict-three-numbers"));
            return;
        }
        const right = typed.every((word, at) => Number(word.replace("\u2212", "-")) === wanted[at]);
        const truth = { n: question.n ?? 3, value: numberText(wanted[0]), numbers: wanted.map(numberText).join(" ") };
        told.answered(say(right ? "predict-right" : `predict-wrong-${question.kind}`, truth));
    };
    check.addEventListener("click", answer);
    field.addEventListener("keydown", (event) => {
        if (event.key !== "Enter") return;
        event.preventDefault();
        answer();
    });
    controls.append(field, check);
    return { words, controls };
}

// What this script gives the page's others (globalThis.luvut).
Object.assign(globalThis.luvut, { predictionAsked });
