#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/Ref.h"

namespace tw {

class Texture2D;

// Textures by key (the file's full path). The cache holds one reference to each texture.
//
// Pictures a screen is about to need can be read and decoded ahead on a worker thread
// (prefetch), or, in a build without threads, by the host between frames (decodeNextAhead).
// Nothing depends on how far the worker got: addImage takes a picture decoded ahead
// when it is ready, waits for one the worker is decoding, and decodes the rest itself; the
// pixels are the same, and so is the log (the worker's lines are written when the picture is
// taken, as if it were decoded then). A picture that fails ahead is read and decoded again by
// addImage, which says why as it always does.
class TextureCache {
public:
    static TextureCache& instance();
    ~TextureCache();

    // Loads the file (looked up through FileUtils) or returns the cached texture; nullptr with a
    // logged message naming the file when it is missing or cannot be decoded.
    Texture2D* addImage(const std::string& name);
    // Finds by the name as given to addImage or by full path; nullptr when absent.
    Texture2D* getTextureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    void removeTexture(Texture2D* texture);
    // Also drops every picture decoded ahead, after waiting for the worker.
    void removeAllTextures();
    // Drops the textures nothing but the cache holds (no sprite, frame or batch uses them);
    // a later addImage decodes the file again. The engine calls it when a screen has replaced
    // another: pictures decoded ahead and not taken by then, since the screen before, go too.
    void removeUnusedTextures();
    size_t getTextureCount() const { return textures_.size(); }

    // Starts reading and decoding these pictures (names as addImage takes them) on the worker
    // thread, in order. Names not found, already cached or already asked for are skipped.
    void prefetch(const std::vector<std::string>& names);
    // Reads and decodes the next picture asked for ahead that the worker has not begun, here
    // and now; false when none waits. A build without threads has no worker: its host calls
    // this once a frame, so that the pictures are decoded in the frames before they are needed
    // rather than all in the one that needs them.
    bool decodeNextAhead();
    // Pictures asked for ahead and not yet taken (decoded or not).
    size_t getPrefetchCount() const;

private:
    struct Ahead;  // one picture decoded ahead
    void work();
    // Reads and decodes a picture taken from the queue (without the lock), then hands it over.
    void decode(Ahead& ahead);
    // The picture decoded ahead for the file, waiting for it if the worker has it in hand;
    // nullptr when none is ready to take (not asked for, failed, or not started: then the
    // caller decodes it itself).
    std::shared_ptr<Ahead> takeAhead(const std::string& fullPath);
    void stopWorker();

    std::map<std::string, RefPtr<Texture2D>> textures_;

    mutable std::mutex mutex_;  // guards what follows
    std::condition_variable changed_;
    std::map<std::string, std::shared_ptr<Ahead>> ahead_;  // by full path
    std::deque<std::shared_ptr<Ahead>> queue_;             // waiting for the worker
    unsigned long screen_ = 0;                             // screens replaced so far
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace tw
