#pragma once

#include <functional>

#include "engine/base/Geometry.h"

namespace tw {
class Node;
}

namespace tarnwick {

// Slides and fades nodes into and out of view. Durations are in seconds, positions in the
// node's parent's space. Calls may be empty; the second node, when given, only times the
// second call (it runs that call after a delay, so it must outlive the delay).
class AnimationHelper {
public:
    using Call = std::function<void()>;

    // From `start` to `end` with a back-out ease while fading in from 0; every direct child
    // fades in from 0 alongside. `completion` runs at the end; `secondCall` runs on
    // `secondNode` half-way through.
    static void playAnimationFadeIn(tw::Node* node, const tw::Vec2& start, const tw::Vec2& end, float duration,
                                    Call completion = nullptr, tw::Node* secondNode = nullptr,
                                    Call secondCall = nullptr);
    // From `start` to `end` with a back-in-out ease while fading out from 255 (the children
    // are left alone). `secondCall` runs on `secondNode` at four fifths of the duration.
    static void playAnimationFadeOut(tw::Node* node, const tw::Vec2& start, const tw::Vec2& end, float duration,
                                     Call completion = nullptr, tw::Node* secondNode = nullptr,
                                     Call secondCall = nullptr);
    // From `start` to `end` with a back-in-out ease, then `completion`.
    static void playAnimation(tw::Node* node, const tw::Vec2& start, const tw::Vec2& end, float duration,
                              Call completion = nullptr);
};

}  // namespace tarnwick
