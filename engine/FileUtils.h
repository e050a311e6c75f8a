// FileUtils: where the game's files live and how they are read and written. Owns the
// writable directory (saved game, stored settings), the asset package folder that relative
// names are looked up in, crash-safe whole-file writes and the clearing of what interrupted
// writes left behind. Used by the texture and font loaders, the dictionary files (Plist), the
// stored settings (UserDefault), the window's screenshots and the game's start.
//
// Main thread only. Paths are UTF-8 byte strings as the OS takes them.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <system_error>
#include <vector>

namespace eng {

// What a write came to: no error once the new content is in place, else why not (an errno
// value of the step that failed, or notARegularFile()).
struct WriteResult {
    std::error_code error;
    explicit operator bool() const { return !error; }
};

// The failure of a write whose path names something that is neither a regular file nor a
// link to one (a device, a pipe, a socket): such a thing is never replaced.
std::error_code notARegularFile();

class FileUtils {
public:
    // The low-level write used by writeFileAtomically; same contract as POSIX write(2).
    using WriteFunction = ssize_t (*)(int fd, const void* data, std::size_t size);
    // Told the path of every file writeFileAtomically has put in place.
    using WriteListener = std::function<void(const std::string& path)>;

    // The one instance, made on first use. A reference stays valid until destroyInstance().
    static FileUtils& getInstance();
    // Forgets the instance (and every setting on it); the next getInstance() makes a fresh
    // one. For tests and shutdown; no reference from getInstance() may be used afterwards.
    static void destroyInstance();

    // "$XDG_DATA_HOME/<appName>/" when XDG_DATA_HOME is an absolute path, else
    // "$HOME/.local/share/<appName>/". Does not create anything.
    static std::string defaultWritablePath(const std::string& appName);

    // The directory for files the game writes. A relative dir is made absolute against the
    // current directory at the time of the call; an empty dir restores the default.
    void setWritablePath(const std::string& dir);
    // The writable directory, always ending in '/'. Created (with parents) on each call when
    // missing; defaults to defaultWritablePath("nugget-rush").
    std::string getWritablePath() const;

    // The asset package folder that relative names are resolved against ("" = current
    // directory).
    void setSearchRoot(const std::string& dir);
    // The search root, ending in '/' unless empty.
    const std::string& getSearchRoot() const { return mSearchRoot; }
    // A folder under the search root ("1x"; "" for none, the default) whose files stand in
    // for the root's files of the same relative name: a relative name resolves there when
    // that file exists, else under the root. Set once at start, before anything is loaded.
    void setOverrideFolder(const std::string& folder);

    // An absolute name is returned unchanged (it may not exist yet, e.g. a file about to be
    // saved). A relative name gives root + name when that is an existing regular file, else "".
    std::string fullPathForFilename(const std::string& name) const;
    // Whether path (absolute, or relative to the search root) is an existing regular file.
    bool isFileExist(const std::string& path) const;

    // The whole content of path (absolute, or relative to the search root); empty when the
    // file is missing or unreadable.
    std::string getStringFromFile(const std::string& path) const;
    std::vector<unsigned char> getDataFromFile(const std::string& path) const;

    // Replaces the file at path (taken as given, not resolved against the search root) with
    // bytes so that readers and crashes only ever see the old or the new content: the bytes
    // go to a temporary file "<path>.tmp.<pid>.<n>" in the same directory, which is synced,
    // renamed over path, and then the directory is synced. A symbolic link at path stays: the
    // file it names is replaced. Every write, the sync and the close are checked. On failure
    // (full disk, read-only or missing directory, a directory or a device at path, ...) the
    // temporary file is removed, the old file is left untouched and the error says why. The
    // directory must exist. The one exception: when only the final directory sync fails, the
    // new content is already in place and the error means it may not survive a power failure.
    static WriteResult writeFileAtomically(const std::string& path, std::string_view bytes);
    // Removes from dir the temporary files of writeFileAtomically calls that never finished
    // (the process was killed mid-write): regular files named "<name>.tmp.<pid>.<n>" whose
    // process is this one or no longer runs. Nothing else is touched. Call at start, before
    // this process writes anything. Returns how many were removed.
    static int removeStaleTemporaries(const std::string& dir);
    // Called after each writeFileAtomically that put its new content in place (the final
    // directory sync aside), before that call returns. A host whose storage needs an
    // explicit save (the browser's) listens here. Process-wide; an empty function removes it.
    static void setWriteListener(WriteListener listener);

    // Test seam: substitutes the low-level write (nullptr restores ::write), so a test can
    // make a write fail half-way. Process-wide; restore it at the end of the test.
    static void setWriteFunctionForTesting(WriteFunction write);

private:
    FileUtils() = default;
    std::string resolve(const std::string& path) const;

    std::string mWritablePath;
    std::string mSearchRoot;
    std::string mOverrideFolder; // ends in '/' unless empty
};

} // namespace eng
