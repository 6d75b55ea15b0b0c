#pragma once

#include <functional>

#include "engine/base/Geometry.h"

namespace tarnwick {

class SdlHost;

// Taps and drags of touch 0 at window points, sent to a host the way automation needs them,
// written once for the script runner, the automatic player and the monkey.
//
// Pace::Instant lets no game time pass between a touch's phases but the drag's moves, each
// after a step (a script's tap and drag: its own `wait` lines say how time passes).
// Pace::Stepped gives every phase a step after it, as a hand takes time (the automatic player
// and the monkey). A step is the host's, or what the caller gives (the monkey looks at the
// scene after each).
class Gestures {
public:
    enum class Pace { Instant, Stepped };
    using Step = std::function<void()>;

    Gestures(SdlHost& host, Pace pace, Step step = nullptr);

    // Down and up at `point`. Returns the steps it took.
    long tap(const tw::Vec2& point);
    // Down at `from`, `moves` moves evenly on to `to` (one move to `to` when 0), up at `to`.
    // Returns the steps it took.
    long drag(const tw::Vec2& from, const tw::Vec2& to, long moves);

private:
    // A step after a phase, in the stepped pace; the number of steps taken.
    long settle();
    void step();

    SdlHost& host_;
    Pace pace_;
    Step step_;
};

}  // namespace tarnwick
