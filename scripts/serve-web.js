// Serves a folder over HTTP on this machine alone, for the browser page:
//
//   node scripts/serve-web.js FOLDER [PORT]
//
// PORT 0 takes any free port; the address served is written on standard
// output. The browser tests start it too, and the benchmarks as hosts of two
// kinds: one that sends no caching headers, and one that sends what static
// hosts send (max-age=600, an ETag and Last-Modified, and answers 304 to a
// request that names them). As hosts that serve files precompressed do, it
// answers a request that accepts brotli or gzip with FILE.br or FILE.gz
// where that is beside the file (scripts/precompress.js), brotli first.
"use strict";

const crypto = require("crypto");
const http = require("http");
const fs = require("fs");
const path = require("path");

const types = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".svg": "image/svg+xml",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".txt": "text/plain; charset=utf-8",
};

// A slow link that every answer shares, as a phone's network is: each
// answer waits out the latency, and then its bytes go at the link's rate,
// after what is already on the link. Whatever asks (the page or its
// service worker) meets the same network.
function slowLink({ latency, bytesPerSecond }) {
    let freeAt = 0;
    return (response, body) => {
        const chunk = 16384;
        let at = Date.now() + latency;
        for (let offset = 0; offset < body.length || offset === 0; offset += chunk) {
            const piece = body.subarray(offset, offset + chunk);
            at = Math.max(at, freeAt) + (piece.length / bytesPerSecond) * 1000;
            freeAt = at;
            const last = offset + chunk >= body.length;
            setTimeout(() => (last ? response.end(piece) : response.write(piece)), at - Date.now());
            if (last) break;
        }
    };
}

// The encodings of files served precompressed, in the order preferred, by
// the suffix of their files.
const precompressed = [
    { encoding: "br", suffix: ".br" },
    { encoding: "gzip", suffix: ".gz" },
];

// The precompressed copy of file that the request accepts, among those of
// the encodings served, or null.
function precompressedFor(request, file, encodings) {
    const accepted = (request.headers["accept-encoding"] ?? "").split(",").map((part) => part.split(";")[0].trim());
    const found = precompressed.find(
        ({ encoding, suffix }) => encodings.includes(encoding) && accepted.includes(encoding) && fs.existsSync(file + suffix),
    );
    return found === undefined ? null : { encoding: found.encoding, file: file + found.suffix };
}

// options: caching (send caching headers), encodings (those of the
// precompressed files that it serves: brotli and gzip unless named), link
// (a slow link's latency in ms and bytesPerSecond) and sent(path, bytes),
// told of each answer's body as it goes on the wire.
function serve(folder, port, { caching = false, encodings = ["br", "gzip"], link = null, sent = () => {} } = {}) {
    const root = path.resolve(folder);
    const send = link === null ? (response, body) => response.end(body) : slowLink(link);
    const server = http.createServer((request, response) => {
        // A path that is no path (a broken escape, a NUL byte) is a bad
        // request, answered as one: the host goes on serving.
        let name;
        try {
            name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
        } catch {
            name = null;
        }
        if (name === null || name.includes("\0")) {
            response.writeHead(400, { "Content-Type": "text/plain" }).end("bad request\n");
            return;
        }
        let file = path.join(root, path.normalize(name));
        if (file !== root && !file.startsWith(root + path.sep)) {
            response.writeHead(403).end();
            return;
        }
        if (fs.existsSync(file) && fs.statSync(file).isDirectory()) {
            file = path.join(file, "index.html");
        }
        const copy = precompressedFor(request, file, encodings);
        fs.readFile(copy?.file ?? file, (error, contents) => {
            if (error) {
                response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
                return;
            }
            const headers = { "Content-Type": types[path.extname(file).toLowerCase()] ?? "application/octet-stream" };
            if (caching) {
                headers["Cache-Control"] = "max-age=600";
                headers.ETag = `"${crypto.createHash("sha256").update(contents).digest("hex").slice(0, 16)}"`;
                headers["Last-Modified"] = fs.statSync(file).mtime.toUTCString();
                if (request.headers["if-none-match"] === headers.ETag) {
                    sent(name, 0);
                    send(response.writeHead(304, headers), Buffer.alloc(0));
                    return;
                }
            }
            // What is sent depends on what the request accepts.
            headers.Vary = "Accept-Encoding";
            if (copy !== null) headers["Content-Encoding"] = copy.encoding;
            sent(name, contents.length);
            send(response.writeHead(200, headers), contents);
        });
    });
    return new Promise((resolve, reject) => {
        server.once("error", reject);
        server.listen(port, "127.0.0.1", () => resolve(server));
    });
}

if (require.main === module) {
    const [folder, port = "8000"] = process.argv.slice(2);
    serve(folder, Number(port)).then((server) => {
        console.log(`serving ${folder} at http://localhost:${server.address().port}/`);
    });
}

module.exports = { serve };
