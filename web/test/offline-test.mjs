// The browser build installed and played offline, in headless Chromium over the DevTools
// protocol:
//   node --experimental-websocket web/test/offline-test.mjs SITE
// SITE is the built site folder. One visit: the page is installable (its manifest read with
// no errors, no installability errors) and its service worker caches exactly the build's
// files. A second visit gets nothing but the worker's script from the network. Then the
// server goes away and the page is offline: a reload still starts the game, and a level is
// played. Back online, a half-deployed build (the next build's worker beside this build's
// files) fails to install and changes nothing; the whole next build, served on the same
// address, is picked up at the next visit: the page reloads into it and the cache holds that
// build's files only; it too then plays offline. A third build found while a level is being
// played waits: the game goes on undisturbed, and the page moves to it at the next visit.
// Prints the sizes and load times measured; exits 1 on the first failed step.
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { cpSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { launchBrowser, serveFolder } from "./devtools.mjs";
import { GamePage } from "./game-page.mjs";

const site = resolve(process.argv[2] || "");
const kStamp = join(dirname(fileURLToPath(import.meta.url)), "..", "stamp-service-worker.cmake");

let browser, server, scratch;
function fail(message) {
    throw new Error(message);
}
async function finish(code, message) {
    (code ? console.error : console.log)("offline-test: " + message);
    await server?.stop();
    await browser?.close();
    if (scratch) rmSync(scratch, { recursive: true, force: true });
    process.exit(code);
}
setTimeout(() => finish(1, "FAILED: the test took over 3 minutes"), 180000).unref();

// A build as its service worker names it: its version and its files with their SHA-256.
function buildOf(folder) {
    const worker = readFileSync(join(folder, "service-worker.js"), "utf8");
    const version = /const kVersion = "([0-9a-f]+)";/.exec(worker)?.[1];
    const files = [...worker.matchAll(/\["([^"]+)", "([0-9a-f]{64})"\]/g)].map((m) => m[1]);
    if (!version || files.length === 0) fail(`${folder}/service-worker.js names no build`);
    const sha256 = (name) => createHash("sha256").update(readFileSync(join(folder, name))).digest("hex");
    return { folder, version, files, hashes: Object.fromEntries(files.map((name) => [name, sha256(name)])) };
}

// A later build: this one with the page titled `title`, stamped again.
function makeLaterBuild(name, title) {
    const folder = join(scratch, name);
    cpSync(site, folder, { recursive: true });
    const page = readFileSync(join(folder, "index.html"), "utf8");
    if (!page.includes("<title>Nugget Rush</title>")) fail("the page's title is not Nugget Rush");
    writeFileSync(join(folder, "index.html"), page.replace("<title>Nugget Rush</title>",
                                                           `<title>${title}</title>`));
    execFileSync("cmake", [`-DNR_WEB_SITE=${folder}`, "-P", kStamp]);
    return { ...buildOf(folder), title };
}

// The next build caught halfway through its deploy: its worker already there, every other
// file still this build's.
function makeHalfDeployed(next) {
    const folder = join(scratch, "half");
    cpSync(site, folder, { recursive: true });
    cpSync(join(next.folder, "service-worker.js"), join(folder, "service-worker.js"));
    return folder;
}

// Runs `expression` in the page; false while the page is between two documents.
async function evaluateSoon(game, expression) {
    try {
        return await game.page.evaluate(expression);
    } catch {
        return false;
    }
}

// Every file in the page's caches, as "cache name/file name" to its SHA-256.
const kCachedHashes = `(async () => {
    const found = {};
    for (const name of await caches.keys()) {
        const cache = await caches.open(name);
        for (const request of await cache.keys()) {
            const body = await (await cache.match(request)).arrayBuffer();
            const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", body));
            found[name + "/" + new URL(request.url).pathname.slice(1)] =
                Array.from(digest, (byte) => byte.toString(16).padStart(2, "0")).join("");
        }
    }
    return found;
})()`;

// The caches hold `build` and nothing else: each of its files, byte for byte.
async function expectCached(game, build) {
    const found = await game.page.evaluate(kCachedHashes);
    const wanted = Object.fromEntries(build.files.map((name) => [`nugget-rush-${build.version}/${name}`,
                                                                 build.hashes[name]]));
    const sorted = (entries) => JSON.stringify(Object.entries(entries).sort());
    if (sorted(found) !== sorted(wanted)) {
        fail(`the caches hold ${sorted(found)}, not build ${build.version}: ${sorted(wanted)}`);
    }
}

async function expectInstallable(game) {
    const manifest = await game.page.send("Page.getAppManifest");
    if (!manifest.url) fail("the page names no web app manifest");
    if (manifest.errors.length > 0) fail("the manifest has errors: " + JSON.stringify(manifest.errors));
    const data = JSON.parse(manifest.data);
    if (data.display !== "fullscreen" || data.orientation !== "landscape") {
        fail("the manifest asks for " + data.display + " and " + data.orientation);
    }
    const { installabilityErrors } = await game.page.send("Page.getInstallabilityErrors");
    if (installabilityErrors.length > 0) fail("not installable: " + JSON.stringify(installabilityErrors));
}

// Start, the goal screen, the level; the claw sent out.
async function playLevel(game) {
    await game.tapOn({ frame: "button_start.png" });
    await game.waitForState((s) => s.scene === "play" && !s.in_transition, "the play scene", 30000);
    await game.tap(480, 300);
    await game.waitForState((s) => s.play.rope.state !== "swinging", "the claw going out");
    await game.expectCleanLog();
}

async function goOffline(game) {
    await server.stop();
    await game.page.send("Network.emulateNetworkConditions",
                         { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
}
async function goOnline(game, folder) {
    server.serve(folder);
    await server.start();
    await game.page.send("Network.emulateNetworkConditions",
                         { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
}
// The page reloads itself into `build` (once the browser has found its worker and the worker
// has cached it) and shows its menu; the cache then holds that build only.
async function waitForBuild(game, build) {
    await game.waitFor(async () => (await evaluateSoon(game, "document.title")) === build.title &&
                                   (await evaluateSoon(game, "navigator.serviceWorker.controller !== null")),
                       `the page moving to build ${build.version}`, 60000);
    await game.waitForState((s) => s.scene === "menu" && !s.in_transition, "the new build's menu", 30000);
    await expectCached(game, build);
}

const reload = (game) => game.load(() => game.page.send("Page.reload", {}));

// The server's worker, looked for now (as the browser does at a visit): answers the state
// the new worker ends its install in.
const kUpdateNow = `navigator.serviceWorker.getRegistration().then((registration) =>
    registration.update().then(() => new Promise((ended) => {
        const worker = registration.installing;
        if (!worker) ended("no new worker");
        worker.addEventListener("statechange", () => {
            if (worker.state !== "installing") ended(worker.state);
        });
    })))`;

try {
    scratch = mkdtempSync(join(tmpdir(), "nr-offline-test-"));
    const build = buildOf(site);
    const next = makeLaterBuild("next", "Nugget Rush (next build)");
    const third = makeLaterBuild("third", "Nugget Rush (third build)");
    const half = makeHalfDeployed(next);
    server = await serveFolder(site);
    browser = await launchBrowser();
    const game = new GamePage(await browser.firstPage());
    await game.page.send("Network.enable");

    const firstVisitMs = await game.open(server.url, 960, 640, false);
    await game.waitFor(() => evaluateSoon(game, "navigator.serviceWorker.controller !== null"),
                       "the service worker taking the page", 60000);
    const firstVisitBytes = server.bytesServed;
    await expectInstallable(game);
    await expectCached(game, build);

    const secondVisitMs = await reload(game);
    const secondVisitBytes = server.bytesServed - firstVisitBytes;
    const workerBytes = statSync(join(site, "service-worker.js")).size;
    if (secondVisitBytes > workerBytes) {
        fail(`the second visit took ${secondVisitBytes} bytes from the network, more than the worker's script`);
    }

    await goOffline(game);
    const offlineMs = await reload(game);
    await playLevel(game);

    await goOnline(game, half);
    const halfState = await game.page.evaluate(kUpdateNow);
    if (halfState !== "redundant") fail(`the half-deployed build's worker ended ${halfState}`);
    await expectCached(game, build);

    server.serve(next.folder);
    await game.page.send("Page.reload", {});
    await waitForBuild(game, next);

    await goOffline(game);
    await reload(game);
    if ((await game.page.evaluate("document.title")) !== next.title) fail("offline, the old build came back");
    await playLevel(game);

    await goOnline(game, third.folder);
    await game.page.evaluate("window.nrOldDocument = true");
    const thirdState = await game.page.evaluate(kUpdateNow);
    if (thirdState !== "installed") fail(`the third build's worker ended ${thirdState}, not waiting`);
    await game.waitFrames(30);
    if (!(await game.page.evaluate("window.nrOldDocument === true"))) fail("the page reloaded during play");
    if (!(await game.page.evaluate("navigator.serviceWorker.getRegistration().then((r) => r.waiting !== null)"))) {
        fail("the third build's worker took over during play");
    }
    await game.waitForState((s) => s.scene === "play", "the level going on");
    await game.page.send("Page.reload", {});
    await waitForBuild(game, third);

    const size = (name) => statSync(join(site, name)).size;
    const extra = ["manifest.webmanifest", "service-worker.js", "icon-192.png", "icon-512.png"];
    await finish(0, `passed. first frame: first visit ${firstVisitMs} ms, second visit (from the cache) ` +
                    `${secondVisitMs} ms, offline ${offlineMs} ms; network: first visit ` +
                    `${(firstVisitBytes / 1e6).toFixed(2)} MB, second visit ${secondVisitBytes} bytes; ` +
                    `added files: ${extra.map((name) => `${name} ${size(name)}`).join(", ")} bytes`);
} catch (error) {
    await finish(1, "FAILED: " + error.message);
}
