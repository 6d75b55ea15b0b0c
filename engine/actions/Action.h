#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace tw {

class Node;

// Base of every action. An action runs on one target node; the action manager holds the
// running action and the action holds its target until it is done or stopped.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // t is the eased progress 0..1.
    virtual void update(float t) {}

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

protected:
    float duration_ = 0.f;
};

// An action that spreads update(0..1) over its duration. With fixed steps the last update(1)
// and the completion come in the step in which the elapsed time reaches the duration
// (within 1e-4 s).
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return float(elapsed_); }

protected:
    // Summed in double: thousands of float steps (a 30 s fill) would drift past the tolerance.
    double elapsed_ = 0.0;
    bool firstTick_ = true;
};

// An action that happens at once, in the step it is first advanced.
class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override;
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;

protected:
    bool done_ = false;
};

}  // namespace tw
