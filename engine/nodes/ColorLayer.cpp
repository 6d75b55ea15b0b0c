/*
 * Draws a solid rectangle of the node's content size as two untextured triangles. The colour given
 * at creation is split into the node's colour and opacity, and draw() reads the displayed values
 * of both anew each time. An empty size or zero opacity submits nothing to the renderer.
 */
#include "engine/nodes/ColorLayer.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace tw {

ColorLayer* ColorLayer::create(const Color4B& color) {
    Size win = Engine::instance()->getWinSize();
    return create(color, win.width, win.height);
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    return autoreleaseAfterInit(new ColorLayer(), &ColorLayer::initWithColor, color, width, height);
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size& size = getContentSize();
    if (size.width <= 0.f || size.height <= 0.f || getDisplayedOpacity() == 0) return;
    const Color3B& c = getDisplayedColor();
    const Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i].position = nodeToWorld.apply(corners[i]);
        quad[i].color = color;
    }
    // The two triangles share the diagonal from corner 1 (width, 0) to corner 2 (0, height).
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    renderer.drawTriangles(nullptr, quad, 4, indices, 6, BlendMode::Alpha);
}

}  // namespace tw
