// DesktopHost: what the phone app's platform side does, for the desktop and headless game.
// It receives every message the game sends over the bridge, keeps them for the automation
// `messages` command, answers "exitGameNow" by ending the game and ignores the rest.
#pragma once

#include <string>
#include <vector>

class DesktopHost {
public:
    // Installs this host as the bridge's receiver; the destructor removes it.
    DesktopHost();
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // The messages received since the last call, as one JSON array on one line.
    std::string takeMessagesJson();

private:
    void receive(const std::string& json);

    std::vector<std::string> mMessages;
};
