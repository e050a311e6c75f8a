/*
 * Looks up and reads files by name, and writes them so that an interrupted save leaves the old
 * file whole. Reads go through resolve(), which tries the override folder before the search root,
 * whereas writes take the path as given. A write finds the real target, fills and syncs a
 * temporary file beside it, renames it and syncs the directory, in that order. temporaryOwner()
 * parses the names createTemporary() builds, so the two must change together. The folders belong
 * to the instance; the write function and the listener are process-wide and outlive
 * destroyInstance().
 */
#include "engine/FileUtils.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <signal.h>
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

// An empty folder stays empty: turning it into "/" would move names meant for the current
// directory to the filesystem root.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

std::string readWholeFile(const std::string& path) {
    std::error_code error;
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

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// A write that makes no progress without saying why is taken as a device error.
std::error_code writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // A write that returns 0 need not set errno, so it is cleared first; otherwise a stale
        // value would be reported as the cause.
        errno = 0;
        ssize_t written = writeFunction()(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return errno != 0 ? lastError() : std::make_error_code(std::errc::io_error);
        }
        // A write may take fewer bytes than asked: of 100 bytes with 60 written, the loop goes
        // round again with the last 40.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

constexpr std::string_view kTemporaryMarker = ".tmp.";

// O_EXCL with our own name rather than mkstemp: mkstemp forces mode 0600, and the saved
// game should get the same permissions (0666 minus umask) as any file the user creates.
int createTemporary(const std::string& target, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    // A leftover from an earlier process with the same pid can hold a name, so a taken one is
    // retried with the next counter value.
    for (int attempt = 0; attempt < 16; ++attempt) {
        tempPath = target + std::string(kTemporaryMarker) + std::to_string(::getpid()) + "." +
                   std::to_string(counter.fetch_add(1));
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// A whole decimal number without a sign, as createTemporary writes them.
std::optional<unsigned long> decimal(std::string_view digits) {
    unsigned long number = 0;
    // from_chars accepts no sign for an unsigned type, and the check on end rejects trailing
    // characters: "42" gives 42, while "42a" and a number too large for the type give nothing.
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return number;
}

// The pid in a name createTemporary made, "<name>.tmp.<pid>.<n>".
std::optional<unsigned long> temporaryOwner(std::string_view name) {
    // Read from the right, as the name itself may contain dots: "save.plist.tmp.4242.7" loses "7",
    // then the last marker leaves "4242" as the pid.
    const std::size_t lastDot = name.rfind('.');
    if (lastDot == std::string_view::npos || !decimal(name.substr(lastDot + 1))) {
        return std::nullopt;
    }
    const std::string_view rest = name.substr(0, lastDot);
    const std::size_t marker = rest.rfind(kTemporaryMarker);
    if (marker == std::string_view::npos || marker == 0) {
        return std::nullopt;
    }
    return decimal(rest.substr(marker + kTemporaryMarker.size()));
}

bool isRunning(unsigned long pid) {
    // kill() gives 0 and negative pids a meaning of their own (process groups), so neither 0 nor a
    // value that would wrap in the cast may reach it.
    if (pid == 0 || pid > static_cast<unsigned long>(std::numeric_limits<pid_t>::max())) {
        return false;
    }
    // Signal 0 delivers nothing and only checks that the process exists; EPERM means it does but
    // may not be signalled by this user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Without this the rename itself may be lost on power failure, leaving the old file.
// Filesystems that cannot sync a directory say EINVAL; there is nothing more to do there.
std::error_code syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return lastError();
    }
    std::error_code error;
    if (::fsync(fd) != 0 && errno != EINVAL) {
        error = lastError();
    }
    ::close(fd);
    return error;
}

// The file a write to path replaces: path itself, or the file a link there names. Null
// when path names something a write must not replace.
std::optional<std::string> replacedFile(const std::string& path, std::error_code& error) {
    std::string target = path;
    std::error_code ignored;
    // A rename onto a link would replace the link itself, so the link is followed first.
    if (fs::is_symlink(path, ignored)) {
        const fs::path named = fs::canonical(path, ignored);
        // A dangling link is replaced by the file, as there is nothing it names.
        if (!ignored) {
            target = named.string();
        }
    }
    // A path where nothing exists yet passes both checks below, so a first save goes through.
    const fs::file_status status = fs::status(target, ignored);
    if (fs::is_directory(status)) {
        error = std::make_error_code(std::errc::is_a_directory);
        return std::nullopt;
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        error = notARegularFile();
        return std::nullopt;
    }
    return target;
}

class WriteErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "file write"; }
    std::string message(int) const override { return "not a regular file"; }
};

} // namespace

FileUtils& FileUtils::getInstance() {
    std::unique_ptr<FileUtils>& instance = instanceSlot();
    if (!instance) {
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
    // Without a usable HOME the folder lands under the current directory, as in
    // "./.local/share/nugget-rush/".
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
    mWritablePath = withSlash(error ? dir : absolute.string());
}

std::string FileUtils::getWritablePath() const {
    std::string dir = mWritablePath.empty() ? defaultWritablePath(kDefaultAppName) : mWritablePath;
    std::error_code error;
    // A failure to create the directory is dropped here; it shows up when a file is written into
    // it.
    fs::create_directories(dir, error);
    return dir;
}

void FileUtils::setSearchRoot(const std::string& dir) {
    mSearchRoot = withSlash(dir);
}

void FileUtils::setOverrideFolder(const std::string& folder) {
    mOverrideFolder = folder.empty() ? std::string() : withSlash(folder);
}

std::string FileUtils::resolve(const std::string& path) const {
    if (path.empty() || path.front() == '/') {
        return path;
    }
    if (!mOverrideFolder.empty()) {
        std::error_code error;
        // With root "assets/" and override "1x/", "a.png" becomes "assets/1x/a.png" if that is a
        // regular file, else "assets/a.png", whether or not that one exists.
        std::string overridden = mSearchRoot + mOverrideFolder + path;
        if (fs::is_regular_file(overridden, error)) {
            return overridden;
        }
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

std::error_code notARegularFile() {
    static const WriteErrorCategory category;
    // The value must be nonzero, as an error_code of 0 reads as success; the category is static
    // because codes refer to it by address.
    return {1, category};
}

WriteResult FileUtils::writeFileAtomically(const std::string& path, std::string_view bytes) {
    if (path.empty()) {
        return {std::make_error_code(std::errc::no_such_file_or_directory)};
    }
    if (path.back() == '/') {
        return {std::make_error_code(std::errc::is_a_directory)};
    }
    std::error_code error;
    const std::optional<std::string> target = replacedFile(path, error);
    if (!target) {
        return {error};
    }
    std::string tempPath;
    // Made beside the resolved target, not beside a link to it, because rename() works only within
    // one filesystem.
    int fd = createTemporary(*target, tempPath);
    if (fd < 0) {
        return {lastError()};
    }
    error = writeAll(fd, bytes);
    // The content must reach the disk before the rename; otherwise a power failure could leave the
    // final name on an empty or partial file.
    if (!error && ::fsync(fd) != 0) {
        error = lastError();
    }
    // Closing can report a delayed write failure, and it happens even after an earlier error so
    // the descriptor isn't leaked; the first error is the one kept.
    if (::close(fd) != 0 && !error) {
        error = lastError();
    }
    if (!error && std::rename(tempPath.c_str(), target->c_str()) != 0) {
        error = lastError();
    }
    if (error) {
        ::unlink(tempPath.c_str());
        return {error};
    }
    std::string dir = fs::path(*target).parent_path().string();
    error = syncDirectory(dir.empty() ? "." : dir);
    // The listener gets the resolved target, so for a link it hears the file the link names; a
    // failed directory sync doesn't hold it back.
    if (writeListener()) {
        writeListener()(*target);
    }
    return {error};
}

int FileUtils::removeStaleTemporaries(const std::string& dir) {
    int removed = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir, error)) {
        const std::optional<unsigned long> owner = temporaryOwner(entry.path().filename().string());
        std::error_code ignored;
        // is_regular_file follows links, so links are ruled out separately: createTemporary()
        // makes plain files.
        if (!owner || !entry.is_regular_file(ignored) || entry.is_symlink(ignored)) {
            continue;
        }
        // Nothing of this process is being written yet; another running copy of the game
        // may be half-way through a save.
        if (*owner != static_cast<unsigned long>(::getpid()) && isRunning(*owner)) {
            continue;
        }
        removed += fs::remove(entry.path(), ignored) ? 1 : 0;
    }
    return removed;
}

void FileUtils::setWriteListener(WriteListener listener) {
    writeListener() = std::move(listener);
}

void FileUtils::setWriteFunctionForTesting(WriteFunction write) {
    writeFunction() = write != nullptr ? write : &::write;
}

} // namespace eng
