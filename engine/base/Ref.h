#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace tw {

// Intrusive reference count. An object starts with one reference owned by whoever made it;
// `autorelease` hands that reference to the pool, which drops it at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Adds one reference.
    void retain();
    // Drops one reference; the object is deleted when none remain.
    void release();
    // Puts the creator's reference into the auto-release pool and returns this.
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    unsigned referenceCount_ = 1;
};

// Owning smart pointer for Ref objects: retains on copy, releases on destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) {
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() {
        if (object_) object_->release();
    }

    RefPtr& operator=(const RefPtr& other) {
        if (this != &other) reset(other.object_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            T* old = std::exchange(object_, std::exchange(other.object_, nullptr));
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }

    // Replaces the held object, retaining the new one before releasing the old one.
    void reset(T* object = nullptr) {
        if (object) object->retain();
        T* old = std::exchange(object_, object);
        if (old) old->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr& other) const { return object_ == other.object_; }
    bool operator==(const T* other) const { return object_ == other; }

private:
    T* object_ = nullptr;
};

// Runs `init` on an object just made by the caller (a member function of T, or anything that
// takes a T&, called with `args`) and hands the object out auto-released, or nullptr when init
// fails (the half-built object is destroyed). Every `create` factory is this one call, so the
// caller's class may keep its constructor and initialisers private.
template <class T, class Init, class... Args>
T* autoreleaseAfterInit(T* object, Init&& init, Args&&... args) {
    if (!std::invoke(std::forward<Init>(init), *object, std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Allocates T, runs `init(args...)` and hands out an auto-released object, or nullptr when
// init fails (the half-built object is destroyed).
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    return autoreleaseAfterInit(
        new T(), [](T& object, auto&&... a) { return object.init(std::forward<decltype(a)>(a)...); },
        std::forward<Args>(args)...);
}

}  // namespace tw
