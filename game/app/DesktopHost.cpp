#include "app/DesktopHost.h"

#include "app/ShownText.h"
#include "engine/CurlTransport.h"
#include "engine/Director.h"
#include "engine/MessageBridge.h"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <utility>

extern char** environ;

namespace {

const std::string kExitMessage = eng::MessageBridge::toJson("exitGameNow", {});
constexpr std::string_view kHttpsScheme = "https://";
constexpr std::string_view kMoreGameStart = R"({"name": "moreGame", "params": {"IdMoreGame": ")";
constexpr std::string_view kMoreGameEnd = R"("}})";

// Undoes the bridge's string escapes (see JsonEscape.h); \u is only ever written for ASCII.
std::optional<std::string> unescapeJson(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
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
        const std::string_view simple = "\"\\/bfnrt";
        const std::string_view meant = "\"\\/\b\f\n\r\t";
        if (const std::size_t at = simple.find(text[i]); at != std::string_view::npos) {
            out += meant[at];
            continue;
        }
        unsigned code = 0;
        const char* digits = text.data() + i + 1;
        if (text[i] != 'u' || i + 4 >= text.size() ||
            std::from_chars(digits, digits + 4, code, 16).ptr != digits + 4 || code >= 0x80) {
            return std::nullopt;
        }
        out += static_cast<char>(code);
        i += 4;
    }
    return out;
}

bool isHostLabel(std::string_view label) {
    return !label.empty() && label.size() <= 63 && label.front() != '-' && label.back() != '-' &&
           std::all_of(label.begin(), label.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-';
           });
}

// A host name or IPv4 address of letters, digits, hyphens and dots, then an optional port.
bool isHostAndPort(std::string_view authority) {
    if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        unsigned number = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
        if (port.empty() || port.size() > 5 || error != std::errc() ||
            end != port.data() + port.size() || number == 0 || number > 65535) {
            return false;
        }
        authority = authority.substr(0, colon);
    }
    if (authority.empty() || authority.size() > 253) {
        return false;
    }
    for (std::size_t start = 0;;) {
        const std::size_t dot = authority.find('.', start);
        if (!isHostLabel(authority.substr(start, dot - start))) {
            return false;
        }
        if (dot == std::string_view::npos) {
            return true;
        }
        start = dot + 1;
    }
}

} // namespace

// Neither a command line nor a person reading the address bar may misread a link opened.
std::string linkProblem(const std::string& link) {
    const bool plain = std::all_of(link.begin(), link.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7f;
    });
    if (!plain) {
        return "it holds a space, a control character or a byte outside plain ASCII";
    }
    if (!eng::isHttpsUrl(link)) {
        return "it is not an https:// address";
    }
    const std::string_view rest = std::string_view(link).substr(kHttpsScheme.size());
    if (!isHostAndPort(rest.substr(0, rest.find_first_of("/?#")))) {
        return "it names no valid host (letters, digits, hyphens and dots, then an optional "
               "port)";
    }
    return {};
}

std::optional<std::string> moreGameLink(const std::string& json) {
    const std::string_view text = json;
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
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return;
    }
    // Some openers stay until the browser closes: reaped on a thread of its own, never waited for.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
}

DesktopHost::DesktopHost(LinkOpener opener, std::ostream& log, std::string projectAddress)
    : mOpener(std::move(opener)), mLog(log),
      mAnswers({.projectAddress = std::move(projectAddress), .openLink = mOpener}) {
    eng::MessageBridge::setReceiver([this](const std::string& json) { receive(json); });
}

DesktopHost::~DesktopHost() {
    eng::MessageBridge::setReceiver({});
}

void DesktopHost::receive(const std::string& json) {
    mMessages.push(json);
    if (json == kExitMessage) {
        eng::Director::getInstance().end();
        return;
    }
    if (mAnswers.answer(json) || !mOpener) {
        return;
    }
    std::optional<std::string> link = moreGameLink(json);
    if (!link) {
        return;
    }
    // A downloaded text file often ends in a line break.
    link->erase(link->find_last_not_of(" \t\r\n") + 1);
    if (link->empty()) {
        return; // no promotion has arrived yet
    }
    if (const std::string problem = linkProblem(*link); !problem.empty()) {
        mLog << "nugget-rush: not opening the promotion link '" << shownText(*link, 120)
             << "': " << problem << '\n';
        return;
    }
    mOpener(*link);
}

std::string DesktopHost::takeMessagesJson() {
    std::string text = "[";
    if (mMessages.dropped() > 0) {
        text += "{\"dropped\": " + std::to_string(mMessages.dropped()) + "}";
    }
    for (const std::string& message : mMessages.take()) {
        text += (text.size() > 1 ? ", " : "") + message;
    }
    return text + "]";
}
