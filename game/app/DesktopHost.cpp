/*
 * Plays the phone's side of the message bridge: each message is recorded, then tried as an exit
 * request, a panel answer and a promotion link, in that order. A link is trimmed and checked
 * before the opener gets it, while the record waits for takeMessagesJson to drain it.
 */
#include "app/DesktopHost.h"

#include "app/HostLinks.h"
#include "app/ShownText.h"
#include "engine/Director.h"
#include "engine/MessageBridge.h"

#include <ostream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <utility>

extern char** environ;

namespace {

// Compared as whole text, so it is built by the bridge's own writer.
const std::string kExitMessage = eng::MessageBridge::toJson("exitGameNow", {});

} // namespace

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

// mOpener is declared before mAnswers, which copies it here. The receiver holds `this`, so the
// host must stay in place until its destructor removes it.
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
    // With no running scene even a blank promotion comes past this line, hence the empty check
    // below.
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
        // A size above 1 means something follows the bracket: [{"dropped": 3}, {...}].
        text += (text.size() > 1 ? ", " : "") + message;
    }
    return text + "]";
}
