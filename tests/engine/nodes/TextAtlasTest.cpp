#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/TextAtlas.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "tests/support/EngineHarness.h"

namespace tw {
namespace {

using testing::EngineHarness;

// Labels of every layout, drawn one after another into a 160x96 frame.
struct Words {
    EngineHarness harness{Size(160, 96), Size(160, 96)};
    std::unique_ptr<SdlRenderer> renderer;
    Scene* scene = Scene::create();
    std::vector<Label*> labels;

    Words() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        renderer = SdlRenderer::createOffscreen(160, 96);
        labels = {
            Label::createWithSystemFont("hammer", "Arial", 18),
            Label::createWithTTF("two lines of it", "Arial", 14, Size(60, 0), TextHAlignment::Center),
            Label::createWithTTF("right", "Arial", 16, Size(70, 30), TextHAlignment::Right, TextVAlignment::Bottom),
            Label::createWithSystemFont("", "Arial", 18), Label::createWithTTF("a rather long name", "Arial", 18)};
        // Fitted to a cell: shrunk, then on two lines.
        TextFitRule fit;
        fit.maxWidth = 60.f;
        fit.maxHeight = 40.f;
        fit.minScale = 0.7f;
        fit.maxLines = 2;
        labels[4]->setFit(fit);
        const Vec2 places[] = {{40, 76}, {110, 60}, {45, 25}, {120, 20}, {125, 30}};
        for (size_t i = 0; i < labels.size(); ++i) {
            labels[i]->setPosition(places[i]);
            scene->addChild(labels[i]);
        }
        labels[1]->setTextColor(Color4B{255, 200, 0, 255});
        harness.run(scene);
    }
    std::vector<Color4B> picture() {
        Engine::instance()->setRenderer(renderer.get());
        Engine::instance()->drawScene();
        Engine::instance()->setRenderer(nullptr);
        std::vector<Color4B> pixels;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 160; ++x) pixels.push_back(renderer->pixelAt(x, y));
        return pixels;
    }
};

int differences(const std::vector<Color4B>& a, const std::vector<Color4B>& b) {
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i) count += a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b;
    return count;
}

TEST(TextAtlas, LabelsDrawFromOneTextureInOneCallAndLookTheSame) {
    Words w;
    const std::vector<Color4B> own = w.picture();
    EXPECT_EQ(w.renderer->getDrawCallCount(), 4) << "a texture per label (the empty one draws nothing)";
    EXPECT_EQ(w.labels[4]->getTextFit().lines.size(), 2u);

    EXPECT_EQ(TextAtlas::pack(w.labels), 4) << "the empty label is left alone";
    Texture2D* shared = w.labels[0]->getTexture();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(w.labels[1]->getTexture(), shared);
    EXPECT_EQ(w.labels[2]->getTexture(), shared);
    EXPECT_EQ(w.labels[4]->getTexture(), shared);
    const std::vector<Color4B> packed = w.picture();
    EXPECT_EQ(w.renderer->getDrawCallCount(), 1);
    EXPECT_EQ(differences(own, packed), 0) << "the same pixels from the shared texture";
    EXPECT_GT(differences(own, std::vector<Color4B>(own.size(), Color4B{0, 0, 0, 255})), 100) << "text was drawn";

    // A label whose text changes draws from a texture of its own again, with the new text.
    w.labels[0]->setString("saw");
    const std::vector<Color4B> changed = w.picture();
    EXPECT_NE(w.labels[0]->getTexture(), shared);
    EXPECT_EQ(w.labels[1]->getTexture(), shared);
    EXPECT_GT(differences(packed, changed), 0);
    EXPECT_EQ(w.renderer->getDrawCallCount(), 2);
}

TEST(TextAtlas, APictureTooLargeForTheTextureKeepsItsOwn) {
    EngineHarness harness;
    Label* small = Label::createWithSystemFont("fits", "Arial", 18);
    Label* huge = Label::createWithSystemFont(std::string(200, 'W'), "Arial", 40);
    ASSERT_GT(huge->getContentSize().width, float(TextAtlas::kMaxSide));
    EXPECT_EQ(TextAtlas::pack({small, huge, nullptr}), 1);
    NullRenderer renderer;
    huge->draw(renderer, AffineTransform::IDENTITY);
    EXPECT_NE(huge->getTexture(), small->getTexture());
    EXPECT_EQ(TextAtlas::pack({}), 0);
}

}  // namespace
}  // namespace tw
