#include "app/DesktopHost.h"

#include "engine/Director.h"
#include "engine/MessageBridge.h"

namespace {
const std::string kExitMessage = eng::MessageBridge::toJson("exitGameNow", {});
} // namespace

DesktopHost::DesktopHost() {
    eng::MessageBridge::setReceiver([this](const std::string& json) { receive(json); });
}

DesktopHost::~DesktopHost() {
    eng::MessageBridge::setReceiver({});
}

void DesktopHost::receive(const std::string& json) {
    mMessages.push_back(json);
    if (json == kExitMessage) {
        eng::Director::getInstance().end();
    }
}

std::string DesktopHost::takeMessagesJson() {
    std::string text = "[";
    for (std::size_t i = 0; i < mMessages.size(); ++i) {
        text += (i ? ", " : "") + mMessages[i];
    }
    mMessages.clear();
    return text + "]";
}
