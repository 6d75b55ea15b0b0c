/*
 * Feeds property-list text to parseParticleConfig and checks the emitter settings it returns:
 * defaults, matching of keys, clamping, and errors that name the file. Documents are mostly built
 * from key fragments by one helper, and a shared fragment with count, lifespan and start size lets
 * a test add just the keys it is about. An embedded texture takes two stages: the parser hands its
 * text on in the config, and decodeParticleImageData then turns that into pixels and reports its
 * own errors.
 */
#include <gtest/gtest.h>

#include "engine/assets/ParticleConfig.h"
#include "tests/support/AssetFixtures.h"

using namespace tw::testing;
using tw::parseParticleConfig;

namespace {

// The keys are pasted in unescaped, so callers pass complete key and value elements.
std::string particlePlist(const std::string& keys) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>)" +
           keys + "</dict></plist>";
}

// The count is written as a real and the lifespan as an integer, so each test using this fragment
// also relies on both number elements being accepted for either.
const char* kRequired =
    "<key>maxParticles</key><real>100</real>"
    "<key>particleLifespan</key><integer>2</integer>"
    "<key>startParticleSize</key><real>32.5</real>";

Bytes pngBytes() {
    TempDir dir;
    tw::Image image{2, 2, quadRgba()};
    tw::writePng(image, dir.path() + "/p.png");
    // The bytes are read into the return value before dir is destroyed, so they do not depend on
    // the directory outliving the call.
    return *tw::FileUtils::readWholeFile(dir.path() + "/p.png");
}

}  // namespace

TEST(ParticleConfig, AppliesDefaultsForMissingOptionalKeys) {
    auto config = parseParticleConfig(particlePlist(kRequired), "spark.plist");
    ASSERT_TRUE(config.ok()) << config.error();
    EXPECT_EQ(config->emitterType, tw::ParticleConfig::EmitterType::Gravity);
    EXPECT_EQ(config->maxParticles, 100);
    EXPECT_FLOAT_EQ(config->lifespan, 2.f);
    // Derived rather than read from a key: 100 particles that live 2 s each need 50 a second to
    // keep the count full.
    EXPECT_FLOAT_EQ(config->emissionRate(), 50.f);
    EXPECT_FLOAT_EQ(config->duration, -1.f);
    EXPECT_FLOAT_EQ(config->startSize, 32.5f);
    EXPECT_FLOAT_EQ(config->finishSize, 32.5f) << "the finish size defaults to the start size";
    // With no colour keys the start is opaque and the finish has alpha 0, so a particle fades out
    // over its life.
    EXPECT_FLOAT_EQ(config->startColor.a, 1.f);
    EXPECT_FLOAT_EQ(config->startColorVariance.r, 0.f);
    EXPECT_FLOAT_EQ(config->finishColor.a, 0.f);
    EXPECT_FLOAT_EQ(config->finishColorVariance.g, 0.f);
    // The pair used when the file names no blend factors; ClampsOutlandishValues expects the same
    // pair after an unusable one.
    EXPECT_EQ(config->blendFuncSource, 770);
    EXPECT_EQ(config->blendFuncDestination, 771);
    EXPECT_TRUE(config->textureFileName.empty());
}

TEST(ParticleConfig, ReadsBothEmitterKindsWithIntegerAndRealMixes) {
    std::string keys =
        std::string(kRequired) +
        "<key>emitterType</key><real>1</real><key>duration</key><real>0.5</real>"
        "<key>gravityx</key><real>1.5</real><key>gravityy</key><integer>-300</integer>"
        "<key>maxRadius</key><integer>80</integer><key>minRadiusVariance</key><real>4</real>"
        "<key>rotatePerSecond</key><integer>-90</integer><key>RadialAccelVariance</key><real>7</real>"
        "<key>finishParticleSize</key><integer>-1</integer><key>startColorRed</key><real>0.25</real>"
        "<key>finishColorVarianceBlue</key><real>0.5</real><key>blendFuncSource</key><integer>1</integer>"
        "<key>blendFuncDestination</key><integer>1</integer><key>sourcePositionVariancex</key><real>12</real>"
        "<key>textureFileName</key><string>fire.png</string>";
    auto config = parseParticleConfig(particlePlist(keys), "ring.plist");
    ASSERT_TRUE(config.ok()) << config.error();
    // The type was written as the real 1 and must still select Radius.
    EXPECT_EQ(config->emitterType, tw::ParticleConfig::EmitterType::Radius);
    EXPECT_FLOAT_EQ(config->duration, 0.5f);
    EXPECT_EQ(config->gravity, tw::Vec2(1.5f, -300.f));
    EXPECT_FLOAT_EQ(config->maxRadius, 80.f);
    EXPECT_FLOAT_EQ(config->minRadiusVariance, 4.f);
    EXPECT_FLOAT_EQ(config->rotatePerSecond, -90.f);
    EXPECT_FLOAT_EQ(config->radialAccelVariance, 7.f) << "keys match without case as a fallback";
    // The negative size is kept as written; it is neither raised to zero nor replaced by the start
    // size of 32.5.
    EXPECT_FLOAT_EQ(config->finishSize, -1.f);
    EXPECT_FLOAT_EQ(config->startColor.r, 0.25f);
    EXPECT_FLOAT_EQ(config->finishColorVariance.b, 0.5f);
    EXPECT_EQ(config->blendFuncSource, 1);
    EXPECT_EQ(config->blendFuncDestination, 1);
    EXPECT_FLOAT_EQ(config->sourcePositionVariance.x, 12.f);
    EXPECT_EQ(config->textureFileName, "fire.png");
}

TEST(ParticleConfig, ClampsOutlandishValues) {
    std::string keys =
        "<key>maxParticles</key><integer>9000</integer>"
        "<key>particleLifespan</key><real>100</real><key>particleLifespanVariance</key><real>5</real>"
        "<key>startParticleSize</key><real>99999</real>"
        "<key>blendFuncSource</key><integer>12345</integer>";
    auto config = parseParticleConfig(particlePlist(keys), "wild.plist");
    ASSERT_TRUE(config.ok()) << config.error();
    // 9000 is cut to the cap and the file still loads, whereas
    // RejectsBrokenDefinitionsNamingTheFile expects 200000 to be an error.
    EXPECT_EQ(config->maxParticles, 5000);
    // The limit applies to the longest life a particle can draw: 100 + 5 must come down to 60.
    // Checking the sum leaves open how the cut is shared between the two.
    EXPECT_FLOAT_EQ(config->lifespan + config->lifespanVariance, 60.f);
    // The finish size is not given here; only the start size is held to 4096.
    EXPECT_FLOAT_EQ(config->startSize, 4096.f);
    // An unknown blend factor is replaced by the default instead of being moved to the nearest
    // valid one.
    EXPECT_EQ(config->blendFuncSource, 770);
    EXPECT_EQ(config->blendFuncDestination, 771);
}

TEST(ParticleConfig, RejectsBrokenDefinitionsNamingTheFile) {
    // The cases cover three stages: text that is not XML, XML whose root is no dict, and a dict
    // with a key missing or a value out of bounds. The message part shows which one stopped the
    // parse. Keys are quoted in the expected text, so the message has to name the key at fault.
    struct Case {
        const char* label;
        std::string xml;
        const char* messagePart;
    } cases[] = {
        {"no maxParticles",
         particlePlist("<key>particleLifespan</key><real>1</real><key>startParticleSize</key><real>1</real>"),
         "\"maxParticles\" is missing"},
        {"no lifespan",
         particlePlist("<key>maxParticles</key><real>1</real><key>startParticleSize</key><real>1</real>"),
         "\"particleLifespan\" is missing"},
        {"a number that is not", particlePlist(std::string(kRequired) + "<key>speed</key><string>fast</string>"),
         "\"speed\" is not a finite number"},
        {"too many particles",
         particlePlist("<key>maxParticles</key><integer>200000</integer>"
                       "<key>particleLifespan</key><real>1</real><key>startParticleSize</key><real>1</real>"),
         "maxParticles"},
        {"unknown emitter type", particlePlist(std::string(kRequired) + "<key>emitterType</key><integer>3</integer>"),
         "emitterType 3"},
        {"array root", "<plist><array/></plist>", "root is not a dict"},
        {"not XML", "{ \"maxParticles\": 1 }", "malformed XML"},
    };
    for (const Case& c : cases) {
        auto config = parseParticleConfig(c.xml, "broken-particle.plist");
        ASSERT_FALSE(config.ok()) << c.label;
        EXPECT_NE(config.error().find("broken-particle.plist"), std::string::npos) << c.label << ": " << config.error();
        // Both the file and the cause must be in the message, so an error about the wrong key
        // fails here even though the parse was rightly refused.
        EXPECT_NE(config.error().find(c.messagePart), std::string::npos) << c.label << ": " << config.error();
    }
}

TEST(ParticleConfig, EmbeddedTextureDecodesFromGzipZlibOrPlainData) {
    Bytes png = pngBytes();
    // Nothing in the config says how the data was packed, so the decoder has to tell gzip, zlib
    // and a bare PNG apart from the bytes.
    for (const Bytes& packed : {gzipCompress(png), zlibCompress(png), png}) {
        std::string encoded = base64Encode(packed);
        // Placed in the middle, the break cannot be removed by trimming the ends; it has to be
        // skipped while decoding.
        encoded.insert(encoded.size() / 2, "\n  ");  // packers wrap long base64 lines
        auto config = parseParticleConfig(
            particlePlist(std::string(kRequired) + "<key>textureImageData</key><string>" + encoded + "</string>"),
            "embedded.plist");
        ASSERT_TRUE(config.ok()) << config.error();
        auto image = tw::decodeParticleImageData(config->textureImageData, "embedded.plist");
        ASSERT_TRUE(image.ok()) << image.error();
        // Equal pixels show that each layer was undone in turn: base64, then the compression if
        // there was one, then the PNG.
        EXPECT_EQ(image->rgba, quadRgba());
    }
    // The three fail at different points: characters outside the base64 alphabet, a gzip stream
    // that ends before its ten-byte header does, and no text at all. Each must give an error
    // naming the file.
    for (const std::string& bad : {std::string("H4sI!!!"), base64Encode(Bytes{0x1F, 0x8B, 8, 0, 0}), std::string()}) {
        auto image = tw::decodeParticleImageData(bad, "embedded.plist");
        ASSERT_FALSE(image.ok()) << bad;
        EXPECT_NE(image.error().find("embedded.plist"), std::string::npos) << image.error();
    }
}
