/*
 * Checks inflateExact, which is told beforehand how many bytes a stream must give, with good,
 * wrongly sized, cut, damaged and over-long input. The table calls it without the last argument,
 * where leftover bytes are an error. The closing part passes that argument, which turns leftovers
 * into a count.
 */
#include <gtest/gtest.h>

#include "engine/assets/DataCodec.h"
#include "tests/support/AssetFixtures.h"

using namespace tw::testing;

namespace {

// A texture-sized payload that compresses well but not trivially.
Bytes payload() {
    Bytes data(300000);
    // The low byte of i * 31 repeats every 256 bytes while i >> 7 changes every 128, so the
    // pattern as a whole repeats only after 32768 bytes.
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t((i * 31) ^ (i >> 7));
    return data;
}

}  // namespace

// The known-size inflate answers as the streaming one did, for good streams and for each way a
// stream can disagree with the size it is said to hold.
TEST(DataCodecInflate, GivesExactlyTheStatedSizeOrSaysWhatIsWrong) {
    const Bytes data = payload();
    const Bytes zlib = zlibCompress(data);
    const Bytes gzip = gzipCompress(data);
    Bytes truncated(zlib.begin(), zlib.begin() + zlib.size() / 2);
    Bytes corrupt = zlib;
    // XOR with a nonzero value changes the byte whatever it held.
    corrupt[zlib.size() / 2] ^= 0x5A;
    Bytes trailing = zlib;
    trailing.insert(trailing.end(), {1, 2, 3});

    struct Case {
        const char* name;
        const Bytes* stream;
        size_t expected;
        const char* error;  // "" when it inflates
    };
    const Case cases[] = {
        {"zlib", &zlib, data.size(), ""},
        {"gzip", &gzip, data.size(), ""},
        {"stream gives more", &zlib, data.size() - 1, "larger than"},
        {"stream gives fewer", &zlib, data.size() + 1, "expected"},
        {"truncated", &truncated, data.size(), "truncated"},
        {"corrupt", &corrupt, data.size(), "corrupt"},
        {"bytes after the stream", &trailing, data.size(), "after the compressed stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = tw::codec::inflateExact(c.stream->data(), c.stream->size(), c.expected);
        // An empty error text marks a case that must succeed; otherwise the text has to appear
        // somewhere in the message.
        if (*c.error == '\0') {
            ASSERT_TRUE(result.ok()) << result.error();
            EXPECT_TRUE(result.value() == data);
        } else {
            ASSERT_FALSE(result.ok());
            EXPECT_NE(result.error().find(c.error), std::string::npos) << result.error();
        }
    }

    // 99 is neither expected count, so a call that leaves extra unwritten fails. The second call
    // must likewise replace the 3 with 0.
    size_t extra = 99;
    auto withTrailing = tw::codec::inflateExact(trailing.data(), trailing.size(), data.size(), &extra);
    ASSERT_TRUE(withTrailing.ok()) << withTrailing.error();
    EXPECT_EQ(extra, 3u);
    EXPECT_TRUE(withTrailing.value() == data);
    auto clean = tw::codec::inflateExact(zlib.data(), zlib.size(), data.size(), &extra);
    ASSERT_TRUE(clean.ok());
    EXPECT_EQ(extra, 0u);
}
