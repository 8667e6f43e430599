// An X server of the tests' own, for the browsers and the screen reader that
// need a display: Xvfb on the first free display, which it names.
"use strict";

const { spawn } = require("child_process");

function startXvfb() {
    const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"], {
        stdio: ["ignore", "ignore", "ignore", "pipe"],
    });
    return new Promise((resolve, reject) => {
        let said = "";
        xvfb.stdio[3].on("data", (data) => {
            said += data;
            if (said.includes("\n")) resolve({ display: `:${said.trim()}`, stop: () => xvfb.kill() });
        });
        xvfb.on("exit", (code) => reject(new Error(`Xvfb ended with ${code}`)));
    });
}

module.exports = { startXvfb };
