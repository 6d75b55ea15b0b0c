#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tw::testing {

// A fresh folder under the system's temporary directory, removed again with everything in it.
// Throws when no folder can be made (the test then fails).
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "tarnwick-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // Writes a file below the folder, making the folders on its way.
    void write(const std::string& name, const std::string& text) const;
    void write(const std::string& name, const std::vector<uint8_t>& bytes) const;

private:
    std::string path_;
};

}  // namespace tw::testing
