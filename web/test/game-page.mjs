// One page of the game in headless Chromium, for the browser checks (browser-test.mjs,
// check-fetch.mjs): loads it, reads the game's state and node tree through the page's
// nrStateJson and nrTreeJson, waits for states and frames, and taps design points with the
// mouse or a finger. A step that fails throws an Error saying what it waited for; each check
// reports it its own way.
import { writeFileSync } from "node:fs";
import { sleep } from "./devtools.mjs";

export const kDesignWidth = 960, kDesignHeight = 640;

function fail(message) {
    throw new Error(message);
}

export class GamePage {
    // `page` is a connection from devtools.mjs. With `touch` taps are a finger's, else the
    // mouse's; `timeoutMs` is how long waitFor waits when not told.
    constructor(page, { touch = false, timeoutMs = 20000 } = {}) {
        this.page = page;
        this.touch = touch;
        this.timeoutMs = timeoutMs;
    }

    // Loads `url` on a page of that size; answers the milliseconds to the first drawn frame
    // once the menu is there.
    async open(url, width, height, mobile) {
        await this.page.send("Page.enable");
        await this.page.send("Emulation.setDeviceMetricsOverride",
                             { width, height, deviceScaleFactor: 1, mobile });
        await this.page.send("Emulation.setTouchEmulationEnabled",
                             { enabled: this.touch, maxTouchPoints: 1 });
        return this.load(() => this.page.send("Page.navigate", { url }));
    }

    // Loads `url` with the game's clock held ("?held"): nothing runs until runFrames, so the
    // test decides at which game frame each picture is taken. Answers once the game has
    // launched (its fonts loaded), before its first frame.
    async openHeld(url, width, height) {
        await this.page.send("Page.enable");
        await this.page.send("Emulation.setDeviceMetricsOverride",
                             { width, height, deviceScaleFactor: 1, mobile: false });
        await this.page.send("Page.navigate", { url: url + "?held" });
        await this.waitFor(() => this.page.evaluate("document.body?.dataset.frames !== undefined"),
                           "the game's launch", 30000);
    }

    // While held: runs `count` game frames of exactly 1/60 s, as the headless driver's
    // `frames` does.
    async runFrames(count) {
        await this.page.evaluate(`Module.ccall('nrRunFrames', null, ['number'], [${count}])`);
    }

    // While held: waits until every picture the current frame asked for has decoded, draws
    // the frame again and saves what the page shows.
    async screenshotHeldFrame(file) {
        await this.waitFor(() => this.page.evaluate(
            "Object.values(Module.nrImages || {}).every((image) => image !== null)"), "the pictures");
        await this.page.evaluate("Module.ccall('nrRedraw', null, [], [])");
        await this.page.evaluate("new Promise((drawn) => requestAnimationFrame(() => drawn(true)))");
        await this.screenshot(file);
    }

    async reload() { return this.load(() => this.page.send("Page.reload", { ignoreCache: true })); }

    // Milliseconds from the request to the first drawn frame.
    async load(request) {
        // The old document answers until the new one replaces it: it is marked first.
        await this.page.evaluate("window.nrOldDocument = true");
        const started = Date.now();
        await request();
        await this.waitFor(async () => !(await this.page.evaluate("window.nrOldDocument === true")) &&
                                       Number(await this.body("frames")) >= 1, "the first frame", 30000);
        const firstFrame = Date.now() - started;
        await this.waitFor(async () => (await this.state())?.scene === "menu" &&
                                       !(await this.state()).in_transition, "the menu");
        return firstFrame;
    }

    body(name) { return this.page.evaluate(`document.body && document.body.dataset.${name} || 0`); }
    async log() { return this.page.evaluate("document.getElementById('log')?.textContent || ''"); }
    async state() {
        const text = await this.page.evaluate(
            "window.Module && Module.calledRun ? Module.ccall('nrStateJson', 'string') : 'null'");
        return JSON.parse(text);
    }
    async tree() { return JSON.parse(await this.page.evaluate("Module.ccall('nrTreeJson', 'string')")); }

    // Lets the game run `count` more frames (a dialog's opening, a fade's end).
    async waitFrames(count) {
        const target = Number(await this.body("frames")) + count;
        await this.waitFor(async () => Number(await this.body("frames")) >= target, `${count} frames`);
    }

    async waitFor(test, what, timeoutMs = this.timeoutMs) {
        const deadline = Date.now() + timeoutMs;
        while (!(await test())) {
            if (Date.now() > deadline) {
                fail(`waited ${timeoutMs} ms for ${what}; state: ${JSON.stringify(await this.state())}\n` +
                     `log: ${await this.log()}`);
            }
            await sleep(50);
        }
    }
    async waitForState(test, what, timeoutMs) {
        await this.waitFor(async () => { const s = await this.state(); return s && test(s); }, what, timeoutMs);
    }

    // Waits until the dialog `name` (as the state names it) is open and grown in, so that its
    // buttons take taps.
    async waitForDialog(name, what = `the ${name} dialog`) {
        await this.waitForState((s) => s.dialog === name, what);
        await this.waitFrames(40);
    }

    // Fails when the page's log holds an error line (a script error, an unreadable asset).
    async expectCleanLog() {
        const log = await this.log();
        if (/error/i.test(log)) fail("the page logged an error: " + log);
    }

    // The visible nodes for which `test` holds, depth first.
    async findAll(test) {
        const found = [];
        const walk = (node) => {
            if (!node.visible) return;
            if (test(node)) found.push(node);
            node.children.forEach(walk);
        };
        walk(await this.tree());
        return found;
    }

    // The topmost visible node showing `frame` or with the text `text`.
    async find({ frame, text }) {
        const found = await this.findAll((node) => (frame && node.frame === frame) ||
                                                   (text && node.text === text));
        if (found.length === 0) fail(`nothing on screen shows ${frame || text}`);
        return found[found.length - 1];
    }

    async tapOn(what) {
        const node = await this.find(what);
        await this.tap(node.world_x, node.world_y);
    }

    // A press and release at a design point (y up, as the game has it), as a finger or the
    // mouse's left button.
    async tap(x, y) {
        const box = await this.page.evaluate(
            "(() => { const r = document.getElementById('canvas').getBoundingClientRect();" +
            " return [r.left, r.top, r.width, r.height]; })()");
        const cssX = box[0] + x * box[2] / kDesignWidth;
        const cssY = box[1] + (kDesignHeight - y) * box[3] / kDesignHeight;
        if (this.touch) {
            const point = [{ x: cssX, y: cssY, id: 1 }];
            await this.page.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point });
            await sleep(40);
            await this.page.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
        } else {
            const base = { x: cssX, y: cssY, button: "left", clickCount: 1 };
            await this.page.send("Input.dispatchMouseEvent", { type: "mousePressed", ...base });
            await sleep(40);
            await this.page.send("Input.dispatchMouseEvent", { type: "mouseReleased", ...base });
        }
    }

    async escape() {
        await this.press({ key: "Escape", code: "Escape", windowsVirtualKeyCode: 27 });
    }

    // A key pressed and released; `key` holds the fields of the Input domain's key event.
    async press(key) {
        await this.page.send("Input.dispatchKeyEvent", { type: "keyDown", ...key });
        await this.page.send("Input.dispatchKeyEvent", { type: "keyUp", ...key });
    }

    async closeTab() {
        await this.page.send("Page.close");
        this.page.close();
    }

    async screenshot(file) {
        const shot = await this.page.send("Page.captureScreenshot", { format: "png" });
        writeFileSync(file, Buffer.from(shot.data, "base64"));
    }
}
