// A test file's tests in parts, each part a CTest test of its own, so that
// CTest runs them side by side and none comes near its time limit.
// LUVUT_WEB_PART names the one part that a run of the file declares; run by
// hand, with it unset, the file declares every part. A part the file does
// not have is an error, not a run of no tests.
"use strict";

function partsChosen(parts) {
    const part = process.env.LUVUT_WEB_PART;
    if (part === undefined) return new Set(parts);
    if (!parts.includes(part)) {
        throw new Error(`LUVUT_WEB_PART is ${JSON.stringify(part)}; the parts of this file are ${parts.join(", ")}`);
    }
    return new Set([part]);
}

module.exports = { partsChosen };
