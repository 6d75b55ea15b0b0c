#include "host/HostSurface.h"

#include "engine/core/Engine.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace tarnwick {

void HostSurface::drawRunningScene(tw::SdlRenderer& renderer) {
    tw::Engine* engine = tw::Engine::instance();
    if (!engine->getRunningScene()) {
        renderer.beginFrame(tw::Color4B{0, 0, 0, 255});
        renderer.endFrame();
        return;
    }
    // The engine draws only while a renderer is set: the host decides when there is a picture.
    engine->setRenderer(&renderer);
    engine->drawScene();
    engine->setRenderer(nullptr);
}

}  // namespace tarnwick
