#include <gtest/gtest.h>

#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "tests/support/AssetFixtures.h"
#include "tests/support/EngineHarness.h"

using namespace tw::testing;

namespace {

class ForgettingRenderer : public tw::Renderer {
public:
    void forgetTexture(tw::Texture2D* texture) override { forgotten.push_back(texture); }
    std::vector<tw::Texture2D*> forgotten;

protected:
    void submitTriangles(tw::Texture2D*, tw::Vertex*, int, const int*, int, tw::BlendMode) override {}
    void clipPushed(const tw::Rect&) override {}
    void clipPopped() override {}
};

class TextureCacheTest : public ::testing::Test {
protected:
    // The cache outlives each test, so it is emptied first, and then the pool gives up what it
    // still holds. The quad is written again each time because every test has a new folder.
    void SetUp() override {
        cache.removeAllTextures();
        tw::AutoreleasePool::instance().clear();
        dir.write("pics/quad.pvr.ccz", ccz(pvrV3(2, 2, kPvrRgba8888, quadRgba())));
    }
    void TearDown() override {
        cache.removeAllTextures();
        tw::AutoreleasePool::instance().clear();
    }
    tw::TextureCache& cache = tw::TextureCache::instance();
    TempDir dir;
    AssetRootScope root{dir.path()};
};

}  // namespace

TEST_F(TextureCacheTest, AddsOnceAndFindsByNameOrFullPath) {
    tw::Texture2D* texture = cache.addImage("pics/quad.pvr.ccz");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 2);
    EXPECT_EQ(texture->getContentSize(), tw::Size(2, 2));
    // The key is the full path, which is why different spellings of a name can end at one entry.
    EXPECT_EQ(texture->getKey(), tw::FileUtils::instance().fullPathForFilename("pics/quad.pvr.ccz"));
    EXPECT_EQ(cache.addImage("pics/quad.pvr.ccz"), texture);
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_EQ(cache.getTextureForKey("pics/quad.pvr.ccz"), texture);
    EXPECT_EQ(cache.getTextureForKey(texture->getKey()), texture);

    // Through a search path the short name reaches the same file, hence the same texture.
    tw::FileUtils::instance().setSearchPaths({"pics"});
    EXPECT_EQ(cache.addImage("quad.pvr.ccz"), texture);
    EXPECT_EQ(cache.getTextureForKey("quad.pvr.ccz"), texture);
    EXPECT_EQ(cache.getTextureForKey("other.png"), nullptr);
}

TEST_F(TextureCacheTest, RemovesByKeyOrByTexture) {
    tw::Texture2D* texture = cache.addImage("pics/quad.pvr.ccz");
    ASSERT_NE(texture, nullptr);
    cache.removeTextureForKey("pics/quad.pvr.ccz");
    EXPECT_EQ(cache.getTextureCount(), 0u);

    // The earlier pointer is not used again after the removal; each round loads the file anew.
    texture = cache.addImage("pics/quad.pvr.ccz");
    cache.removeTextureForKey(texture->getKey());
    EXPECT_EQ(cache.getTextureCount(), 0u);

    texture = cache.addImage("pics/quad.pvr.ccz");
    cache.removeTexture(texture);
    EXPECT_EQ(cache.getTextureForKey("pics/quad.pvr.ccz"), nullptr);
}

TEST_F(TextureCacheTest, MissingOrUndecodableFilesGiveNullAndALineNamingTheFile) {
    // This file has a PNG signature with no usable image behind it, so it fails in decoding,
    // whereas absent.png fails in finding the file.
    dir.write("broken.png", std::string("\x89PNG\r\n\x1a\nnot really"));
    for (const char* name : {"absent.png", "broken.png", "../outside.png"}) {
        LogCapture log;
        EXPECT_EQ(cache.addImage(name), nullptr) << name;
        EXPECT_NE(log.text().find(name), std::string::npos) << name << ": " << log.text();
    }
    EXPECT_EQ(cache.getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, OnceAScreenIsGoneTheTexturesNothingElseHoldsAreDropped) {
    tw::testing::EngineHarness harness;
    dir.write("pics/kept.pvr.ccz", ccz(pvrV3(2, 2, kPvrRgba8888, quadRgba())));
    tw::Scene* first = tw::Scene::create();
    first->addChild(tw::Sprite::createWithTexture(cache.addImage("pics/quad.pvr.ccz")));
    // This reference is the only difference between the two textures once the first scene has
    // gone.
    tw::RefPtr<tw::Texture2D> held(cache.addImage("pics/kept.pvr.ccz"));
    harness.run(first);
    harness.step(3);
    EXPECT_NE(cache.getTextureForKey("pics/quad.pvr.ccz"), nullptr) << "in use by the running screen";

    // Replacing the scene is the only trigger: the test never asks the cache to remove anything.
    harness.run(tw::Scene::create());
    EXPECT_EQ(cache.getTextureForKey("pics/quad.pvr.ccz"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("pics/kept.pvr.ccz"), held.get()) << "still held elsewhere";
    EXPECT_NE(cache.addImage("pics/quad.pvr.ccz"), nullptr) << "a dropped texture loads again";
}

TEST(Texture2D, TellsItsRenderBackendWhenItDies) {
    ForgettingRenderer renderer;
    tw::Texture2D* texture = tw::Texture2D::createWithImage(tw::Image{1, 1, {1, 2, 3, 4}}, "key");
    ASSERT_NE(texture, nullptr);
    // Our own reference keeps the texture alive while the pool drops its one. The release below is
    // then the last and destroys the texture, which must happen while the renderer still exists.
    texture->retain();
    tw::AutoreleasePool::instance().clear();
    texture->backendOwner = &renderer;
    texture->release();
    ASSERT_EQ(renderer.forgotten.size(), 1u);
    EXPECT_EQ(renderer.forgotten[0], texture);
    // A 2 x 2 image needs 16 bytes and this one has a single byte, so creation must give null.
    EXPECT_EQ(tw::Texture2D::createWithImage(tw::Image{2, 2, {1}}, "bad"), nullptr);
}

// Pictures decoded ahead on the worker: what addImage gives and logs is what it gives and logs
// without them, wherever the worker has got to.
TEST_F(TextureCacheTest, PicturesDecodedAheadGiveTheSamePixelsAndTheSameLog) {
    const Bytes quad = ccz(pvrV3(2, 2, kPvrRgba8888, quadRgba()));
    Bytes trailing = quad;
    trailing.insert(trailing.end(), {'t', 'a', 'i', 'l'});  // decodes, with a warning
    dir.write("pics/ahead.pvr.ccz", quad);
    dir.write("pics/trailing.pvr.ccz", trailing);
    dir.write("pics/broken.png", std::string("\x89PNG\r\n\x1a\nnot really"));
    const std::vector<std::string> names = {"pics/ahead.pvr.ccz", "pics/trailing.pvr.ccz", "pics/broken.png"};

    // Without decoding ahead, for comparison.
    std::vector<std::vector<uint8_t>> pixels;
    std::string plainLog;
    {
        LogCapture log;
        for (const std::string& name : names) {
            tw::Texture2D* texture = cache.addImage(name);
            pixels.push_back(texture ? texture->getImage().rgba : std::vector<uint8_t>());
        }
        plainLog = log.text();
    }
    cache.removeAllTextures();

    LogCapture log;
    cache.prefetch(names);
    cache.prefetch({"pics/ahead.pvr.ccz", "absent.png"});  // asked again, and a file that is not there
    EXPECT_EQ(cache.getPrefetchCount(), 3u);
    // Taken last first: the worker goes in order, so by the time the broken file is taken the
    // others are decoded, and what their decoding logged still waits.
    tw::Texture2D* broken = cache.addImage("pics/broken.png");
    EXPECT_EQ(broken, nullptr);
    EXPECT_EQ(log.text().find("after the CCZ payload"), std::string::npos) << log.text();
    const std::string brokenLog = log.text();
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        tw::Texture2D* texture = cache.addImage(names[i]);
        EXPECT_EQ(texture ? texture->getImage().rgba : std::vector<uint8_t>(), pixels[i]) << names[i];
    }
    // The same lines as without decoding ahead, each when its picture was taken.
    ASSERT_GE(plainLog.size(), brokenLog.size());
    EXPECT_EQ(plainLog.substr(plainLog.size() - brokenLog.size()), brokenLog);
    EXPECT_EQ(log.text(), brokenLog + plainLog.substr(0, plainLog.size() - brokenLog.size()));
    EXPECT_EQ(cache.getPrefetchCount(), 0u);
    EXPECT_NE(plainLog.find("after the CCZ payload"), std::string::npos) << plainLog;

    // Decoded here between frames, as a host without threads does (the worker may take some).
    cache.removeAllTextures();
    LogCapture again;
    cache.prefetch(names);
    int decodedHere = 0;
    while (cache.decodeNextAhead()) ++decodedHere;
    EXPECT_LE(decodedHere, 3);
    EXPECT_EQ(cache.getPrefetchCount(), 3u) << "decoded, not yet taken";
    EXPECT_EQ(again.text(), "") << "nothing is told before its picture is taken";
    for (size_t i = 0; i < names.size(); ++i) {
        tw::Texture2D* texture = cache.addImage(names[i]);
        EXPECT_EQ(texture ? texture->getImage().rgba : std::vector<uint8_t>(), pixels[i]) << names[i];
    }
    EXPECT_EQ(again.text(), plainLog);
    EXPECT_FALSE(cache.decodeNextAhead());
}

TEST_F(TextureCacheTest, PicturesDecodedAheadAndNotTakenGoWithTheScreenAfterTheOneThatAskedForThem) {
    cache.prefetch({"pics/quad.pvr.ccz"});
    EXPECT_EQ(cache.getPrefetchCount(), 1u);
    cache.removeUnusedTextures();  // the screen that asked is now running
    EXPECT_EQ(cache.getPrefetchCount(), 1u);
    cache.removeUnusedTextures();  // and it has gone without taking them
    EXPECT_EQ(cache.getPrefetchCount(), 0u);
    EXPECT_NE(cache.addImage("pics/quad.pvr.ccz"), nullptr) << "decoded now instead";

    cache.prefetch({"pics/quad.pvr.ccz"});
    EXPECT_EQ(cache.getPrefetchCount(), 0u) << "a cached picture is not decoded again";
    cache.removeAllTextures();
    cache.prefetch({"pics/quad.pvr.ccz"});
    cache.removeAllTextures();
    EXPECT_EQ(cache.getPrefetchCount(), 0u);
}
