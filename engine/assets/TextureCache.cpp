#include "engine/assets/TextureCache.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"

namespace tw {

namespace {
constexpr const char* kTag = "TextureCache";
// A browser build without threads has no worker: its host decodes ahead between frames.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kWorkerThread = false;
#else
constexpr bool kWorkerThread = true;
#endif
}  // namespace

struct TextureCache::Ahead {
    std::string fullPath, name;
    unsigned long screen = 0;  // when it was asked for
    bool started = false, done = false;
    std::optional<Image> image;    // when decoded
    std::vector<HeldLogLine> log;  // what reading and decoding it logged
};

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() { stopWorker(); }

void TextureCache::prefetch(const std::vector<std::string>& names) {
    FileUtils& files = FileUtils::instance();
    std::vector<std::shared_ptr<Ahead>> added;
    for (const std::string& name : names) {
        const std::string fullPath = files.fullPathForFilename(name);
        if (fullPath.empty() || textures_.count(fullPath)) continue;
        auto ahead = std::make_shared<Ahead>();
        ahead->fullPath = fullPath;
        ahead->name = name;
        added.push_back(std::move(ahead));
    }
    if (added.empty()) return;
    // The codec is made here, on this thread, before the worker can need it.
    { ImageCodecUse codec; }
    std::lock_guard lock(mutex_);
    for (auto& ahead : added) {
        if (ahead_.count(ahead->fullPath)) continue;
        ahead->screen = screen_;
        ahead_[ahead->fullPath] = ahead;
        queue_.push_back(ahead);
    }
    if (kWorkerThread && !worker_.joinable()) {
        stopping_ = false;
        worker_ = std::thread([this] { work(); });
    }
    changed_.notify_all();
}

void TextureCache::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        std::shared_ptr<Ahead> ahead = queue_.front();
        queue_.pop_front();
        ahead->started = true;
        lock.unlock();
        decode(*ahead);
        lock.lock();
    }
}

bool TextureCache::decodeNextAhead() {
    std::shared_ptr<Ahead> ahead;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return false;
        ahead = queue_.front();
        queue_.pop_front();
        ahead->started = true;
    }
    decode(*ahead);
    return true;
}

void TextureCache::decode(Ahead& ahead) {
    std::optional<Image> image;
    std::vector<HeldLogLine> log;
    {
        LogHold hold;
        if (auto bytes = FileUtils::readWholeFile(ahead.fullPath)) {
            auto decoded = decodeImage(*bytes, ahead.name);
            if (decoded) image = std::move(decoded.value());
        }
        log = hold.take();
    }
    std::lock_guard lock(mutex_);
    ahead.image = std::move(image);
    ahead.log = std::move(log);
    ahead.done = true;
    changed_.notify_all();
}

std::shared_ptr<TextureCache::Ahead> TextureCache::takeAhead(const std::string& fullPath) {
    std::unique_lock lock(mutex_);
    auto found = ahead_.find(fullPath);
    if (found == ahead_.end()) return nullptr;
    std::shared_ptr<Ahead> ahead = found->second;
    ahead_.erase(found);
    if (!ahead->started) {
        // Not begun: decoding it here is sooner than waiting for the worker to get to it.
        queue_.erase(std::remove(queue_.begin(), queue_.end(), ahead), queue_.end());
        return nullptr;
    }
    changed_.wait(lock, [&] { return ahead->done; });
    return ahead->image ? ahead : nullptr;
}

size_t TextureCache::getPrefetchCount() const {
    std::lock_guard lock(mutex_);
    return ahead_.size();
}

void TextureCache::stopWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
        ahead_.clear();
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

Texture2D* TextureCache::addImage(const std::string& name) {
    FileUtils& files = FileUtils::instance();
    std::string fullPath = files.fullPathForFilename(name);
    if (fullPath.empty()) {
        TW_LOGE(kTag, "texture file \"%s\" not found", name.c_str());
        return nullptr;
    }
    auto found = textures_.find(fullPath);
    if (found != textures_.end()) return found->second.get();

    if (std::shared_ptr<Ahead> ahead = takeAhead(fullPath)) {
        writeHeldLogLines(ahead->log);
        Texture2D* texture = Texture2D::createWithFileImage(std::move(*ahead->image), fullPath);
        if (texture) {
            textures_[fullPath] = texture;
            return texture;
        }
    }

    auto bytes = FileUtils::readWholeFile(fullPath);
    if (!bytes) {
        TW_LOGE(kTag, "texture file \"%s\" cannot be read", name.c_str());
        return nullptr;
    }
    auto image = decodeImage(*bytes, name);
    if (!image) {
        TW_LOGE(kTag, "%s", image.error().c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithFileImage(std::move(image.value()), fullPath);
    if (!texture) {
        TW_LOGE(kTag, "texture file \"%s\" has no pixels", name.c_str());
        return nullptr;
    }
    textures_[fullPath] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto found = textures_.find(name);
    if (found != textures_.end()) return found->second.get();
    // A full path has already had its chance as a key above; names that fail this test are not
    // resolved.
    if (name.empty() || !FileUtils::isSafeRelativeName(name)) return nullptr;
    std::string fullPath = FileUtils::instance().fullPathForFilename(name);
    if (fullPath.empty()) return nullptr;
    found = textures_.find(fullPath);
    return found != textures_.end() ? found->second.get() : nullptr;
}

void TextureCache::removeTextureForKey(const std::string& name) {
    if (textures_.erase(name) > 0) return;
    if (name.empty() || !FileUtils::isSafeRelativeName(name)) return;
    std::string fullPath = FileUtils::instance().fullPathForFilename(name);
    if (!fullPath.empty()) textures_.erase(fullPath);
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    stopWorker();
}

void TextureCache::removeUnusedTextures() {
    {
        std::lock_guard lock(mutex_);
        ++screen_;
        // Asked for by the screen before the one that just went: that screen never took them.
        for (auto it = ahead_.begin(); it != ahead_.end();) {
            if (it->second->screen + 2 <= screen_) {
                queue_.erase(std::remove(queue_.begin(), queue_.end(), it->second), queue_.end());
                it = ahead_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) it = textures_.erase(it);
        else ++it;
    }
}

}  // namespace tw
