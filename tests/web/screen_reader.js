// A real screen reader over the page, as a blind person's set-up has it:
// Orca with Firefox ESR, on an X server of its own (Xvfb), with their own
// D-Bus session and accessibility bus. Keys and clicks are real X events
// from xdotool; what Orca says is read from its debug file, whose
// "SPEECH OUTPUT:" lines are each an utterance. And what Orca says is
// spoken too: by a Speech Dispatcher of the run's own, with eSpeak NG, into
// a PulseAudio of its own whose only sink plays in real time, to no one. So
// an utterance takes as long as it would to hear, and the next one may cut
// it or drop it before it is heard; Speech Dispatcher's log says which
// (reader.heard()). Firefox is started through puppeteer only to know where
// on the screen an element is, and to open pages.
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
//   - So are the speech server and the sound server, with their sockets,
//     settings and logs under the run's home.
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
    ["/usr/bin/speech-dispatcher", "speech-dispatcher"],
    ["/etc/speech-dispatcher/speechd.conf", "speech-dispatcher"],
    ["/usr/bin/pulseaudio", "pulseaudio"],
];
// Speech Dispatcher's module of eSpeak NG, where Debian 12 and 13 put it.
const espeakModules = ["/usr/lib/speech-dispatcher-modules", "/usr/lib/x86_64-linux-gnu/speech-dispatcher-modules"];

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
    if (!espeakModules.some((folder) => fs.existsSync(path.join(folder, "sd_espeak-ng")))) {
        return "Debian's speech-dispatcher-espeak-ng is not installed";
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

// The sound server: PulseAudio with a sink that plays in real time into
// nothing, for clients at its socket alone.
function startSoundServer(home, env) {
    const runtime = path.join(home, "pulse-runtime");
    fs.mkdirSync(runtime, { mode: 0o700 });
    const socket = path.join(home, "pulse.sock");
    const server = started(
        "pulseaudio",
        [
            "--daemonize=no",
            "--exit-idle-time=-1",
            "--use-pid-file=no",
            "--disable-shm=yes",
            "-n",
            "--load=module-null-sink sink_name=heard",
            `--load=module-native-protocol-unix socket=${socket} auth-anonymous=1`,
        ],
        { ...env, XDG_RUNTIME_DIR: runtime },
    );
    return { process: server, address: `unix:${socket}`, socket };
}

// The speech server: Speech Dispatcher with Debian's settings, but eSpeak NG
// for every voice, the sound server's sink, and everything logged, each
// message with what became of it.
function startSpeechServer(home, env) {
    const settings = path.join(home, "speech-dispatcher");
    fs.cpSync("/etc/speech-dispatcher", settings, { recursive: true });
    const conf = path.join(settings, "speechd.conf");
    const lines = fs.readFileSync(conf, "utf8").split("\n").filter((line) => !/^\s*(LogLevel|AudioOutputMethod|DefaultModule|AddModule)\b/.test(line));
    lines.push(
        "LogLevel 5",
        'AudioOutputMethod "pulse"',
        'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"',
        "DefaultModule espeak-ng",
    );
    fs.writeFileSync(conf, lines.join("\n") + "\n");
    const logs = path.join(home, "speech-dispatcher-logs");
    fs.mkdirSync(logs);
    const socket = path.join(home, "speechd.sock");
    const server = started(
        "speech-dispatcher",
        ["--run-single", "--timeout", "0", "--config-dir", settings, "--log-dir", logs,
            "--communication-method", "unix_socket", "--socket-path", socket, "--pid-file", path.join(home, "speechd.pid")],
        env,
    );
    return { process: server, address: `unix_socket:${socket}`, socket, log: path.join(logs, "speech-dispatcher.log") };
}

// Waits until a server of the run's listens at its socket, for at most
// 10 s.
async function socketOf(server, name) {
    for (const deadline = Date.now() + 10000; !fs.existsSync(server.socket); await pause(20)) {
        if (Date.now() > deadline || server.process.exitCode !== null) assert.fail(`${name} did not start`);
    }
}

// What became of each message that Speech Dispatcher was given, in order,
// from its log: heard whole ("whole"), cut as it played ("cut"), or
// dropped unplayed ("dropped"); "queued" before it begins, "playing" while
// it plays. Speech Dispatcher marks where
// its playing has come to as it is heard: a message's end, or where it was
// stopped. Each message's text is as Orca sent it, without its marks.
const entities = { "&lt;": "<", "&gt;": ">", "&amp;": "&", "&quot;": '"', "&apos;": "'" };
const wordsOf = (ssml) => ssml.replace(/<[^>]*>/g, "").replace(/&(?:lt|gt|amp|quot|apos);/g, (entity) => entities[entity]);
const lettersOf = (text) => text.replace(/[^\p{L}\p{N}]/gu, "");
function messagesHeard(file) {
    const text = fs.existsSync(file) ? fs.readFileSync(file, "utf8") : "";
    const messages = [];
    let playing = null;
    for (const line of text.split("\n")) {
        const queued = /Queueing message \|(.*)\| with priority/.exec(line);
        if (queued) messages.push({ text: wordsOf(queued[1]), outcome: "queued" });
        // What is sent on to be spoken has marks of Speech Dispatcher's own,
        // and its punctuation as spoken: it is known by its letters and
        // digits.
        const sent = /Command sent to output module: \|(<speak>.*)\| \(0\)$/.exec(line);
        if (sent) {
            const letters = lettersOf(wordsOf(sent[1]));
            playing = messages.find((message) => message.outcome === "queued" && lettersOf(message.text) === letters) ?? null;
            if (playing !== null) playing.outcome = "playing";
        }
        // A cancel takes away every message still queued: Orca is the one
        // client.
        if (/Cancel received from fd/.test(line)) {
            for (const message of messages) if (message.outcome === "queued") message.outcome = "dropped";
        }
        const reached = /speechd: +INDEX MARK: __spd_(end|stopped|canceled)$/.exec(line);
        if (reached && playing !== null) {
            playing.outcome = reached[1] === "end" ? "whole" : "cut";
            playing = null;
        }
    }
    return messages;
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

// Orca's settings where they are not Orca's own defaults: it does not read
// a page through as it loads. Read aloud, that takes minutes, and Orca
// takes no focus mode meanwhile; a listener who has turned it off comes to
// the page's controls at once.
const quietOnLoad = { sayAllOnLoad: false };
function writeOrcaSettings(home) {
    const folder = path.join(home, ".local", "share", "orca");
    fs.mkdirSync(folder, { recursive: true });
    const profile = { ...quietOnLoad, profile: ["Default", "default"] };
    const settings = { general: { ...quietOnLoad }, pronunciations: {}, keybindings: {}, profiles: { default: profile } };
    fs.writeFileSync(path.join(folder, "user-settings.conf"), JSON.stringify(settings, null, 4));
}

// Starts Orca, and with heard, its speech played too (see the top): then
// Orca reads no page through as it loads.
async function startScreenReader({ heard = false } = {}) {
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
    // Where what Orca says is only written, there is no speech server, and
    // Orca's debug file has what it says. Where it is heard too, the run's
    // own servers of speech and sound: Orca's client of Speech Dispatcher
    // finds the server at SPEECHD_ADDRESS. That client would start a
    // server of its own where none answered; told to start /bin/false, it
    // gives up at once.
    env.SPEECHD_CMD = "/bin/false";
    let speech = null;
    if (heard) {
        writeOrcaSettings(home);
        const sound = startSoundServer(home, env);
        children.push(sound.process);
        await socketOf(sound, "PulseAudio");
        speech = startSpeechServer(home, { ...env, PULSE_SERVER: sound.address });
        children.push(speech.process);
        await socketOf(speech, "Speech Dispatcher");
        env.SPEECHD_ADDRESS = speech.address;
    }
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
        // What became of each message spoken so far (messagesHeard), where
        // Orca is heard.
        heard: () => messagesHeard(speech.log),
        // Waits until the message text, spoken after the first `from`
        // messages, has been heard whole; fails once it was cut or dropped,
        // or after `seconds`. what says which run it was.
        async waitToHear(text, what, from = 0, seconds = 30) {
            const deadline = Date.now() + seconds * 1000;
            for (;;) {
                const messages = reader.heard().slice(from);
                const at = messages.findIndex((message) => message.text === text);
                const outcome = messages[at]?.outcome;
                if (outcome === "whole") return;
                const heard = () => messages.map((message) => `${message.outcome}: ${message.text}`).join("\n");
                if (outcome === "cut" || outcome === "dropped") {
                    assert.fail(`${what}: “${text}” was ${outcome === "dropped" ? "dropped unplayed" : "cut as it played"}; the messages:\n${heard()}`);
                }
                if (Date.now() > deadline) assert.fail(`${what}: “${text}” was not heard within ${seconds} s; the messages:\n${heard()}`);
                await pause(100);
            }
        },
        // Keeps Orca's and Speech Dispatcher's logs for a look after a
        // failure, and says where.
        keepLogs() {
            const kept = fs.mkdtempSync(path.join(os.tmpdir(), "luvut-orca-logs-"));
            for (const file of [log, speech?.log].filter(Boolean)) {
                if (fs.existsSync(file)) fs.copyFileSync(file, path.join(kept, path.basename(file)));
            }
            return kept;
        },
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
