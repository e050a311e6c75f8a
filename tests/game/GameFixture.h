// GameTest: the fixture the game tests share. Each test gets a fresh HeadlessGame (the test
// is skipped when the asset package, on which the scenes measure themselves, is not built),
// optionally a level layout of its own, and short ways to talk to the driver: run a script
// that must succeed, take a command's reply, read `state` parsed, and wait for a condition
// within a frame budget. A fixture derives from GameTest and passes its GameLaunch to the
// constructor; the layout for testing is reset after every test.
#pragma once

#include "HeadlessGame.h"
#include "JsonValue.h"
#include "automation/AutomationReport.h"
#include "levels/LevelGame.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <span>
#include <string>
#include <string_view>

// How each test's game starts.
struct GameLaunch {
    // Why the test needs the asset package: the message of the skip without it.
    const char* needsPackage = "the game measures itself on the asset package";
    std::uint32_t seed = 7;
    HeadlessGame::Start start = HeadlessGame::Start::Play;
    // The layout every level is built from, set once the game has started; empty keeps the
    // levels' own.
    std::span<const Placement> layout = {};
};

class GameTest : public ::testing::Test {
protected:
    explicit GameTest(GameLaunch launch = {}) : mLaunch(launch) {}

    void SetUp() override {
        if (!HeadlessGame::hasAssetPackage()) {
            GTEST_SKIP() << mLaunch.needsPackage;
        }
        restart();
        if (!mLaunch.layout.empty()) {
            LevelGame::setLayoutForTesting(mLaunch.layout);
        }
    }
    void TearDown() override {
        mGame.reset();
        LevelGame::setLayoutForTesting({});
    }

    // A fresh game as at the start of the test (the layout for testing stays as it is).
    // Only one game runs at a time: a new one takes over the engine's singletons.
    void restart() {
        mGame.reset();
        mGame = std::make_unique<HeadlessGame>(mLaunch.seed, mLaunch.start);
    }
    // Runs `script`, which must succeed; a failure names the driver's error output. The
    // failure is fatal to this call only: wrap it in ASSERT_NO_FATAL_FAILURE where the test
    // cannot go on.
    void run(const std::string& script) { ASSERT_EQ(mGame->run(script), 0) << mGame->err(); }
    void frames(int count) { run("frames " + std::to_string(count) + "\n"); }
    // What the driver wrote in reply to `command` (one line of script, newline optional).
    std::string reply(const std::string& command) {
        const std::size_t before = mGame->out().size();
        run(command.ends_with('\n') ? command : command + "\n");
        return mGame->out().substr(before);
    }
    // The driver's `state`, parsed.
    JsonValue state() { return JsonValue::parse(reply("state")); }
    // The running screen's name as `state` reports it, or "null" when it has none. Read from
    // the scene itself, so that a wait can ask for it every frame.
    static std::string screen() {
        const std::string name = screenNameOf(eng::Director::getInstance().getRunningScene());
        return name.empty() ? "null" : name;
    }
    // The open dialog's name as `state` reports it, or "null" when none is open.
    std::string dialog() {
        const JsonValue name = state()["dialog"];
        return name.isNull() ? "null" : name.string();
    }
    // Whether `state` (a parsed reply) shows a text that reads exactly `text`.
    static bool showsText(const JsonValue& state, std::string_view text) {
        for (const JsonValue& shown : state["texts"].items()) {
            if (shown.string() == text) {
                return true;
            }
        }
        return false;
    }
    // The texts `state` shows, one line each, for a failure's message.
    static std::string textsOf(const JsonValue& state) {
        std::string lines;
        for (const JsonValue& shown : state["texts"].items()) {
            lines += "\n  " + shown.string();
        }
        return lines;
    }
    // The play scene's layer, of the level the test has started.
    static GameScene& scene() { return *GameScene::running(); }
    eng::RecordingAudio& audio() { return mGame->audio(); }
    // See HeadlessGame::runUntil.
    int runUntil(const std::function<bool()>& done, int frameBudget, std::string_view what) {
        return mGame->runUntil(done, frameBudget, what);
    }

    std::unique_ptr<HeadlessGame> mGame;

private:
    GameLaunch mLaunch;
};
