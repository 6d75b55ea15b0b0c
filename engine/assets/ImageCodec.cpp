#include "engine/assets/ImageCodec.h"

#include "engine/assets/sdl/SdlImageCodec.h"

namespace tw {

namespace {
std::unique_ptr<ImageCodec>& installedCodec() {
    // Never destroyed: a texture may still be decoded while static objects are torn down.
    static auto* codec = new std::unique_ptr<ImageCodec>(makeSdlImageCodec());
    return *codec;
}
}  // namespace

ImageCodec& imageCodec() { return *installedCodec(); }

void setImageCodec(std::unique_ptr<ImageCodec> codec) {
    installedCodec() = codec ? std::move(codec) : makeSdlImageCodec();
}

}  // namespace tw
