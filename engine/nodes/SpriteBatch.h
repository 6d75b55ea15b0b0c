#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"

namespace tw {

class Texture2D;

// Draws all its Sprite descendants, which must use its texture, in one draw call: their quads
// go straight into the renderer's waiting call. `capacity` (quads) is how many it is made for;
// any number may be added.
//
// While nothing below it changes how it draws (Node::hasDrawingChanged) and it stays where it
// is in output pixels, the batch keeps the quads of its last walk and hands them over again in
// one copy instead of walking its sprites. It starts to keep them the frame after a change, so
// that a batch whose sprites move every frame never pays for the copy; a batch holding a sprite
// of another texture, which is drawn on its own, is walked every frame.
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
    struct Builder;
    // The quads kept, copied into the renderer's waiting call.
    void drawKept(Renderer& renderer) const;

    RefPtr<Texture2D> texture_;
    // What the last walk drew, when kept_: the quads' vertices in output pixels and the runs
    // of them (first quad, quads) that may be upright, through keptNodeToPixel_.
    std::vector<Vertex> keptVertices_;
    std::vector<std::pair<int, int>> keptUpright_;
    AffineTransform keptNodeToPixel_;
    bool kept_ = false;
    // The last walk drew a sprite of another texture, which keeping would leave out.
    bool drewOthers_ = false;
};

}  // namespace tw
