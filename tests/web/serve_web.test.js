// scripts/serve-web.js, the page's host for make serve-web and the tests:
// a request whose path is no path is answered 400, and the host goes on
// serving.
//
//   node --test tests/web/serve_web.test.js
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const net = require("net");
const os = require("os");
const path = require("path");
const { serve } = require("../../scripts/serve-web.js");
const { allHostsRequired } = require("../support/required.js");

// The status of the answer to a request sent as it is, byte for byte, as
// curl --path-as-is sends it.
function statusOf(port, target) {
    return new Promise((resolve, reject) => {
        const socket = net.connect(port, "127.0.0.1", () => {
            socket.write(`GET ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`);
        });
        let answer = "";
        socket.on("data", (data) => (answer += data.toString("latin1")));
        socket.on("end", () => resolve(Number(/^HTTP\/1\.1 (\d+)/.exec(answer)?.[1])));
        socket.on("error", reject);
    });
}

test("a bad request is answered 400, and the host goes on serving", async (t) => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "luvut-serve-"));
    fs.writeFileSync(path.join(folder, "index.html"), "<!DOCTYPE html>\n");
    t.after(() => fs.rmSync(folder, { recursive: true, force: true }));
    const server = await serve(folder, 0);
    t.after(() => server.close());
    const { port } = server.address();
    // A build with no network (a distribution's, in a namespace of its
    // own) may have its loopback down: the test says so and skips.
    try {
        await statusOf(port, "/");
    } catch (error) {
        if (!allHostsRequired() && error.code === "ENETUNREACH") {
            t.skip("this machine's loopback is down");
            return;
        }
        throw error;
    }
    for (const [target, status, why] of [
        ["/%", 400, "a lone %"],
        ["/%E0%A4%A", 400, "an escape cut short"],
        ["/index.html%00.txt", 400, "a NUL byte in the name"],
        ["/../../etc/passwd", 404, "a path out of the folder is never served"],
        ["/nothing-here", 404, "a file that is not there"],
        ["/", 200, "and the page, after all of them"],
    ]) {
        assert.equal(await statusOf(port, target), status, `${target}: ${why}`);
    }
});
