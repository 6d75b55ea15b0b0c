#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace tw {

// One finger. Locations are world points (the view converts from pixels).
class Touch : public Ref {
public:
    Touch(int id, const Vec2& location) : id_(id), start_(location), previous_(location), location_(location) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // The dispatcher moves the touch before each moved/ended phase.
    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 start_, previous_, location_;
};

}  // namespace tw
