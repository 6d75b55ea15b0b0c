#pragma once

#include <string>
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"

namespace tw {

class Texture2D;

// Draws all its Sprite descendants, which must use its texture, in one draw call: their quads
// go straight into the renderer's waiting call. `capacity` (quads) is how many it is made for;
// any number may be added.
class SpriteBatch : public Node {
public:
    // nullptr when the texture file cannot be loaded.
    static SpriteBatch* create(const std::string& textureName, int capacity = 29);
    static SpriteBatch* createWithTexture(Texture2D* texture, int capacity = 29);
    bool initWithTexture(Texture2D* texture, int capacity);
    ~SpriteBatch() override;

    Texture2D* getTexture() const { return texture_.get(); }
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    const char* getTypeName() const override { return "SpriteBatch"; }

private:
    RefPtr<Texture2D> texture_;
};

}  // namespace tw
