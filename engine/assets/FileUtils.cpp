/*
 * Finds game files by relative name under one asset root, reads them whole, and keeps the
 * directory for written data. A lookup checks the name as text, tries the search paths in order
 * and then the root, and finally resolves symlinks to confirm that the file lies inside the root.
 * The data and string readers build on that lookup, whereas readWholeFile takes a path as it
 * stands. Failures come back as an empty string or nullopt, mostly with a logged warning.
 */
#include "engine/assets/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

#include "engine/base/Log.h"

namespace tw {

namespace {

constexpr const char* kTag = "files";

// Larger files are refused rather than read: no asset of the game comes close, and a bound
// keeps a damaged or hostile file from exhausting memory.
constexpr uint64_t kMaxFileBytes = 256ull * 1024 * 1024;

std::string withTrailingSlash(std::string directory) {
    // An empty directory stays empty, since adding a slash would turn it into the file system
    // root.
    if (!directory.empty() && directory.back() != '/') directory += '/';
    return directory;
}

// Why a content name is refused, or nullptr when it stays inside the asset root.
const char* refusalReason(const std::string& name) {
    if (name.empty()) return "the name is empty";
    // The system calls take C strings and would stop at the NUL, so the file opened would differ
    // from the name checked.
    if (name.find('\0') != std::string::npos) return "the name holds a NUL byte";
    if (name.find('\\') != std::string::npos) return "the name holds a backslash";
    if (name.front() == '/') return "absolute names are not allowed";
    // Counts how deep the name stands below the root: "a/../b" goes 1, 0, 1 and passes, while
    // "a/../../b" reaches -1 and is refused. Going below zero is refused at once, even if later
    // parts would come back up.
    int depth = 0;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string_view part(name.data() + start, end - start);
        if (part == "..") {
            if (--depth < 0) return "\"..\" climbs above the asset root";
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return nullptr;
}

bool isRegularFile(const std::string& path) {
    // The error_code overload makes a missing or unreadable path a plain false instead of an
    // exception.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Reads a whole file by path; on failure fills `reason` and returns nullopt.
std::optional<std::vector<uint8_t>> readFile(const std::string& path, std::string& reason) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    // On Linux fopen can open a directory for reading and fail only at the first read, so this
    // gives a clearer reason.
    if (S_ISDIR(info.st_mode)) {
        reason = "it is a directory";
        return std::nullopt;
    }
    // Must come before the reserve below, which would otherwise ask for whatever size the file
    // reports.
    if (static_cast<uint64_t>(info.st_size) > kMaxFileBytes) {
        reason = "it is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    std::vector<uint8_t> data;
    data.reserve(static_cast<size_t>(info.st_size));
    uint8_t buffer[65536];
    bool failed = false;
    // Reads until the data ends and uses the reported size only as a reservation, so a file that
    // changes length meanwhile is still read to its end. An empty file gives an empty vector, not
    // nullopt.
    for (;;) {
        size_t got = std::fread(buffer, 1, sizeof buffer, file);
        data.insert(data.end(), buffer, buffer + got);
        if (data.size() > kMaxFileBytes) {
            // The file grew while it was read.
            reason = "it is larger than " + std::to_string(kMaxFileBytes) + " bytes";
            failed = true;
            break;
        }
        // A short count means either the end of the file or an error, and only ferror tells them
        // apart.
        if (got < sizeof buffer) {
            if (std::ferror(file)) {
                reason = "read error";
                failed = true;
            }
            break;
        }
    }
    std::fclose(file);
    if (failed) return std::nullopt;
    return data;
}

// Builds the path without creating it. With HOME set to "/home/player" and the name "game" it
// gives "/home/player/.local/share/game/". Variables that are unset, empty or relative are passed
// over, and "./" is the last resort.
std::string defaultWritablePath(const std::string& applicationName) {
    if (applicationName.empty()) return "./";
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return withTrailingSlash(xdg) + applicationName + "/";
    }
    if (const char* home = std::getenv("HOME"); home && *home == '/') {
        return withTrailingSlash(home) + ".local/share/" + applicationName + "/";
    }
    return "./";
}

}  // namespace

FileUtils& FileUtils::instance() {
    // Created on first use and not deleted, so it stays usable while other static objects are
    // destroyed at exit.
    static FileUtils* utils = [] {
        auto* created = new FileUtils();
        created->writablePath_ = defaultWritablePath("");
        return created;
    }();
    return *utils;
}

void FileUtils::setAssetRoot(const std::string& directory) {
    // The stored root has no trailing slash, except for "/" itself; fullPathForFilename relies on
    // this when it adds its own.
    assetRoot_ = directory.empty() ? std::string(".") : directory;
    while (assetRoot_.size() > 1 && assetRoot_.back() == '/') assetRoot_.pop_back();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const std::string& path : paths) {
        // Stored as an empty prefix, which places the root itself at this point in the search
        // order.
        if (path.empty() || path == "." || path == "./") {
            searchPaths_.push_back("");
            continue;
        }
        // A refused path is left out and the others keep their order.
        if (const char* reason = refusalReason(path)) {
            TW_LOGW(kTag, "search path \"%s\" ignored: %s", path.c_str(), reason);
            continue;
        }
        searchPaths_.push_back(withTrailingSlash(path));
    }
}

bool FileUtils::isSafeRelativeName(const std::string& name) { return refusalReason(name) == nullptr; }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (const char* reason = refusalReason(name)) {
        TW_LOGW(kTag, "refused file name \"%s\": %s", name.c_str(), reason);
        return "";
    }
    // Folding ".." away before the lookup keeps a symlinked folder from turning "dir/.." into
    // a step outside the root.
    const std::string relative = std::filesystem::path(name).lexically_normal().generic_string();
    // A root of "/" already ends in the slash, and adding another would give "//".
    const std::string root = assetRoot_ == "/" ? std::string("/") : assetRoot_ + "/";
    std::string found;
    // The first match wins, so a file in an earlier search path hides one of the same name in a
    // later path or in the root.
    for (const std::string& searchPath : searchPaths_) {
        std::string candidate = root + searchPath + relative;
        if (isRegularFile(candidate)) {
            found = candidate;
            break;
        }
    }
    if (found.empty() && isRegularFile(root + relative)) found = root + relative;
    if (found.empty()) return "";
    // Names are checked above, but a symlink inside the pack may still lead out of it.
    std::error_code error;
    // Fails softly: on an error the path is empty, and the test below treats that as outside.
    const std::filesystem::path real = std::filesystem::canonical(found, error);
    // Resolving the root costs file system work, so the result is kept with the root text it came
    // from; after setAssetRoot changes that text, the mismatch forces a new lookup.
    if (canonicalRoot_.first != assetRoot_) {
        const std::filesystem::path realRoot = std::filesystem::canonical(assetRoot_, error);
        canonicalRoot_ = {assetRoot_, error ? std::string() : realRoot.generic_string()};
    }
    const std::string& realRoot = canonicalRoot_.second;
    const std::string realText = real.generic_string();
    // The slash is part of the comparison so that a root "/data/pack" does not accept
    // "/data/pack2/a.png". A root of "/" is handled apart because no resolved path starts with
    // "//".
    const bool inside = !realRoot.empty() && !realText.empty() &&
                        (realRoot == "/" || realText.compare(0, realRoot.size() + 1, realRoot + "/") == 0);
    if (!inside) {
        TW_LOGW(kTag, "refused file \"%s\": \"%s\" leads to \"%s\", outside the asset root \"%s\"", name.c_str(),
                found.c_str(), realText.c_str(), assetRoot_.c_str());
        return "";
    }
    // Returns the path as found under the root, not its symlink-free form.
    return found;
}

// Directories, refused names and links leading outside the root all count as not existing.
bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(const std::string& name, bool quiet) const {
    // Repeats the check that fullPathForFilename makes because that one logs regardless; testing
    // here first lets `quiet` silence a refused name.
    if (const char* reason = refusalReason(name)) {
        if (!quiet) TW_LOGW(kTag, "refused file name \"%s\": %s", name.c_str(), reason);
        return std::nullopt;
    }
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        if (!quiet) TW_LOGW(kTag, "file \"%s\" not found under \"%s\"", name.c_str(), assetRoot_.c_str());
        return std::nullopt;
    }
    std::string reason;
    auto data = readFile(path, reason);
    if (!data && !quiet) TW_LOGW(kTag, "cannot read \"%s\": %s", path.c_str(), reason.c_str());
    return data;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name, bool quiet) const {
    auto data = getDataFromFile(name, quiet);
    if (!data) return std::nullopt;
    // Copies the bytes unchanged, with no encoding or line-ending conversion; NUL bytes are kept.
    return std::string(data->begin(), data->end());
}

// Skips the name check, search paths and root containment, so the caller answers for the path; the
// size limit and directory test of readFile still apply.
std::optional<std::vector<uint8_t>> FileUtils::readWholeFile(const std::string& fullPath) {
    std::string reason;
    auto data = readFile(fullPath, reason);
    if (!data) TW_LOGW(kTag, "cannot read \"%s\": %s", fullPath.c_str(), reason.c_str());
    return data;
}

void FileUtils::setApplicationName(const std::string& name) {
    applicationName_ = name;
    // A directory given through setWritablePath wins, whichever of the two setters is called
    // first.
    if (!writablePathGiven_) writablePath_ = defaultWritablePath(name);
}

void FileUtils::setWritablePath(const std::string& directory) {
    writablePathGiven_ = true;
    writablePath_ = withTrailingSlash(directory.empty() ? std::string(".") : directory);
    std::error_code error;
    // Creates missing parents too, and an existing directory is no error. On failure the path is
    // still kept and only a warning is logged, so later writes there may fail.
    std::filesystem::create_directories(writablePath_, error);
    if (error) {
        TW_LOGW(kTag, "cannot create the writable directory \"%s\": %s", writablePath_.c_str(),
                error.message().c_str());
    }
}

std::string FileUtils::directoryOf(const std::string& name) {
    size_t slash = name.rfind('/');
    // Keeps the slash so that a file name can be appended directly: "maps/a.tmx" gives "maps/",
    // and "a.tmx" gives an empty string.
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

}  // namespace tw
