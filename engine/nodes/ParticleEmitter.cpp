/*
 * Turns a particle definition and its texture into a running effect drawn as quads. Creation reads
 * and parses the definition, settles on a texture and hands both to initialisation, which ends by
 * resetting the emission state. Entering the scene schedules the update, which emits new
 * particles, then ages and moves the living ones, then removes a finished emitter if asked to.
 * Particle positions are kept relative to the emitter's position at their birth, so that drawing
 * can cancel later moves.
 */
#include "engine/nodes/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/assets/DataCodec.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"

namespace tw {

namespace {
constexpr const char* kTag = "ParticleEmitter";
constexpr float kDegToRad = 3.14159265358979f / 180.f;
// A lifespan of 0 would mean an infinite emission rate.
constexpr float kMinLifespan = 1.f / 1000.f;

float spread() { return Random::instance().minusOneToOne(); }

// Only the destination factor decides, so 770/771 and 1/771 both come out as Alpha.
BlendMode blendModeFor(int /*source*/, int destination) {
    // Additive when the destination is kept whole (770/1 glow, 1/1).
    if (destination == 1) return BlendMode::Additive;
    return BlendMode::Alpha;
}

uint8_t toByte(float value) { return uint8_t(std::lround(std::clamp(value, 0.f, 1.f) * 255.f)); }

// Effects are made anew for every find, from the same few files: each file's text is parsed
// once. The text is the key (a changed file is parsed again); a handful of entries is all real
// content has, so the cache simply starts over when it grows past that.
constexpr size_t kMostCachedConfigs = 32;

// Both the name and the text have to match for a hit. A failed parse is returned but not stored,
// so the same bad text is parsed again on the next request.
Result<ParticleConfig> parsedConfig(const std::string& text, const std::string& plistName) {
    static std::map<std::pair<std::string, std::string>, ParticleConfig> cache;
    auto key = std::make_pair(plistName, text);
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    auto config = parseParticleConfig(text, plistName);
    if (!config) return config;
    if (cache.size() >= kMostCachedConfigs) cache.clear();
    cache.emplace(std::move(key), config.value());
    return config;
}
}  // namespace

// Texture sources are tried in a fixed order: the cache, the embedded pixels, then the file. A
// step that fails returns before an emitter is allocated.
ParticleEmitter* ParticleEmitter::create(const std::string& plistName) {
    auto text = FileUtils::instance().getStringFromFile(plistName);
    if (!text) {
        TW_LOGE(kTag, "cannot read particle file \"%s\"", plistName.c_str());
        return nullptr;
    }
    auto config = parsedConfig(*text, plistName);
    if (!config) {
        TW_LOGE(kTag, "%s", config.error().c_str());
        return nullptr;
    }

    // Texture key: the file name next to the plist, also when the pixels are embedded, so that
    // effects naming the same file share one texture.
    std::string key;
    if (!config->textureFileName.empty()) {
        auto joined = codec::joinContentPath(FileUtils::directoryOf(plistName), config->textureFileName);
        if (!joined) {
            TW_LOGE(kTag, "%s: texture name \"%s\" leaves the asset folder", plistName.c_str(),
                    config->textureFileName.c_str());
            return nullptr;
        }
        key = *joined;
    }
    // A hit skips decoding the embedded image altogether, which is why the lookup comes first.
    Texture2D* texture = key.empty() ? nullptr : TextureCache::instance().getTextureForKey(key);
    // The data is trimmed for this test so that nothing but white space counts as no image.
    // Embedded data that fails to decode ends the creation; the file is not tried instead.
    if (!texture && !codec::trimWhitespace(config->textureImageData).empty()) {
        auto image = decodeParticleImageData(config->textureImageData, plistName);
        if (!image) {
            TW_LOGE(kTag, "%s", image.error().c_str());
            return nullptr;
        }
        texture = Texture2D::createWithImage(std::move(image.value()), key);
    }
    if (!texture && !key.empty()) texture = TextureCache::instance().addImage(key);
    if (!texture) {
        TW_LOGE(kTag, "%s: no particle texture (file \"%s\", no embedded image)", plistName.c_str(),
                config->textureFileName.c_str());
        return nullptr;
    }
    return createWithConfig(config.value(), texture);
}

ParticleEmitter* ParticleEmitter::createWithConfig(const ParticleConfig& config, Texture2D* texture) {
    return autoreleaseAfterInit(new ParticleEmitter(), &ParticleEmitter::initWithConfig, config, texture);
}

bool ParticleEmitter::initWithConfig(const ParticleConfig& config, Texture2D* texture) {
    if (!Node::init()) return false;
    config_ = config;
    // A negative count would become a huge size_t in the reserve below. Raised to 0, it also keeps
    // update from emitting.
    config_.maxParticles = std::max(0, config_.maxParticles);
    // Our textures have straight alpha, so a premultiplied-alpha pair means plain blending.
    if (config_.blendFuncSource == 1 && config_.blendFuncDestination == 771) config_.blendFuncSource = 770;
    texture_ = texture;
    particles_.reserve(size_t(config_.maxParticles));
    resetSystem();
    return true;
}

ParticleEmitter::~ParticleEmitter() = default;

// A duration of 0 leaves the emitter inactive from the start, while a negative one makes it active
// with no time limit in update. Living particles are dropped at once.
void ParticleEmitter::resetSystem() {
    active_ = config_.duration != 0.f;
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    particles_.clear();
}

// Only emission ends here: living particles stay in the list and play out through update.
void ParticleEmitter::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0.f;
}

void ParticleEmitter::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Appends one particle holding start values and per-second rates of change, so that update only
// needs rate times dt. The rates divide by the particle's own life: a size going from 10 to 30
// over 2 seconds grows by 10 per second.
void ParticleEmitter::emitOne() {
    const ParticleConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.f, c.lifespan + c.lifespanVariance * spread());
    // Leaving here also keeps the divisions by life below from dividing by zero.
    if (p.timeToLive <= 0.f) return;  // dies at birth
    const float life = p.timeToLive;

    p.position = Vec2(c.sourcePositionVariance.x * spread(), c.sourcePositionVariance.y * spread());
    p.startPosition = getPosition();

    auto color = [](const Color4F& base, const Color4F& variance) {
        return Color4F{base.r + variance.r * spread(), base.g + variance.g * spread(), base.b + variance.b * spread(),
                       base.a + variance.a * spread()};
    };
    Color4F start = color(c.startColor, c.startColorVariance);
    Color4F end = color(c.finishColor, c.finishColorVariance);
    p.color = start;
    p.deltaColor =
        Color4F{(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life, (end.a - start.a) / life};

    p.size = std::max(0.f, c.startSize + c.startSizeVariance * spread());
    // A negative finish size is written by some tools to mean "keep the start size".
    if (c.finishSize < 0.f) {
        p.deltaSize = 0.f;
    } else {
        float endSize = std::max(0.f, c.finishSize + c.finishSizeVariance * spread());
        p.deltaSize = (endSize - p.size) / life;
    }

    float startSpin = c.rotationStart + c.rotationStartVariance * spread();
    float endSpin = c.rotationEnd + c.rotationEndVariance * spread();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;

    float angle = c.angle + c.angleVariance * spread();
    if (c.emitterType == ParticleConfig::EmitterType::Gravity) {
        float speed = c.speed + c.speedVariance * spread();
        // This holds a velocity, not a unit vector: 90 degrees at speed 100 gives about (0, 100).
        p.direction = Vec2(std::cos(angle * kDegToRad), std::sin(angle * kDegToRad)) * speed;
        p.radialAccel = c.radialAcceleration + c.radialAccelVariance * spread();
        p.tangentialAccel = c.tangentialAcceleration + c.tangentialAccelVariance * spread();
        if (c.rotationIsDir) p.rotation = -angle;
    } else {
        // These particles start at the maximum radius and end at the minimum: 300 to 100 over 4
        // seconds gives -50 per second.
        float startRadius = c.maxRadius + c.maxRadiusVariance * spread();
        float endRadius = c.minRadius + c.minRadiusVariance * spread();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = angle * kDegToRad;
        // Converted here, so the field holds radians per second and update can add it to the angle
        // directly.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVariance * spread()) * kDegToRad;
        // Replaces the random source position set above. The minus signs put angle 0 with radius
        // 50 at (-50, 0). The formula in update must match this one, or particles would jump on
        // their first step.
        p.position = Vec2(-std::cos(p.angle), -std::sin(p.angle)) * p.radius;
    }
    particles_.push_back(p);
}

void ParticleEmitter::update(float dt) {
    if (dt < 0.f) return;
    if (active_ && config_.maxParticles > 0) {
        const float rate = float(config_.maxParticles) / std::max(config_.lifespan, kMinLifespan);
        const float interval = 1.f / rate;
        // Unspent time carries over to the next step: 100 particles with a lifespan of 2 s give an
        // interval of 0.02 s, so a step of 0.05 s emits two and keeps 0.01 s.
        emitCounter_ += dt;
        // Particles that die at birth do not grow the list, so the size test alone would not hold
        // the loop to this limit after a long step.
        int budget = config_.maxParticles;  // never more than a pool's worth in one step
        while (emitCounter_ >= interval && int(particles_.size()) < config_.maxParticles && budget-- > 0) {
            emitOne();
            emitCounter_ -= interval;
        }
        // Nothing is owed for the time the pool was full.
        if (int(particles_.size()) >= config_.maxParticles) emitCounter_ = std::min(emitCounter_, interval);
        elapsed_ += dt;
        if (config_.duration >= 0.f && elapsed_ >= config_.duration) stopSystem();
    }

    const bool gravity = config_.emitterType == ParticleConfig::EmitterType::Gravity;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) {
            // The last particle fills the gap, which avoids shifting the rest but changes the draw
            // order. The index stays put so that the moved particle gets its own step.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (gravity) {
            Vec2 radial;
            float length = p.position.length();
            // At the exact centre there is no outward direction, and dividing by the zero length
            // would not give a usable one.
            if (length > 0.f) radial = p.position / length;
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
            // The velocity changes first and the position then uses the new value; swapping the
            // two lines would alter the paths.
            p.direction += accel * dt;
            p.position += p.direction * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.position = Vec2(-std::cos(p.angle), -std::sin(p.angle)) * p.radius;
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    if (autoRemove_ && !active_ && particles_.empty() && getParent()) {
        // Removal during the scheduler's walk is deferred by the tree, so this is safe here.
        RefPtr<ParticleEmitter> keep(this);
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

void ParticleEmitter::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (particles_.empty()) return;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 6);
    const Color3B& tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.f;
    // If the emitter has moved from x 100 to x 130 since a birth, that particle is shifted by -30,
    // which cancels the move.
    const Vec2 here = getPosition();
    for (const Particle& p : particles_) {
        // Particles stay where they were emitted when the emitter moves afterwards.
        Vec2 centre = p.position + (p.startPosition - here);
        float half = p.size * 0.5f;
        // Spin counter-clockwise for positive degrees, in the y-up frame the effects are designed in.
        float r = p.rotation * kDegToRad;
        float cs = std::cos(r), sn = std::sin(r);
        const Vec2 corners[4] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
        const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        // Particle colours run 0..1 and the tint 0..255: 0.5 with a tint of 128 gives about 0.251,
        // stored as 64. Variances can push a colour outside 0..1, and it is clamped only here.
        Color4B color{toByte(p.color.r * tint.r / 255.f), toByte(p.color.g * tint.g / 255.f),
                      toByte(p.color.b * tint.b / 255.f), toByte(p.color.a * opacity)};
        // Taken before the corners are pushed, so that the indices point at this quad: the third
        // particle starts at 8.
        int base = int(vertices.size());
        for (int k = 0; k < 4; ++k) {
            Vec2 local(centre.x + corners[k].x * cs - corners[k].y * sn,
                       centre.y + corners[k].x * sn + corners[k].y * cs);
            Vertex v;
            v.position = nodeToWorld.apply(local);
            v.color = color;
            v.u = uv[k][0];
            v.v = uv[k][1];
            vertices.push_back(v);
        }
        for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(base + k);
    }
    renderer.drawTriangles(texture_.get(), vertices.data(), int(vertices.size()), indices.data(), int(indices.size()),
                           blendModeFor(config_.blendFuncSource, config_.blendFuncDestination));
}

}  // namespace tw
