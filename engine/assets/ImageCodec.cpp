#include "engine/assets/ImageCodec.h"

#include <mutex>
#include <shared_mutex>

#include "engine/assets/sdl/SdlImageCodec.h"

namespace tw {

namespace {
std::unique_ptr<ImageCodec>& installedCodec() {
    // Never destroyed: a texture may still be decoded while static objects are torn down.
    static auto* codec = new std::unique_ptr<ImageCodec>(makeSdlImageCodec());
    return *codec;
}

std::shared_mutex& codecMutex() {
    static auto* mutex = new std::shared_mutex();  // as long-lived as the codec
    return *mutex;
}
}  // namespace

ImageCodecUse::ImageCodecUse() {
    codecMutex().lock_shared();
    codec_ = installedCodec().get();
}

ImageCodecUse::~ImageCodecUse() { codecMutex().unlock_shared(); }

void setImageCodec(std::unique_ptr<ImageCodec> codec) {
    std::unique_lock lock(codecMutex());
    installedCodec() = codec ? std::move(codec) : makeSdlImageCodec();
}

}  // namespace tw
