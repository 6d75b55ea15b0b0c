#pragma once

#include <string>

#include "engine/assets/Image.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Result.h"

namespace tw {

// An emitter definition as particle plists describe it (units: seconds, points, degrees).
struct ParticleConfig {
    enum class EmitterType { Gravity = 0, Radius = 1 };
    EmitterType emitterType = EmitterType::Gravity;
    int maxParticles = 0;
    float duration = -1.f;  // -1: emits for ever
    float lifespan = 0.f, lifespanVariance = 0.f;
    float angle = 0.f, angleVariance = 0.f;
    Color4F startColor, startColorVariance, finishColor, finishColorVariance;
    float startSize = 0.f, startSizeVariance = 0.f, finishSize = 0.f, finishSizeVariance = 0.f;
    float rotationStart = 0.f, rotationStartVariance = 0.f, rotationEnd = 0.f, rotationEndVariance = 0.f;
    Vec2 sourcePositionVariance;
    // Gravity mode.
    Vec2 gravity;
    float speed = 0.f, speedVariance = 0.f;
    float radialAcceleration = 0.f, radialAccelVariance = 0.f;
    float tangentialAcceleration = 0.f, tangentialAccelVariance = 0.f;
    bool rotationIsDir = false;
    // Radius mode.
    float maxRadius = 0.f, maxRadiusVariance = 0.f, minRadius = 0.f, minRadiusVariance = 0.f;
    float rotatePerSecond = 0.f, rotatePerSecondVariance = 0.f;
    // GL blend factors as numbers (e.g. 770 = SRC_ALPHA, 1 = ONE, 771 = ONE_MINUS_SRC_ALPHA).
    int blendFuncSource = 770, blendFuncDestination = 771;
    std::string textureFileName;   // relative to the plist's folder
    std::string textureImageData;  // base64 of gzip'ed (or plain) image bytes, may be empty

    float emissionRate() const { return lifespan > 0.f ? maxParticles / lifespan : 0.f; }
};

Result<ParticleConfig> parseParticleConfig(const std::string& xml, const std::string& name);

// Decodes a config's embedded texture (base64 of a gzip, zlib or plain PNG/JPEG file); every
// size is capped. `name` labels error messages.
Result<Image> decodeParticleImageData(const std::string& textureImageData, const std::string& name);

}  // namespace tw
