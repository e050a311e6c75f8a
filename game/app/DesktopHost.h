// DesktopHost: what the phone app's platform side does, for the desktop and headless game.
// It receives every message the game sends over the bridge, keeps them for the automation
// `messages` command, answers "exitGameNow" by ending the game and "moreGame" by handing its
// promotion link to the link opener, and shows HostAnswers' panels for the leaderboard, the
// rating and a promotion that has no link yet; the ads need no answer.
//
// The opener only ever sees an https:// link naming a real host (letters, digits, hyphens
// and dots, labels neither starting nor ending with a hyphen, an optional port), in
// printable ASCII without spaces, trailing white space dropped; any other link is named on
// the log instead. The headless game has no opener, so it only records.
#pragma once

#include "app/HostAnswers.h"
#include "engine/BoundedRecord.h"

#include <cstddef>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

class DesktopHost {
public:
    using LinkOpener = std::function<void(const std::string& link)>;

    // Installs this host as the bridge's receiver; the destructor removes it. An empty
    // opener opens nothing. `log` gets a line for every link refused; it must outlive the host.
    // `projectAddress` is the project's page the answers' panels offer to open ("": none).
    explicit DesktopHost(LinkOpener opener = {}, std::ostream& log = std::cerr,
                         std::string projectAddress = {});
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    static constexpr std::size_t kKeptMessages = 1000;

    // The messages received since the last call, the last kKeptMessages of them, as one JSON
    // array on one line; it starts with {"dropped": N} when N older ones were let go.
    std::string takeMessagesJson();

private:
    void receive(const std::string& json);

    LinkOpener mOpener;
    std::ostream& mLog;
    HostAnswers mAnswers;
    eng::BoundedRecord<std::string> mMessages{kKeptMessages};
};

// Opens `link` in the user's browser with the desktop's opener (xdg-open), the link as its
// one argument, without a shell, and returns at once; a missing opener is ignored.
void openInBrowser(const std::string& link);
