// The browser build's downloads checked against local servers in headless Chromium, in real
// time over the DevTools protocol:
//   node --experimental-websocket web/test/check-fetch.mjs SITE [HTTP_PORT HTTPS_PORT]
// SITE is the built site folder; without the ports free ones are taken. fetch-check-server.py
// (next to this file) serves the site over HTTP and the promotion files over both HTTP and
// HTTPS (a certificate of its own, which this Chromium is told to accept). Each case is a
// window of the game given its promotion addresses in the page's query string; all run at
// once, in about 20 s, the timeout case waiting the client's real 15 s. What is checked: the
// requests the servers saw, the game's log (the client's "download failed"/"download
// refused" lines) and, for the download that works, the picture on the pause dialog and the
// link it sends when touched; a picture damaged after its header never reaches the dialog. Prints one line per case and exits 1 if any failed. Nothing is
// downloaded.
import { spawn } from "node:child_process";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { launchBrowser, sleep } from "./devtools.mjs";
import { GamePage, kDesignHeight, kDesignWidth } from "./game-page.mjs";

const args = process.argv.slice(2);
const site = resolve(args[0] || "");
let httpPort = Number(args[1] || 0), httpsPort = Number(args[2] || 0);
const kLink = "https://127.0.0.1/more-games";

let server, browser;
async function finish(code, message) {
    (code ? console.error : console.log)("check-fetch: " + message);
    server?.kill();
    await browser?.close();
    process.exit(code);
}
setTimeout(() => finish(1, "FAILED: the check took over 2 minutes"), 120000).unref();

// The servers, and every promotion request they saw, with the time it came in. Answers once
// both listen, with the ports they got.
const requests = [];
async function startServers() {
    const script = join(dirname(fileURLToPath(import.meta.url)), "fetch-check-server.py");
    server = spawn("python3", [script, site, String(httpPort), String(httpsPort)],
                   { stdio: ["pipe", "pipe", "inherit"] });
    await new Promise((resolve, reject) => {
        let text = "";
        server.on("exit", () => reject(new Error("the server script ended at start-up")));
        server.stdout.on("data", (chunk) => {
            text += chunk;
            let end;
            while ((end = text.indexOf("\n")) >= 0) {
                const line = text.slice(0, end);
                text = text.slice(end + 1);
                const ready = /^ready (\d+) (\d+)$/.exec(line);
                if (ready) {
                    [httpPort, httpsPort] = [Number(ready[1]), Number(ready[2])];
                    resolve();
                }
                const found = /^request (\w+) (\S+)$/.exec(line);
                if (found) requests.push({ scheme: found[1], path: found[2], at: Date.now() });
            }
        });
    });
}

const secure = (file, name) => `https://127.0.0.1:${httpsPort}/promo/${file}?case=${name}`;
const plain = (file, name) => `http://127.0.0.1:${httpPort}/promo/${file}?case=${name}`;
const requestsOf = (name) => requests.filter((r) => r.path.endsWith(`?case=${name}`));
const downloadLines = (log) => log.split("\n").filter((line) => line.startsWith("download "));

function expect(condition, message) {
    if (!condition) throw new Error(message);
}

// The client's one line for `url`, waited for; returns it with the time it was first seen.
async function failureLine(page, url, timeoutMs = 25000) {
    let line;
    await page.waitFor(async () => {
        line = downloadLines(await page.log())
            .find((l) => l.includes(`: ${url}: `) || l.endsWith(`: ${url}`));
        return line !== undefined;
    }, `a download line for ${url}`, timeoutMs);
    return { line, at: Date.now() };
}

// From the menu to the pause dialog; answers the downloaded pictures it shows: the sprites of
// neither a file nor a frame, of the served picture's shape (their size in points depends on
// the content scale, their shape does not).
async function pauseDialogPictures(page) {
    await page.waitForState((s) => s.scene === "menu" && !s.in_transition, "the menu");
    await page.tapOn({ frame: "button_start.png" });
    await page.waitForState((s) => s.scene === "play" && !s.in_transition, "the play scene");
    await page.escape();
    await page.waitForDialog("pause");
    return page.findAll((n) => n.type === "Sprite" && !n.file && !n.frame &&
                               Math.abs(n.width * 31 - n.height * 47) < 0.01);
}

// Each case: the three addresses given to the page and what must come of them; made once
// the servers have their ports.
function caseList() {
    return [
        {
            name: "none",
            async check(page) {
                await page.waitFrames(60);
                const lines = downloadLines(await page.log());
                expect(lines.length === 0, `without addresses the log has ${JSON.stringify(lines)}`);
                return "no addresses: nothing logged";
            },
        },
        {
            name: "ok",
            flag: secure("flag.txt", "ok"), link: secure("link.txt", "ok"), image: secure("picture.png", "ok"),
            async check(page) {
                await page.waitFor(async () => requestsOf("ok").length === 3, "the three requests");
                const order = requestsOf("ok").map((r) => r.path.split("?")[0]);
                expect(order[0] === "/promo/flag.txt" && order.includes("/promo/picture.png"),
                       `requests in the order ${order}: the flag's "true" did not reach the game`);
                await page.page.evaluate("window.nrMessages = []; document.addEventListener(" +
                                    "'nuggetrush-message', (e) => nrMessages.push(e.detail))");
                const pictures = await pauseDialogPictures(page);
                expect(pictures.length === 1, "the pause dialog shows no downloaded 47 x 31 picture");
                await page.tap(pictures[0].world_x, pictures[0].world_y);
                const moreGame = "nrMessages.map(JSON.parse).filter((m) => m.name === 'moreGame')";
                await page.waitFor(async () => (await page.page.evaluate(moreGame + ".length")) > 0,
                                   "the picture's moreGame message");
                const [message] = await page.page.evaluate(moreGame);
                expect(message.params.IdMoreGame === kLink, `the picture sends ${JSON.stringify(message)}`);
                const lines = downloadLines(await page.log());
                expect(lines.length === 0, `the log has ${JSON.stringify(lines)}`);
                return "flag, link and picture delivered: picture on the pause dialog, link sent on touch";
            },
        },
        {
            name: "damaged",
            flag: secure("flag.txt", "damaged"), link: secure("link.txt", "damaged"),
            image: secure("damaged.png", "damaged"),
            async check(page) {
                await page.waitFor(async () => requestsOf("damaged").length === 3, "the three requests");
                // The browser's verdict on the picture comes between two frames.
                await page.waitFrames(30);
                const pictures = await pauseDialogPictures(page);
                expect(pictures.length === 0, "the pause dialog shows the damaged picture");
                await page.find({ text: "Instruction" });
                return "picture with a sound header and damaged data refused: the pause dialog as without one";
            },
        },
        {
            name: "refused",
            flag: plain("flag.txt", "refused"),
            async check(page) {
                const { line } = await failureLine(page, this.flag);
                expect(line.startsWith("download refused, not https"), `logged ${line}`);
                await sleep(500);
                expect(requestsOf("refused").length === 0, "the http address was requested");
                return "http address refused, no request made";
            },
        },
        {
            name: "announced",
            flag: secure("big.txt", "announced"),
            async check(page) {
                const { line } = await failureLine(page, this.flag);
                expect(line.endsWith("announces 8192 bytes, above the cap of 4096"), `logged ${line}`);
                await page.waitFrames(30);
                expect(requestsOf("announced").length === 1, "a request followed the failed flag");
                return "8 KiB announced body refused at its Content-Length";
            },
        },
        {
            name: "stream",
            flag: secure("flag-false.txt", "stream"), link: secure("big-stream.txt", "stream"),
            image: secure("picture.png", "stream"),
            async check(page) {
                const { line, at } = await failureLine(page, this.link);
                expect(line.endsWith("the body grows past the cap of 4096 bytes"), `logged ${line}`);
                const streamed = requestsOf("stream").find((r) => r.path.startsWith("/promo/big-stream.txt"));
                expect(streamed && at - streamed.at < 5000,
                       "the streamed body was not abandoned within 5 s (all of it takes 51 s)");
                expect(!requestsOf("stream").some((r) => r.path.startsWith("/promo/picture.png")),
                       `the picture was asked for: the flag's "false" did not reach the game`);
                return `unannounced body abandoned past the cap after ${at - streamed.at} ms`;
            },
        },
        {
            name: "redirect",
            flag: secure("to-http", "redirect"),
            async check(page) {
                const { line } = await failureLine(page, this.flag);
                expect(line.endsWith(`redirected to ${plain("flag.txt", "redirect")}, which is not https`),
                       `logged ${line}`);
                await page.waitFrames(30);
                expect(requestsOf("redirect").length === 2, "a request followed the redirected flag");
                return "redirect to http refused";
            },
        },
        {
            name: "status",
            flag: secure("missing", "status"),
            async check(page) {
                const { line } = await failureLine(page, this.flag);
                expect(line.endsWith("status 404"), `logged ${line}`);
                return "404 refused";
            },
        },
        {
            name: "timeout",
            flag: secure("hang", "timeout"),
            async check(page) {
                const { line, at } = await failureLine(page, this.flag, 40000);
                expect(line.endsWith("no answer within 15000 ms"), `logged ${line}`);
                const asked = requestsOf("timeout")[0];
                const waited = at - asked.at;
                // The client's clock starts before the request reaches the server.
                expect(waited > 12000 && waited < 18000, `gave up after ${waited} ms`);
                return `silent server given up after ${waited} ms`;
            },
        },
    ];
}

function pageUrl(entry) {
    const query = new URLSearchParams();
    for (const [key, url] of [["flag", entry.flag], ["link", entry.link], ["image", entry.image]]) {
        if (url) query.set(`promo-${key}-url`, url);
    }
    const text = query.toString();
    return `http://127.0.0.1:${httpPort}/${text ? "?" + text : ""}`;
}

try {
    await startServers();
    browser = await launchBrowser(["--ignore-certificate-errors"]);
    const cases = caseList();
    const results = await Promise.allSettled(cases.map(async (entry) => {
        const page = new GamePage(await browser.newWindow(), { timeoutMs: 30000 });
        try {
            await page.open(pageUrl(entry), kDesignWidth, kDesignHeight, false);
            return await entry.check(page);
        } catch (error) {
            const seen = requestsOf(entry.name).map((r) => `${r.scheme} ${r.path}`);
            // A wait that ran out has given the log already.
            const log = error.message.includes("\nlog: ") ? "" : `\n  log: ${(await page.log()).trim()}`;
            throw new Error(`${error.message}\n  requests: ${seen.join(", ")}${log}`);
        }
    }));
    let failed = 0;
    results.forEach((result, i) => {
        if (result.status === "fulfilled") {
            console.log(`ok   ${cases[i].name}: ${result.value}`);
        } else {
            failed++;
            console.log(`FAIL ${cases[i].name}: ${result.reason.message}`);
        }
    });
    await finish(failed ? 1 : 0, failed ? `FAILED: ${failed} of ${cases.length} cases`
                                        : `all ${cases.length} cases passed`);
} catch (error) {
    await finish(1, "FAILED: " + error.message);
}
