// How a test's DOS session in node ends (tests/dosbox_x/session.js,
// tests/page_engine/session.js): a line on standard output, and exit
// status 0 when its batch file ran to its end, 1 on anything else.
"use strict";

function finish(status, message) {
    process.stdout.write(message + "\n");
    process.exit(status);
}

// An error that nothing caught, a crash of the emulator among them, ends
// the session as a failure, which is never tried again.
function failOnAnyError() {
    const onFailure = (error) => finish(1, `session failed: ${String(error?.stack ?? error)}`);
    process.on("uncaughtException", onFailure);
    process.on("unhandledRejection", onFailure);
}

module.exports = { finish, failOnAnyError };
