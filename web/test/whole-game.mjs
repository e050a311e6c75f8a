// The whole game in the browser: the autoplayer plays from the screen showing (the menu)
// to the end of the game, fast-forwarded, for the browser test and the benchmark.
import { sleep } from "./devtools.mjs";

// The page itself watches the game once per browser frame, where a poll from Node could
// miss the short end screen (the autoplayer goes on to a new game after it).
const kWatch = `(() => {
    window.nrRun = { levels: [], end: null };
    let level = JSON.parse(Module.ccall("nrStateJson", "string")).level;
    const watch = () => {
        const s = JSON.parse(Module.ccall("nrStateJson", "string"));
        if (s.level !== level) nrRun.levels.push({ level: level, money: s.money });
        level = s.level;
        if (s.scene === "win" || s.scene === "game_over") {
            nrRun.end = { scene: s.scene, level: s.level, money: s.money };
        } else {
            requestAnimationFrame(watch);
        }
    };
    requestAnimationFrame(watch);
})()`;

// Plays on `game` (a GamePage on the menu), `speed` game frames per browser frame, the
// game's random draws from `seed`. Answers how it ended (`scene` "win" or "game_over",
// `level`, `money`), each finished level's money, the seconds and frames it took.
export async function playWholeGame(game, { speed, seed, timeoutMs = 20 * 60 * 1000 }) {
    await game.page.evaluate(kWatch);
    const started = Date.now();
    await game.page.evaluate(`Module.ccall('nrAutoplay', null, ['number', 'number'], [${speed}, ${seed}])`);
    let run;
    do {
        if (Date.now() - started > timeoutMs) {
            throw new Error(`the whole game took over ${timeoutMs / 1000} s`);
        }
        await sleep(200);
        run = await game.page.evaluate("nrRun");
    } while (!run.end);
    return { ...run.end, levels: run.levels, seconds: (Date.now() - started) / 1000,
             frames: Number(await game.body("frames")) };
}
