/*
 * Makes a uniquely named folder with mkdtemp, writes test files below it and deletes the whole
 * tree on destruction.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace tw::testing {

TempDir::TempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X characters in place, so pattern holds the real folder name only
    // after this call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory from " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error_code a failed removal is dropped instead of throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, const std::string& text) const {
    write(name, std::vector<uint8_t>(text.begin(), text.end()));
}

void TempDir::write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::filesystem::path full = std::filesystem::path(path_) / name;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace tw::testing
