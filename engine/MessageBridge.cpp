/*
 * Turns a name and a string map into one JSON text and calls a single process-wide receiver with
 * it. The receiver and the held flag live in function-local statics, made on first use, so static
 * initialisers elsewhere can call in at any time.
 */
#include "engine/MessageBridge.h"

#include "engine/JsonEscape.h"

namespace eng {

namespace {

MessageBridge::Receiver& installedReceiver() {
    static MessageBridge::Receiver receiver;
    return receiver;
}

bool& held() {
    static bool isHeld = false;
    return isHeld;
}

} // namespace

void MessageBridge::send(const std::string& name,
                         const std::map<std::string, std::string>& params) {
    // An empty std::function tests false here; calling one would throw std::bad_function_call.
    if (name.empty() || !installedReceiver() || held()) {
        return;
    }
    // A copy, so a receiver that replaces itself is not destroyed while it runs.
    const Receiver receiver = installedReceiver();
    receiver(toJson(name, params));
}

void MessageBridge::setReceiver(Receiver receiver) {
    installedReceiver() = std::move(receiver);
}

void MessageBridge::setHeld(bool isHeld) {
    held() = isHeld;
}

bool MessageBridge::isHeld() {
    return held();
}

std::string MessageBridge::toJson(const std::string& name,
                                  const std::map<std::string, std::string>& params) {
    std::string json = "{\"name\": ";
    appendJsonString(json, name);
    json += ", \"params\": {";
    // Commas go before every pair but the first, and an empty map gives "params": {}.
    bool first = true;
    for (const auto& [key, value] : params) {
        if (!first) {
            json += ", ";
        }
        first = false;
        appendJsonString(json, key);
        json += ": ";
        appendJsonString(json, value);
    }
    json += "}}";
    return json;
}

} // namespace eng
