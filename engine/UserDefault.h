// UserDefault: the game's stored integer settings (saved-game flags, high score, sound
// switch), kept in "settings.plist" in the writable directory. Used by the game scenes and
// by the automation driver's `settings` command.
//
// Main thread only. Changes live in memory until flush(); the file is read on first use
// and on reload(), from the writable directory current at that time. A missing or damaged
// file reads as no settings and is replaced by the next flush.
#pragma once

#include "engine/FileUtils.h"

#include <map>
#include <memory>
#include <string>

namespace eng {

class UserDefault {
public:
    static constexpr const char* kFileName = "settings.plist";

    // The one instance, loaded on first use. A reference stays valid until destroyInstance().
    static UserDefault& getInstance();
    // Forgets the instance and any unflushed change; the next getInstance() reads the file
    // again. For tests and shutdown.
    static void destroyInstance();

    // 0 when the key was never stored.
    int getIntegerForKey(const std::string& key) const;
    int getIntegerForKey(const std::string& key, int defaultValue) const;
    void setIntegerForKey(const std::string& key, int value);

    // Writes every setting to the file atomically; on failure the previous file is intact,
    // the settings stay in memory and the result says why.
    WriteResult flush();
    // Drops the in-memory settings (unflushed changes included) and reads the file from the
    // current writable directory; later flushes go there.
    void reload();

    // Every stored setting, in key order.
    const std::map<std::string, int>& allIntegers() const { return mIntegers; }
    // The file this instance reads and flushes.
    const std::string& getFilePath() const { return mFilePath; }

private:
    UserDefault() = default;

    std::map<std::string, int> mIntegers;
    std::string mFilePath;
};

} // namespace eng
