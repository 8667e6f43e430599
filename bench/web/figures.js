// What the page's benchmarks share: the phone's network, the two
// compressions of a host, the median, and the table of figures they print.
"use strict";

const zlib = require("zlib");

// Lighthouse's mobile network: 150 ms, and 1.6 Mbit/s down of which 90 %
// carries data.
const phoneLink = { latency: 150, bytesPerSecond: (1.6e6 / 8) * 0.9 };

const gzip = (contents) => zlib.gzipSync(contents, { level: 9 });
const brotli = (contents) => zlib.brotliCompressSync(contents, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } });

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Prints the table, header and rows of cells, as Markdown to standard
// output, then whether every target of what is measured held, and ends
// with the exit status 1 where one was missed.
function printFigures(header, rows, held, what) {
    const widths = header.map((title, column) => Math.max(title.length, ...rows.map((cells) => cells[column].length)));
    const line = (cells) => `| ${cells.map((cell, column) => cell.padEnd(widths[column])).join(" | ")} |`;
    console.log("");
    console.log(line(header));
    console.log(line(widths.map((width) => "-".repeat(width))));
    rows.forEach((cells) => console.log(line(cells)));
    console.log("");
    console.log(held ? `Every target of ${what} holds.` : `A target of ${what} is missed.`);
    process.exit(held ? 0 : 1);
}

module.exports = { phoneLink, gzip, brotli, median, printFigures };
