#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Random.h"
#include "engine/nodes/ParticleEmitter.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "engine/nodes/TmxMap.h"
#include "tests/support/DrawingTestSupport.h"
#include "tests/support/EngineHarness.h"

namespace tw {
namespace {

using testing::CaptureRenderer;
using testing::EngineHarness;

// Ten particles living half a second give 10 / 0.5 = 20 births per second. They leave at angle 90,
// which is straight up, and a negative duration means the emitter does not stop.
ParticleConfig burst(float duration) {
    ParticleConfig c;
    c.maxParticles = 10;
    c.lifespan = 0.5f;
    c.duration = duration;
    c.startSize = 8;
    c.finishSize = 2;
    c.speed = 100;
    c.angle = 90;
    return c;
}

TEST(ParticleEmitter, EmitsAtMaxOverLifespanAndRemovesItselfWhenFinished) {
    EngineHarness harness;
    // A fixed seed makes the shared generator give the same numbers on each run.
    Random::instance().seed(7);
    Scene* scene = Scene::create();
    Texture2D* texture = testing::solidTexture(4, 4, Color4B::WHITE);
    ParticleEmitter* finite = ParticleEmitter::createWithConfig(burst(0.3f), texture);
    finite->setAutoRemoveOnFinish(true);
    ParticleEmitter* endless = ParticleEmitter::createWithConfig(burst(-1.f), texture);
    endless->setAutoRemoveOnFinish(true);
    scene->addChild(finite);
    scene->addChild(endless);
    harness.run(scene);

    harness.advance(0.25f);  // 20 per second
    // 0.25 s at 20 per second is 5, give or take one for where the steps fall.
    EXPECT_NEAR(double(endless->getParticleCount()), 5.0, 1.0);
    // At 0.35 s the 0.3 s of emission are over, but particles born near the end live until about
    // 0.8 s. The emitter may not remove itself while any are left.
    harness.advance(0.1f);
    EXPECT_FALSE(finite->isActive());
    EXPECT_EQ(finite->getParent(), scene);  // its particles are still alive
    // The clock is now at 0.95 s, past the last particle's end, so just the endless emitter
    // remains. Its auto-remove flag has no effect because it does not finish.
    harness.advance(0.6f);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0], endless);
    harness.advance(2.f);
    EXPECT_TRUE(endless->isActive());
    EXPECT_EQ(endless->getParticleCount(), 10u);  // capped by the pool
}

TEST(ParticleEmitter, MovesParticlesAsTheTwoEmitterKindsDescribe) {
    EngineHarness harness;
    Random::instance().seed(1);
    Texture2D* texture = testing::solidTexture(4, 4, Color4B::WHITE);
    // Gravity: straight up at 100 pt/s, gravity pulling down at 100 pt/s^2.
    // 600 over a 10 s life: one particle per step; the first one is checked.
    ParticleConfig up = burst(-1.f);
    up.maxParticles = 600;
    up.lifespan = 10;
    up.gravity = {0, -100};
    ParticleEmitter* gravity = ParticleEmitter::createWithConfig(up, texture);
    // Radius: born 50 from the centre, shrinking to 0 over the life, turning 90 deg/s.
    ParticleConfig spin = burst(-1.f);
    spin.emitterType = ParticleConfig::EmitterType::Radius;
    spin.maxParticles = 600;
    spin.lifespan = 10;
    spin.maxRadius = 50;
    spin.minRadius = 0;
    // With no speed and an angle of 0, the motion comes from the radius and the rotation alone.
    spin.speed = 0;
    spin.angle = 0;
    spin.rotatePerSecond = 90;
    ParticleEmitter* radius = ParticleEmitter::createWithConfig(spin, texture);

    // Neither emitter is in a scene, so update is called by hand for one second in 60 steps.
    for (int i = 0; i < 60; ++i) {
        gravity->update(1.f / 60);
        radius->update(1.f / 60);
    }
    CaptureRenderer renderer;
    gravity->draw(renderer, AffineTransform::IDENTITY);
    radius->draw(renderer, AffineTransform::IDENTITY);
    ASSERT_EQ(renderer.calls.size(), 2u);
    // Vertices 0 and 3 are opposite corners of the first particle's quad, so their midpoint is its
    // centre, whatever its size at that moment.
    auto centre = [](const CaptureRenderer::Call& call) {
        return (call.vertices[0].position + call.vertices[3].position) * 0.5f;
    };
    // After about 1 s: y = 100 t - 50 t^2 = 50 (semi-implicit steps land within a point or two).
    EXPECT_NEAR(centre(renderer.calls[0]).x, 0.f, 1e-3);
    EXPECT_NEAR(centre(renderer.calls[0]).y, 50.f, 3.f);
    // Radius 50 -> 45 after 1 s; angle 0 -> 90 deg: position -(cos, sin) * r = (0, -45).
    EXPECT_NEAR(centre(renderer.calls[1]).x, 0.f, 2.f);
    // One step turns the particle by 1.5 degrees, about 1.2 points at radius 45, so the tolerance
    // of 2 allows for being one step early or late.
    EXPECT_NEAR(centre(renderer.calls[1]).y, -45.f, 2.f);
    EXPECT_EQ(renderer.calls[0].blend, BlendMode::Alpha);
}

// Packs three bytes into 24 bits and writes them as four 6-bit characters. A short last group is
// filled with zero bits and padded with '=': the single byte 0x4D gives "TQ==". Empty input gives
// an empty string.
std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += table[(n >> 18) & 63];
        out += table[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? table[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? table[n & 63] : '=';
    }
    return out;
}

std::vector<uint8_t> gzip(const std::vector<uint8_t>& bytes) {
    z_stream z{};
    // In zlib, 15 asks for the largest window and the added 16 selects a gzip header and trailer
    // instead of the zlib ones.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size, so one deflate call with Z_FINISH can write the
    // whole stream.
    std::vector<uint8_t> out(deflateBound(&z, bytes.size()) + 32);
    // The zlib field may lack const, depending on how the library was built. Deflate only reads
    // the input.
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = uInt(bytes.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    // Cuts the worst-case buffer down to the bytes actually written, so no padding follows the
    // gzip trailer.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// loaded right after. Binary mode keeps the bytes as given.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The extra keys go last in the dictionary, so a key repeated there takes the place of the one
// above. The effect helper relies on this to replace the maxParticles of 4.
std::string particlePlist(const std::string& extra) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
           "<key>maxParticles</key><integer>4</integer><key>particleLifespan</key><real>0.2</real>"
           "<key>startParticleSize</key><real>4</real><key>duration</key><real>0.1</real>"
           "<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>" +
           extra + "</dict></plist>";
}

TEST(ParticleEmitter, LoadsEmbeddedGzipTexturesAndRefusesEffectsWithoutOne) {
    EngineHarness harness;
    const std::string& root = harness.tempDir();
    FileUtils::instance().setAssetRoot(root);
    Image image;
    image.width = 2;
    image.height = 3;
    image.rgba.assign(2 * 3 * 4, 200);
    ASSERT_TRUE(writePng(image, root + "/dot.png"));
    auto png = FileUtils::readWholeFile(root + "/dot.png");
    ASSERT_TRUE(png.has_value());
    writeFile(root + "/embedded.plist",
              particlePlist("<key>textureFileName</key><string>spark.png</string><key>textureImageData</key><string>" +
                            base64(gzip(*png)) + "</string>"));
    writeFile(root + "/missing.plist", particlePlist("<key>textureFileName</key><string>nowhere.png</string>"));
    writeFile(root + "/broken.plist", "<plist><dict><key>maxParticles</key>");

    ParticleEmitter* emitter = ParticleEmitter::create("embedded.plist");
    ASSERT_NE(emitter, nullptr);
    ASSERT_NE(emitter->getTexture(), nullptr);
    EXPECT_EQ(emitter->getTexture()->getPixelsWide(), 2);
    EXPECT_EQ(emitter->getTexture()->getPixelsHigh(), 3);
    EXPECT_EQ(emitter->getTexture()->getKey(), "spark.png");

    emitter->update(0.1f);
    CaptureRenderer renderer;
    emitter->draw(renderer, AffineTransform::IDENTITY);
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].blend, BlendMode::Additive);  // 770 / 1

    EXPECT_EQ(ParticleEmitter::create("missing.plist"), nullptr);
    EXPECT_EQ(ParticleEmitter::create("broken.plist"), nullptr);
    EXPECT_EQ(ParticleEmitter::create("absent.plist"), nullptr);
}

TEST(TmxMap, DrawsTileLayersAsBatchesAndKeepsObjectGroups) {
    EngineHarness harness;
    const std::string& root = harness.tempDir();
    FileUtils::instance().setAssetRoot(root);
    Image tiles;  // two 16x16 tiles side by side
    tiles.width = 32;
    tiles.height = 16;
    tiles.rgba.assign(32 * 16 * 4, 255);
    ASSERT_TRUE(writePng(tiles, root + "/tiles.png"));
    writeFile(root + "/level.tmx",
              "<?xml version=\"1.0\"?><map version=\"1.10\" orientation=\"orthogonal\" width=\"3\" height=\"2\" "
              "tilewidth=\"16\" tileheight=\"16\"><tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" "
              "tileheight=\"16\" tilecount=\"2\" columns=\"2\"><image source=\"tiles.png\" width=\"32\" "
              "height=\"16\"/></tileset><layer id=\"1\" name=\"ground\" width=\"3\" height=\"2\"><data "
              "encoding=\"csv\">1,0,2,\n0,2147483650,0</data></layer><objectgroup id=\"2\" name=\"Objects\">"
              "<object id=\"3\" name=\"cup\" x=\"4\" y=\"8\" width=\"10\" height=\"6\"/></objectgroup></map>");
    writeFile(root + "/bad.tmx", "<map width=\"3\"");

    TmxMap* map = TmxMap::create("level.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getContentSize(), Size(48, 32));
    ASSERT_NE(map->getObjectGroup("Objects"), nullptr);
    EXPECT_EQ(map->getObjectGroup("Objects")->getObjects().size(), 1u);
    EXPECT_FALSE(map->getObjectGroup("Objects")->getObject("cup").empty());
    EXPECT_EQ(map->getObjectGroup("Nothing"), nullptr);

    ASSERT_EQ(map->getChildrenCount(), 1u);
    auto* batch = dynamic_cast<SpriteBatch*>(map->getChildren()[0]);
    ASSERT_NE(batch, nullptr);
    ASSERT_EQ(batch->getChildrenCount(), 3u);
    // Row 0 is the top row: tile (0, 0) covers x 0..16, y 16..32 in the map's y-up space.
    auto* first = dynamic_cast<Sprite*>(batch->getChildren()[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getBoundingBox(), Rect(0, 16, 16, 16));
    auto* flipped = dynamic_cast<Sprite*>(batch->getChildren()[2]);
    EXPECT_EQ(flipped->getBoundingBox(), Rect(16, 0, 16, 16));

    EXPECT_EQ(TmxMap::create("bad.tmx"), nullptr);
    EXPECT_EQ(TmxMap::create("absent.tmx"), nullptr);
}

// Maps and effects are parsed once and kept; a file that changes on disk is read anew, and the
// same name under another asset root is another file.
TEST(TmxMap, AndParticleEffectsAreParsedOnceButAChangedFileIsReadAnew) {
    EngineHarness harness;
    const std::string& root = harness.tempDir();
    auto map = [](const char* object) {
        return std::string(
                   "<?xml version=\"1.0\"?><map version=\"1.10\" orientation=\"orthogonal\" width=\"2\" "
                   "height=\"2\" tilewidth=\"16\" tileheight=\"16\"><objectgroup id=\"1\" name=\"Objects\">"
                   "<object id=\"2\" name=\"") +
               object + "\" x=\"1\" y=\"1\" width=\"4\" height=\"4\"/></objectgroup></map>";
    };
    Image dot;
    dot.width = dot.height = 2;
    dot.rgba.assign(16, 255);
    ASSERT_TRUE(writePng(dot, root + "/dot.png"));
    auto effect = [](int particles) {
        return particlePlist("<key>textureFileName</key><string>dot.png</string><key>maxParticles</key><integer>" +
                             std::to_string(particles) + "</integer>");
    };
    FileUtils::instance().setAssetRoot(root);
    for (const char* object : {"cup", "cup", "lamp", "cup"}) {
        SCOPED_TRACE(object);
        writeFile(root + "/level.tmx", map(object));
        TmxMap* loaded = TmxMap::create("level.tmx");
        ASSERT_NE(loaded, nullptr);
        EXPECT_FALSE(loaded->getObjectGroup("Objects")->getObject(object).empty());
    }
    for (int particles : {7, 7, 3}) {
        writeFile(root + "/spark.plist", effect(particles));
        ParticleEmitter* emitter = ParticleEmitter::create("spark.plist");
        ASSERT_NE(emitter, nullptr);
        EXPECT_EQ(emitter->getConfig().maxParticles, particles);
    }
    writeFile(root + "/broken.tmx", "<map width=\"3\"");
    EXPECT_EQ(TmxMap::create("broken.tmx"), nullptr);
    EXPECT_EQ(TmxMap::create("broken.tmx"), nullptr) << "a failed parse is not kept as a success";
}

}  // namespace
}  // namespace tw
