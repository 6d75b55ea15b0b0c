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
//
// With reduced motion (the player's option) nothing slides: a node fades in or out in its
// place, or jumps to where a move would have taken it; every duration and call stays as it is.
class AnimationHelper {
public:
    using Call = std::function<void()>;

    // Whether the player asked for reduced motion.
    static bool isReducedMotion();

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
    // A node standing in its place comes into view there: moved back by `travel`, after `delay`
    // it is shown (unless `show` is false) and moves by `travel` over `duration`, fading in from
    // 0 alongside when `fade`. With reduced motion it stays in its place and fades in instead
    // (any fade of its own running before is stopped).
    static void appearInto(tw::Node* node, float delay, const tw::Vec2& travel, float duration, bool fade = false,
                           bool show = true);
    // A move to `place` over `duration`; with reduced motion the node is put there at once.
    static void moveTo(tw::Node* node, const tw::Vec2& place, float duration);
};

}  // namespace tarnwick
