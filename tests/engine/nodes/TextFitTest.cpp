#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/NullTextRasterizer.h"
#include "engine/nodes/TextFit.h"
#include "engine/render/NullRenderer.h"
#include "tests/support/EngineHarness.h"

namespace tw {
namespace {

// Every character half the pixel size wide, a line 1.2 of it high: widths are easy to count.
float halfWidth(int size, const std::string& line) { return 0.5f * float(size) * float(line.size()); }
float lineHeight(int size) { return 1.2f * float(size); }

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& line : lines) s += (s.empty() ? "" : "|") + line;
    return s;
}

TEST(TextFit, ShrinksToTheFloorThenWrapsThenGoesBelowTheFloor) {
    // 100 points wide, 52 high, down to 0.7 of the size (14 px of 20), at most two lines.
    const TextFitRule cell{100.f, 52.f, 0.7f, 2};
    struct Case {
        const char* what;
        std::string text;
        TextFitRule rule;
        int size;
        std::string lines;  // joined by '|'
        bool legible, fits;
    };
    const Case cases[] = {
        {"short", "Key", cell, 20, "Key", true, true},
        {"exactly as wide as the box", "abcdefghij", cell, 20, "abcdefghij", true, true},
        {"long one word: shrinks on one line", "abcdefghijklm", cell, 15, "abcdefghijklm", true, true},
        {"long two words: two lines at full size, the longest line shortest", "Hammer and Wrench", cell, 20,
         "Hammer|and Wrench", true, true},
        {"long two words, one of them long: two lines, shrunk", "Fire Extinguisher", cell, 16, "Fire|Extinguisher",
         true, true},
        {"two lines held to the height",
         "Hammer and Wrench",
         {100.f, 40.f, 0.7f, 2},
         16,
         "Hammer|and Wrench",
         true,
         true},
        {"one line only: shrinks below the floor",
         "Hammer and Wrench",
         {100.f, 52.f, 0.7f, 1},
         11,
         "Hammer and Wrench",
         false,
         true},
        {"very long one word: below the floor, on one line", "abcdefghijklmnopqrst", cell, 10, "abcdefghijklmnopqrst",
         false, true},
        {"very long words: below the floor, two lines", "Abcdefghij klmnopqrst uvwxyzabcd", cell, 9,
         "Abcdefghij|klmnopqrst uvwxyzabcd", false, true},
        {"newlines and runs of spaces count as one space", "Four-Leaf\n  Clover", cell, 20, "Four-Leaf|Clover", true,
         true},
        {"no width: left as it is", "Hammer and Wrench", {}, 20, "Hammer and Wrench", true, true},
        {"empty", "", cell, 20, "", true, true},
        {"nothing fits: the floor, told", "abcde", {2.f, 52.f, 0.7f, 2}, 14, "abcde", true, false},
    };
    for (const Case& c : cases) {
        const TextFit fit = fitText(c.text, 20, c.rule, halfWidth, lineHeight);
        EXPECT_EQ(fit.pixelSize, c.size) << c.what;
        EXPECT_EQ(joinedLines(fit.lines), c.lines) << c.what;
        EXPECT_EQ(fit.legible, c.legible) << c.what;
        EXPECT_EQ(fit.fits, c.fits) << c.what;
        if (c.fits && c.rule.maxWidth > 0.f) {
            for (const std::string& line : fit.lines)
                EXPECT_LE(halfWidth(fit.pixelSize, line), c.rule.maxWidth) << c.what << ": " << line;
            EXPECT_LE(lineHeight(fit.pixelSize) * float(fit.lines.size()), c.rule.maxHeight) << c.what;
        }
    }
}

// Measuring shapes the text, so a fit measures each line once at each size, and never a line
// longer than one already too wide: a long text wrapped into a few lines stays cheap.
TEST(TextFit, MeasuresEachLineOnceAndNoneLongerThanOneTooWide) {
    const std::string text = "one two three four five six seven eight nine ten eleven twelve thirteen fourteen";
    std::map<std::pair<int, std::string>, int> asked;
    int tooWide = 0;
    const TextFitRule rule{100.f, 0.f, 0.7f, 6};
    const TextWidthAt counting = [&](int size, const std::string& line) {
        ++asked[{size, line}];
        const float width = halfWidth(size, line);
        if (width > rule.maxWidth) ++tooWide;
        return width;
    };
    const TextFit fit = fitText(text, 20, rule, counting, lineHeight);
    EXPECT_TRUE(fit.fits);
    for (const auto& [key, times] : asked) EXPECT_EQ(times, 1) << key.second << " at " << key.first;
    // At most one too-wide line per first word (15 of them) and size tried.
    std::set<int> sizes;
    for (const auto& entry : asked) sizes.insert(entry.first.first);
    EXPECT_LE(tooWide, 15 * int(sizes.size())) << asked.size() << " lines measured";
}

// The label draws what the fit chose: its size, its lines and its box follow the rule, and
// every change of text or rule fits again.
TEST(TextFit, ALabelWithARuleTakesTheFittedSizeAndLines) {
    testing::EngineHarness harness;
    struct Restore {
        ~Restore() { setTextRasterizer(nullptr); }
    } restore;
    setTextRasterizer(std::make_unique<NullTextRasterizer>());  // 0.55 of the size per character, 1.2 per line
    Label* label = Label::createWithSystemFont("abcdefghij klmnopqrst", "Arial", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(231, 24));

    NullRenderer renderer;
    label->draw(renderer, AffineTransform::IDENTITY);
    label->setFit({100.f, 52.f, 0.7f, 2});
    EXPECT_FLOAT_EQ(label->getRenderedFontSize(), 18.f);
    EXPECT_FLOAT_EQ(label->getFontSize(), 20.f) << "the size asked for stays";
    EXPECT_EQ(label->getTextFit().lines.size(), 2u);
    // Two lines of ten characters, 18 x 0.55 each (a hair above 99 in floats); 2 x ceil(21.6) high.
    EXPECT_EQ(label->getContentSize(), Size(100, 44));
    label->draw(renderer, AffineTransform::IDENTITY);
    EXPECT_EQ(label->getRebuildCount(), 2);

    label->setString("abc");
    EXPECT_FLOAT_EQ(label->getRenderedFontSize(), 20.f);
    EXPECT_EQ(label->getContentSize(), Size(33, 24));
    label->setString("abcdefghij klmnopqrst");
    label->setFit({});
    EXPECT_EQ(label->getContentSize(), Size(231, 24)) << "without a rule the text is as it was";
}

}  // namespace
}  // namespace tw
