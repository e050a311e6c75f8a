/*
 * Holds the settings in a map and moves them to and from the plist file as a whole. Reads and
 * writes by key touch only the map, which is loaded when the instance is first asked for. Since
 * flush builds the file from the map alone, entries that reload skipped are gone from it
 * afterwards.
 */
#include "engine/UserDefault.h"

#include "engine/FileUtils.h"
#include "engine/Plist.h"

namespace eng {

namespace {

std::unique_ptr<UserDefault>& instanceSlot() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

} // namespace

UserDefault& UserDefault::getInstance() {
    std::unique_ptr<UserDefault>& instance = instanceSlot();
    if (!instance) {
        instance.reset(new UserDefault());
        instance->reload();
    }
    return *instance;
}

void UserDefault::destroyInstance() {
    instanceSlot().reset();
}

int UserDefault::getIntegerForKey(const std::string& key) const {
    return getIntegerForKey(key, 0);
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto found = mIntegers.find(key);
    // Looks up with find because operator[] would insert the missing key, and flush would then
    // write it.
    return found != mIntegers.end() ? found->second : defaultValue;
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    mIntegers[key] = value;
}

WriteResult UserDefault::flush() {
    ValueMap map;
    for (const auto& [key, value] : mIntegers) {
        map.emplace(key, Value(value));
    }
    return writePlistFile(mFilePath, map);
}

void UserDefault::reload() {
    // The path is kept, so flush writes to the file that was read.
    mFilePath = FileUtils::getInstance().getWritablePath() + kFileName;
    mIntegers.clear();
    // Only <integer> entries are settings; anything else in the file is someone else's
    // damage and reads as absent.
    for (const auto& [key, value] : readPlistFile(mFilePath)) {
        if (value.getType() == Value::Type::Integer) {
            mIntegers.emplace(key, value.asInt());
        }
    }
}

} // namespace eng
