#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/base/Result.h"

namespace tw {

// The PNG and JPEG codec behind decodeImage and writePng. Image.cpp checks every header and
// size before it hands bytes over, so a backend only turns checked files into pixels and back.
// SDL_image's (engine/assets/sdl) is in use unless another is installed; NullImageCodec serves
// tests that need sizes but no pixels.
class ImageCodec {
public:
    virtual ~ImageCodec() = default;
    // The pixels of a PNG or JPEG (`kind` is "PNG" or "JPEG") whose header declares `width` x
    // `height`, both already in range. A failure's message is the reason alone; the caller
    // prefixes the file's name.
    virtual Result<Image> decode(const std::vector<uint8_t>& bytes, const char* kind, int width, int height) = 0;
    // Writes a well-formed image (its sizes and byte count checked) as a PNG file; false, with
    // the reason logged under "Image", when it cannot.
    virtual bool writePng(const Image& image, const std::string& fullPath) = 0;
};

// The codec in use, held for as long as the returned object lives: pictures are decoded on a
// worker thread too, and a codec is never replaced under a decode.
class ImageCodecUse {
public:
    ImageCodecUse();
    ~ImageCodecUse();
    ImageCodecUse(const ImageCodecUse&) = delete;
    ImageCodecUse& operator=(const ImageCodecUse&) = delete;
    ImageCodec* operator->() const { return codec_; }

private:
    ImageCodec* codec_;
};
// Installs a codec for every later decode and write, once the decodes under way are done;
// nullptr goes back to SDL_image's.
void setImageCodec(std::unique_ptr<ImageCodec> codec);

}  // namespace tw
