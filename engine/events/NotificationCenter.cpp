/*
 * Keeps a flat list of observers and calls, in registration order, those whose name and object
 * match a post. Removal only marks an entry; compact() erases marked entries once no post is
 * running, so indexes stay valid while callbacks add or remove observers. posting_ counts nested
 * posts.
 */
#include "engine/events/NotificationCenter.h"

#include <algorithm>

namespace tw {

NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* owner, const std::string& name,
                                     std::function<void(Ref* object)> callback, Ref* object) {
    if (hasObserver(owner, name)) return;
    observers_.push_back(Observer{owner, name, std::move(callback), object});
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    for (Observer& o : observers_)
        if (!o.removed && o.owner == owner && o.name == name) {
            o.removed = true;
            needsCompaction_ = true;
        }
    compact();
}

void NotificationCenter::removeAllObservers(const void* owner) {
    for (Observer& o : observers_)
        if (!o.removed && o.owner == owner) {
            o.removed = true;
            needsCompaction_ = true;
        }
    compact();
}

bool NotificationCenter::hasObserver(const void* owner, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const Observer& o) { return !o.removed && o.owner == owner && o.name == name; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ++posting_;
    // Observers added by a callback are appended past `count` and first hear the next post.
    const size_t count = observers_.size();
    for (size_t i = 0; i < count; ++i) {
        const Observer& o = observers_[i];
        if (o.removed || o.name != name) continue;
        // The filter applies only when both sides name an object: an observer for A hears posts
        // with A and with null, but not with B.
        if (o.object && object && o.object != object) continue;
        // A copy: the vector may grow (and move) while the callback runs.
        auto callback = o.callback;
        if (callback) callback(object);
    }
    --posting_;
    compact();
}

void NotificationCenter::clear() {
    for (Observer& o : observers_) o.removed = true;
    needsCompaction_ = !observers_.empty();
    compact();
}

void NotificationCenter::compact() {
    // A post made from inside a callback arrives here with posting_ still above zero, so only the
    // outermost one compacts.
    if (posting_ > 0 || !needsCompaction_) return;
    needsCompaction_ = false;
    // Removed entries are moved out and destroyed after observers_ has been erased, since
    // destroying a callback can run destructors that call back into this class.
    std::vector<Observer> dropped;
    auto keep =
        std::stable_partition(observers_.begin(), observers_.end(), [](const Observer& o) { return !o.removed; });
    std::move(keep, observers_.end(), std::back_inserter(dropped));
    observers_.erase(keep, observers_.end());
}

}  // namespace tw
