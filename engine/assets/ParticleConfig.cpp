/*
 * Turns a particle plist into a ParticleConfig in two stages: read the values leniently, then
 * check and limit them. parsePlist supplies the dict, ConfigReader looks up and converts its
 * values and remembers the first error, and parseParticleConfig then rejects or clamps what it
 * got. An embedded texture is only copied out as text at that point; decodeParticleImageData
 * unpacks it in a separate call, so reading a config decodes no image.
 */
#include "engine/assets/ParticleConfig.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>

#include "engine/assets/DataCodec.h"
#include "engine/assets/Plist.h"
#include "engine/base/Log.h"

namespace tw {

namespace {

constexpr const char* kTag = "ParticleConfig";
constexpr int kParticleCap = 5000;
constexpr int kParticleLimit = 100000;
constexpr float kMaxLifespan = 60.f;
constexpr float kMaxSize = 4096.f;
constexpr size_t kMaxEmbeddedImageBytes = 16u << 20;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool isBlendFactor(int value) { return value == 0 || value == 1 || (value >= 768 && value <= 775); }

// Reads typed values out of one dict. number, integer and color leave their output untouched when
// an optional key is absent, so the caller's initial value acts as the default. They return false
// once something is wrong, which lets calls be chained with && and error() be read at the end.
// dict_, name_ and the pointers in folded_ refer to the caller's objects, which have to outlive
// the reader.
class ConfigReader {
public:
    ConfigReader(const ValueMap& dict, const std::string& name) : dict_(dict), name_(name) {
        // Of keys that differ only in case, emplace keeps the one met first.
        for (const auto& [key, value] : dict) folded_.emplace(lowercase(key), &value);
    }

    // Keys are matched exactly first; tools differ in capitalisation, so then without case.
    const Value* find(const char* key) const {
        auto exact = dict_.find(key);
        if (exact != dict_.end()) return &exact->second;
        auto folded = folded_.find(lowercase(key));
        return folded != folded_.end() ? folded->second : nullptr;
    }

    bool number(const char* key, float& out, bool required = false) {
        const Value* value = find(key);
        if (!value) {
            if (required) return fail(std::string("required key \"") + key + "\" is missing");
            return true;
        }
        std::optional<double> parsed;
        switch (value->getType()) {
            case Value::Type::Int:
                parsed = value->asInt();
                break;
            case Value::Type::Float:
                parsed = value->asFloat();
                break;
            case Value::Type::Bool:
                parsed = value->asBool() ? 1 : 0;
                break;
            case Value::Type::String:
                parsed = codec::parseDouble(value->asString());
                break;
            default:
                break;
        }
        // The bound of 1e9 also keeps the value inside int, so integer() can round it without
        // overflow.
        if (!parsed || !std::isfinite(*parsed) || std::fabs(*parsed) > 1e9) {
            return fail(std::string("\"") + key + "\" is not a finite number");
        }
        out = static_cast<float>(*parsed);
        return true;
    }
    // Goes through number(), so 2.6 becomes 3 and numeric strings work here too.
    bool integer(const char* key, int& out, bool required = false) {
        float value = static_cast<float>(out);
        if (!number(key, value, required)) return false;
        out = static_cast<int>(std::lround(value));
        return true;
    }
    // Reads four keys, for example startColorRed, startColorGreen, startColorBlue and
    // startColorAlpha; a missing channel keeps its default.
    bool color(const char* prefix, Color4F& out) {
        std::string base(prefix);
        return number((base + "Red").c_str(), out.r) && number((base + "Green").c_str(), out.g) &&
               number((base + "Blue").c_str(), out.b) && number((base + "Alpha").c_str(), out.a);
    }
    // A missing key and a value that is not a string both give an empty string, with no error
    // recorded.
    std::string text(const char* key) const {
        const Value* value = find(key);
        return value && value->getType() == Value::Type::String ? value->asString() : std::string();
    }
    bool fail(const std::string& reason) {
        if (error_.empty()) error_ = name_ + ": " + reason;
        return false;
    }
    const std::string& error() const { return error_; }

private:
    const ValueMap& dict_;
    const std::string& name_;
    std::map<std::string, const Value*> folded_;
    std::string error_;
};

float clampSize(float value) { return std::clamp(value, -kMaxSize, kMaxSize); }

}  // namespace

Result<ParticleConfig> parseParticleConfig(const std::string& xml, const std::string& name) {
    using R = Result<ParticleConfig>;
    auto plist = parsePlist(xml, name);
    if (!plist) return R::failure(plist.error());
    if (plist->getType() != Value::Type::Map) return R::failure(name + ": the particle plist's root is not a dict");
    ConfigReader read(plist->asValueMap(), name);

    ParticleConfig c;
    // Set before reading because absent keys leave these as they are: no colour variance, and a
    // finish colour of white with zero alpha.
    c.startColorVariance = {0, 0, 0, 0};
    c.finishColor = {1, 1, 1, 0};
    c.finishColorVariance = {0, 0, 0, 0};
    int emitterType = 0;
    float maxParticles = 0;
    // Noted now because a missing key and an explicit 0 both leave c.finishSize at 0.
    bool haveFinishSize = read.find("finishParticleSize") != nullptr;
    // The chain stops at the first failing key. The count, lifespan and start size are the
    // required ones; maxParticles is read as a float so that its range can be checked before
    // rounding.
    bool ok = read.integer("emitterType", emitterType) && read.number("maxParticles", maxParticles, true) &&
              read.number("duration", c.duration) && read.number("particleLifespan", c.lifespan, true) &&
              read.number("particleLifespanVariance", c.lifespanVariance) && read.number("angle", c.angle) &&
              read.number("angleVariance", c.angleVariance) && read.number("speed", c.speed) &&
              read.number("speedVariance", c.speedVariance) && read.number("gravityx", c.gravity.x) &&
              read.number("gravityy", c.gravity.y) && read.number("radialAcceleration", c.radialAcceleration) &&
              read.number("radialAccelVariance", c.radialAccelVariance) &&
              read.number("tangentialAcceleration", c.tangentialAcceleration) &&
              read.number("tangentialAccelVariance", c.tangentialAccelVariance) &&
              read.number("sourcePositionVariancex", c.sourcePositionVariance.x) &&
              read.number("sourcePositionVariancey", c.sourcePositionVariance.y) &&
              read.number("maxRadius", c.maxRadius) && read.number("maxRadiusVariance", c.maxRadiusVariance) &&
              read.number("minRadius", c.minRadius) && read.number("minRadiusVariance", c.minRadiusVariance) &&
              read.number("rotatePerSecond", c.rotatePerSecond) &&
              read.number("rotatePerSecondVariance", c.rotatePerSecondVariance) &&
              read.number("startParticleSize", c.startSize, true) &&
              read.number("startParticleSizeVariance", c.startSizeVariance) &&
              read.number("finishParticleSize", c.finishSize) &&
              read.number("finishParticleSizeVariance", c.finishSizeVariance) &&
              read.number("rotationStart", c.rotationStart) &&
              read.number("rotationStartVariance", c.rotationStartVariance) &&
              read.number("rotationEnd", c.rotationEnd) && read.number("rotationEndVariance", c.rotationEndVariance) &&
              read.color("startColor", c.startColor) && read.color("startColorVariance", c.startColorVariance) &&
              read.color("finishColor", c.finishColor) && read.color("finishColorVariance", c.finishColorVariance) &&
              read.integer("blendFuncSource", c.blendFuncSource) &&
              read.integer("blendFuncDestination", c.blendFuncDestination);
    float rotationIsDir = 0;
    ok = ok && read.number("rotationIsDir", rotationIsDir);
    if (!ok) return R::failure(read.error());

    if (emitterType != 0 && emitterType != 1) {
        return R::failure(name + ": emitterType " + std::to_string(emitterType) + " is not 0 (gravity) or 1 (radius)");
    }
    c.emitterType = static_cast<ParticleConfig::EmitterType>(emitterType);
    if (maxParticles < 0 || maxParticles > kParticleLimit) {
        return R::failure(name + ": maxParticles " + std::to_string(maxParticles) + " outside 0.." +
                          std::to_string(kParticleLimit));
    }
    c.maxParticles = static_cast<int>(std::lround(maxParticles));
    // Capping also lowers emissionRate(), which divides maxParticles by lifespan: 20000 particles
    // over 2 seconds would be 10000 a second, and after the cap it is 2500.
    if (c.maxParticles > kParticleCap) {
        TW_LOGW(kTag, "%s: maxParticles %d capped at %d", name.c_str(), c.maxParticles, kParticleCap);
        c.maxParticles = kParticleCap;
    }
    c.lifespan = std::clamp(c.lifespan, 0.f, kMaxLifespan);
    // Lifespan is clamped first since the variance gets only what is left, keeping their sum
    // within 60: a lifespan of 50 with a variance of 20 ends up with a variance of 10.
    c.lifespanVariance = std::clamp(c.lifespanVariance, 0.f, kMaxLifespan - c.lifespan);
    // Without a finish size the particle keeps its start size instead of shrinking to 0.
    if (!haveFinishSize) c.finishSize = c.startSize;
    c.startSize = clampSize(c.startSize);
    c.startSizeVariance = clampSize(c.startSizeVariance);
    c.finishSize = clampSize(c.finishSize);
    c.finishSizeVariance = clampSize(c.finishSizeVariance);
    c.rotationIsDir = rotationIsDir != 0;
    // The factors are replaced as a pair: if just one is unknown, the other is not kept either.
    if (!isBlendFactor(c.blendFuncSource) || !isBlendFactor(c.blendFuncDestination)) {
        TW_LOGW(kTag, "%s: unknown blend factors %d/%d, using 770/771", name.c_str(), c.blendFuncSource,
                c.blendFuncDestination);
        c.blendFuncSource = 770;
        c.blendFuncDestination = 771;
    }
    c.textureFileName = read.text("textureFileName");
    c.textureImageData = read.text("textureImageData");
    return c;
}

// Unpacks in order: base64, then gzip or zlib if the leading bytes look like it, then the image
// itself. Inflating is given a limit of 16 MiB, so that a short text cannot expand without bound.
// Bytes that look like neither go to decodeImage as they are.
Result<Image> decodeParticleImageData(const std::string& textureImageData, const std::string& name) {
    auto decoded = codec::base64Decode(textureImageData);
    if (!decoded) return Result<Image>::failure(name + ": embedded texture: " + decoded.error());
    const std::vector<uint8_t>& bytes = decoded.value();
    if (bytes.empty()) return Result<Image>::failure(name + ": embedded texture is empty");
    if (codec::looksLikeGzip(bytes.data(), bytes.size()) || codec::looksLikeZlib(bytes.data(), bytes.size())) {
        auto inflated = codec::inflateBounded(bytes.data(), bytes.size(), kMaxEmbeddedImageBytes);
        if (!inflated) return Result<Image>::failure(name + ": embedded texture: " + inflated.error());
        return decodeImage(inflated.value(), name + " (embedded texture)");
    }
    return decodeImage(bytes, name + " (embedded texture)");
}

}  // namespace tw
