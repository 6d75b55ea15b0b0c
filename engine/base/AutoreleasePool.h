#pragma once

#include <cstddef>
#include <vector>

namespace tw {

class Ref;

// Holds the references handed over by Ref::autorelease until the end of the frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Ref* object);
    // Releases every pooled reference. Objects released here may autorelease others;
    // those are released in the same call.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace tw
