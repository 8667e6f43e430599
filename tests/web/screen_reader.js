// A real screen reader over the page, as a blind person's set-up has it:
// Orca with Firefox ESR, on an X server of its own (Xvfb), with their own
// D-Bus session and accessibility bus. Keys and clicks are real X events
// from xdotool; what Orca says is read from its debug file, whose
// "SPEECH OUTPUT:" lines are each an utterance (no speech server is needed).
// Firefox is started through puppeteer only to know where on the screen an
// element is, and to open pages.
//
// Several runs of the suite may share a machine, and each has a screen
// reader of its own; so may the person running them, whose own Orca is
// theirs to keep. What they could share is kept apart here:
//   - Orca's launcher finds every other Orca of the user by name (pgrep -u
//     <uid> -x orca, all over the machine), kills them all with --replace,
//     and refuses to start beside one without it. So Orca runs in a PID
//     namespace of its own, with its own /proc, where pgrep finds none but
//     itself, and without --replace. The namespace ends with the process
//     that made it (--kill-child), so no Orca of a run outlives it.
//   - Orca's settings, dconf and Firefox's profile are under a home of the
//     run's own, and XDG_* folders that the environment names would move
//     them out of it, so those are dropped.
//   - The session bus and the accessibility bus are the run's own, and so
//     is the X server (Xvfb takes the first display that no other holds);
//     no display, bus or Wayland session of the person's is inherited.
"use strict";

const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawn, spawnSync } = require("child_process");
const { startXvfb } = require("./x_server.js");

const { pause } = require("./browser.js");

const needed = [
    ["/usr/bin/orca", "orca"],
    ["/usr/bin/unshare", "util-linux"],
    ["/usr/libexec/at-spi-bus-launcher", "at-spi2-core"],
    ["/usr/bin/dbus-daemon", "dbus-daemon"],
    ["/usr/bin/xdotool", "xdotool"],
    ["/usr/bin/Xvfb", "xvfb"],
    ["/usr/lib/firefox-esr/firefox-esr", "firefox-esr"],
];

// Orca's double-press time, with a margin for the X server's time stamps.
const doublePressMs = 700;

// A command line that runs a command in a PID namespace of its own. Root
// may make one; anyone else makes it inside a user namespace in which they
// keep their own uid, which Orca's D-Bus connections authenticate with.
function inNamespaceOfItsOwn(...command) {
    const user = process.getuid() === 0 ? [] : ["--user", "--map-current-user"];
    return ["unshare", ...user, "--pid", "--fork", "--mount-proc", "--kill-child", ...command];
}

function whyNot() {
    for (const [file, name] of needed) {
        if (!fs.existsSync(file)) return `Debian's ${name} is not installed (${file})`;
    }
    const [unshare, ...args] = inNamespaceOfItsOwn("true");
    const apart = spawnSync(unshare, args, { encoding: "utf8" });
    if (apart.status !== 0) {
        return `Orca cannot run apart from the other Orcas of this user: ${[unshare, ...args].join(" ")}: ${apart.stderr.trim()}`;
    }
    try {
        require.resolve("puppeteer-core");
    } catch {
        return "the npm package puppeteer-core is not installed (npm ci)";
    }
    return "";
}

// A process of the session, ended with it.
function started(command, args, env) {
    return spawn(command, args, { env, stdio: "ignore" });
}

// The session bus of a dbus-daemon of its own.
function startSessionBus(env) {
    const bus = spawn("dbus-daemon", ["--session", "--nofork", "--print-address=1"], {
        env,
        stdio: ["ignore", "pipe", "ignore"],
    });
    return new Promise((resolve, reject) => {
        let said = "";
        bus.stdout.on("data", (data) => {
            said += data;
            if (said.includes("\n")) resolve({ process: bus, address: said.trim() });
        });
        bus.on("exit", (code) => reject(new Error(`dbus-daemon ended with ${code}`)));
    });
}

// What Orca has said, in order, from its debug file.
function utterances(file) {
    const text = fs.existsSync(file) ? fs.readFileSync(file, "utf8") : "";
    const said = [];
    for (const line of text.split(/\r?\n/)) {
        // Orca 48 writes a blank before the braces of the voice's
        // settings, which Orca 43 does not.
        const utterance = / - SPEECH OUTPUT: '(.*)' ?(?:\{.*\})?$/.exec(line);
        // Orca writes a backslash doubled.
        if (utterance) said.push(utterance[1].replaceAll("\\\\", "\\"));
    }
    return said;
}

// Whether Orca is reading a page through: its web script's debug lines as
// it starts and as it has said the page's last line, the same in Orca 43
// and 48.
function readingThrough(file) {
    const text = fs.existsSync(file) ? fs.readFileSync(file, "utf8") : "";
    return text.split("WEB: Doing SayAll").length > text.split("WEB: textLines complete.").length;
}

async function startScreenReader() {
    const home = fs.mkdtempSync(path.join(os.tmpdir(), "luvut-orca-"));
    const x = await startXvfb();
    const env = { ...process.env, HOME: home, DISPLAY: x.display, LANG: "C.UTF-8" };
    for (const shared of [
        "XDG_RUNTIME_DIR",
        "XDG_CONFIG_HOME",
        "XDG_DATA_HOME",
        "XDG_CACHE_HOME",
        "XDG_STATE_HOME",
        "DBUS_SESSION_BUS_ADDRESS",
        "AT_SPI_BUS_ADDRESS",
        "WAYLAND_DISPLAY",
    ]) {
        delete env[shared];
    }
    const bus = await startSessionBus(env);
    env.DBUS_SESSION_BUS_ADDRESS = bus.address;
    // Applications find the accessibility bus through the session bus; the
    // toolkits and Firefox are told to take part.
    env.GNOME_ACCESSIBILITY = "1";
    env.GTK_MODULES = "gail:atk-bridge";
    const children = [bus.process];
    children.push(started("/usr/libexec/at-spi-bus-launcher", ["--launch-immediately"], env));
    // No speech server: Orca's debug file has what it says. Its client of
    // Speech Dispatcher would start one and can wait on it; told to start
    // /bin/false, it gives up at once.
    env.SPEECHD_CMD = "/bin/false";
    // Orca's debug file is written in blocks of 8 KiB unless it is a
    // terminal, so Orca writes it to a terminal of script's, which copies
    // each line into the log as it comes.
    const log = path.join(home, "orca-debug.txt");
    const [unshare, ...args] = inNamespaceOfItsOwn(
        "script",
        "--quiet",
        "--flush",
        "--command",
        "orca --debug-file=/dev/stdout",
        log,
    );
    const orca = started(unshare, args, env);
    children.push(orca);
    const lastPressed = new Map();
    // Waits until `found` gives something for the utterances after the
    // first `from` ones, and returns what it gave. Orca says things in
    // turn: a click or a key while it reads a page through is said after
    // the reading, which on a loaded machine can take a minute. So the
    // bound is on silence: the wait fails once Orca has said nothing new
    // for `seconds`, or has talked on for three times as long.
    async function whileTalking(from, seconds, what, found) {
        const started = Date.now();
        let heard = 0;
        let lastHeard = started;
        for (;;) {
            const later = utterances(log).slice(from);
            const result = found(later);
            if (result !== undefined) return result;
            if (later.length > heard) [heard, lastHeard] = [later.length, Date.now()];
            const silent = Date.now() - lastHeard > seconds * 1000;
            if (silent || Date.now() - started > 3 * seconds * 1000) {
                const why = silent ? `said nothing new for ${seconds} s` : `talked for ${3 * seconds} s`;
                assert.fail(`Orca did not ${what}, and ${why}; after ${from} it said:\n${later.join("\n")}`);
            }
            await pause(50);
        }
    }
    const reader = {
        log,
        env,
        // Everything said so far.
        said: () => utterances(log),
        // Waits until an utterance after the first `from` ones is what is
        // awaited: an utterance, a pattern, a list of either (the ways that
        // Orca 43 and Orca 48 each word it), or a test of an utterance.
        // Returns the utterances after `from` up to and with it.
        async waitToSay(awaited, from, seconds = 30) {
            const matches =
                typeof awaited === "function"
                    ? awaited
                    : (utterance) => [awaited].flat().some((one) => (typeof one === "string" ? utterance === one : one.test(utterance)));
            const what = typeof awaited === "function" ? awaited.toString() : [awaited].flat().map(String).join(" or ");
            return whileTalking(from, seconds, `say ${what}`, (later) => {
                const at = later.findIndex((utterance) => matches(utterance));
                return at >= 0 ? later.slice(0, at + 1) : undefined;
            });
        },
        // Waits until Orca is not reading a page through. Orca may read a
        // page through as it loads, and scrolls each line into view as it
        // reads it: a click meanwhile can land on what Orca scrolled there
        // rather than on what was aimed at.
        async waitToEndReadingThrough(seconds = 30) {
            return whileTalking(reader.said().length, seconds, "end reading the page through", () =>
                readingThrough(log) ? undefined : true,
            );
        },
        // Real X events, as a keyboard and a mouse give them.
        xdotool: (...args) => {
            const run = spawnSync("xdotool", args, { env });
            assert.equal(run.status, 0, `xdotool ${args.join(" ")}: ${run.stderr}`);
        },
        // Presses one of Orca's keys of browse mode as a listener does, who
        // presses it again only after hearing what it did. Orca takes a key
        // pressed twice within its double-press time (half a second) as a
        // double press, which Orca 48 binds to nothing, so a key that comes
        // again waits that long since it last came, whatever Orca has said.
        async press(key) {
            const since = Date.now() - (lastPressed.get(key) ?? 0);
            if (since < doublePressMs) await pause(doublePressMs - since);
            reader.xdotool("key", key);
            lastPressed.set(key, Date.now());
        },
        close: async () => {
            for (const child of children.reverse()) child.kill();
            x.stop();
            await pause(200);
            fs.rmSync(home, { recursive: true, force: true });
        },
    };
    // Should Orca never come, what has started goes with the error.
    try {
        await reader.waitToSay("Screen reader on.", 0);
    } catch (error) {
        await reader.close();
        throw error;
    }
    return reader;
}

// Firefox on the reader's display, with a window that fills the screen.
async function startFirefox(reader) {
    const puppeteer = require("puppeteer-core");
    const browser = await puppeteer.launch({
        browser: "firefox",
        protocol: "webDriverBiDi",
        executablePath: "/usr/lib/firefox-esr/firefox-esr",
        headless: false,
        env: reader.env,
        args: ["--width=1280", "--height=1024"],
        // Accessibility is on for the reader. And no smooth scrolling:
        // Orca 48 scrolls what it reads into view, and measures where each
        // line is to tell the lines apart, so while the page still glides
        // there it takes two lines for one.
        extraPrefsFirefox: { "accessibility.force_disabled": 0, "general.smoothScroll": false },
    });
    const [page] = await browser.pages();
    return {
        browser,
        page,
        // Opens the address as a person does: typed into the address bar,
        // once Orca says that it is there, then Enter, which puts the focus
        // in the page once it loads.
        async open(url) {
            const from = reader.said().length;
            reader.xdotool("key", "ctrl+l");
            // "... enter address combo box" in Orca 43, "... enter address
            // editable combo box" in Orca 48.
            await reader.waitToSay(/ enter address (?:editable )?combo box/, from);
            reader.xdotool("type", "--delay", "5", url);
            reader.xdotool("key", "Return");
        },
        // Clicks the element as the mouse does, at its middle on the screen.
        async click(selector) {
            const at = await page.$eval(selector, (element) => {
                element.scrollIntoView({ block: "center" });
                const box = element.getBoundingClientRect();
                return {
                    x: Math.round(window.mozInnerScreenX + box.left + box.width / 2),
                    y: Math.round(window.mozInnerScreenY + box.top + box.height / 2),
                };
            });
            reader.xdotool("mousemove", String(at.x), String(at.y), "click", "1");
        },
    };
}

module.exports = { whyNot, startScreenReader, startFirefox };
