/*
 * Runs Mp3Scan::findDamage over a real MP3 and over byte arrays altered or made up in memory. An
 * empty result means the bytes are sound; otherwise the text says what is wrong, and the tests
 * look for a key phrase in it. The fixture is read anew in each test, so edits made by one never
 * reach another.
 */
#include "engine/audio/Mp3Scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "tests/support/EngineHarness.h"

using tw::Mp3Scan;

namespace {

// Gives an empty vector when the fixture cannot be read; callers assert the size first, so they
// stop before using offsets into it.
std::vector<uint8_t> tap() {
    auto bytes = tw::FileUtils::readWholeFile(tw::testing::fixturesDir() + "/audio/tap_button.mp3");
    return bytes ? *bytes : std::vector<uint8_t>();
}

}  // namespace

TEST(Mp3Scan, AWholeFileIsSoundWithOrWithoutItsTags) {
    const std::vector<uint8_t> whole = tap();
    ASSERT_GT(whole.size(), 1000u);
    EXPECT_EQ(Mp3Scan::findDamage(whole), "");
    // The length is passed because the literal holds zero bytes, and the split keeps \x04 from
    // swallowing the hex digits of "abcd". Ten header bytes plus the announced 4 make 14.
    const std::string id3(
        "ID3\x03\0\0\0\0\0\x04"
        "abcd",
        14);
    std::vector<uint8_t> tagged(id3.begin(), id3.end());
    tagged.resize(id3.size() + whole.size());
    std::copy(whole.begin(), whole.end(), tagged.begin() + long(id3.size()));
    std::vector<uint8_t> v1(128, 0);
    v1[0] = 'T', v1[1] = 'A', v1[2] = 'G';
    tagged.insert(tagged.end(), v1.begin(), v1.end());
    EXPECT_EQ(Mp3Scan::findDamage(tagged), "");
}

// A cut anywhere inside a frame is found; only a cut exactly between two frames cannot be, and
// the frames of the fixture are about 418 bytes long, so at most one of 50 cut lengths in a row passes.
TEST(Mp3Scan, ACutInsideAFrameIsFound) {
    const std::vector<uint8_t> whole = tap();
    ASSERT_GT(whole.size(), 1000u);
    // The last window runs from size - 51 to size - 2, so the uncut file is never among the
    // lengths tried.
    for (size_t from : {size_t(2), whole.size() / 2, whole.size() - 51}) {
        int passed = 0;
        for (size_t length = from; length < from + 50; ++length) {
            const std::string damage =
                Mp3Scan::findDamage(std::vector<uint8_t>(whole.begin(), whole.begin() + long(length)));
            if (damage.empty()) {
                ++passed;
            } else {
                EXPECT_NE(damage.find("cut short"), std::string::npos) << length << ": " << damage;
            }
        }
        EXPECT_LE(passed, 1) << "cuts from " << from;
    }
}

TEST(Mp3Scan, DamageThatIsNoCutIsNamed) {
    std::vector<uint8_t> whole = tap();
    ASSERT_GT(whole.size(), 1000u);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* said;
    };
    std::vector<uint8_t> overwritten = whole;
    // Frames are about 418 bytes long, so 500 overwritten bytes must cover at least one frame
    // header.
    for (size_t i = 500; i < 1000; ++i) overwritten[i] = 0x11;  // longer than a frame
    // ID3v2 sizes carry seven bits per byte, so these four bytes announce 268435455 bytes in a
    // file of 10.
    std::vector<uint8_t> longTag = {'I', 'D', '3', 3, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F};
    const Case cases[] = {
        {"empty", {}, "no audio frames"},
        {"not audio", std::vector<uint8_t>(300, 0x7F), "no MPEG audio frame at byte 0"},
        {"overwritten in the middle", overwritten, "no MPEG audio frame at byte"},
        {"a tag longer than the file", longTag, "ID3 tag runs past the end"},
    };
    for (const Case& c : cases) EXPECT_NE(Mp3Scan::findDamage(c.bytes).find(c.said), std::string::npos) << c.name;
}
