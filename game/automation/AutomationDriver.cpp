/*
 * Reads a script line by line, splits each line into words and looks the first one up in a command
 * table. The arguments are checked before the command's action runs, so the actions read them
 * without checks of their own. Input commands queue touches and keys with the Director, frame
 * commands advance the game, and reports go to `mOut` as one line. Problems go to `mErr`; an
 * action that fails sets `mFailed`, which runLine turns into the end of the run and its exit
 * status.
 */
#include "automation/AutomationDriver.h"

#include "app/DesktopHost.h"
#include "app/ShownText.h"
#include "automation/AutomationReport.h"
#include "automation/Monkey.h"
#include "automation/TestHooks.h"
#include "autoplay/AutoplayHook.h"
#include "engine/Director.h"
#include "engine/JsonWriter.h"
#include "engine/RecordingAudio.h"
#include "engine/UserDefault.h"
#include "gameplay/GameScene.h"
#include "gameplay/PlayLimits.h"
#include "levels/LevelGame.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>

namespace {

// A word of the script as an error quotes it: its start, in characters a terminal shows.
std::string quoted(const std::string& word) {
    return "'" + shownText(word, 40) + "'";
}

// Splits at any white space, so an argument can't contain a space, and the carriage return of a
// Windows line ending is dropped.
std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    std::string word;
    while (stream >> word) {
        words.push_back(word);
    }
    return words;
}

// Accepts a minus sign but no plus. Trailing characters and numbers beyond long long are refused.
bool parseWhole(const std::string& text, long long& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// from_chars also reads "inf" and "nan", which the isfinite test turns away.
bool parseNumber(const std::string& text, double& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// For arguments checkArguments has already accepted, which is why the parse result is not looked
// at. Text that is no number would give 0.
long long wholeArg(const std::string& text) {
    long long value = 0;
    parseWhole(text, value);
    return value;
}

float numberArg(const std::string& text) {
    double value = 0;
    parseNumber(text, value);
    return static_cast<float>(value);
}

// The driver's own names for the keys and the gamepad buttons it presses, each standing for
// the key or button the window would report, in the order its errors list them.
struct InputName {
    const char* name;
    eng::KeyCode key;
};

// Both "back" and "backspace" are the Back control (see Controls).
constexpr InputName kKeyNames[] = {
    {"back", eng::KeyCode::Escape}, {"backspace", eng::KeyCode::Backspace},
    {"enter", eng::KeyCode::Enter}, {"space", eng::KeyCode::Space},
    {"left", eng::KeyCode::Left},   {"right", eng::KeyCode::Right},
    {"up", eng::KeyCode::Up},       {"down", eng::KeyCode::Down},
    {"tab", eng::KeyCode::Tab},     {"p", eng::KeyCode::P},
    {"d", eng::KeyCode::D},         {"f1", eng::KeyCode::F1},
};

// Kept apart from the keys because names overlap: `key up` and `pad up` send different codes.
constexpr InputName kPadNames[] = {
    {"a", eng::KeyCode::PadA},       {"b", eng::KeyCode::PadB},
    {"x", eng::KeyCode::PadX},       {"start", eng::KeyCode::PadStart},
    {"up", eng::KeyCode::PadUp},     {"down", eng::KeyCode::PadDown},
    {"left", eng::KeyCode::PadLeft}, {"right", eng::KeyCode::PadRight},
};

// Names match exactly, capitals included. An empty result is how checkArguments detects an unknown
// name.
std::optional<eng::KeyCode> inputNamed(std::span<const InputName> names, const std::string& name) {
    for (const InputName& entry : names) {
        if (name == entry.name) {
            return entry.key;
        }
    }
    return std::nullopt;
}

// "'back', 'backspace', ...".
std::string listed(std::span<const InputName> names) {
    std::string list;
    for (const InputName& entry : names) {
        list += (list.empty() ? "'" : ", '") + std::string(entry.name) + "'";
    }
    return list;
}

// Both events are queued back to back, with no frame run between them.
void pressAndRelease(eng::KeyCode key) {
    eng::Director& director = eng::Director::getInstance();
    director.queueKey(key, true);
    director.queueKey(key, false);
}

std::string settingsJson() {
    eng::JsonWriter json;
    json.beginObject();
    for (const auto& [key, value] : eng::UserDefault::getInstance().allIntegers()) {
        json.key(key);
        json.value(value);
    }
    json.endObject();
    return json.str();
}

} // namespace

// The actions in the table capture `this`, but none runs during construction, so it does not
// matter that mMonkey is made after mCommands.
AutomationDriver::AutomationDriver(std::ostream& out, std::ostream& err, DesktopHost& host,
                                   eng::RecordingAudio& audio)
    : mOut(out), mErr(err), mHost(host), mAudio(audio), mCommands(commandTable()),
      mMonkey(std::make_unique<Monkey>(0)) {}

// Defined here, where Monkey is a complete type: the header only declares it, and unique_ptr needs
// the full type to delete it.
AutomationDriver::~AutomationDriver() = default;

// Replaces the random player, so its sequence starts afresh from `seed`.
void AutomationDriver::setSeed(std::uint32_t seed) {
    mMonkey = std::make_unique<Monkey>(seed);
}

// Each row holds the name, one letter per argument and the action. The letters are what
// checkArguments goes by, so an action may read only as many arguments as its row lists.
std::vector<AutomationDriver::Command> AutomationDriver::commandTable() {
    eng::Director& director = eng::Director::getInstance();
    // Makes the action for one touch phase. The phase is captured by value because the action
    // outlives this call.
    auto touch = [&director](eng::TouchPhase phase) {
        return [&director, phase](const std::vector<std::string>& a) {
            director.queueTouch(phase, {numberArg(a[0]), numberArg(a[1])});
        };
    };
    // Makes an action that prints one reply and a line break; `reply` is called anew for each
    // command, so it reports the state at that moment.
    auto print = [this](std::function<std::string()> reply) {
        return [this, reply](const std::vector<std::string>&) {
            mOut << reply() << '\n';
        };
    };
    return {
        {"frames",
         {'i'},
         [this](const auto& a) {
             runFrames(static_cast<long>(wholeArg(a[0])));
         }},
        {"advance",
         {'n'},
         [this](const auto& a) {
             // Rounds to the nearest whole frame: 0.5 seconds gives 30 frames, 0.01 gives 0.6 and
             // so 1, and 0.008 gives 0.48 and so none.
             runFrames(std::lround(static_cast<double>(numberArg(a[0])) / kFrameSeconds));
         }},
        {"tap",
         {'n', 'n'},
         [touch](const auto& a) {
             // Queues the start and the end of the touch at the same point, without a frame
             // between them.
             touch(eng::TouchPhase::Began)(a);
             touch(eng::TouchPhase::Ended)(a);
         }},
        {"down", {'n', 'n'}, touch(eng::TouchPhase::Began)},
        {"move", {'n', 'n'}, touch(eng::TouchPhase::Moved)},
        {"up", {'n', 'n'}, touch(eng::TouchPhase::Ended)},
        {"key",
         {'w'},
         [](const auto& a) {
             // Dereferenced without a test because checkArguments has refused names that are not
             // in the table.
             pressAndRelease(*inputNamed(kKeyNames, a[0]));
         }},
        {"pad",
         {'w'},
         [](const auto& a) {
             pressAndRelease(*inputNamed(kPadNames, a[0]));
         }},
        {"state", {}, print([] { return stateJson(); })},
        {"tree", {}, print([] {
             return treeJson(eng::Director::getInstance().getRunningScene());
         })},
        {"messages", {}, print([this] { return mHost.takeMessagesJson(); })},
        {"sounds", {}, print([this] {
             // Read in a statement of its own: function arguments are evaluated in no fixed order,
             // so takeCalls could otherwise run first.
             const std::size_t dropped = mAudio.droppedCalls();
             return eng::audioCallsToJson(mAudio.takeCalls(), dropped);
         })},
        {"settings", {}, print([] { return settingsJson(); })},
        {"money",
         {'i'},
         [](const auto& a) {
             // The cast loses nothing, as checkArguments has limited the amount to
             // play::kMaxMoney.
             GameScene::mScoreGame = static_cast<std::int32_t>(wholeArg(a[0]));
         }},
        {"dynamite",
         {'i'},
         [](const auto& a) {
             GameScene::mCountBombGame = static_cast<std::int32_t>(wholeArg(a[0]));
         }},
        {"level",
         {'i'},
         [](const auto& a) {
             startLevel(static_cast<int>(wholeArg(a[0])));
         }},
        {"save",
         {},
         [this](const auto&) {
             // The helper returns an empty string on success, which fail() ignores.
             fail(saveAndLeave());
         }},
        {"resume",
         {},
         [this](const auto&) {
             fail(resumeSavedGame());
         }},
        {"boost",
         {'w'},
         [this](const auto& a) {
             fail(setBoost(a[0]));
         }},
        {"autoplay",
         {'w'},
         [this](const auto& a) {
             fail(switchAutoplay(a[0]));
         }},
        {"screenshot",
         {'w'},
         [this](const auto& a) {
             screenshot(a[0]);
         }},
        {"monkey",
         {'i'},
         [this](const auto& a) {
             monkey(static_cast<long>(wholeArg(a[0])));
         }},
        {"quit",
         {},
         [this](const auto&) {
             // Only sets a flag; runLine ends the run after the action returns.
             mQuit = true;
         }},
    };
}

// Checks the count first, then the kind of each argument, then the limits of single commands. The
// order matters: the later checks read args[0], which exists and parses only because the earlier
// ones passed.
bool AutomationDriver::checkArguments(const Command& command, const std::vector<std::string>& args,
                                      std::string& problem) const {
    const std::string name = command.name;
    if (args.size() != command.arguments.size()) {
        problem = "'" + name + "' takes " + std::to_string(command.arguments.size()) +
                  " argument(s), got " + std::to_string(args.size());
        return false;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        long long whole = 0;
        double number = 0;
        // The upper bound matches the casts to 32-bit types in the actions: 2147483647 passes,
        // 2147483648 is refused. A word of kind 'w' gets no check in this loop.
        if (command.arguments[i] == 'i' && (!parseWhole(args[i], whole) || whole < 0 ||
                                            whole > std::numeric_limits<std::int32_t>::max())) {
            problem =
                "'" + name + "' needs a whole number from 0 to 2147483647, not " + quoted(args[i]);
            return false;
        }
        if (command.arguments[i] == 'n' && !parseNumber(args[i], number)) {
            problem = "'" + name + "' needs a number, not " + quoted(args[i]);
            return false;
        }
    }
    if (name == "key" && !inputNamed(kKeyNames, args[0])) {
        problem = "unknown key " + quoted(args[0]) + " (the keys are " + listed(kKeyNames) + ")";
        return false;
    }
    if (name == "pad" && !inputNamed(kPadNames, args[0])) {
        problem = "unknown gamepad button " + quoted(args[0]) + " (the buttons are " +
                  listed(kPadNames) + ")";
        return false;
    }
    if (name == "money" && wholeArg(args[0]) > play::kMaxMoney) {
        problem = "'money' needs an amount from 0 to " + std::to_string(play::kMaxMoney) +
                  ", not " + quoted(args[0]);
        return false;
    }
    if (name == "level" &&
        (numberArg(args[0]) < 1 || numberArg(args[0]) > LevelGame::kCountLevel)) {
        problem = "'level' needs a level from 1 to 45, not '" + args[0] + "'";
        return false;
    }
    // The kind 'n' allows negative numbers, so they are refused here. The upper bound keeps the
    // frame count at 60 million or less.
    if (name == "advance" && (numberArg(args[0]) < 0 || numberArg(args[0]) > 1e6f)) {
        problem = "'advance' needs seconds from 0 to 1000000, not '" + args[0] + "'";
        return false;
    }
    return true;
}

// `status` is written only when the result is false. A problem in the arguments is reported before
// the action starts, so such a line has no effect on the game.
bool AutomationDriver::runLine(const std::string& line, int lineNumber, int& status) {
    const std::vector<std::string> words = splitWords(line);
    // Empty lines and comments count as done. Only the start of the first word makes a comment; a
    // # further on is part of the arguments.
    if (words.empty() || words[0][0] == '#') {
        return true;
    }
    const std::vector<std::string> args(words.begin() + 1, words.end());
    for (const Command& command : mCommands) {
        if (words[0] != command.name) {
            continue;
        }
        std::string problem;
        if (!checkArguments(command, args, problem)) {
            mErr << "error: line " << lineNumber << ": " << problem << '\n';
            status = kExitScriptError;
            return false;
        }
        // Set before the action, since fail() and screenshot() take the line number for their
        // messages from here.
        mLineNumber = lineNumber;
        command.run(args);
        // Flushed after each command, so a program that reads the replies through a pipe gets them
        // before the next line is run.
        mOut.flush();
        // Tested before the normal end: a command that failed keeps its error status even if the
        // game has also asked to close.
        if (mFailed) {
            status = mFailStatus;
            return false;
        }
        if (mQuit || eng::Director::getInstance().isEndRequested()) {
            status = kExitOk;
            return false;
        }
        return true;
    }
    mErr << "error: line " << lineNumber << ": unknown command " << quoted(words[0]) << '\n';
    status = kExitScriptError;
    return false;
}

// Reads at most kMaxLineBytes and the line break: a longer line is refused as soon as it is
// known to be longer, so a script of one endless line costs no memory.
int AutomationDriver::run(std::istream& script) {
    // One byte more than the limit, for the terminating null that getline writes. A line of
    // exactly 4096 bytes still fits.
    std::vector<char> buffer(kMaxLineBytes + 1);
    int status = kExitOk;
    for (int lineNumber = 1;; ++lineNumber) {
        script.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // A read error comes first, so that a line cut short by it is not run as if it were whole.
        if (script.bad()) {
            mErr << "error: line " << lineNumber << ": cannot read the script\n";
            return kExitScriptError;
        }
        // The count takes in the line break when there was one.
        const auto read = static_cast<std::size_t>(script.gcount());
        // An empty line still counts its line break, so zero can't be mistaken for one.
        if (read == 0) {
            return kExitOk; // the end of the script
        }
        // True when a line break was taken in, which the text must not include: "quit" with a
        // break counts 5 and keeps 4, while the same word at the end of the script counts 4 and
        // keeps 4.
        const bool ended = !script.fail() && !script.eof();
        const std::string line(buffer.data(), ended ? read - 1 : read);
        // getline fails without reaching the end when the buffer is full and the line goes on.
        // `line` then holds its first 4096 bytes, enough for the quote.
        if (script.fail() && !script.eof()) {
            mErr << "error: line " << lineNumber << ": longer than " << kMaxLineBytes
                 << " bytes, starting " << quoted(line) << '\n';
            return kExitScriptError;
        }
        if (!runLine(line, lineNumber, status)) {
            return status;
        }
        // A last line without a line break arrives together with the end of the script, so it is
        // run first and the loop ends here.
        if (script.eof()) {
            return kExitOk;
        }
    }
}

// The exit status stays at mFailStatus, which is kExitScriptError unless monkey() has changed it.
void AutomationDriver::fail(const std::string& problem) {
    if (!problem.empty()) {
        mErr << "error: line " << mLineNumber << ": " << problem << '\n';
        mFailed = true;
    }
}

// Without a writer the first test decides, so the empty function is not called.
void AutomationDriver::screenshot(const std::string& path) {
    if (!mScreenshotWriter || !mScreenshotWriter(path)) {
        mErr << "error: line " << mLineNumber << ": cannot write screenshot '" << path << "'\n";
        mFailed = true;
    }
}

// The summary is printed even when an invariant broke, so the event and frame counts are there to
// go with the error.
void AutomationDriver::monkey(long events) {
    const Monkey::Result result = mMonkey->play(events);
    eng::JsonWriter json;
    json.beginObject();
    json.key("events");
    json.value(result.events);
    json.key("frames");
    json.value(result.frames);
    json.key("game_closed");
    json.value(result.gameClosed);
    json.endObject();
    mOut << json.str() << '\n';
    if (!result.broken.empty()) {
        mErr << "error: invariant: " << result.broken << '\n';
        // Replaces the default status, so runLine hands kExitInvariant to the caller.
        mFailStatus = kExitInvariant;
        mFailed = true;
    }
}

// Stops early once the game asks to close, so fewer frames than `count` may run. A count of zero
// runs none.
void AutomationDriver::runFrames(long count) {
    eng::Director& director = eng::Director::getInstance();
    for (long i = 0; i < count && !director.isEndRequested(); ++i) {
        director.mainLoop(kFrameSeconds);
    }
}
