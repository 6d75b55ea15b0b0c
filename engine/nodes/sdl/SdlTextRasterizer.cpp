/*
 * Implements TextRasterizer with SDL_ttf, which is started when the first font is opened. openFont
 * hands out TTF_Font pointers as opaque Font handles, and the other methods cast them back to
 * measure a line or render it into an Image.
 */
#include "engine/nodes/sdl/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <map>

#include "engine/base/Log.h"

namespace tw {

namespace {

constexpr const char* kTag = "Label";

bool ttfReady() {
    // The outcome is kept for the whole process, so a failed start is logged once and not tried
    // again.
    static int state = 0;  // 0 untried, 1 ready, -1 failed
    if (state == 0) {
        if (TTF_WasInit() || TTF_Init() == 0) {
            state = 1;
        } else {
            TW_LOGE(kTag, "SDL_ttf cannot start: %s", TTF_GetError());
            state = -1;
        }
    }
    return state == 1;
}

// Only valid for handles that came from SdlTextRasterizer::openFont. The const_cast is needed
// because SDL_ttf takes non-const fonts.
TTF_Font* ttf(TextRasterizer::Font font) { return static_cast<TTF_Font*>(const_cast<void*>(font)); }

class SdlTextRasterizer : public TextRasterizer {
public:
    Font openFont(const std::string& path, int size) override {
        // Open fonts live as long as the process; the map is never destroyed so that no label drawn
        // from a static destructor finds it gone (and the fonts stay reachable to leak checkers).
        static auto& fonts = *new std::map<std::pair<std::string, int>, TTF_Font*>;
        // Each size is a font of its own: one path at 12 and at 24 makes two entries.
        auto key = std::make_pair(path, size);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* font = nullptr;
        if (!path.empty() && ttfReady()) {
            font = TTF_OpenFont(path.c_str(), size);
            if (!font) TW_LOGE(kTag, "cannot open font \"%s\": %s", path.c_str(), TTF_GetError());
        }
        // A failure is stored as nullptr too, so the same path and size is not opened or logged
        // again.
        fonts[key] = font;
        return font;
    }

    int lineSkip(Font font) override { return TTF_FontLineSkip(ttf(font)); }

    int lineWidth(Font font, const std::string& line) override {
        int w = 0, h = 0;
        if (line.empty() || TTF_SizeUTF8(ttf(font), line.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    bool renderLine(Font font, const std::string& line, Image& out) override {
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(ttf(font), line.c_str(), SDL_Color{255, 255, 255, 255});
        if (!rendered) return false;
        // RGBA32 means the bytes R, G, B, A in memory on either endianness, the layout that is
        // copied into out.rgba.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!rgba) return false;
        out.width = rgba->w;
        out.height = rgba->h;
        out.rgba.resize(size_t(out.width) * out.height * 4);
        // Copied row by row because a surface's pitch may exceed width * 4, while out.rgba has no
        // padding: at width 5, row 2 starts at byte 40.
        for (int y = 0; y < rgba->h; ++y) {
            std::memcpy(out.rgba.data() + size_t(y) * out.width * 4,
                        static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch, size_t(out.width) * 4);
        }
        SDL_FreeSurface(rgba);
        return true;
    }
};

}  // namespace

std::unique_ptr<TextRasterizer> makeSdlTextRasterizer() { return std::make_unique<SdlTextRasterizer>(); }

}  // namespace tw
