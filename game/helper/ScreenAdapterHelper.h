#pragma once

#include "engine/base/Geometry.h"

namespace tw {
class Node;
}

namespace tarnwick {

// Fits the 1024 x 768 design onto any screen without black bars. Set up once at launch from
// the frame size; from then on design points are turned into on-screen positions, optionally
// pinned to a screen edge. All values are zero until setupScreenAdapter has run.
class ScreenAdapterHelper {
public:
    ScreenAdapterHelper() = delete;

    // The five values the adapter works with.
    struct Adaptation {
        tw::Size frameSize;
        tw::Size designSize;
        float realDesignScale = 0.f;  // larger ratio frame/design over the smaller, >= 1
        tw::Size realDesignSize;      // design size x real design scale
        tw::Vec2 offset;              // half of real design size - design size, per axis
    };

    // Pure forms, for tests and for the stored values alike.
    static Adaptation computeAdaptation(const tw::Size& frameSize, const tw::Size& designSize);
    static tw::Vec2 placePoint(const Adaptation& adaptation, const tw::Vec2& designPoint, bool top, bool bottom,
                               bool left, bool right);

    // Stores the frame and design sizes and computes the rest. Called once, by the launch.
    static void setupScreenAdapter(const tw::Size& frameSize, const tw::Size& designSize);
    static const Adaptation& getAdaptation();

    static tw::Size getFrameSize() { return getAdaptation().frameSize; }
    static tw::Size getDesignSize() { return getAdaptation().designSize; }
    // What the launch gives the view as design resolution (no-border).
    static tw::Size getRealDesignSize() { return getAdaptation().realDesignSize; }
    // Full-screen pictures drawn at design size are scaled by this to cover the screen.
    static float getRealDesignScale() { return getAdaptation().realDesignScale; }
    static tw::Vec2 getOffset() { return getAdaptation().offset; }

    // Places `node` at the on-screen position of `designPoint`. top wins over bottom, left
    // over right; with no flag the design stays centred on the screen.
    static void setPosition(tw::Node* node, const tw::Vec2& designPoint, bool top = false, bool bottom = false,
                            bool left = false, bool right = false);
    // The position setPosition would give with these flags and no right pinning.
    static tw::Vec2 getTargetPoint(const tw::Vec2& designPoint, bool top = false, bool bottom = false,
                                   bool left = false);

    // Back to the all-zero state of a fresh process (tests only).
    static void resetForTests();
};

}  // namespace tarnwick
