// The page in the browser engines beside Chromium, behind one small
// interface for their tests: Gecko (Firefox ESR, through puppeteer's
// WebDriver BiDi) and WebKit (WebKitGTK's MiniBrowser, through its
// WebKitWebDriver over plain WebDriver, on an X server of its own under
// Xvfb). Each engine starts once for its tests; open() loads a page in a
// fresh tab, whose tab answers:
//
//   evaluate(expression)   the value of a JavaScript expression in the page
//   click(selector)        a click on the element, as a mouse gives it
//   pressButton(label)     a click on the page's key of that label
//   type(text)             keys typed at the focused element ("\r" is Enter)
//   press(key, shift)      a named key, Tab, Escape, Home, End or PageDown,
//                          Shift held if asked
//   print()                the page printed on A4, as the bytes of a PDF
//                          (Gecko alone: WebKitWebDriver has no command
//                          to print)
//   reload(), close()
"use strict";

const assert = require("node:assert/strict");
const fs = require("fs");
const { spawn } = require("child_process");
const { pause } = require("./browser.js");
const { startXvfb } = require("./x_server.js");

// Gecko through puppeteer, which speaks WebDriver BiDi to it.
const firefoxBinary = "/usr/lib/firefox-esr/firefox-esr";
const firefox = {
    name: "Firefox",
    whyNot() {
        if (!fs.existsSync(firefoxBinary)) return "Debian's firefox-esr is not installed";
        try {
            require.resolve("puppeteer-core");
        } catch {
            return "the npm package puppeteer-core is not installed (npm ci)";
        }
        return "";
    },
    async start() {
        const puppeteer = require("puppeteer-core");
        const browser = await puppeteer.launch({
            browser: "firefox",
            protocol: "webDriverBiDi",
            executablePath: firefoxBinary,
            headless: true,
        });
        return {
            async open(url) {
                const context = await browser.createBrowserContext();
                const page = await context.newPage();
                // A page that never loads is closed with the error.
                await page.goto(url).catch(async (error) => {
                    await context.close().catch(() => {});
                    throw error;
                });
                return {
                    evaluate: (expression) => page.evaluate(expression),
                    click: (selector) => page.click(selector),
                    // Found in view in one look at the page, then clicked
                    // at its middle as the mouse does.
                    async pressButton(label) {
                        const at = await page.$$eval(
                            "#keys button",
                            (buttons, wanted) => {
                                const button = buttons.find((candidate) => candidate.textContent === wanted);
                                if (button === undefined) return null;
                                button.scrollIntoView({ block: "nearest" });
                                const box = button.getBoundingClientRect();
                                return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
                            },
                            label,
                        );
                        assert.ok(at !== null, `the page has no button ${label}`);
                        await page.mouse.click(at.x, at.y);
                    },
                    async type(text) {
                        for (const key of text) await page.keyboard.press(key === "\r" ? "Enter" : key);
                    },
                    async press(key, shift = false) {
                        if (shift) await page.keyboard.down("Shift");
                        await page.keyboard.press(key);
                        if (shift) await page.keyboard.up("Shift");
                    },
                    print: async () => Buffer.from(await page.pdf({ format: "A4" })),
                    reload: () => page.reload(),
                    close: () => context.close(),
                };
            },
            close: () => browser.close(),
        };
    },
};

// WebKit through WebKitWebDriver, a WebDriver server, whose HTTP commands
// are few enough to send as they are.
const webkitDriver = "/usr/bin/WebKitWebDriver";
const miniBrowser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

// The port on which a process listens at 127.0.0.1, or 0 while it has none.
// The driver is given port 0, so that the kernel hands it a free port as it
// binds: a port found free and handed over later could be taken by another
// run's server in between, and the tests would then drive that run's
// browser.
function listeningPort(pid) {
    const sockets = new Set();
    for (const fd of fs.readdirSync(`/proc/${pid}/fd`)) {
        try {
            sockets.add(fs.readlinkSync(`/proc/${pid}/fd/${fd}`));
        } catch {
            // The descriptor was closed meanwhile.
        }
    }
    for (const line of fs.readFileSync(`/proc/${pid}/net/tcp`, "utf8").split("\n").slice(1)) {
        const [, local, , state, , , , , , inode] = line.trim().split(/\s+/);
        const [address, port] = local?.split(":") ?? [];
        // 0A is LISTEN; the address is in the kernel's byte order.
        if (state === "0A" && address === "0100007F" && sockets.has(`socket:[${inode}]`)) return parseInt(port, 16);
    }
    return 0;
}

// Sends a WebDriver command; its value, or a failure with what it said.
async function command(base, method, path, body) {
    const response = await fetch(base + path, {
        method,
        headers: { "Content-Type": "application/json" },
        body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${JSON.stringify(answer.value)}`);
    return answer.value;
}

// WebDriver's key for Enter, and the key actions that type text.
const enterKey = "\uE007";
const keyActions = (text) => ({
    actions: [
        {
            type: "key",
            id: "keyboard",
            actions: [...text].flatMap((character) => {
                const value = character === "\r" ? enterKey : character;
                return [
                    { type: "keyDown", value },
                    { type: "keyUp", value },
                ];
            }),
        },
    ],
});

// WebDriver's codes of the named keys, and a press of one, Shift held if
// asked.
const namedKeys = { Tab: "\uE004", Escape: "\uE00C", Shift: "\uE008", End: "\uE010", Home: "\uE011", PageDown: "\uE00F" };
const namedKeyActions = (key, shift) => {
    const held = shift ? [namedKeys.Shift] : [];
    return {
        actions: [
            {
                type: "key",
                id: "keyboard",
                actions: [
                    ...held.map((value) => ({ type: "keyDown", value })),
                    { type: "keyDown", value: namedKeys[key] },
                    { type: "keyUp", value: namedKeys[key] },
                    ...held.map((value) => ({ type: "keyUp", value })),
                ],
            },
        ],
    };
};

const webkit = {
    name: "WebKit",
    whyNot() {
        for (const [file, what] of [
            [webkitDriver, "webkit2gtk-driver"],
            [miniBrowser, "webkit2gtk-driver's MiniBrowser"],
            ["/usr/bin/Xvfb", "xvfb"],
        ]) {
            if (!fs.existsSync(file)) return `Debian's ${what} is not installed (${file})`;
        }
        return "";
    },
    async start() {
        const x = await startXvfb();
        const driver = spawn(webkitDriver, ["--port=0"], {
            stdio: "ignore",
            env: { ...process.env, DISPLAY: x.display },
        });
        let ended = false;
        driver.on("exit", () => {
            ended = true;
        });
        let base = "";
        for (let tries = 0; ; tries++) {
            if (ended || tries === 100) throw new Error("WebKitWebDriver did not start");
            const port = listeningPort(driver.pid);
            base = `http://127.0.0.1:${port}`;
            const ready = port && (await command(base, "GET", "/status").catch(() => null));
            if (ready?.ready) break;
            await pause(50);
        }
        return {
            // Each tab is a session of its own: a browser of its own.
            async open(url) {
                const { sessionId } = await command(base, "POST", "/session", {
                    capabilities: {
                        alwaysMatch: { "webkitgtk:browserOptions": { binary: miniBrowser, args: ["--automation"] } },
                    },
                });
                const session = (method, path, body) => command(base, method, `/session/${sessionId}${path}`, body);
                const element = async (using, value) =>
                    Object.values(await session("POST", "/element", { using, value }))[0];
                // A session whose page never loads is ended with the error,
                // so that it holds none of the driver's sessions.
                await session("POST", "/url", { url }).catch(async (error) => {
                    await session("DELETE", "").catch(() => {});
                    throw error;
                });
                return {
                    evaluate: (expression) => session("POST", "/execute/sync", { script: `return ${expression};`, args: [] }),
                    click: async (selector) => session("POST", `/element/${await element("css selector", selector)}/click`, {}),
                    async pressButton(label) {
                        const button = await element("xpath", `//div[@id="keys"]/button[.="${label}"]`);
                        await session("POST", `/element/${button}/click`, {});
                    },
                    type: (text) => session("POST", "/actions", keyActions(text)),
                    press: (key, shift = false) => session("POST", "/actions", namedKeyActions(key, shift)),
                    reload: () => session("POST", "/refresh", {}),
                    close: () => session("DELETE", ""),
                };
            },
            close: async () => {
                driver.kill();
                x.stop();
            },
        };
    },
};

module.exports = { engines: [firefox, webkit] };
