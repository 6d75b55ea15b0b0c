#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "game/common/CSVParse.h"
#include "tests/support/EngineHarness.h"

using tarnwick::CSVParse;
using Fields = std::vector<std::string>;
using Rows = std::vector<Fields>;

namespace {

struct SplitCase {
    const char* line;
    Fields fields;
};

// Tables made without a harness are auto-released with no frame to end; the pool hands their
// references back after the last test so that the leak checker sees only real leaks.
class DrainPoolAtExit : public ::testing::Environment {
public:
    void TearDown() override { tw::AutoreleasePool::instance().clear(); }
};
const auto* const kDrainPoolAtExit = ::testing::AddGlobalTestEnvironment(new DrainPoolAtExit);

class CsvFiles : public ::testing::Test {
protected:
    tw::testing::EngineHarness harness{{1024.f, 768.f}, {1024.f, 768.f}, tw::testing::fixturesDir() + "/game/csv"};
};

}  // namespace

TEST(CSVParse, SplitsLinesByTheQuotingRules) {
    const SplitCase cases[] = {
        {"a,b", {"a", "b"}},
        {"a,b,", {"a", "b", ""}},
        {",a", {"", "a"}},
        {"\"x,y\",z", {"x,y", "z"}},
        {"\"say \"\"hi\"\"\",1", {"say \"hi\"", "1"}},
        {"\"ab\"cd,e", {"abcd", "e"}},
        {"", {}},
        {"a", {"a"}},
        {",", {"", ""}},
        {"\"\"", {""}},
        {"\"unclosed,runs,on", {"unclosed,runs,on"}},
        {"\"a\"\"", {"a\""}},
        {"\"q\"x\"y,z", {"qx\"y", "z"}},
        {" a , b ", {" a ", " b "}},
    };
    for (const auto& c : cases) EXPECT_EQ(CSVParse::splitLine(c.line, ","), c.fields) << "line: " << c.line;
}

TEST(CSVParse, CutsTextIntoLinesBeforeSplitting) {
    struct Case {
        const char* text;
        Rows rows;
    };
    const Case cases[] = {
        {"a,b\nc", {{"a", "b"}, {"c"}}},       {"a,b\nc\n", {{"a", "b"}, {"c"}}},
        {"a,b\r\nc\r\n", {{"a", "b"}, {"c"}}}, {"a\n\nb", {{"a"}, {}, {"b"}}},
        {"a\rjunk\r,b\n", {{"a\rjunk"}}},  // only from the last "\r" on
        {"\"x\ny\",z", {{"x"}, {"y\"", "z"}}}, {"\n", {{}}},
    };
    for (const auto& c : cases) EXPECT_EQ(CSVParse::parseText(c.text, ","), c.rows) << "text: " << c.text;
}

TEST(CSVParse, LooksCellsUpByHeaderName) {
    tw::RefPtr<CSVParse> t(
        CSVParse::createWithText("id,Name ,Name,Name\n"
                                 "a,1,2,3\n"
                                 "\n"
                                 "b\n"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getRows(), 4u);
    struct Case {
        unsigned row;
        const char* column;
        const char* expected;
    };
    const Case cases[] = {
        {1, "id", "a"},     {1, "Name", "2"},  // the header with a trailing space does not match; the first "Name" wins
        {1, "Name ", "1"},  {0, "id", "id"},   // row 0 is the header itself
        {2, "id", ""},                         // a blank line is a row without cells
        {3, "Name", ""},                       // a short row
        {9, "id", ""},                         // no such row
        {1, "name", ""},                       // case-sensitive
        {1, "missing", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(t->getDatas(c.row, c.column), c.expected) << "row " << c.row << " column " << c.column;
    EXPECT_EQ(t->findRowsData(0, "Name"), 2);
    EXPECT_EQ(t->findRowsData(3, "Name"), 2);  // the row only has to exist
    EXPECT_EQ(t->findRowsData(4, "Name"), -1);
    EXPECT_EQ(t->findColsData(0, "b"), 3);
    EXPECT_EQ(t->findColsData(0, "zz"), -1);
    EXPECT_STREQ(t->getData(1, 3), "3");
    EXPECT_STREQ(t->getData(1, 4), "");
    EXPECT_STREQ(t->getData(1, unsigned(-1)), "");
}

TEST(CSVParse, ConvertsCellsToNumbers) {
    tw::RefPtr<CSVParse> t(CSVParse::createWithText("n,f,t\n\"1,234\",\"1,234.5\",1:02:03\n,,\nx7,-2.5,5:30\n"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getDataValues(1, "n"), 1234);
    EXPECT_FLOAT_EQ(t->getDataFloats(1, "f"), 1234.5f);
    EXPECT_EQ(t->getDataSeconds(1, "t"), 3723);
    EXPECT_EQ(t->getDataValue(2, 0), 0);
    EXPECT_FLOAT_EQ(t->getDataFloat(2, 1), 0.f);
    EXPECT_EQ(t->getDataSecond(2, 2), 0);
    EXPECT_EQ(t->getDataValue(3, 0), 0);
    EXPECT_FLOAT_EQ(t->getDataFloat(3, 1), -2.5f);
    EXPECT_EQ(t->getDataSecond(3, 2), 5 * 3600 + 30 * 60);
    EXPECT_EQ(CSVParse::toInteger("99999999999999999999"), 2147483647);
    EXPECT_EQ(CSVParse::toSeconds("99999999:99999999:99999999"), 2147483647);
}

TEST(CSVParse, EmptyTextGivesNoTable) { EXPECT_EQ(CSVParse::createWithText(""), nullptr); }

TEST_F(CsvFiles, WindowsLineEndsReadLikeUnixOnes) {
    tw::RefPtr<CSVParse> unix(CSVParse::create("unix.csv"));
    tw::RefPtr<CSVParse> windows(CSVParse::create("windows.csv"));
    ASSERT_TRUE(unix);
    ASSERT_TRUE(windows);
    EXPECT_EQ(unix->getAllRows(), windows->getAllRows());
    EXPECT_EQ(unix->getRows(), 4u);
    EXPECT_STREQ(unix->getDatas(1, "Name"), "Quit, really?");
    EXPECT_STREQ(windows->getDatas(3, "Name"), "Yes");
}

TEST_F(CsvFiles, MissingOrEmptyFileGivesNoTable) {
    EXPECT_EQ(CSVParse::create("no-such.csv"), nullptr);
    EXPECT_EQ(CSVParse::create("empty.csv"), nullptr);
    EXPECT_EQ(CSVParse::create("../csv/../../../../etc/passwd"), nullptr);
}
