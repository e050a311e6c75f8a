// Loads the served page in headless Chromium in real time over the DevTools protocol, waits
// until the game has run FRAMES frames (default 120), and saves a screenshot.
//   node --experimental-websocket web/check-menu.mjs URL OUT.png [FRAMES]
// Chromium is the one on PATH; nothing is downloaded.
import { spawn } from "node:child_process";
import { writeFileSync } from "node:fs";

const [url, out, framesArg] = process.argv.slice(2);
const wantFrames = Number(framesArg || 120);
const browser = spawn("chromium", ["--headless", "--no-sandbox", "--disable-gpu",
                                   "--window-size=960,640", "--remote-debugging-port=0",
                                   "about:blank"], { stdio: ["ignore", "ignore", "pipe"] });
const fail = (message) => { console.error("check-menu: " + message); browser.kill(); process.exit(1); };
setTimeout(() => fail("timed out"), 60000).unref();

const endpoint = await new Promise((resolve) => {
    let text = "";
    browser.stderr.on("data", (chunk) => {
        text += chunk;
        const found = /DevTools listening on (ws:\/\/\S+)/.exec(text);
        if (found) resolve(found[1]);
    });
});
const port = new URL(endpoint).port;
const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
const page = targets.find((t) => t.type === "page");
const socket = new WebSocket(page.webSocketDebuggerUrl);
await new Promise((resolve) => socket.addEventListener("open", resolve));
let nextId = 1;
const pending = new Map();
socket.addEventListener("message", (event) => {
    const message = JSON.parse(event.data);
    if (pending.has(message.id)) {
        pending.get(message.id)(message.result);
        pending.delete(message.id);
    }
});
const send = (method, params = {}) => new Promise((resolve) => {
    const id = nextId++;
    pending.set(id, resolve);
    socket.send(JSON.stringify({ id, method, params }));
});
const evaluate = async (expression) =>
    (await send("Runtime.evaluate", { expression, returnByValue: true })).result.value;

await send("Page.enable");
await send("Emulation.setDeviceMetricsOverride",
           { width: 960, height: 640, deviceScaleFactor: 1, mobile: false });
const started = Date.now();
await send("Page.navigate", { url });
for (;;) {
    const frames = Number(await evaluate("document.body && document.body.dataset.frames || 0"));
    if (frames >= wantFrames) break;
    await new Promise((resolve) => setTimeout(resolve, 100));
}
console.log(`frames ${wantFrames} after ${Date.now() - started} ms`);
const log = await evaluate("document.getElementById('log').textContent");
if (log) console.log(log.trim());
const shot = await send("Page.captureScreenshot", { format: "png" });
writeFileSync(out, Buffer.from(shot.data, "base64"));
browser.kill();
process.exit(0);
