// MessageBridge: the one-way channel from the game to the application's platform side
// (advertisements, rating, leaderboard, leaving the application). A message is a name and a
// string map, sent as one JSON text: {"name": "moreGame", "params": {"IdMoreGame": ""}}.
//
// The host installs the receiver: the platform glue in the application, the automation
// driver's `messages` record in the headless game. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace eng {

class MessageBridge {
public:
    using Receiver = std::function<void(const std::string& json)>;

    MessageBridge() = delete;

    // Hands toJson(name, params) to the receiver before returning. An empty name sends
    // nothing; with no receiver installed the message is dropped.
    static void send(const std::string& name, const std::map<std::string, std::string>& params);
    // Replaces the receiver; an empty function removes it.
    static void setReceiver(Receiver receiver);
    // While held, messages are dropped unsent (the game's own demo asks the host for nothing).
    static void setHeld(bool held);
    static bool isHeld();

    // {"name": <name>, "params": {<key>: <value>, ...}} with the keys in map order, ", " and
    // ": " as separators and every string escaped as JSON needs (UTF-8 passes unchanged).
    static std::string toJson(const std::string& name,
                              const std::map<std::string, std::string>& params);
};

} // namespace eng
