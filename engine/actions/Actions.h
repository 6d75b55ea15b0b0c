#pragma once

// The interval, instant, composite and eased actions the game uses.

#include <functional>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Color.h"

namespace tw {

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 end_, start_, delta_;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_, start_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float endX_ = 1.f, endY_ = 1.f, startX_ = 1.f, startY_ = 1.f;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;

protected:
    float factorX_ = 1.f, factorY_ = 1.f;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float degrees_ = 0.f, start_ = 0.f;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t to_ = 255, from_ = 255;
};

// Fades to 255 from the opacity the target has when it starts.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
};

// Fades to 0 from the opacity the target has when it starts.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
};

// Runs actions one after the other; each next one starts in the step the previous ended,
// with the leftover time. Sequence and Spawn advance by step; wrap their parts, not them, in
// an easing.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override;

protected:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs actions together; done when the longest is done.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override;

protected:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

// Repeats an interval action for ever (never done).
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }

protected:
    RefPtr<ActionInterval> inner_;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    void update(float t) override;

protected:
    std::function<void()> function_;
};

// Calls with the target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    void update(float t) override;

protected:
    std::function<void(Node*)> function_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

// Removes the target from its parent with clean-up.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    void update(float t) override;
};

// Drives a ProgressBar's percentage (0..100).
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float to_ = 0.f, from_ = 0.f;
};

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    void update(float t) override;

protected:
    float to_ = 0.f, from_ = 0.f;
};

// Pure easing curves, t in 0..1 (testable by table); each maps 0 to 0 and 1 to 1 exactly.
// The back curves overshoot by the classic 1.70158.
namespace easing {
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float sineInOut(float t);
}  // namespace easing

// Wraps an interval action and feeds it eased progress.
class EaseAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    bool initWithAction(ActionInterval* inner, float (*curve)(float));
    RefPtr<ActionInterval> inner_;
    float (*curve_)(float) = nullptr;
};

class EaseBackIn : public EaseAction {
public:
    static EaseBackIn* create(ActionInterval* action);
};
class EaseBackOut : public EaseAction {
public:
    static EaseBackOut* create(ActionInterval* action);
};
class EaseBackInOut : public EaseAction {
public:
    static EaseBackInOut* create(ActionInterval* action);
};
class EaseSineInOut : public EaseAction {
public:
    static EaseSineInOut* create(ActionInterval* action);
};

}  // namespace tw
