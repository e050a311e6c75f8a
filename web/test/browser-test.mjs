// The browser build played end to end in headless Chromium, in real time:
//   node --experimental-websocket web/test/browser-test.mjs SITE [--game BINARY] [--out DIR]
// SITE is the built site folder. On a desktop-sized page with the mouse: the sound effects
// decoded and unlocked by the first click, Start, the claw launched, Escape for the pause
// dialog, Save Game, the page reloaded, Resume: the saved level comes back, P pauses it and
// Escape closes that dialog; then the tab is
// closed and a new one still finds the saved game, and leaving the game from its exit
// dialog stops it. On a phone-sized page with touch: full screen at the first touch, a new
// game, the claw launched by a finger, the back gesture for the pause dialog. The rating,
// best scores and more-games panels answer their buttons. Then the whole game, won by the autoplayer fast-forwarded. With --game (the desktop binary), first
// of all, the menu and the goal screen drawn by the browser at held game frames are compared
// with the headless driver's screenshots of the same frames. Prints the load time, the frame time and the download
// sizes; exits 1 on the first failed step.
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { launchBrowser, serveFolder, sleep } from "./devtools.mjs";
import { GamePage, kDesignHeight, kDesignWidth } from "./game-page.mjs";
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

// Start from the menu, through the goal screen, to a level being played.
async function startPlaying(game, newGame) {
    await game.tapOn({ frame: "button_start.png" });
    if (newGame) {
        await game.waitForDialog("load_resume", "the load dialog");
        await game.tapOn({ text: "New Game" });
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
    // The ten sound effects are loaded at start-up; each must decode.
    await game.waitFor(() => game.page.evaluate(
        "(() => { const sounds = Object.values(Module.nrAudio.buffers);" +
        " return sounds.length >= 10 && sounds.every((sound) => sound !== null); })()"),
        "the sound effects decoded");
    await startPlaying(game, false);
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
    // A letter reaches the game as the key it is, typed with Shift too.
    await game.press({ key: "P", code: "KeyP", windowsVirtualKeyCode: 80, modifiers: 8 });
    await game.waitForDialog("pause", "the pause dialog from the P key");
    await game.escape();
    await game.waitForState((s) => s.dialog === null, "the pause dialog closing");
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

// The buttons a phone app answers itself answer in the browser too: the star with the rating
// panel, the settings dialog's trophy with the best scores board and More Game with its
// panel; Escape closes each panel and leaves what was under it.
async function answersRun(url) {
    const game = new GamePage(await browser.newPage("about:blank"));
    await game.open(url, 960, 640, false);
    await game.waitForState((s) => s.scene === "menu" && settled(s), "the menu");
    await game.tapOn({ frame: "rate-btn-0.png" });
    await game.waitForDialog("about_rating", "the rating panel");
    await game.escape();
    await game.waitForState((s) => s.dialog === null, "the rating panel closing");
    await game.tapOn({ frame: "option-btn-0.png" });
    await game.waitForDialog("setting");
    for (const [what, panel] of [[{ frame: "leaderboard-btn-0.png" }, "best_scores"],
                                 [{ text: "More Game" }, "about_more_games"]]) {
        await game.tapOn(what);
        await game.waitForDialog(panel, `the ${panel} panel`);
        await game.escape();
        await game.waitForState((s) => s.dialog === "setting", `the ${panel} panel closing`);
    }
    await game.expectCleanLog();
    await game.closeTab();
}

// The menu and the goal screen at the game frames the headless driver's pictures of them are
// taken at (compareScreens): the page starts with the game's clock held and the test runs the
// frames, so the machine's speed and load make no difference. Needs fresh storage (no saved
// game), so it runs first.
const kScreensScript = "frames 60\nscreenshot MENU\ntap 735 310\nframes 60\nscreenshot GOAL\n";
async function screensRun(url) {
    const game = new GamePage(await browser.newPage("about:blank"));
    await game.openHeld(url, 960, 640);
    await game.runFrames(60);
    await game.screenshotHeldFrame(join(out, "browser-menu.png"));
    await game.tap(735, 310);
    await game.runFrames(60);
    const state = await game.state();
    if (state.scene !== "goal") fail(`the held page shows ${state.scene}, not the goal screen`);
    await game.screenshotHeldFrame(join(out, "browser-goal.png"));
    await game.expectCleanLog();
    await game.closeTab();
}

// The whole game, from the menu on: the autoplayer starts a new game and plays it
// fast-forwarded with a fixed seed (the same game every run); it must win. 120 game frames
// (2 s) to a browser frame: the end screen shows for 2.5 s, so the page's watch still sees it.
async function wholeGameRun(url) {
    const game = new GamePage(await browser.newPage("about:blank"));
    await game.open(url, 960, 640, false);
    const run = await playWholeGame(game, { speed: 120, seed: 1, timeoutMs: 6 * 60 * 1000 });
    if (run.scene !== "win") fail(`the whole game ended in ${run.scene} at level ${run.level}`);
    await game.expectCleanLog();
    await game.closeTab();
    return run;
}

// The browser's pictures of the menu and of the goal screen against the headless driver's
// pictures of the same game frames, both softened first (a blur of 2 px), so that the two
// renderers' different edge smoothing of text and scaled pictures counts little and a
// missing, moved or resized thing counts a lot. Two root mean square differences of the
// colours (0 to 1): over the whole screen, and over the worst 32 × 32 tile. Measured: the
// screens match within 0.005 whole and 0.05 in a tile (the edges of the goal's text); a line
// of text missing makes 0.040 and 0.36, the line drawn 3 % larger 0.017 and 0.22.
const kWholeLimit = 0.01, kTileLimit = 0.1, kTile = 32;
function softPixels(file) {
    return execFileSync("convert", [file, "-blur", "0x2", "-depth", "8", "rgb:-"],
                        { maxBuffer: 64 << 20 });
}
function difference(fileA, fileB) {
    const a = softPixels(fileA), b = softPixels(fileB);
    if (a.length !== b.length || a.length !== kDesignWidth * kDesignHeight * 3) {
        fail(`${fileA} and ${fileB} are not both ${kDesignWidth} × ${kDesignHeight}`);
    }
    let total = 0, worstTile = 0;
    for (let ty = 0; ty < kDesignHeight; ty += kTile) {
        for (let tx = 0; tx < kDesignWidth; tx += kTile) {
            let sum = 0;
            for (let y = ty; y < ty + kTile; ++y) {
                for (let i = (y * kDesignWidth + tx) * 3; i < (y * kDesignWidth + tx + kTile) * 3; ++i) {
                    sum += ((a[i] - b[i]) / 255) ** 2;
                }
            }
            total += sum;
            worstTile = Math.max(worstTile, Math.sqrt(sum / (kTile * kTile * 3)));
        }
    }
    return { whole: Math.sqrt(total / a.length), worstTile };
}
function compareScreens() {
    const headless = (name) => join(out, `headless-${name}.png`);
    execFileSync(game, ["--headless", "--seed", "1", "--data-dir", mkdtempSync(join(tmpdir(), "nr-data-"))],
                 { input: kScreensScript.replace("MENU", headless("menu")).replace("GOAL", headless("goal")) });
    return ["menu", "goal"].map((name) => {
        const { whole, worstTile } = difference(join(out, `browser-${name}.png`), headless(name));
        if (!(whole < kWholeLimit && worstTile < kTileLimit)) {
            fail(`the ${name} differs from the headless picture by ${whole.toFixed(4)} over the ` +
                 `screen and ${worstTile.toFixed(4)} in a tile (RMSE; limits ${kWholeLimit}, ${kTileLimit})`);
        }
        return `${name} ${whole.toFixed(4)} (tile ${worstTile.toFixed(4)})`;
    }).join(", ");
}

try {
    server = await serveFolder(site);
    browser = await launchBrowser();
    if (game) await screensRun(server.url);
    const desktop = await desktopRun(server.url);
    await phoneRun(server.url);
    await answersRun(server.url);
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
