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
//   reload(), close()
"use strict";

const assert = require("node:assert/strict");
const fs = require("fs");
const net = require("net");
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
                await page.goto(url);
                return {
                    evaluate: (expression) => page.evaluate(expression),
                    click: (selector) => page.click(selector),
                    async pressButton(label) {
                        for (const button of await page.$$("#keys button")) {
                            if ((await button.evaluate((element) => element.textContent)) === label) {
                                await button.click();
                                return;
                            }
                        }
                        assert.fail(`the page has no button ${label}`);
                    },
                    async type(text) {
                        for (const key of text) await page.keyboard.press(key === "\r" ? "Enter" : key);
                    },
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

// A free port of this machine.
function freePort() {
    return new Promise((resolve, reject) => {
        const server = net.createServer().listen(0, "127.0.0.1", () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
        server.on("error", reject);
    });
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
        const port = await freePort();
        const driver = spawn(webkitDriver, [`--port=${port}`], {
            stdio: "ignore",
            env: { ...process.env, DISPLAY: x.display },
        });
        const base = `http://127.0.0.1:${port}`;
        for (let tries = 0; ; tries++) {
            const ready = await command(base, "GET", "/status").catch(() => null);
            if (ready?.ready) break;
            if (tries === 100) throw new Error("WebKitWebDriver did not start");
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
                await session("POST", "/url", { url });
                return {
                    evaluate: (expression) => session("POST", "/execute/sync", { script: `return ${expression};`, args: [] }),
                    click: async (selector) => session("POST", `/element/${await element("css selector", selector)}/click`, {}),
                    async pressButton(label) {
                        const button = await element("xpath", `//div[@id="keys"]/button[.="${label}"]`);
                        await session("POST", `/element/${button}/click`, {});
                    },
                    type: (text) => session("POST", "/actions", keyActions(text)),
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
