#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tw {

// File lookup for assets. A name is looked up in each search path in order (each relative to
// the asset root), then in the asset root itself; the first existing file wins. Names from
// content never leave the asset root: absolute names, ".." that climbs above the root,
// backslashes and NUL bytes are refused with a logged message naming the file; ".." that stays
// inside ("a/../b") is folded away before the lookup. A file found through a symlink that leads
// outside the asset root is refused too: the real path of what is opened must lie inside.
class FileUtils {
public:
    static FileUtils& instance();

    void setAssetRoot(const std::string& directory);
    const std::string& getAssetRoot() const { return assetRoot_; }
    // Replaces the search paths (relative to the asset root).
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Full path of the first existing file, or "" when none exists or the name is refused.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // Whether a content name stays inside the asset root.
    static bool isSafeRelativeName(const std::string& name);

    // The whole file, or nullopt (missing, refused, unreadable or larger than 256 MiB; the
    // reason is logged unless quiet). An empty file gives an empty vector.
    std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& name, bool quiet = false) const;
    std::optional<std::string> getStringFromFile(const std::string& name, bool quiet = false) const;
    // Reads a file by full path (not looked up, not confined); failures are logged.
    static std::optional<std::vector<uint8_t>> readWholeFile(const std::string& fullPath);

    // The product's name, handed in by the game or its host: it names the folder of the default
    // writable path and the store's default file. "" (the start) leaves both unnamed.
    void setApplicationName(const std::string& name);
    const std::string& getApplicationName() const { return applicationName_; }
    // The directory the game may write to, always ending in '/'. Setting it creates it; the
    // default is $XDG_DATA_HOME/<application name>/ (or ~/.local/share/<application name>/),
    // created by the first writer that needs it, and the current directory until a name is given.
    void setWritablePath(const std::string& directory);
    const std::string& getWritablePath() const { return writablePath_; }

    // Folder part of a name ("a/b/c.plist" -> "a/b/"), "" when none.
    static std::string directoryOf(const std::string& name);

private:
    std::string assetRoot_ = ".";
    // The asset root as given and its real path, symlinks resolved ("" when it does not exist).
    mutable std::pair<std::string, std::string> canonicalRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    std::string applicationName_;
    bool writablePathGiven_ = false;  // a given path outlives a later application name
};

}  // namespace tw
