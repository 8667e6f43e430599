// Writes the page in each language into a built folder, from the templates
// web/index.html and web/manifest.webmanifest and the texts of each
// language in web/text/<language>.txt:
//
//   node scripts/make-pages.js FOLDER VERSION ENGINE ENGINE_VERSION STD_CIN
//
// ENGINE is the engine's folder in FOLDER, and ENGINE_VERSION the version
// of Debian's source package that it is built from. STD_CIN is a JSON file
// of what main.cpp built with the standard library's std::cin answers for
// each of the panel's example inputs (scripts/std-cin-answers.js).
//
// It writes beside them luvut.js, the page's scripts that DOS's start
// needs, in one file, and luvut-panel.js, the panel's.
//
// The languages are the text files in web/text/, each one file. English is
// the page a visit starts at, index.html with manifest.webmanifest; each
// other language has index.<language>.html with
// manifest.<language>.webmanifest, and each page links to the others. A download's line is written only where
// its file is in FOLDER/downloads, and a word on where the downloads are
// where none is.
"use strict";

const { execFileSync } = require("child_process");
const crypto = require("crypto");
const fs = require("fs");
const path = require("path");

const [folder, version, engine, engineVersion, stdCin] = process.argv.slice(2);
const source = path.join(__dirname, "..", "web");

// The texts of a file: each "== name" line starts the text for {{name}},
// which runs to the next; lines that start with # are comments.
function readTexts(file) {
    const texts = {};
    let name = null;
    for (const line of fs.readFileSync(file, "utf8").split("\n")) {
        const start = /^== (\S+)$/.exec(line);
        if (start) {
            name = start[1];
            texts[name] = [];
        } else if (name !== null) {
            texts[name].push(line);
        } else if (line !== "" && !line.startsWith("#")) {
            throw new Error(`${file}: text before the first name: ${line}`);
        }
    }
    return Object.fromEntries(
        Object.entries(texts).map(([key, lines]) => [
            key,
            lines
            .join("\n")
            .trim()
            .replaceAll("@VERSION@", version)
            .replaceAll("@ENGINE_VERSION@", engineVersion),
    ]),
    );
}

// A value as the JSON of a data block in the page: "<" is escaped so that
// no text can end the block.
const dataBlock = (value) => JSON.stringify(value).replaceAll("<", "\\u003c");

// The texts that a script fills in, by their names less the prefix: the
// explainer's (explain-*, web/explainer.js), and the page's own (page-*,
// web/page.js); and their language, whose plural rules pick their forms.
function scriptTexts(texts, prefix) {
    const names = Object.keys(texts).filter((name) => name.startsWith(prefix));
    const named = Object.fromEntries(names.map((name) => [name.slice(prefix.length), texts[name]]));
    return dataBlock({ ...named, language: texts.lang });
}

const pageOf = (language) => (language === "en" ? "index.html" : `index.${language}.html`);
const manifestOf = (language) => (language === "en" ? "manifest.webmanifest" : `manifest.${language}.webmanifest`);

// The downloads of the Linux program that make-dist makes for the rows of
// cmake/targets.txt, as scripts/lib/targets.bash reads them for it: a
// Debian package for each (and one for the architecture that also runs it),
// an rpm where rpm has a name for it, and a tarball. The words for them are
// each language's.
function linuxDownloads() {
    const targets = path.join(__dirname, "lib", "targets.bash");
    const columns = execFileSync("bash", ["-c", '. "$0" && linux_targets debian tarball rpm also', targets], { encoding: "utf8" });
    const rows = columns.trim().split("\n").map((line) => line.split(" "));
    return rows.flatMap(([debian, tarball, rpm, also]) => [
        `luvut_${version}_${debian}.deb`,
        ...(also === "-" ? [] : [`luvut_${version}_${also}.deb`]),
        ...(rpm === "-" ? [] : [`luvut-${version}-1.${rpm}.rpm`]),
        `luvut-${version}-linux-${tarball}.tar.gz`,
    ]);
}

// Each language's list of downloads words every Linux download, and no
// other of their kinds: a processor added to the table, or taken out, is
// added to or taken out of each language's words.
function checkLinuxDownloads(texts, file) {
    const listed = texts["download-list"].split("\n").map((line) => line.split(": ")[0]);
    const linux = /^luvut(_.*\.deb|-.*-1\.(?!src\.).*\.rpm|-.*-linux-.*\.tar\.gz)$/;
    const made = linuxDownloads();
    const unworded = made.filter((name) => !listed.includes(name));
    const unmade = listed.filter((name) => linux.test(name) && !made.includes(name));
    if (unworded.length > 0) throw new Error(`${file} words no download for ${unworded.join(", ")} (cmake/targets.txt)`);
    if (unmade.length > 0) throw new Error(`${file} words ${unmade.join(", ")}, which cmake/targets.txt makes no build of`);
}

// The download lines whose files are there.
function downloadList(texts) {
    const lines = texts["download-list"]
        .split("\n")
        .map((line) => /^(\S+): (.*)$/.exec(line))
        .filter(([, file]) => fs.existsSync(path.join(folder, "downloads", file)))
        .map(([, file, what]) => `<li><a href="downloads/${file}">${file}</a>: ${what}</li>`);
    return lines.length > 0 ? lines.join("\n") : `<li>${texts["no-downloads"]}</li>`;
}

// Every {{name}} of the template is filled, whatever characters its name
// has: a name left as it stands would reach the page, and a screen reader.
function fill(template, values, where) {
    return template.replace(/\{\{([^{}]*)\}\}/g, (_, name) => {
        if (!(name in values)) throw new Error(`${where}: no text for {{${name}}}`);
        return values[name];
    });
}

const languages = fs
    .readdirSync(path.join(source, "text"))
    .filter((name) => name.endsWith(".txt"))
    .map((name) => name.slice(0, -".txt".length))
    .sort();
if (!languages.includes("en")) throw new Error("web/text/en.txt is missing: English is the page that a visit starts at");
const textsOf = Object.fromEntries(languages.map((language) => [language, readTexts(path.join(source, "text", `${language}.txt`))]));
for (const language of languages) checkLinuxDownloads(textsOf[language], `web/text/${language}.txt`);

// The links of a page to the pages in the other languages, each in its own
// language, and the alternates in its head that name them.
const otherLanguages = (language) => languages.filter((name) => name !== language);
const languageLinks = (language) =>
    otherLanguages(language)
        .map((other) => `<a href="${pageOf(other)}" hreflang="${other}" lang="${other}" data-language="${other}">${textsOf[other]["language-link"]}</a>`)
        .join("\n");
const alternates = (language) =>
    otherLanguages(language)
        .map((other) => `<link rel="alternate" hreflang="${other}" href="${pageOf(other)}">`)
        .join("\n");
const page = fs.readFileSync(path.join(source, "index.html"), "utf8");
// The choice of language and the early fetches go into the head of each
// page, where they run before anything is shown and cost no request; the
// policy allows them by their hashes alone.
// The SHA-256 of a text, or of a file of the built page, in the encoding
// asked for: the policy's and a script element's integrity take base64.
const sha256Of = (bytes, encoding) => crypto.createHash("sha256").update(bytes).digest(encoding);
const sha256 = (file, encoding = "hex") => sha256Of(fs.readFileSync(path.join(folder, file)), encoding);
// The page's scripts as it carries them (scripts/page-scripts.js).
const { oneScript } = require("./page-scripts.js");
const headScripts = {
    "language-script": oneScript(["language.js"]),
    "case-link-script": oneScript(["case_link.js"]),
    "early-fetches-script": fill(
        oneScript(["early_fetches.js"]),
        {
            engine,
            "engine-script-integrity": `sha256-${sha256(`${engine}/dosbox.js`, "base64")}`,
        },
        "early_fetches.js",
    ),
};
const headScriptHashes = Object.values(headScripts)
    .map((script) => `'sha256-${sha256Of(script, "base64")}'`)
    .join(" ");
const manifest = fs.readFileSync(path.join(source, "manifest.webmanifest"), "utf8");
// What the page checks before DOS gets it, by the SHA-256 of the files as
// built: the engine's WebAssembly and the two DOS programs, which page.js
// checks itself (the engine's script is checked by its element).
const fileSums = dataBlock({
    "dosbox.wasm": sha256(`${engine}/dosbox.wasm`),
    "LUVUT.COM": sha256("LUVUT.COM"),
    "READS.COM": sha256("READS.COM"),
});

// The scripts that DOS's start needs, as one file, luvut.js, in the order
// they run: each takes from those before it. One request, where a host
// allows six connections at a time, leaves the others to the engine's
// files and the stylesheet, all asked for at once; six would put them off
// until one of the scripts had come. The panel's, which page.js loads as
// the panel starts, as another, luvut-panel.js.
const startScripts = ["engine.js", "code_page_437.js", "screen_picture.js", "keyboard.js", "player.js", "page.js"];
fs.writeFileSync(path.join(folder, "luvut.js"), oneScript(startScripts));
const panelScripts = ["explainer.js", "prediction.js", "stepper.js", "panel.js"];
fs.writeFileSync(path.join(folder, "luvut-panel.js"), oneScript(panelScripts));

for (const language of languages) {
    const texts = textsOf[language];
    const values = {
        ...texts,
        "download-list": downloadList(texts),
        manifest: manifestOf(language),
        "other-languages": languageLinks(language),
        alternates: alternates(language),
        start: language === "en" ? "./" : pageOf(language),
        ...headScripts,
        "head-script-hashes": headScriptHashes,
        engine,
        "explain-texts": scriptTexts(texts, "explain-"),
        "page-texts": scriptTexts(texts, "page-"),
        "std-cin-answers": dataBlock(JSON.parse(fs.readFileSync(stdCin, "utf8"))),
        "file-sums": fileSums,
    };
    fs.writeFileSync(path.join(folder, pageOf(language)), fill(page, values, pageOf(language)));
    // In the manifest each text stands inside a JSON string.
    const manifestValues = Object.fromEntries(
        Object.entries(values).map(([key, text]) => [key, JSON.stringify(text).slice(1, -1)]),
    );
    fs.writeFileSync(path.join(folder, manifestOf(language)), fill(manifest, manifestValues, manifestOf(language)));
}
