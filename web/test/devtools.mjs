// A small DevTools-protocol client for the browser checks (browser-test.mjs, check-fetch.mjs,
// offline-test.mjs): serves a folder over HTTP on 127.0.0.1, starts the Chromium on PATH
// headless with a profile of its own and drives its pages, as tabs or as windows of their
// own. Nothing is downloaded.
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";

const kTypes = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
    ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
    ".webmanifest": "application/manifest+json",
};

// Serves `root` read-only; answers 404 for anything outside it or missing. The answer can
// switch to another folder (serve), and the server can go away and come back on the same
// address (stop, start), as a site does for a new build or a phone without network.
// `bytesServed` counts the bodies sent, over all folders.
export async function serveFolder(root) {
    const served = { bytesServed: 0 };
    const server = createServer((request, response) => {
        const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
        const file = join(root, path.endsWith("/") ? path + "index.html" : path);
        if (!file.startsWith(root) || !statSync(file, { throwIfNoEntry: false })?.isFile()) {
            response.writeHead(404).end();
            return;
        }
        const body = readFileSync(file);
        served.bytesServed += body.length;
        response.writeHead(200, { "Content-Type": kTypes[extname(file)] || "application/octet-stream",
                                  "Cache-Control": "no-store" });
        response.end(body);
    });
    const listen = (port) => new Promise((resolve) => server.listen(port, "127.0.0.1", resolve));
    await listen(0);
    const port = server.address().port;
    return Object.assign(served, {
        url: `http://127.0.0.1:${port}/`,
        serve(folder) { root = folder; },
        async stop() {
            const closed = new Promise((resolve) => server.close(resolve));
            server.closeAllConnections();
            await closed;
        },
        start: () => listen(port),
        close: () => server.close(),
    });
}

// `extraFlags` are added to Chromium's command line. close() ends the browser and removes its
// profile; call it once, after the last page is done with.
export async function launchBrowser(extraFlags = []) {
    const profile = mkdtempSync(join(tmpdir(), "nr-chromium-"));
    // A process group of its own, so that close() can wait for every helper process.
    const chromium = spawn("chromium", ["--headless", "--no-sandbox", "--disable-gpu",
                                        "--no-first-run", "--remote-debugging-port=0",
                                        `--user-data-dir=${profile}`, ...extraFlags, "about:blank"],
                           { stdio: ["ignore", "ignore", "pipe"], detached: true });
    const endpoint = await new Promise((resolve, reject) => {
        let text = "";
        chromium.on("exit", () => reject(new Error("chromium exited at start-up:\n" + text)));
        chromium.stderr.on("data", (chunk) => {
            text += chunk;
            const found = /DevTools listening on (ws:\/\/\S+)/.exec(text);
            if (found) resolve(found[1]);
        });
    });
    const port = new URL(endpoint).port;
    let browserSocket;
    return {
        port,
        endpoint,
        async firstPage() {
            const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
            return connectPage(targets.find((t) => t.type === "page").webSocketDebuggerUrl);
        },
        async newPage(url) {
            const target = await (await fetch(`http://127.0.0.1:${port}/json/new?${url}`,
                                              { method: "PUT" })).json();
            return connectPage(target.webSocketDebuggerUrl);
        },
        // A page in a window of its own: a tab behind another gets no animation frames, and
        // so a game in it would stand still.
        async newWindow(url = "about:blank") {
            browserSocket ??= connectPage(endpoint); // one connection, however many ask at once
            const { targetId } = await (await browserSocket).send("Target.createTarget",
                                                                  { url, newWindow: true });
            return connectPage(`ws://127.0.0.1:${port}/devtools/page/${targetId}`);
        },
        async close() {
            if (browserSocket) (await browserSocket).close();
            await endGroup(chromium);
            rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
        },
    };
}

// The renderers and the storage service can outlive the browser by a moment and still
// write into the profile: the profile may go only once the whole group has ended.
async function endGroup(chromium) {
    const alive = () => {
        try {
            process.kill(-chromium.pid, 0);
            return true;
        } catch {
            return false;
        }
    };
    for (const [signal, waitMs] of [["SIGTERM", 5000], ["SIGKILL", 5000]]) {
        if (alive()) process.kill(-chromium.pid, signal);
        for (const deadline = Date.now() + waitMs; alive() && Date.now() < deadline;) await sleep(50);
    }
}

// A DevTools connection to one page (or to the browser itself, for its Target methods).
export async function connectPage(socketUrl) {
    const socket = new WebSocket(socketUrl);
    await new Promise((resolve, reject) => {
        socket.addEventListener("open", resolve);
        socket.addEventListener("error", reject);
    });
    let nextId = 1;
    const pending = new Map();
    socket.addEventListener("message", (event) => {
        const message = JSON.parse(event.data);
        const waiter = pending.get(message.id);
        if (waiter) {
            pending.delete(message.id);
            message.error ? waiter.reject(new Error(message.error.message)) : waiter.resolve(message.result);
        }
    });
    const send = (method, params = {}) => new Promise((resolve, reject) => {
        const id = nextId++;
        pending.set(id, { resolve, reject });
        socket.send(JSON.stringify({ id, method, params }));
    });
    return {
        send,
        async evaluate(expression) {
            const reply = await send("Runtime.evaluate", { expression, returnByValue: true,
                                                           awaitPromise: true });
            if (reply.exceptionDetails) {
                throw new Error(`page script failed: ${expression}: ${reply.exceptionDetails.text}`);
            }
            return reply.result.value;
        },
        close() { socket.close(); },
    };
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
