/*
 * Feeds property-list text to parsePlist and checks both outcomes of the result it returns: a
 * value tree read through valueForKey, or an error message. A small helper supplies the prolog and
 * root element, so a case usually spells out just its body. Accepted documents are checked for
 * content and in places for value type, rejected ones for the given file name and a fragment of
 * the reason.
 */
#include <gtest/gtest.h>

#include "engine/assets/Plist.h"

using tw::parsePlist;
using tw::Value;

namespace {

// Puts a byte order mark, CRLF line ends and a DOCTYPE in front of the body, so each wrapped case
// also needs the parser to get past them. The body goes in as it is and must already be escaped.
std::string wrap(const std::string& body) {
    return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\r\n"
           "<plist version=\"1.0\">" +
           body + "</plist>";
}

}  // namespace

TEST(Plist, ReadsEveryValueKindIntoValues) {
    auto parsed = parsePlist(wrap(R"(<dict>
        <key>name</key><string>fire &amp; smoke</string>
        <key>empty</key><string/>
        <key>count</key><integer>-42</integer>
        <key>ratio</key><real>1.5e+2</real>
        <key>on</key><true/>
        <key>off</key><false/>
        <key>blob</key><data>SGVs bG8=</data>
        <key>list</key><array><integer>1</integer><dict><key>inner</key><real>.5</real></dict></array>
        <key>huge</key><integer>10000000000</integer>
    </dict>)"),
                             "kinds.plist");
    // ASSERT leaves the test here on failure, so the reads through parsed-> below happen only on a
    // parsed value.
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const tw::ValueMap& root = parsed->asValueMap();
    EXPECT_EQ(tw::valueForKey(root, "name").asString(), "fire & smoke");
    EXPECT_EQ(tw::valueForKey(root, "empty").getType(), Value::Type::String);
    EXPECT_EQ(tw::valueForKey(root, "count").getType(), Value::Type::Int);
    EXPECT_EQ(tw::valueForKey(root, "count").asInt(), -42);
    EXPECT_EQ(tw::valueForKey(root, "ratio").getType(), Value::Type::Float);
    EXPECT_FLOAT_EQ(tw::valueForKey(root, "ratio").asFloat(), 150.f);
    EXPECT_TRUE(tw::valueForKey(root, "on").asBool());
    EXPECT_EQ(tw::valueForKey(root, "off").getType(), Value::Type::Bool);
    // Data elements come back as their base64 text, inner space included, not as decoded bytes.
    EXPECT_EQ(tw::valueForKey(root, "blob").asString(), "SGVs bG8=");
    const tw::ValueVector& list = tw::valueForKey(root, "list").asValueVector();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(tw::valueForKey(list[1].asValueMap(), "inner").asFloat(), 0.5f);
    // Ten billion is above the 32-bit maximum of 2147483647, so the number is checked as a float.
    EXPECT_FLOAT_EQ(tw::valueForKey(root, "huge").asFloat(), 1e10f);
}

TEST(Plist, DuplicateKeysKeepTheLastValue) {
    auto parsed =
        parsePlist(wrap("<dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer></dict>"), "dup");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(tw::valueForKey(parsed->asValueMap(), "a").asInt(), 2);
}

TEST(Plist, RejectsMalformedFilesWithAMessageNamingTheFile) {
    // One hundred nested arrays. Their root is not a dict either, yet the case expects the nesting
    // message, so the depth limit has to be reported before the root type.
    std::string deep;
    for (int i = 0; i < 100; ++i) deep += "<array>";
    for (int i = 0; i < 100; ++i) deep += "</array>";
    struct Case {
        const char* label;
        std::string xml;
        const char* messagePart;
    } cases[] = {
        {"key without value", wrap("<dict><key>a</key></dict>"), "has no value"},
        {"two keys in a row", wrap("<dict><key>a</key><key>b</key><integer>1</integer></dict>"), "has no value"},
        {"value without key", wrap("<dict><integer>1</integer></dict>"), "value without a key"},
        {"bad integer", wrap("<dict><key>a</key><integer>12x</integer></dict>"), "malformed integer"},
        {"integer with a fraction", wrap("<dict><key>a</key><integer>1.5</integer></dict>"), "malformed integer"},
        {"bad real", wrap("<dict><key>a</key><real>1,5</real></dict>"), "malformed real"},
        {"NaN", wrap("<dict><key>a</key><real>nan</real></dict>"), "malformed real"},
        {"infinity", wrap("<dict><key>a</key><real>1e999</real></dict>"), "malformed real"},
        {"unknown element", wrap("<dict><key>a</key><widget/></dict>"), "unknown element"},
        {"string root", wrap("<string>x</string>"), "root is not a dict"},
        {"nested too deep", wrap(deep), "nesting deeper"},
        {"unclosed tag", "<plist><dict><key>a</key>", "malformed XML"},
        {"binary plist", "bplist00\x01\x02", "binary plists"},
        {"empty", "", "malformed XML"},
    };
    for (const Case& c : cases) {
        auto parsed = parsePlist(c.xml, "broken.plist");
        ASSERT_FALSE(parsed.ok()) << c.label;
        EXPECT_NE(parsed.error().find("broken.plist"), std::string::npos) << c.label << ": " << parsed.error();
        // Matching only a fragment leaves the rest of the wording free to change.
        EXPECT_NE(parsed.error().find(c.messagePart), std::string::npos) << c.label << ": " << parsed.error();
    }
}

TEST(Plist, DoesNotExpandEntitiesDeclaredInTheDoctype) {
    std::string xml = R"(<?xml version="1.0"?>
<!DOCTYPE plist [ <!ENTITY a "aaaaaaaaaaaaaaaa"> <!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;"> ]>
<plist><dict><key>k</key><string>&b;</string></dict></plist>)";
    auto parsed = parsePlist(xml, "entities.plist");
    // Refusing the document and leaving the entity unexpanded both pass. Full expansion of b would
    // give 8 x 16 = 128 characters, and the bound of 16 rules out even a single expanded a.
    if (parsed.ok()) {
        EXPECT_LT(tw::valueForKey(parsed->asValueMap(), "k").asString().size(), 16u);
    }
}
