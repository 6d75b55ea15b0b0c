/*
 * Implements the intrusive count and the pool that postpones releases. Autoreleasing stores the
 * pointer without changing the count; clear later drops that reference.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace tw {

Ref::~Ref() = default;

void Ref::retain() {
    assert(referenceCount_ > 0 && "retain on a destroyed object");
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0 && "release on a destroyed object: too many releases");
    // No member may be touched after this, since the object may be gone.
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

// An object added twice is released twice, so each add needs a reference of its own.
void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::clear() {
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        // Destructors may add to objects_ during the loop; swapping keeps the iteration valid, and
        // the outer loop picks up the additions.
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    for (const Ref* pooled : objects_)
        if (pooled == object) return true;
    return false;
}

}  // namespace tw
