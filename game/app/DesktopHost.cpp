/*
 * Receives the game's bridge messages, stores each one and acts on two kinds. receive compares the
 * text with the exit message, and otherwise sends it through moreGameLink, which cuts out and
 * unescapes the link, and openableLink, which filters it, before calling the opener. A step that
 * fails gives an empty optional and nothing is opened. Stored messages pile up until
 * takeMessagesJson empties the list.
 */
#include "app/DesktopHost.h"

#include "engine/CurlTransport.h"
#include "engine/Director.h"
#include "engine/MessageBridge.h"

#include <algorithm>
#include <charconv>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <utility>

// POSIX leaves this declaration to the program; openInBrowser passes it on so the child gets the
// same environment.
extern char** environ;

namespace {

// Made by the bridge's own toJson, so receive can compare whole strings without parsing.
const std::string kExitMessage = eng::MessageBridge::toJson("exitGameNow", {});
// Spacing and key order must match what the bridge writes, as the message is matched as text.
constexpr std::string_view kMoreGameStart = R"({"name": "moreGame", "params": {"IdMoreGame": ")";
constexpr std::string_view kMoreGameEnd = R"("}})";

// Undoes the bridge's string escapes (see JsonEscape.h); \u is only ever written for ASCII.
std::optional<std::string> unescapeJson(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A bare quote would end the JSON string, so the text would be more than one value.
        if (c == '"') {
            return std::nullopt;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= text.size()) {
            return std::nullopt;
        }
        // The two strings run in parallel: 'n' is at index 5 in the first, and index 5 of the
        // second is a line feed.
        const std::string_view simple = "\"\\/bfnrt";
        const std::string_view meant = "\"\\/\b\f\n\r\t";
        if (const std::size_t at = simple.find(text[i]); at != std::string_view::npos) {
            out += meant[at];
            continue;
        }
        unsigned code = 0;
        const char* digits = text.data() + i + 1;
        // The length test must come before from_chars, which would otherwise read past the end.
        // All four digits must be hex: 0041 gives 'A', while 00g1 stops early and is refused.
        if (text[i] != 'u' || i + 4 >= text.size() ||
            std::from_chars(digits, digits + 4, code, 16).ptr != digits + 4 || code >= 0x80) {
            return std::nullopt;
        }
        out += static_cast<char>(code);
        i += 4;
    }
    return out;
}

// The link the opener may see: trailing white space dropped (a downloaded text file often
// ends in a line break), then an https:// address with nothing a command line could
// misread.
std::optional<std::string> openableLink(std::string link) {
    const std::size_t end = link.find_last_not_of(" \t\r\n");
    // For "ab\n" end is 1 and the erase starts at 2; a link of only white space leaves an empty
    // string.
    link.erase(end == std::string::npos ? 0 : end + 1);
    const bool plain = std::all_of(link.begin(), link.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test without
        // this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte != 0x7f;
    });
    if (!plain || !eng::isHttpsUrl(link)) {
        return std::nullopt;
    }
    return link;
}

} // namespace

std::optional<std::string> moreGameLink(const std::string& json) {
    const std::string_view text = json;
    // The start ends with a quote and the end begins with one, so a single quote could satisfy
    // both tests; the size test rules that out and keeps the subtraction below from wrapping.
    if (!text.starts_with(kMoreGameStart) || !text.ends_with(kMoreGameEnd) ||
        text.size() < kMoreGameStart.size() + kMoreGameEnd.size()) {
        return std::nullopt;
    }
    return unescapeJson(text.substr(kMoreGameStart.size(),
                                    text.size() - kMoreGameStart.size() - kMoreGameEnd.size()));
}

void openInBrowser(const std::string& link) {
    std::string program = "xdg-open";
    std::string argument = link;
    // The argument array takes pointers to writable characters, hence the local copies.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return;
    }
    // Some openers stay until the browser closes: reaped on a thread of its own, never waited for.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
}

DesktopHost::DesktopHost(LinkOpener opener) : mOpener(std::move(opener)) {
    eng::MessageBridge::setReceiver([this](const std::string& json) { receive(json); });
}

DesktopHost::~DesktopHost() {
    eng::MessageBridge::setReceiver({});
}

void DesktopHost::receive(const std::string& json) {
    // Stored before anything acts on it, so exit messages and refused links are reported too.
    mMessages.push_back(json);
    if (json == kExitMessage) {
        eng::Director::getInstance().end();
        return;
    }
    if (!mOpener) {
        return;
    }
    if (const auto link = moreGameLink(json)) {
        if (const auto openable = openableLink(*link)) {
            mOpener(*openable);
        }
    }
}

std::string DesktopHost::takeMessagesJson() {
    std::string text = "[";
    for (std::size_t i = 0; i < mMessages.size(); ++i) {
        // Each message is already JSON, so it is joined in without quoting.
        text += (i ? ", " : "") + mMessages[i];
    }
    mMessages.clear();
    return text + "]";
}
