// The browser build played end to end in headless Chromium, in real time:
//   node --experimental-websocket web/test/browser-test.mjs SITE [--game BINARY] [--out DIR]
// SITE is the built site folder. On a desktop-sized page with the mouse: the sound effects
// decoded and unlocked by the first click, Start, the claw launched, Escape for the pause
// dialog, Save Game, the page reloaded, Resume: the saved level comes back; then the tab is
// closed and a new one still finds the saved game, and leaving the game from its exit
// dialog stops it. On a phone-sized page with touch: full screen at the first touch, a new
// game, the claw launched by a finger, the back gesture for the pause dialog. Then the
// whole game, won by the autoplayer fast-forwarded. With --game (the desktop binary) the
// menu and the goal screen drawn by the browser are compared with the headless driver's
// screenshots of the same screens. Prints the load time, the frame time and the download
// sizes; exits 1 on the first failed step.
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { launchBrowser, serveFolder, sleep } from "./devtools.mjs";
import { GamePage } from "./game-page.mjs";
import { playWholeGame } from "./whole-game.mjs";

const args = process.argv.slice(2);
const option = (name) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : undefined; };
const site = resolve(args[0] || "");
const game = option("--game");
const out = option("--out") || mkdtempSync(join(tmpdir(), "nr-browser-test-"));
mkdirSync(out, { recursive: true });

let browser, server;
function fail(message) {
    throw new Error(message);
}
async function finish(code, message) {
    (code ? console.error : console.log)("browser-test: " + message);
    server?.close();
    await browser?.close();
    process.exit(code);
}
setTimeout(() => finish(1, "FAILED: the whole test took over 10 minutes"), 600000).unref();

const settled = (s) => !s.in_transition;

// Start from the menu, through the goal screen (kept as `goalShot` when given), to a level
// being played.
async function startPlaying(game, newGame, goalShot) {
    await game.tapOn({ frame: "button_start.png" });
    if (newGame) {
        await game.waitForDialog("load_resume", "the load dialog");
        await game.tapOn({ text: "New Game" });
    }
    if (goalShot) {
        await game.waitForState((s) => s.scene === "goal" && settled(s), "the goal screen");
        await game.waitForPictures();
        await game.screenshot(goalShot);
    }
    await game.waitForState((s) => s.scene === "play" && settled(s), "the play scene", 30000);
}

async function launchClaw(game) {
    await game.tap(480, 300);
    await game.waitForState((s) => s.play.rope.state !== "swinging", "the claw going out");
}

// Desktop-sized, with the mouse: save, reload, resume; then a closed tab.
async function desktopRun(url) {
    const game = new GamePage(await browser.firstPage());
    const firstFrameMs = await game.open(url, 960, 640, false);
    await game.waitForPictures();
    await game.screenshot(join(out, "browser-menu.png"));
    // The ten sound effects are loaded at start-up; each must decode.
    await game.waitFor(() => game.page.evaluate(
        "(() => { const sounds = Object.values(Module.nrAudio.buffers);" +
        " return sounds.length >= 10 && sounds.every((sound) => sound !== null); })()"),
        "the sound effects decoded");
    await startPlaying(game, false, join(out, "browser-goal.png"));
    if (await game.page.evaluate("document.fullscreenElement !== null")) {
        fail("a click with the mouse took the page to full screen");
    }
    await game.waitFor(() => game.page.evaluate("Module.nrAudio.context.state === 'running'"),
                       "the sound unlocked by the first click");
    const startBusy = Number(await game.body("busyMs")), startFrames = Number(await game.body("frames"));
    await launchClaw(game);
    await sleep(1000);
    const frameMs = (Number(await game.body("busyMs")) - startBusy) /
                    (Number(await game.body("frames")) - startFrames);
    const level = await saveFromPauseDialog(game);

    await game.reload();
    await expectSavedGame(game, level);
    await game.tapOn({ text: "Resume" });
    await game.waitForState((s) => s.scene === "play" && s.level === level && settled(s),
                            `level ${level} resumed`, 30000);
    // Resuming uses the saved game up; a second save is what the new tab must find.
    await saveFromPauseDialog(game);
    await game.closeTab();

    const second = new GamePage(await browser.newPage(url));
    await second.open(url, 960, 640, false);
    await expectSavedGame(second, level);
    await leaveGame(second);
    await second.closeTab();
    return { firstFrameMs, frameMs };
}

// Escape, then the pause dialog's Save Game; waits until the browser's storage has it and
// answers the level saved.
async function saveFromPauseDialog(game) {
    await game.escape();
    await game.waitForDialog("pause");
    const level = (await game.state()).level;
    const savesBefore = Number(await game.body("storageSaves"));
    await game.tapOn({ text: "Save Game" });
    await game.waitForState((s) => s.scene === "menu" && settled(s), "the menu after saving");
    await game.waitFor(async () => Number(await game.body("storageSaves")) > savesBefore &&
                                   Number(await game.body("storagePending")) === 0,
                       "the saved game reaching the browser's storage");
    return level;
}

// From the load dialog: Back closes it, Back again asks to leave, Yes leaves: the frames
// stop and the page says goodbye.
async function leaveGame(game) {
    await game.escape();
    await game.waitForState((s) => s.dialog === null, "the load dialog closing");
    await game.escape();
    await game.waitForDialog("exit");
    await game.tapOn({ text: "Yes" });
    await game.waitFor(() => game.page.evaluate("!document.getElementById('farewell').hidden"),
                       "the farewell");
    const frames = Number(await game.body("frames"));
    await sleep(300);
    if (Number(await game.body("frames")) !== frames) fail("the game runs on after leaving");
}

async function expectSavedGame(game, level) {
    await game.tapOn({ frame: "button_start.png" });
    await game.waitForDialog("load_resume", "the load dialog of a saved game");
    const texts = (await game.state()).texts;
    if (!texts.includes(`Level ${level}`)) fail(`the load dialog shows ${JSON.stringify(texts)}`);
}

// Phone-sized (landscape), with touch: a new game, the claw, the back gesture.
async function phoneRun(url) {
    const game = new GamePage(await browser.newPage("about:blank"), { touch: true });
    await game.open(url, 844, 390, true);
    await startPlaying(game, true);
    if (!(await game.page.evaluate("document.fullscreenElement === document.documentElement"))) {
        fail("the phone's first touch did not take the page to full screen");
    }
    await launchClaw(game);
    await game.page.evaluate("history.back()");
    await game.waitForDialog("pause", "the pause dialog from the back gesture");
    await game.tapOn({ text: "Resume" });
    await game.waitForState((s) => s.dialog === null && !s.play.paused, "the game going on");
    await game.screenshot(join(out, "browser-phone.png"));
    await game.expectCleanLog();
    await game.closeTab();
}

// The whole game, from the menu on: the autoplayer starts a new game and plays it
// fast-forwarded with a fixed seed (the same game every run); it must win.
async function wholeGameRun(url) {
    const game = new GamePage(await browser.newPage("about:blank"));
    await game.open(url, 960, 640, false);
    const run = await playWholeGame(game, { speed: 60, seed: 1, timeoutMs: 6 * 60 * 1000 });
    if (run.scene !== "win") fail(`the whole game ended in ${run.scene} at level ${run.level}`);
    await game.expectCleanLog();
    await game.closeTab();
    return run;
}

// The browser's pictures of the menu and of the goal screen against the headless driver's
// pictures of the same screens: the root mean square difference of the softened colours
// (0 to 1). A missing line of text makes about 0.047, a missing row of buttons more.
function compareScreens() {
    const headless = (name) => join(out, `headless-${name}.png`);
    execFileSync(game, ["--headless", "--seed", "1", "--data-dir", mkdtempSync(join(tmpdir(), "nr-data-"))],
                 { input: `frames 60\nscreenshot ${headless("menu")}\ntap 735 310\nframes 60\n` +
                          `screenshot ${headless("goal")}\n` });
    return ["menu", "goal"].map((name) => {
        // Softened first, so that the two renderers' different edge smoothing of text and
        // scaled pictures counts little and a missing or misplaced thing counts a lot.
        const soft = (picture) => {
            const file = picture.replace(/\.png$/, "-soft.png");
            execFileSync("convert", [picture, "-blur", "0x2", file]);
            return file;
        };
        let result;
        try {
            result = execFileSync("compare", ["-metric", "RMSE", soft(join(out, `browser-${name}.png`)),
                                              soft(headless(name)), "null:"], { stdio: ["ignore", "pipe", "pipe"] });
        } catch (error) {
            result = error.stderr; // compare exits 1 when the pictures differ at all
        }
        const difference = Number(/\(([\d.e-]+)\)/.exec(String(result))?.[1]);
        if (!(difference < 0.035)) fail(`the ${name} differs from the headless picture by ${difference} (RMSE)`);
        return `${name} ${difference.toFixed(4)}`;
    }).join(", ");
}

try {
    server = await serveFolder(site);
    browser = await launchBrowser();
    const desktop = await desktopRun(server.url);
    await phoneRun(server.url);
    const whole = await wholeGameRun(server.url);
    const differences = game ? compareScreens() : "not compared";
    const size = (name) => (statSync(join(site, name)).size / 1e6).toFixed(2);
    await finish(0, `passed. first frame ${desktop.firstFrameMs} ms after the page was asked for; ` +
                    `${desktop.frameMs.toFixed(2)} ms per frame in play; whole game won with ` +
                    `${whole.money} in ${whole.seconds.toFixed(0)} s; RMSE against the headless pictures: ${differences}; ` +
                    `download: wasm ${size("nugget-rush.wasm")} MB, script ${size("nugget-rush.js")} MB, ` +
                    `assets ${size("nugget-rush.data")} MB; screenshots in ${out}`);
} catch (error) {
    await finish(1, "FAILED: " + error.message);
}
