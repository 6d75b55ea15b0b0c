#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "automation/NodeDump.h"
#include "automation/NodeSelector.h"
#include "engine/base/JsonText.h"
#include "engine/core/Engine.h"
#include "engine/core/View.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/PictureButton.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tests/support/host/HostFixture.h"

using tarnwick::NodeSelector;
using tw::testing::HostFixture;

namespace {

// The small scene both the selectors and the dumps look at.
struct Sample {
    tw::Scene* scene = nullptr;
    tw::Sprite* hero = nullptr;
    tw::Sprite* ghost = nullptr;
    tw::Node* lowDup = nullptr;
    tw::Node* highDup = nullptr;
    tw::Node* tagged = nullptr;
    tw::PictureButton* button = nullptr;
    tw::Label* label = nullptr;
    tw::Sprite* faded = nullptr;
};

Sample buildSample() {
    Sample s;
    s.scene = tw::Scene::create();
    s.hero = HostFixture::colourSprite("red.png", 64, 32, 255, 0, 0);
    s.hero->setName("hero");
    s.hero->setAnchorPoint(tw::Vec2(0.5f, 0.5f));
    s.hero->setPosition(132.f, 216.f);  // covers x 100..164, y 200..232 (y up)
    s.scene->addChild(s.hero);

    tw::Node* hidden = tw::Node::create();
    hidden->setVisible(false);
    s.ghost = HostFixture::colourSprite("red.png", 64, 32, 255, 0, 0);
    s.ghost->setName("ghost");
    hidden->addChild(s.ghost);
    s.scene->addChild(hidden, -5);

    s.highDup = tw::Node::create();
    s.highDup->setName("dup");
    s.scene->addChild(s.highDup, 0);
    s.lowDup = tw::Node::create();
    s.lowDup->setName("dup");
    s.scene->addChild(s.lowDup, -1);  // added later but drawn first

    tw::Node* ten = tw::Node::create();
    ten->setTag(10);
    s.scene->addChild(ten);
    tw::Node* hiddenTwenty = tw::Node::create();
    hiddenTwenty->setTag(20);
    hiddenTwenty->setVisible(false);
    ten->addChild(hiddenTwenty);
    s.tagged = tw::Node::create();
    s.tagged->setTag(20);
    ten->addChild(s.tagged);

    s.button = tw::PictureButton::create(HostFixture::colourSprite("btn.png", 40, 20, 0, 255, 0),
                                         HostFixture::colourSprite("btn_h.png", 40, 20, 0, 128, 0));
    s.button->setPosition(500.f, 400.f);
    s.scene->addChild(s.button);

    s.label = tw::Label::createWithSystemFont("Hello \"there\"", "Arial", 20.f);
    s.label->setName("greeting");
    s.scene->addChild(s.label);

    tw::Node* dim = tw::Node::create();
    dim->setCascadeOpacityEnabled(true);
    dim->setOpacity(128);
    s.faded = HostFixture::colourSprite("red.png", 64, 32, 255, 0, 0);
    s.faded->setName("faded");
    dim->addChild(s.faded);
    s.scene->addChild(dim);
    return s;
}

NodeSelector selector(const std::string& text) {
    std::string error;
    auto s = NodeSelector::parse(text, error);
    EXPECT_TRUE(s) << text << ": " << error;
    return s.value_or(NodeSelector{});
}

// The dump line of the node with that name (each node is one line of the dump).
std::string dumpLineOf(const std::string& dump, const std::string& name) {
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find("\"name\": \"" + name + "\"") != std::string::npos) return line;
    }
    return "";
}

}  // namespace

TEST(NodeSelector, FindsTheFirstVisibleMatchInDrawingOrder) {
    HostFixture fixture;
    Sample s = buildSample();
    fixture.run(s.scene);

    EXPECT_EQ(selector("name:hero").findIn(s.scene), s.hero);
    EXPECT_EQ(selector("name:dup").findIn(s.scene), s.lowDup) << "negative z is drawn first";
    EXPECT_EQ(selector("name:ghost").findIn(s.scene), nullptr) << "a hidden ancestor hides the node";
    EXPECT_EQ(selector("frame:red.png").findIn(s.scene), s.hero) << "the hidden red sprite is skipped";
    EXPECT_EQ(selector("frame:btn.png").findIn(s.scene), s.button) << "a button matches by its normal picture";
    EXPECT_EQ(selector("frame:btn_h.png").findIn(s.scene), nullptr) << "the pressed picture is hidden";
    EXPECT_EQ(selector("text:Hello \"there\"").findIn(s.scene), s.label);
    EXPECT_EQ(selector("text:Hello").findIn(s.scene), nullptr) << "text matches whole";
    EXPECT_EQ(selector("tag:10/20").findIn(s.scene), s.tagged) << "the hidden twin is passed over";
    EXPECT_EQ(selector("tag:10/30").findIn(s.scene), nullptr);
    EXPECT_EQ(selector("tag:20").findIn(s.scene), nullptr) << "a tag path starts at the scene";
    EXPECT_EQ(selector("name:nobody").findIn(nullptr), nullptr);

    s.hero->setVisible(false);
    EXPECT_EQ(selector("frame:red.png").findIn(s.scene), s.faded);
}

TEST(NodeDump, DescribesEachNodeWithScreenRectVisibilityAndOpacity) {
    HostFixture fixture;
    Sample s = buildSample();
    fixture.run(s.scene);
    const std::string dump = tarnwick::NodeDump::dumpNodeTree(s.scene, fixture.host().getView());

    const std::string hero = dumpLineOf(dump, "hero");
    EXPECT_NE(hero.find("\"type\": \"Sprite\", \"tag\": -1, \"name\": \"hero\", \"z\": 0, \"visible\": true, "
                        "\"opacity\": 255, \"frame\": \"red.png\""),
              std::string::npos)
        << hero;
    // y 200..232 up from the bottom of a 768-pixel frame is 536..568 down from the top.
    EXPECT_NE(hero.find("\"rect\": {\"x\": 100, \"y\": 536, \"w\": 64, \"h\": 32}"), std::string::npos) << hero;
    EXPECT_NE(hero.find("\"children\": []"), std::string::npos) << hero;

    EXPECT_NE(dumpLineOf(dump, "ghost").find("\"visible\": false"), std::string::npos);
    EXPECT_NE(dumpLineOf(dump, "faded").find("\"opacity\": 128"), std::string::npos);
    EXPECT_NE(dumpLineOf(dump, "greeting").find("\"text\": \"Hello \\\"there\\\"\""), std::string::npos)
        << dumpLineOf(dump, "greeting");
    EXPECT_EQ(dump.rfind("{\"type\": \"Scene\"", 0), 0u);
    // Drawing order: the low twin comes before the high one.
    EXPECT_LT(dump.find("\"z\": -1"), dump.find("\"name\": \"dup\", \"z\": 0"));
}

TEST(NodeDump, ScalesRectsWithTheFrame) {
    HostFixture fixture(2048, 1536);
    tw::Engine::instance()->getView()->setDesignResolutionSize(1024.f, 768.f, tw::ResolutionPolicy::NoBorder);
    Sample s = buildSample();
    fixture.run(s.scene);
    const std::string hero = dumpLineOf(tarnwick::NodeDump::dumpNodeTree(s.scene, fixture.host().getView()), "hero");
    EXPECT_NE(hero.find("\"rect\": {\"x\": 200, \"y\": 1072, \"w\": 128, \"h\": 64}"), std::string::npos) << hero;
    // A label's text size is given as it shows: a 20-point font on a frame twice the design is 40 pixels.
    const std::string greeting =
        dumpLineOf(tarnwick::NodeDump::dumpNodeTree(s.scene, fixture.host().getView()), "greeting");
    EXPECT_NE(greeting.find("\"fontSize\": 40,"), std::string::npos) << greeting;
    EXPECT_EQ(hero.find("fontSize"), std::string::npos) << "only labels have a text size";
}

TEST(NodeDump, WritesStoreEntriesWithJsonTypes) {
    const std::vector<tw::KeyValueStore::Entry> entries = {
        {"flag", "bool", "true"},          {"count", "int", "-12"}, {"volume", "float", "0.5"},
        {"name", "string", "Ann \"A\"\n"}, {"odd", "float", "nan"},
    };
    EXPECT_EQ(tarnwick::NodeDump::dumpStore(entries),
              "{\"entries\": [\n"
              "  {\"key\": \"flag\", \"type\": \"bool\", \"value\": true},\n"
              "  {\"key\": \"count\", \"type\": \"int\", \"value\": -12},\n"
              "  {\"key\": \"volume\", \"type\": \"float\", \"value\": 0.5},\n"
              "  {\"key\": \"name\", \"type\": \"string\", \"value\": \"Ann \\\"A\\\"\\n\"},\n"
              "  {\"key\": \"odd\", \"type\": \"float\", \"value\": \"nan\"}\n"
              "]}\n");
    EXPECT_EQ(tarnwick::NodeDump::dumpStore({}), "{\"entries\": []}\n");
}

TEST(NodeDump, QuotesTextSoThatTheOutputAlwaysParses) {
    const auto quote = [](const std::string& text) { return tw::jsonQuote(text); };
    EXPECT_EQ(quote("plain"), "\"plain\"");
    EXPECT_EQ(quote("a\\b\"c\td\x01"), "\"a\\\\b\\\"c\\td\\u0001\"");
    EXPECT_EQ(quote("caf\xc3\xa9 \xf0\x9f\x94\x8d"), "\"caf\xc3\xa9 \xf0\x9f\x94\x8d\"") << "valid UTF-8 is kept";
    EXPECT_EQ(quote("bad\xff\xc3"), "\"bad\\ufffd\\ufffd\"");
    EXPECT_EQ(quote("\xed\xa0\x80"), "\"\\ufffd\\ufffd\\ufffd\"") << "surrogates are not UTF-8";
}
