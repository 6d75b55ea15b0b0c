#include "engine/assets/sdl/SdlImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>

#include "engine/assets/DataCodec.h"
#include "engine/base/Log.h"

namespace tw {

namespace {

constexpr const char* kTag = "Image";

class SdlImageCodec : public ImageCodec {
public:
    // SDL_image readies its decoders on first use, which two threads must not do at once: the
    // codec is made on the main thread, before any worker decodes.
    SdlImageCodec() { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG); }

    Result<Image> decode(const std::vector<uint8_t>& bytes, const char* kind, int width, int height) override {
        // SDL takes the length as an int, so a larger size would be mangled by the cast below.
        if (bytes.size() > size_t(std::numeric_limits<int>::max())) return Result<Image>::failure("file too large");
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (!stream) return Result<Image>::failure(std::string("cannot read: ") + SDL_GetError());
        // The 1 hands the stream over to SDL_image, which closes it on success and on failure
        // alike.
        SDL_Surface* decoded = IMG_Load_RW(stream, 1);
        if (!decoded) return Result<Image>::failure(std::string("cannot decode ") + kind + ": " + IMG_GetError());
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(decoded);
        if (!rgba) return Result<Image>::failure(std::string("cannot convert to RGBA: ") + SDL_GetError());
        Image image;
        image.width = rgba->w;
        image.height = rgba->h;
        if (image.width < 1 || image.width > codec::kMaxTextureSide || image.height < 1 ||
            image.height > codec::kMaxTextureSide) {
            SDL_FreeSurface(rgba);
            return Result<Image>::failure("decoded picture has an invalid size");
        }
        image.rgba.resize(size_t(image.width) * image.height * 4);
        SDL_LockSurface(rgba);
        // Copies row by row because the surface's pitch may be larger than width * 4, while the
        // Image has no gaps between rows.
        for (int row = 0; row < image.height; ++row) {
            std::memcpy(image.rgba.data() + size_t(row) * image.width * 4,
                        static_cast<const uint8_t*>(rgba->pixels) + size_t(row) * rgba->pitch, size_t(image.width) * 4);
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        return image;
    }

    bool writePng(const Image& image, const std::string& fullPath) override {
        // The surface borrows the caller's pixels: freeing it leaves them alone, and the image
        // must hold width * height * 4 bytes.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32,
                                               image.width * 4, SDL_PIXELFORMAT_RGBA32);
        if (!surface) {
            TW_LOGE(kTag, "%s: cannot wrap the image: %s", fullPath.c_str(), SDL_GetError());
            return false;
        }
        int status = IMG_SavePNG(surface, fullPath.c_str());
        SDL_FreeSurface(surface);
        if (status != 0) {
            TW_LOGE(kTag, "%s: cannot write PNG: %s", fullPath.c_str(), IMG_GetError());
            return false;
        }
        return true;
    }
};

}  // namespace

std::unique_ptr<ImageCodec> makeSdlImageCodec() { return std::make_unique<SdlImageCodec>(); }

}  // namespace tw
