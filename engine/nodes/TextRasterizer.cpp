#include "engine/nodes/TextRasterizer.h"

#include "engine/nodes/sdl/SdlTextRasterizer.h"

namespace tw {

namespace {
std::unique_ptr<TextRasterizer>& installedRasterizer() {
    // Never destroyed: a label may still measure its text while static objects are torn down.
    static auto* rasterizer = new std::unique_ptr<TextRasterizer>(makeSdlTextRasterizer());
    return *rasterizer;
}
}  // namespace

TextRasterizer& textRasterizer() { return *installedRasterizer(); }

void setTextRasterizer(std::unique_ptr<TextRasterizer> rasterizer) {
    installedRasterizer() = rasterizer ? std::move(rasterizer) : makeSdlTextRasterizer();
}

}  // namespace tw
