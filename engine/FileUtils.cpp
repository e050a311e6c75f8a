/*
 * Reads files whole, replaces them in one step, and keeps the two directories that paths are built
 * from. Reads pass through resolve(), which puts the search root before a relative path, and end
 * in readWholeFile(). writeFileAtomically() takes its path as given and runs createTemporary(),
 * writeAll(), fsync, close, rename and syncDirectory() in that order, each step relying on the one
 * before. The directories belong to the instance, while the write function and write listener are
 * function-level statics and so outlive destroyInstance().
 */
#include "engine/FileUtils.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultAppName = "nugget-rush";

std::unique_ptr<FileUtils>& instanceSlot() {
    static std::unique_ptr<FileUtils> instance;
    return instance;
}

FileUtils::WriteFunction& writeFunction() {
    static FileUtils::WriteFunction function = &::write;
    return function;
}

FileUtils::WriteListener& writeListener() {
    static FileUtils::WriteListener listener;
    return listener;
}

// An empty dir stays empty instead of turning into "/", so an unset search root leaves names
// relative to the current directory; "assets" becomes "assets/".
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

std::string readWholeFile(const std::string& path) {
    std::error_code error;
    // The error_code overload reports failure as false instead of throwing, and directories are
    // turned away here too.
    if (path.empty() || !fs::is_regular_file(path, error)) {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return {};
    }
    return content;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = writeFunction()(fd, bytes.data(), bytes.size());
        // A signal came before any byte was written, so the same bytes are tried again.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as failure as well, since repeating a write that makes no progress could
        // loop forever.
        if (written <= 0) {
            return false;
        }
        // write may take fewer bytes than offered: if 4 of 10 are accepted, the next round offers
        // the remaining 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// O_EXCL with our own name rather than mkstemp: mkstemp forces mode 0600, and the saved
// game should get the same permissions (0666 minus umask) as any file the user creates.
int createTemporary(const std::string& target, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 16; ++attempt) {
        tempPath = target + ".tmp." + std::to_string(::getpid()) + "." +
                   std::to_string(counter.fetch_add(1));
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken, such as a leftover from an earlier process with the same pid,
        // moves on to the next counter value; other errors end the search at once.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Without this the rename itself may be lost on power failure, leaving the old file.
// Filesystems that cannot sync a directory say EINVAL; there is nothing more to do there.
bool syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

} // namespace

FileUtils& FileUtils::getInstance() {
    std::unique_ptr<FileUtils>& instance = instanceSlot();
    if (!instance) {
        // make_unique cannot reach the private constructor, hence the plain new.
        instance.reset(new FileUtils());
    }
    return *instance;
}

void FileUtils::destroyInstance() {
    instanceSlot().reset();
}

std::string FileUtils::defaultWritablePath(const std::string& appName) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        return withSlash(dataHome) + appName + '/';
    }
    const char* home = std::getenv("HOME");
    // Without a usable HOME the path becomes relative, starting "./.local/share/".
    std::string base = (home != nullptr && home[0] != '\0') ? home : ".";
    return withSlash(base) + ".local/share/" + appName + '/';
}

void FileUtils::setWritablePath(const std::string& dir) {
    if (dir.empty()) {
        mWritablePath.clear();
        return;
    }
    std::error_code error;
    fs::path absolute = fs::absolute(dir, error);
    // If the current directory cannot be determined, dir is kept as given.
    mWritablePath = withSlash(error ? dir : absolute.string());
}

std::string FileUtils::getWritablePath() const {
    std::string dir = mWritablePath.empty() ? defaultWritablePath(kDefaultAppName) : mWritablePath;
    std::error_code error;
    // A failure here is not reported; writeFileAtomically() returns false later if the directory
    // is missing.
    fs::create_directories(dir, error);
    return dir;
}

void FileUtils::setSearchRoot(const std::string& dir) {
    mSearchRoot = withSlash(dir);
}

std::string FileUtils::resolve(const std::string& path) const {
    if (path.empty() || path.front() == '/') {
        return path;
    }
    return mSearchRoot + path;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (!name.empty() && name.front() == '/') {
        return name;
    }
    return isFileExist(name) ? resolve(name) : std::string();
}

bool FileUtils::isFileExist(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    std::error_code error;
    return fs::is_regular_file(resolve(path), error);
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
    return readWholeFile(resolve(path));
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& path) const {
    std::string content = readWholeFile(resolve(path));
    return {content.begin(), content.end()};
}

bool FileUtils::writeFileAtomically(const std::string& path, std::string_view bytes) {
    if (path.empty() || path.back() == '/') {
        return false;
    }
    std::string tempPath;
    int fd = createTemporary(path, tempPath);
    if (fd < 0) {
        return false;
    }
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write; with the operands swapped, &&
    // would skip it and leak the descriptor.
    written = (::close(fd) == 0) && written;
    if (!written || std::rename(tempPath.c_str(), path.c_str()) != 0) {
        ::unlink(tempPath.c_str());
        return false;
    }
    std::string dir = fs::path(path).parent_path().string();
    // A bare name such as "save.dat" has no parent path, so the current directory is synced.
    const bool synced = syncDirectory(dir.empty() ? "." : dir);
    if (writeListener()) {
        writeListener()(path);
    }
    return synced;
}

void FileUtils::setWriteListener(WriteListener listener) {
    writeListener() = std::move(listener);
}

void FileUtils::setWriteFunctionForTesting(WriteFunction write) {
    writeFunction() = write != nullptr ? write : &::write;
}

} // namespace eng
