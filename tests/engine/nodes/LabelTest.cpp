#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/NullTextRasterizer.h"
#include "engine/nodes/TextRasterizer.h"
#include "engine/render/NullRenderer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/EngineHarness.h"

namespace tw {
namespace {

using testing::EngineHarness;

TEST(Label, FindsFontsByFileFamilyOrSubstitute) {
    EngineHarness harness;
    Label::prepareFontLookup();  // readied on a worker: the lookup finds what it found without
    Label::prepareFontLookup();  // and once is enough
    // Not shipped: every face the game names is drawn in the interface art's sans, the display
    // face bold and the system face regular.
    Label* display = Label::createWithTTF("x", "fonts/Lucida Bright.ttf", 20);
    EXPECT_NE(display->getResolvedFontPath().find("DejaVuSans-Bold."), std::string::npos)
        << display->getResolvedFontPath();
    Label* sans = Label::createWithSystemFont("x", "Arial", 22);
    EXPECT_NE(sans->getResolvedFontPath().find("DejaVuSans."), std::string::npos) << sans->getResolvedFontPath();
}

TEST(Label, UnboundedLabelIsAsLargeAsItsText) {
    EngineHarness harness;
    Label* one = Label::createWithSystemFont("Hello", "Arial", 20);
    Label* longer = Label::createWithSystemFont("Hello, world", "Arial", 20);
    Label* twoLines = Label::createWithSystemFont("Hello\nworld", "Arial", 20);
    EXPECT_GT(one->getContentSize().width, 20.f);
    EXPECT_GT(longer->getContentSize().width, one->getContentSize().width);
    EXPECT_GE(one->getContentSize().height, 20.f);
    EXPECT_LE(one->getContentSize().height, 30.f);
    // Line height does not depend on the letters in the line, so two lines are exactly twice one.
    EXPECT_FLOAT_EQ(twoLines->getContentSize().height, 2 * one->getContentSize().height);
    EXPECT_EQ(Label::createWithSystemFont("", "Arial", 20)->getContentSize(), Size(0, 0));

    // Every setter updates the size at once, before anything is drawn.
    one->setString("Hello, world");
    EXPECT_EQ(one->getContentSize(), longer->getContentSize());
}

TEST(Label, BoundedLabelWrapsWithinItsWidthAndTakesItsDimensions) {
    EngineHarness harness;
    const std::string text = "the quick brown fox jumps over the lazy dog";
    Label* single = Label::createWithTTF(text, "Arial", 16);
    // A height of 0 leaves the label free to grow downward with its lines, while the width of 100
    // is fixed.
    Label* wrapped = Label::createWithTTF(text, "Arial", 16, Size(100, 0), TextHAlignment::Center);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 100.f);
    EXPECT_GE(wrapped->getContentSize().height, 3 * single->getContentSize().height);

    // With both dimensions set, the content size is the box itself, however much room the text
    // takes.
    Label* boxed =
        Label::createWithTTF(text, "Arial", 16, Size(120, 80), TextHAlignment::Right, TextVAlignment::Bottom);
    EXPECT_EQ(boxed->getContentSize(), Size(120, 80));
    // A word wider than the box breaks between letters instead of overflowing.
    Label* narrow = Label::createWithTTF("abcdefghijklmnop", "Arial", 16, Size(30, 0));
    EXPECT_GT(narrow->getContentSize().height, single->getContentSize().height);
}

TEST(Label, RebuildsItsTextureOnlyWhenTextOrStyleChanges) {
    EngineHarness harness;
    NullRenderer renderer;
    Label* label = Label::createWithSystemFont("12", "Arial", 20);
    EXPECT_EQ(label->getRebuildCount(), 0);  // built lazily, when first drawn
    label->draw(renderer, AffineTransform::IDENTITY);
    label->draw(renderer, AffineTransform::IDENTITY);
    EXPECT_EQ(label->getRebuildCount(), 1);
    EXPECT_EQ(renderer.getDrawCallCount(), 1) << "two draws of one texture in a row are one call";

    label->setString("12");
    label->setTextColor(Color4B{255, 0, 0, 255});  // applied through the vertex colour
    label->setOpacity(100);
    label->draw(renderer, AffineTransform::IDENTITY);
    EXPECT_EQ(label->getRebuildCount(), 1);

    label->setString("13");
    label->setString("14");
    label->draw(renderer, AffineTransform::IDENTITY);
    EXPECT_EQ(label->getRebuildCount(), 2);
    label->setDimensions(200, 50);
    label->draw(renderer, AffineTransform::IDENTITY);
    label->setAlignment(TextHAlignment::Right, TextVAlignment::Center);
    label->draw(renderer, AffineTransform::IDENTITY);
    EXPECT_EQ(label->getRebuildCount(), 4);
}

TEST(Label, WithoutAFontMeasuresApproximatelyDrawsNothingAndLogsOnce) {
    EngineHarness harness;
    std::vector<std::string> errors;
    Label* a = nullptr;
    Label* b = nullptr;
    {
        // The capture ends with this block, so the messages are copied out to errors before it
        // goes.
        tw::testing::LogCapture log;
        Label::setSystemFontLookupEnabled(false);
        a = Label::createWithTTF("abcd", "fonts/Nowhere.ttf", 20);
        b = Label::createWithTTF("ab", "fonts/Nowhere.ttf", 20);
        // The switch is static, so leaving it off would take system fonts away from the tests that
        // follow in the same process.
        Label::setSystemFontLookupEnabled(true);
        errors = log.messages(LogLevel::Error);
    }

    EXPECT_EQ(a->getResolvedFontPath(), "");
    // Both labels name the same missing file and share one error.
    EXPECT_EQ(errors.size(), 1u);
    // EXPECT_EQ does not stop the test, so the empty case is handled before errors[0] is read.
    EXPECT_NE((errors.empty() ? std::string() : errors[0]).find("fonts/Nowhere.ttf"), std::string::npos);
    EXPECT_GT(a->getContentSize().width, b->getContentSize().width);
    EXPECT_GT(a->getContentSize().height, 0.f);
    NullRenderer renderer;
    a->draw(renderer, AffineTransform::IDENTITY);
    EXPECT_EQ(renderer.getDrawCallCount(), 0);
}

// With the null rasterizer a label needs no font library: fixed metrics (0.55 of the size per
// character, 1.2 of it per line), and each line drawn as a solid box in alpha.
TEST(Label, TheNullRasterizerGivesFixedMetricsAndSolidLines) {
    EngineHarness harness;
    // A destructor does the reset because a failing ASSERT returns from the test early, and the
    // null rasterizer would otherwise stay installed for later tests.
    struct Restore {
        ~Restore() { setTextRasterizer(nullptr); }
    } restore;
    setTextRasterizer(std::make_unique<NullTextRasterizer>());
    Label* label = Label::createWithSystemFont("abcd\nab", "Arial", 20);
    ASSERT_NE(label, nullptr);
    ASSERT_FALSE(label->getResolvedFontPath().empty());
    EXPECT_EQ(label->getContentSize(), Size(44, 48));  // 4 x 11 wide, 2 x 24 high
    NullRenderer renderer;
    label->draw(renderer, AffineTransform::IDENTITY);
    // Both text lines sit in one texture, so they need one draw call and one build.
    EXPECT_EQ(renderer.getDrawCallCount(), 1);
    EXPECT_EQ(label->getRebuildCount(), 1);
}

}  // namespace
}  // namespace tw
