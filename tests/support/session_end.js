// How a test's DOS session in node ends (tests/dosbox_x/session.js,
// tests/page_engine/session.js): a line on standard output, and exit
// status 0 when its batch file ran to its end, 1 on anything else but a
// crash of the emulator that the session names a status of its own.
"use strict";

function finish(status, message) {
    process.stdout.write(message + "\n");
    process.exit(status);
}

// An error that nothing caught ends the session as a failure; a crash of
// the emulator's own WebAssembly ends it with crashStatus, 1 unless given.
function failOnAnyError(crashStatus = 1) {
    const onFailure = (error) => {
        const crashed = error instanceof WebAssembly.RuntimeError;
        finish(crashed ? crashStatus : 1, `${crashed ? "the emulator crashed" : "session failed"}: ${String(error?.stack ?? error)}`);
    };
    process.on("uncaughtException", onFailure);
    process.on("unhandledRejection", onFailure);
}

module.exports = { finish, failOnAnyError };
