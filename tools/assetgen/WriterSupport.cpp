/*
 * Failures here come back as false, and the functions that take an error string pass their message
 * through fail. zlibCompress has no such parameter, so its caller must word the message. The text
 * and byte helpers work purely in memory; just the write functions and makeDirectories touch the
 * disk.
 */
#include "tools/assetgen/WriterSupport.h"

#include <cmath>
#include <zlib.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace assetgen {

bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

bool writeBytes(const std::string& path, const void* data, size_t size, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return fail(error, path + ": cannot open for writing");
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffered bytes, which is when a full disk may first show, so the stream
    // is tested after it and not before.
    out.close();
    if (!out) return fail(error, path + ": write failed");
    return true;
}

bool writeText(const std::string& path, const std::string& text, std::string* error) {
    return writeBytes(path, text.data(), text.size(), error);
}

// Shortest text that reads back as the same float, in the C locale; whole numbers without a point.
std::string formatNumber(double value) {
    // The bound keeps the cast within long long. Whole numbers skip the float step below, so
    // 16777217 keeps its last digit.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    char buffer[64];
    // Narrowing to float first gives the short form: 0.1f held in a double prints as 0.1, not
    // 0.10000000149011612.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
    return std::string(buffer, result.ptr);
}

// Single quotes pass unchanged, so attribute values must be enclosed in double quotes.
std::string xmlEscape(const std::string& text, bool attribute) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                if (attribute) out += "&quot;";
                else out += c;
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes fill 24 bits, read out as four 6-bit indexes. Missing bytes count as zero
        // and their places become '=': the single byte 0x4D gives "TQ==".
        uint32_t chunk = uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) chunk |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
        out += alphabet[(chunk >> 18) & 63];
        out += alphabet[(chunk >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[chunk & 63] : '=';
    }
    return out;
}

bool zlibCompress(const std::vector<uint8_t>& in, std::vector<uint8_t>* out) {
    // Starts from zlib's worst-case size; compress2 then replaces size with the real length, to
    // which the second resize cuts the buffer.
    uLongf size = compressBound(static_cast<uLong>(in.size()));
    out->resize(size);
    if (compress2(out->data(), &size, in.data(), static_cast<uLong>(in.size()), 6) != Z_OK) return false;
    out->resize(size);
    return true;
}

void putLe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void putBe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

bool makeDirectories(const std::string& path, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // An existing directory sets no error code, so calling this again for the same path succeeds.
    if (ec) return fail(error, path + ": cannot create the directory (" + ec.message() + ")");
    return true;
}

}  // namespace assetgen
