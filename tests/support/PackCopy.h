#pragma once

// The generated asset pack as a copy a test may damage: every file is a hard link to the pack
// (or, across file systems, a copy), and replace() or remove() first unlinks the entry, so the
// pack itself is never touched. Removed with everything in it when it goes.

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/EngineHarness.h"
#include "tests/support/TempDir.h"

namespace tw::testing {

class PackCopy {
public:
    PackCopy() { mirror(assetPackDir(), temp_.path()); }
    std::string root() const { return temp_.path(); }
    // The file at `relative` (from the pack's root) now holds `bytes`.
    void replace(const std::string& relative, const std::string& bytes) {
        remove(relative);
        std::ofstream(root() + "/" + relative, std::ios::binary) << bytes;
    }
    void remove(const std::string& relative) { std::filesystem::remove(root() + "/" + relative); }

private:
    static void mirror(const std::filesystem::path& from, const std::filesystem::path& to) {
        namespace fs = std::filesystem;
        fs::create_directories(to);
        for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
            const fs::path target = to / entry.path().filename();
            if (entry.is_directory()) {
                mirror(entry.path(), target);
                continue;
            }
            std::error_code linked;
            fs::create_hard_link(entry.path(), target, linked);
            if (linked) fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
        }
    }
    TempDir temp_{"tarnwick-pack-copy"};
};

}  // namespace tw::testing
