#pragma once

#include "engine/nodes/Layer.h"

namespace tw {

// A plain coloured rectangle (full screen unless given a size); its opacity is the colour's alpha.
class ColorLayer : public Layer {
public:
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    const char* getTypeName() const override { return "ColorLayer"; }
};

}  // namespace tw
