#pragma once

#include <string>
#include <vector>

#include "engine/assets/ParticleConfig.h"
#include "engine/nodes/Node.h"

namespace tw {

class Texture2D;

// Simulates and draws a particle definition (gravity and radius emitters) as textured quads
// in one draw call. Particles live in the emitter's parent space (they stay where they were
// emitted if the emitter moves). With auto-removal on, the emitter removes itself when its
// duration is over and its last particle has died.
class ParticleEmitter : public Node {
public:
    // nullptr (logged, naming the file) when the plist or its texture cannot be read.
    static ParticleEmitter* create(const std::string& plistName);
    static ParticleEmitter* createWithConfig(const ParticleConfig& config, Texture2D* texture);
    bool initWithConfig(const ParticleConfig& config, Texture2D* texture);
    ~ParticleEmitter() override;

    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void resetSystem();
    void stopSystem();
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    const ParticleConfig& getConfig() const { return config_; }
    Texture2D* getTexture() const { return texture_.get(); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    const char* getTypeName() const override { return "ParticleEmitter"; }

private:
    struct Particle {
        Vec2 position, startPosition, direction;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0, timeToLive = 0;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };
    void emitOne();

    ParticleConfig config_;
    RefPtr<Texture2D> texture_;
    std::vector<Particle> particles_;
    float emitCounter_ = 0.f, elapsed_ = 0.f;
    bool active_ = false;
    bool autoRemove_ = false;
};

}  // namespace tw
