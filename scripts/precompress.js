// Writes beside each file of the page's folder that compresses well a copy
// compressed as hosts serve it precompressed: FILE.br (brotli at its
// highest quality) and FILE.gz (gzip at its highest level, with no name or
// time in it), each only where it is smaller than the file. Both are the
// same bytes from the same files, on every run.
//
//   node scripts/precompress.js FOLDER
//
// The release artifacts in downloads/ are compressed already.
"use strict";

const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

// The page's text and its WebAssembly; its pictures and DOS programs are
// not worth it.
const compressible = new Set([".html", ".css", ".js", ".json", ".svg", ".wasm", ".webmanifest", ".txt"]);

const encodings = {
    ".br": (contents) =>
        zlib.brotliCompressSync(contents, {
            params: {
                [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
                [zlib.constants.BROTLI_PARAM_LGWIN]: zlib.constants.BROTLI_MAX_WINDOW_BITS,
                [zlib.constants.BROTLI_PARAM_SIZE_HINT]: contents.length,
            },
        }),
    // zlib writes no name and a time of 0 into its gzip header.
    ".gz": (contents) => zlib.gzipSync(contents, { level: zlib.constants.Z_BEST_COMPRESSION }),
};

function precompress(folder) {
    for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
        const file = path.join(folder, entry.name);
        if (entry.isDirectory()) {
            if (entry.name !== "downloads") precompress(file);
            continue;
        }
        if (!compressible.has(path.extname(entry.name))) continue;
        const contents = fs.readFileSync(file);
        for (const [suffix, compress] of Object.entries(encodings)) {
            const compressed = compress(contents);
            if (compressed.length < contents.length) fs.writeFileSync(file + suffix, compressed);
        }
    }
}

precompress(process.argv[2]);
