// AutomationDriver: runs the game from a script instead of a person. One command per line
// (see docs/automation.md); each frame advances the clock by exactly 1/60 s, so the same
// seed and script give the same replies byte for byte. Used by the headless mode of the
// executable, by the end-to-end tests and by the benchmarks.
//
// Call order: the game must have launched (GameApp::applicationDidFinishLaunching) before
// run().
#pragma once

#include "automation/ScriptedFrame.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class RecordingAudio;
}
class DesktopHost;
class Monkey;

class AutomationDriver {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitScriptError = 2;
    static constexpr int kExitInvariant = 3; // `monkey` found a broken invariant
    static constexpr double kFrameSeconds = kScriptedFrameSeconds;
    // The longest script line taken, line break not counted: far more than any command needs.
    static constexpr std::size_t kMaxLineBytes = 4096;

    // `audio` is the installed player whose calls `sounds` reports; both references must
    // outlive the driver.
    AutomationDriver(std::ostream& out, std::ostream& err, DesktopHost& host,
                     eng::RecordingAudio& audio);
    ~AutomationDriver();

    // The run's seed, which `monkey` draws its events from (0 until set). Call before run().
    void setSeed(std::uint32_t seed);

    // Draws the current frame as the window would and writes it as a PNG at the path;
    // returns false when the picture cannot be made or written.
    using ScreenshotWriter = std::function<bool(const std::string& pngPath)>;
    // What `screenshot FILE` calls. Without one, every `screenshot` line fails as a picture
    // that cannot be written.
    void setScreenshotWriter(ScreenshotWriter writer) { mScreenshotWriter = std::move(writer); }

    // Runs every line of `script` until its end, `quit` or the game closing itself; returns
    // the process exit status. A malformed line, one over kMaxLineBytes or one that cannot be
    // read prints "error: line N: ..." on `err` and stops with kExitScriptError before
    // anything of that line runs; the error quotes at most the first 40 bytes of a word. A
    // `screenshot` that cannot be written prints "error: line N: cannot write screenshot 'FILE'"
    // and stops with kExitScriptError too. A broken invariant under `monkey` prints "error:
    // invariant: <which>" and stops with kExitInvariant.
    int run(std::istream& script);
    // Runs one line (numbered `lineNumber` for messages). Returns false when the run is over;
    // `status` then holds the exit status.
    bool runLine(const std::string& line, int lineNumber, int& status);

    void runFrames(long count);

private:
    struct Command {
        const char* name;
        std::vector<char> arguments; // 'i' whole number, 'n' number, 'w' word
        std::function<void(const std::vector<std::string>&)> run;
    };
    std::vector<Command> commandTable();
    // Ends the run with status 2 and `problem` when it is not empty.
    void fail(const std::string& problem);
    void screenshot(const std::string& path);
    // Prints what the random player did; a broken invariant ends the run with status 3.
    void monkey(long events);
    bool checkArguments(const Command& command, const std::vector<std::string>& args,
                        std::string& problem) const;

    std::ostream& mOut;
    std::ostream& mErr;
    DesktopHost& mHost;
    eng::RecordingAudio& mAudio;
    std::vector<Command> mCommands;
    ScreenshotWriter mScreenshotWriter;
    int mLineNumber = 0;
    bool mFailed = false;
    int mFailStatus = kExitScriptError;
    std::unique_ptr<Monkey> mMonkey;
    bool mQuit = false;
};
