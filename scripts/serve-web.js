// Serves a folder over HTTP on this machine alone, for the browser page:
//
//   node scripts/serve-web.js FOLDER [PORT]
//
// PORT 0 takes any free port; the address served is written on standard
// output. The browser tests start it too.
"use strict";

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
    ".txt": "text/plain; charset=utf-8",
};

function serve(folder, port) {
    const root = path.resolve(folder);
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
        let file = path.join(root, path.normalize(name));
        if (file !== root && !file.startsWith(root + path.sep)) {
            response.writeHead(403).end();
            return;
        }
        if (fs.existsSync(file) && fs.statSync(file).isDirectory()) {
            file = path.join(file, "index.html");
        }
        fs.readFile(file, (error, contents) => {
            if (error) {
                response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
                return;
            }
            const type = types[path.extname(file).toLowerCase()] ?? "application/octet-stream";
            response.writeHead(200, { "Content-Type": type }).end(contents);
        });
    });
    return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

if (require.main === module) {
    const [folder, port = "8000"] = process.argv.slice(2);
    serve(folder, Number(port)).then((server) => {
        console.log(`serving ${folder} at http://localhost:${server.address().port}/`);
    });
}

module.exports = { serve };
