/*
 * Turns encoded text and compressed bytes from content files into plain bytes, numbers and paths,
 * and answers bad input with a failed Result or an empty optional. Exact-size inflation makes a
 * quick one-shot attempt first; when that fails, the slower streaming loop runs over the same
 * input and either succeeds or supplies the error text. The streaming decoders share one growth
 * rule and let the buffer reach one byte past the limit, so surplus output shows up as a count
 * above the limit. The functions keep no state between calls.
 */
#include "engine/assets/DataCodec.h"

#include <libdeflate.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace tw::codec {

namespace {

using Bytes = std::vector<uint8_t>;

// Maps letters to 0..51, digits to 52..61 and the two symbols to 62 and 63, so 'a' gives 26 and
// '0' gives 52. Whitespace and '=' also give -1, which is why base64Decode must deal with them
// before calling this.
int base64Digit(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;  // '-' and '_' are the URL-safe alphabet
    if (c == '/' || c == '_') return 63;
    return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The output grows as the data arrives instead of trusting a size from the file, so a lying
// header cannot make us allocate more than the stream really produces (plus one chunk).
size_t nextCapacity(size_t current, size_t cap) {
    // Doubles from a 64 KiB floor: with a cap of 100001 the sizes run 65536, then 100001. At the
    // cap it returns the same size again, so callers must stop once their buffer is past the limit
    // or they would loop without gaining room.
    size_t grown = std::max<size_t>(current * 2, 64 * 1024);
    return std::min(grown, cap);
}

// Inflates until the stream ends or the output would exceed `cap` bytes (then fails).
// `sizeHint` is the size the caller expects (0: unknown): the output starts at that size, so
// a stream that keeps its word is inflated in one buffer without growing and copying.
Result<Bytes> inflateCapped(const uint8_t* data, size_t size, size_t cap, size_t* trailingBytes, size_t sizeHint = 0) {
    if (size == 0) return Result<Bytes>::failure("empty compressed stream");
    // zlib counts input in a uInt, so a longer size would be cut short by the cast below.
    if (size > std::numeric_limits<uInt>::max()) return Result<Bytes>::failure("compressed stream too large");
    z_stream stream{};
    // 15 + 32: a zlib or gzip header, detected automatically.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return Result<Bytes>::failure("cannot start inflating");
    // The cast only satisfies zlib's non-const field; inflate reads the input and does not write
    // to it.
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    Bytes out;
    // One byte more than the hint, so that a stream giving more than it claimed is still seen.
    if (sizeHint > 0) out.resize(std::min(sizeHint, cap) + 1);
    size_t produced = 0;
    int status = Z_OK;
    while (true) {
        // Growing only when the buffer is full keeps the copying low. With no hint the buffer
        // starts empty, so the first pass allocates here.
        if (produced == out.size()) {
            if (out.size() > cap) break;
            out.resize(nextCapacity(out.size(), cap + 1));
        }
        // Set again on each pass because resize may have moved the buffer.
        stream.next_out = out.data() + produced;
        // avail_out is a uInt as well, so a very large buffer is offered in slices and the loop
        // comes back for the rest.
        size_t room = std::min<size_t>(out.size() - produced, std::numeric_limits<uInt>::max());
        stream.avail_out = static_cast<uInt>(room);
        status = inflate(&stream, Z_NO_FLUSH);
        // inflate lowers avail_out by what it wrote, so the difference is this pass's output. It
        // must be added before the breaks below, since the last pass may write bytes too.
        produced += room - stream.avail_out;
        if (status == Z_STREAM_END) break;
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;  // input ran out mid-stream
        if (status != Z_OK) break;
        if (produced > cap) break;
    }
    // Read before inflateEnd, while the stream state is still valid.
    size_t leftover = stream.avail_in;
    inflateEnd(&stream);
    // Tested before the status: leaving the loop for excess output usually leaves Z_OK behind,
    // which the next test would report as truncation.
    if (produced > cap)
        return Result<Bytes>::failure("decompressed data larger than " + std::to_string(cap) + " bytes");
    if (status != Z_STREAM_END) {
        if (status == Z_OK || status == Z_BUF_ERROR) return Result<Bytes>::failure("compressed stream is truncated");
        return Result<Bytes>::failure("corrupt compressed stream");
    }
    // Decoding stops at the end of the first stream, so a second gzip member appended to it counts
    // as trailing data.
    if (leftover != 0) {
        if (!trailingBytes) return Result<Bytes>::failure("unexpected data after the compressed stream");
        *trailingBytes = leftover;
    } else if (trailingBytes) {
        *trailingBytes = 0;
    }
    // Cuts off the spare byte and any unused growth, so the size equals the real output.
    out.resize(produced);
    return out;
}

}  // namespace

bool looksLikeGzip(const uint8_t* data, size_t size) { return size >= 2 && data[0] == 0x1F && data[1] == 0x8B; }

// The low four bits of the first byte must name deflate (8), and the two bytes read as a
// big-endian number must divide by 31: 0x78 0x9C is 30876, or 31 * 996. Two bytes are weak
// evidence, so other data can match by chance.
bool looksLikeZlib(const uint8_t* data, size_t size) {
    return size >= 2 && (data[0] & 0x0F) == 8 && ((data[0] << 8) | data[1]) % 31 == 0;
}

Result<Bytes> base64Decode(std::string_view text, size_t maxBytes) {
    Bytes out;
    // An upper estimate of the output, as whitespace and padding count too; the limit keeps a long
    // text from reserving more than it may produce.
    out.reserve(std::min(text.size() / 4 * 3 + 3, maxBytes));
    uint32_t accumulator = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int digit = base64Digit(static_cast<unsigned char>(c));
        // After the first '=' only whitespace and further '=' are accepted, so data following the
        // padding fails here.
        if (digit < 0 || padding) return Result<Bytes>::failure("invalid base64 text");
        // Old bits may fall off the top of the accumulator without harm, because at most 12 are
        // pending. For "TWFu" the digits 19 and 22 make 1238; shifting out the 4 spare bits yields
        // 77, the letter 'M', and those 4 bits start the next byte.
        accumulator = (accumulator << 6) | static_cast<uint32_t>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // Checked before the push, so exactly maxBytes bytes pass and the next one fails.
            if (out.size() >= maxBytes) {
                return Result<Bytes>::failure("base64 data larger than " + std::to_string(maxBytes) + " bytes");
            }
            out.push_back(static_cast<uint8_t>((accumulator >> bits) & 0xFF));
        }
    }
    // Six leftover bits cannot come from any byte sequence.
    if (bits >= 6) return Result<Bytes>::failure("truncated base64 text");
    // Two or four leftover bits are the tail of a short final group and are dropped: "TQ" yields
    // 77 and leaves four.
    return out;
}

namespace {

// The whole stream in one call straight into a buffer of the final size (libdeflate is
// several times faster than zlib's streaming inflate). Empty when the stream does not give
// exactly `expectedBytes`; the caller then asks zlib what is wrong with it.
std::optional<Bytes> inflateWhole(const uint8_t* data, size_t size, size_t expectedBytes, size_t* trailingBytes) {
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    if (!decompressor) return std::nullopt;
    // Allocated in full up front, which is acceptable because inflateExact has already checked the
    // claimed size against the input size.
    Bytes out(expectedBytes);
    size_t consumed = 0, produced = 0;
    const libdeflate_result result =
        looksLikeGzip(data, size)
            ? libdeflate_gzip_decompress_ex(decompressor, data, size, out.data(), out.size(), &consumed, &produced)
            : libdeflate_zlib_decompress_ex(decompressor, data, size, out.data(), out.size(), &consumed, &produced);
    // Freed before the result is examined, so the returns below need no clean-up.
    libdeflate_free_decompressor(decompressor);
    // Because libdeflate is given somewhere to store the produced count, it reports success for
    // short output too; the comparison with expectedBytes is what catches that.
    if (result != LIBDEFLATE_SUCCESS || produced != expectedBytes || consumed > size) return std::nullopt;
    const size_t leftover = size - consumed;
    if (leftover != 0 && !trailingBytes) return std::nullopt;
    // Written only on success, so a failed attempt leaves the caller's value for the zlib pass to
    // fill.
    if (trailingBytes) *trailingBytes = leftover;
    return out;
}

}  // namespace

Result<Bytes> inflateExact(const uint8_t* data, size_t size, size_t expectedBytes, size_t* trailingBytes) {
    // Deflate cannot expand by more than about 1032:1, so a larger claim is a lie we can
    // refuse before inflating anything.
    if (expectedBytes / 1032 > size + 64) {
        return Result<Bytes>::failure("compressed stream of " + std::to_string(size) + " bytes cannot hold " +
                                      std::to_string(expectedBytes) + " bytes");
    }
    // An empty input skips the quick attempt and gets its message from inflateCapped.
    if (size > 0) {
        if (auto whole = inflateWhole(data, size, expectedBytes, trailingBytes)) return std::move(*whole);
    }
    // The expected size serves as both cap and hint: a surplus fails inside inflateCapped, and a
    // shortfall is caught by the size comparison below.
    auto result = inflateCapped(data, size, expectedBytes, trailingBytes, expectedBytes);
    if (!result) return result;
    if (result->size() != expectedBytes) {
        return Result<Bytes>::failure("decompressed size " + std::to_string(result->size()) + " bytes, expected " +
                                      std::to_string(expectedBytes));
    }
    return result;
}

Result<Bytes> inflateBounded(const uint8_t* data, size_t size, size_t maxBytes) {
    // With no place for a trailing count, bytes after the stream are an error; with no hint, the
    // buffer grows from 64 KiB or from the limit plus one if that is smaller.
    return inflateCapped(data, size, maxBytes, nullptr);
}

Result<Bytes> zstdDecompressExact(const uint8_t* data, size_t size, size_t expectedBytes) {
    if (size == 0) return Result<Bytes>::failure("empty compressed stream");
    unsigned long long declared = ZSTD_getFrameContentSize(data, size);
    if (declared == ZSTD_CONTENTSIZE_ERROR) return Result<Bytes>::failure("not a zstd stream");
    // A frame may leave out its size, as streaming encoders often do; then the loop below enforces
    // the expected size by counting.
    if (declared != ZSTD_CONTENTSIZE_UNKNOWN && declared != expectedBytes) {
        return Result<Bytes>::failure("zstd frame holds " + std::to_string(declared) + " bytes, expected " +
                                      std::to_string(expectedBytes));
    }
    ZSTD_DStream* stream = ZSTD_createDStream();
    if (!stream) return Result<Bytes>::failure("cannot start zstd decompression");
    ZSTD_initDStream(stream);
    Bytes out;
    ZSTD_inBuffer input{data, size, 0};
    size_t produced = 0;
    size_t lastStatus = 1;
    std::string error;
    // zstd returns 0 once a frame is decoded and flushed. Spent input alone is not enough to stop,
    // as the decoder may still hold output or be waiting for the rest of a frame.
    while (input.pos < input.size || lastStatus != 0) {
        if (produced == out.size()) {
            if (out.size() > expectedBytes) break;
            out.resize(nextCapacity(out.size(), expectedBytes + 1));
        }
        // Rebuilt each time because the buffer may have moved; starting at `produced` appends to
        // the earlier output.
        ZSTD_outBuffer output{out.data(), out.size(), produced};
        size_t before = input.pos;
        lastStatus = ZSTD_decompressStream(stream, &output, &input);
        if (ZSTD_isError(lastStatus)) {
            error = std::string("corrupt zstd stream: ") + ZSTD_getErrorName(lastStatus);
            break;
        }
        bool madeProgress = output.pos != produced || input.pos != before;
        produced = output.pos;
        if (produced > expectedBytes) break;
        // With the input spent and neither position moving, further calls cannot finish the frame.
        if (!madeProgress && input.pos == input.size) {
            error = "zstd stream is truncated";
            break;
        }
    }
    ZSTD_freeDStream(stream);
    if (!error.empty()) return Result<Bytes>::failure(error);
    // On a surplus the loop stopped early and the full size is unknown, so the text says "exceeds"
    // instead of giving a count.
    if (produced != expectedBytes) {
        return Result<Bytes>::failure("decompressed size " +
                                      (produced > expectedBytes
                                           ? std::string("exceeds ") + std::to_string(expectedBytes)
                                           : std::to_string(produced)) +
                                      " bytes, expected " + std::to_string(expectedBytes));
    }
    out.resize(produced);
    return out;
}

std::string_view trimWhitespace(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<double> parseDouble(std::string_view text) {
    text = trimWhitespace(text);
    // from_chars does not accept a leading plus, so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    // from_chars would take "inf" and "nan"; numbers in content start with a digit or a dot.
    char first = text.front() == '-' && text.size() > 1 ? text[1] : text.front();
    if (!(first >= '0' && first <= '9') && first != '.') return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must reach the end of the text: "1.5px" stops at 'p' and "0x10" at 'x', so both are
    // refused. "1e999" fails as out of range.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<long long> parseInteger(std::string_view text, long long minimum, long long maximum) {
    text = trimWhitespace(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1.0" stops at the dot and "1e3" at the 'e', so both fail the end test.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < minimum || value > maximum) return std::nullopt;
    return value;
}

std::optional<std::string> joinContentPath(const std::string& folder, const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return std::nullopt;
    if (name.size() >= 2 && name[1] == ':') return std::nullopt;  // drive letter
    std::vector<std::string> parts;
    auto addSegments = [&parts](const std::string& path) {
        size_t start = 0;
        // The `<=` gives the last segment its turn; after it `start` is size + 1 and the loop
        // ends.
        while (start <= path.size()) {
            size_t slash = path.find_first_of("/\\", start);
            if (slash == std::string::npos) slash = path.size();
            std::string segment = path.substr(start, slash - start);
            start = slash + 1;
            if (segment.empty() || segment == ".") continue;
            if (segment == "..") {
                // Nothing is left to step out of, so the path would leave the root.
                if (parts.empty()) return false;
                parts.pop_back();
            } else {
                parts.push_back(segment);
            }
        }
        return true;
    };
    // Both calls work on the same list, folder first, so a name may leave its folder but not the
    // root: "maps/" with "../tiles/a.png" gives "tiles/a.png", while "../../a.png" gives nullopt.
    // An empty list means no file was named.
    if (!addSegments(folder) || !addSegments(name) || parts.empty()) return std::nullopt;
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) joined += '/';
        joined += parts[i];
    }
    return joined;
}

}  // namespace tw::codec
