// The browser build measured in headless Chromium (run by hand, never by the tests):
//   node --experimental-websocket bench/web-play.mjs SITE GAME [FRAMES_PER_BROWSER_FRAME]
// SITE is the built site folder, GAME the desktop binary. First the busiest level (34, 41
// targets): its saved game is made by the headless driver, planted in the page's storage,
// resumed, and the frame time (game step and canvas drawing) averaged over 5 s of real-time
// play. Then the whole game: the autoplayer plays from a new game to the end (seed 1), at
// FRAMES_PER_BROWSER_FRAME game frames per browser frame (default 30), and every level's
// money is printed.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { launchBrowser, serveFolder, sleep } from "../web/test/devtools.mjs";
import { GamePage } from "../web/test/game-page.mjs";
import { playWholeGame } from "../web/test/whole-game.mjs";

const [siteArg, game, speedArg] = process.argv.slice(2);
const site = resolve(siteArg || "");
const speed = Number(speedArg || 30);
const kBusiestLevel = 34;

// The saved game of the busiest level, two seconds in, as the desktop game writes it.
function busiestLevelFiles() {
    const dir = mkdtempSync(join(tmpdir(), "nr-bench-web-"));
    execFileSync(game, ["--headless", "--seed", "1", "--data-dir", dir],
                 { input: `frames 60\nlevel ${kBusiestLevel}\nframes 120\nsave\nframes 60\n` });
    const files = ["game_data.plist", "settings.plist"].map(
        (name) => [name, readFileSync(join(dir, name), "utf8")]);
    rmSync(dir, { recursive: true, force: true });
    return files;
}

async function frameTimeOfBusiestLevel(game, files) {
    const planted = files.map(([name, text]) => `FS.writeFile('/data/${name}', ${JSON.stringify(text)});`);
    await game.page.evaluate(`${planted.join("")} new Promise((done) => FS.syncfs(false, done))`);
    await game.reload();
    await game.tapOn({ frame: "button_start.png" });
    await game.waitForDialog("load_resume", "the load dialog");
    await game.tapOn({ text: "Resume" });
    await game.waitForState((s) => s.scene === "play" && s.level === kBusiestLevel && !s.in_transition,
                            `level ${kBusiestLevel}`, 30000);
    await game.waitForPictures();
    const busy = Number(await game.body("busyMs")), frames = Number(await game.body("frames"));
    await sleep(5000);
    const ms = (Number(await game.body("busyMs")) - busy) / (Number(await game.body("frames")) - frames);
    const targets = (await game.state()).play.targets.length;
    return { ms, targets };
}

const server = await serveFolder(site);
const browser = await launchBrowser();
try {
    const game = new GamePage(await browser.firstPage());
    await game.open(server.url, 960, 640, false);
    const busiest = await frameTimeOfBusiestLevel(game, busiestLevelFiles());
    console.log(`level ${kBusiestLevel} (${busiest.targets} targets): ${busiest.ms.toFixed(2)} ms per frame`);
    await game.reload();
    const run = await playWholeGame(game, { speed, seed: 1 });
    for (const entry of run.levels) console.log(`  level ${entry.level} done, money ${entry.money}`);
    console.log(`whole game: ${run.scene} at level ${run.level} with ${run.money} after ${run.seconds} s ` +
                `(${run.frames} frames, ${speed} per browser frame)`);
} finally {
    server.close();
    await browser.close();
}
