#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"

namespace tw::codec {

// Limits shared by the asset readers. They sit far above what real content needs and keep a
// lying or hostile file from making us allocate or loop without bound.
constexpr size_t kMaxTextFileBytes = 16u << 20;  // XML and plist files
constexpr size_t kMaxBase64Bytes = 32u << 20;    // one decoded base64 blob
constexpr size_t kMaxInflatedBytes = 64u << 20;  // one decompressed buffer
constexpr int kMaxTextureSide = 8192;

// Decodes base64, skipping whitespace anywhere; padding is optional. Fails on any other
// character or when the output would pass `maxBytes`. The error text has no file name.
Result<std::vector<uint8_t>> base64Decode(std::string_view text, size_t maxBytes = kMaxBase64Bytes);

// Inflates a zlib or gzip stream (told apart by its header) to exactly `expectedBytes`.
// Fails when the stream would give more, ends with fewer or is corrupt. Bytes after the end of
// the stream are an error unless `trailingBytes` is given, which then receives their count.
Result<std::vector<uint8_t>> inflateExact(const uint8_t* data, size_t size, size_t expectedBytes,
                                          size_t* trailingBytes = nullptr);
// Inflates a zlib or gzip stream whose size is not known beforehand, stopping with an error
// once the output would pass `maxBytes`.
Result<std::vector<uint8_t>> inflateBounded(const uint8_t* data, size_t size, size_t maxBytes);
// Decompresses zstd frames to exactly `expectedBytes`.
Result<std::vector<uint8_t>> zstdDecompressExact(const uint8_t* data, size_t size, size_t expectedBytes);

bool looksLikeGzip(const uint8_t* data, size_t size);
bool looksLikeZlib(const uint8_t* data, size_t size);

// Number parsing in the C locale, whatever the process locale: optional sign, decimals,
// exponent; surrounding whitespace allowed; NaN, infinity and trailing junk rejected.
std::optional<double> parseDouble(std::string_view text);
// Decimal integer in [minimum, maximum]; a value written with a fraction or exponent is
// rejected.
std::optional<long long> parseInteger(std::string_view text, long long minimum, long long maximum);

std::string_view trimWhitespace(std::string_view text);

// Joins a folder ("maps/", may be empty) and a relative name from a content file, folding
// "." and ".." segments. nullopt when the name is absolute or climbs above the folder tree's
// root, so that content can never name a file outside the asset root.
std::optional<std::string> joinContentPath(const std::string& folder, const std::string& name);

}  // namespace tw::codec
