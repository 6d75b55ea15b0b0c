#include <gtest/gtest.h>

#include "engine/assets/TextureCache.h"
#include "engine/nodes/Sprite.h"
#include "game/scenes/GuidLayer.h"
#include "tests/support/EndDialogsFixture.h"
#include "tests/support/PlayTestSupport.h"

using namespace tarnwick;

namespace {

class GuidLayerTest : public tw::testing::EndDialogsTest {
protected:
    // Loads the file through a new sprite and returns its texture for comparison by address. This
    // relies on equal file names sharing one cached texture, and the file must exist because the
    // sprite is used unchecked.
    tw::Texture2D* texture(const std::string& file) { return tw::Sprite::create(file)->getTexture(); }
};

TEST_F(GuidLayerTest, MarksTheTutorialSeenAsSoonAsItOpens) {
    saved()->isAlradyShowTutorial = false;
    DataManager::getInstance()->excuteSaveGameData();
    // The fallback is the opposite of the expected value, here and in the check after opening, so
    // a missing key fails instead of passing by default.
    ASSERT_FALSE(storedBool(DataManager::kKeyAlreadyShowTutorial, true));
    GuidLayer* guide = GuidLayer::create();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(saved()->isAlradyShowTutorial);
    EXPECT_TRUE(storedBool(DataManager::kKeyAlreadyShowTutorial, false));
    EXPECT_GT(saved()->recordTime, 0);
    EXPECT_EQ(guide->getCount(), 1);
}

TEST_F(GuidLayerTest, ThreeTapsShowTheNextPicturesThenFadeTheOverlayAway) {
    // The reference keeps the layer alive after it has left its parent, so getParent() can still
    // be asked at the end.
    tw::RefPtr<GuidLayer> guide(GuidLayer::create());
    ASSERT_NE(guide, nullptr);
    host->addChild(guide.get(), 3, 13);
    tw::Sprite* picture = guide->getPicture();
    EXPECT_EQ(picture->getTexture(), texture("tutorial_1.png"));

    harness.tap({512, 384});
    EXPECT_EQ(guide->getCount(), 2);
    EXPECT_EQ(picture->getTexture(), texture("tutorial_2.png"));
    // Longer than the half second in which taps are ignored; without the wait the next tap would
    // be lost.
    harness.advance(0.6f);
    harness.tap({100, 100});
    EXPECT_EQ(guide->getCount(), 3);
    EXPECT_EQ(picture->getTexture(), texture("tutorial_3.png"));
    harness.advance(0.6f);
    harness.tap({900, 700});
    // There is no fourth picture: count 4 means that the last page was tapped and the fade has
    // begun.
    EXPECT_EQ(guide->getCount(), 4);
    // Midway through the fade, the layer is still attached but already more transparent. After 0.6
    // s in all it has removed itself.
    harness.advance(0.25f);
    EXPECT_EQ(guide->getParent(), host);  // still fading
    EXPECT_LT(picture->getOpacity(), 255);
    EXPECT_LT(guide->getBackdrop()->getOpacity(), 184) << "the backdrop fades with the page";
    harness.advance(0.35f);
    EXPECT_EQ(guide->getParent(), nullptr);
}

// The pages' explanations are the message table's texts, each within its place on the page:
// larger with larger text, and the relaxed variants in a level played relaxed.
TEST_F(GuidLayerTest, EachPageShowsItsTextsLargerWhenAskedAndRelaxedWhenPlayedSo) {
    struct Case {
        bool large, relaxed;
    };
    TextTable& messages = DataManager::getInstance()->getMessages();
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.large ? "larger text" : "text as designed") + (c.relaxed ? ", relaxed" : ""));
        DataManager::getInstance()->setPlayOption(DataManager::kKeyLargeText, c.large);
        DataManager::getInstance()->shareGameInfo()->relaxed = c.relaxed;
        tw::RefPtr<GuidLayer> guide(GuidLayer::create());
        ASSERT_NE(guide, nullptr);
        host->addChild(guide.get(), 3, 13);
        for (size_t page = 0; page < GuidLayer::pageTexts().size(); ++page) {
            SCOPED_TRACE("page " + std::to_string(page + 1));
            const std::vector<tw::Label*> texts = guide->getTexts();
            ASSERT_EQ(texts.size(), GuidLayer::pageTexts()[page].size());
            for (tw::Label* text : texts) {
                const std::string& id = text->getName();
                const std::string relaxedText = messages[id + "_relaxed"];
                EXPECT_EQ(text->getString(), c.relaxed && !relaxedText.empty() ? relaxedText : messages[id]) << id;
                EXPECT_FALSE(text->getString().empty()) << id;
                EXPECT_EQ(text->getFontSize(), c.large ? 33 : GuidLayer::kTextFontSize) << id;
                EXPECT_TRUE(text->getTextFit().fits) << id << " keeps within its place";
                EXPECT_GE(text->getRenderedFontSize(), GuidLayer::kTextFontSize * GuidLayer::kTextMinScale) << id;
            }
            harness.tap({512, 384});
            harness.advance(0.6f);
        }
        guide->removeFromParentAndCleanup(true);
    }
    EXPECT_NE(messages["tutorial_1_body_relaxed"], messages["tutorial_1_body"]);
}

TEST_F(GuidLayerTest, TapsCloserThanHalfASecondCountOnce) {
    GuidLayer* guide = GuidLayer::create();
    ASSERT_NE(guide, nullptr);
    host->addChild(guide, 3, 13);
    harness.tap({512, 384});
    harness.advance(0.2f);
    harness.tap({512, 384});
    harness.advance(0.2f);
    harness.tap({512, 384});
    // The taps come at about 0, 0.2 and 0.4 s, and only the first counts. The ignored ones do not
    // prolong the wait: touches are accepted again at about 0.55 s, not half a second after the
    // third tap.
    EXPECT_EQ(guide->getCount(), 2);
    EXPECT_FALSE(guide->isToucEnable());
    harness.advance(0.15f);
    EXPECT_TRUE(guide->isToucEnable());
    harness.tap({512, 384});
    EXPECT_EQ(guide->getCount(), 3);
}

TEST_F(GuidLayerTest, TouchesNeverReachWhatLiesBeneath) {
    int lowerTouches = 0;
    auto* listener = tw::EventListenerTouchOneByOne::create();
    // The comma expression counts the touch and then returns true. The listener sits on `host`,
    // the layer's parent, so any touch let through would be counted.
    listener->onTouchBegan = [&](tw::Touch*, tw::Event*) { return ++lowerTouches, true; };
    host->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, host);
    GuidLayer* guide = GuidLayer::create();
    ASSERT_NE(guide, nullptr);
    host->addChild(guide, 3, 13);
    // The third tap starts the fade, so the closing phase is covered as well as the three pages.
    for (int tap = 0; tap < 3; ++tap) {
        harness.tap({512, 384});
        harness.advance(0.6f);
    }
    EXPECT_EQ(lowerTouches, 0);
}

TEST_F(GuidLayerTest, ReleasesItsPicturesWhenDestroyed) {
    {
        tw::RefPtr<GuidLayer> guide(GuidLayer::create());
        ASSERT_NE(guide, nullptr);
        // Called directly, with no taps and no waiting: from count 1, two calls reach the third
        // picture.
        guide->nextFrame();
        guide->nextFrame();
        // Shows that the pictures were really cached; otherwise finding none after the layer is
        // gone would prove nothing.
        ASSERT_NE(tw::TextureCache::instance().getTextureForKey("tutorial_3.png"), nullptr);
    }
    harness.step();
    for (const std::string& file : GuidLayer::tutorialFiles())
        EXPECT_EQ(tw::TextureCache::instance().getTextureForKey(file), nullptr) << file;
}

TEST_F(GuidLayerTest, MissingFirstPictureSkipsTheTutorial) {
    tw::FileUtils::instance().setSearchPaths({"ui-1024X768", "ui-1024X768/tmx"});  // no tutorial folder
    tw::RefPtr<GuidLayer> guide(GuidLayer::create());
    // A missing picture does not make create() fail. The layer is still returned, takes itself off
    // its parent soon after being added, and counts the tutorial as seen.
    ASSERT_NE(guide, nullptr);
    host->addChild(guide.get(), 3, 13);
    harness.advance(0.7f);
    EXPECT_EQ(guide->getParent(), nullptr);
    EXPECT_TRUE(saved()->isAlradyShowTutorial);
}

// On every supported shape the backdrop dims the whole screen and the page sits on its lower
// edge, centred, losing at most its top rows: as large as covering the screen makes it up to
// about 1.8:1, and no larger than the screen's height allows past that.
TEST(GuidLayerShape, ThePageKeepsItsContentOnScreenOnEveryShape) {
    // The largest scale at which only the croppable rows leave the screen: the remaining 768 -
    // kCroppableTopRows rows then fill the full height of 768.
    const float fit = 768.f / (768.f - GuidLayer::kCroppableTopRows);
    const struct {
        tw::Size frame;
        float scale;
    } cases[] = {
        {{1024, 768}, 1.f},              // the design's 4:3
        {{1280, 1024}, 1024.f / 960.f},  // 5:4: the whole page, a little enlarged
        {{1280, 720}, 4.f / 3.f},        // 16:9: its top cropped
        {{1688, 780}, fit},              // 19.5:9
        {{2520, 1080}, fit},             // 21:9
    };
    // Up to the limit, the scale is the screen's ratio set against the page's 4:3. At 16:9 that is
    // (16/9) / (4/3) = 4/3. At 5:4 the height decides, giving (4/3) / (5/4) = 1024/960. At 21:9
    // covering the width would take 1.75, so `fit` applies instead.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.frame.width)) + "x" + std::to_string(int(c.frame.height)));
        // Each shape gets its own world, which ends with the loop's round, so no layout carries
        // over to the next.
        tw::testing::PlayWorld w(GAME_MODE_PICTURE, c.frame, tw::testing::assetPackDir());
        ASSERT_NE(w.start(), nullptr);
        GuidLayer* guide = GuidLayer::create();
        ASSERT_NE(guide, nullptr);
        w.game()->addChild(guide, GameScene::kGuideLayerZ, GameScene::kGuideLayerTag);
        const tw::Rect screen(tw::Engine::instance()->getVisibleOrigin(), tw::Engine::instance()->getVisibleSize());

        const tw::Rect backdrop = guide->getBackdrop()->getBoundingBox();
        EXPECT_NEAR(backdrop.getMinX(), screen.getMinX(), 0.01f);
        EXPECT_NEAR(backdrop.getMinY(), screen.getMinY(), 0.01f);
        EXPECT_NEAR(backdrop.getMaxX(), screen.getMaxX(), 0.01f);
        EXPECT_NEAR(backdrop.getMaxY(), screen.getMaxY(), 0.01f);

        tw::Sprite* page = guide->getPicture();
        EXPECT_NEAR(page->getScale(), c.scale, 1e-4f);
        const tw::Rect box = page->getBoundingBox();
        EXPECT_NEAR(box.getMinY(), screen.getMinY(), 0.01f) << "the prompt at its foot shows";
        EXPECT_NEAR(box.getMidX(), screen.getMidX(), 0.01f);
        // The croppable rows are counted in the unscaled picture and so grow with the page's
        // scale. What remains below them must end at or under the screen's top edge.
        EXPECT_LE(box.getMaxY() - GuidLayer::kCroppableTopRows * page->getScale(), screen.getMaxY() + 0.01f);
    }
}

}  // namespace
