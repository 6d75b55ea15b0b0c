#pragma once

// Small helpers the file writers share: whole-file writes, number and XML text, zlib and
// base64, byte order, folders. Each reports failure through its return value and `error`.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Sets `error` (when given) and returns false, for one-line failure returns.
bool fail(std::string* error, const std::string& message);
bool writeBytes(const std::string& path, const void* data, size_t size, std::string* error);
bool writeText(const std::string& path, const std::string& text, std::string* error);
// The shortest text that reads back as the same number.
std::string formatNumber(double value);
std::string xmlEscape(const std::string& text, bool attribute);
std::string base64(const std::vector<uint8_t>& bytes);
bool zlibCompress(const std::vector<uint8_t>& in, std::vector<uint8_t>* out);
void putLe32(std::vector<uint8_t>& out, uint32_t v);
void putBe32(std::vector<uint8_t>& out, uint32_t v);

// Creates the directory and its parents.
bool makeDirectories(const std::string& path, std::string* error);

}  // namespace assetgen
