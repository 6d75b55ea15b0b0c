/*
 * Changes nodes over time: moves, scales, turns and fades them, runs calls, and combines or eases
 * other actions. Starting an action records the target's present state, and each update computes
 * the new value from that record and the progress, so rounding errors do not pile up from frame to
 * frame. Sequence, Spawn and RepeatForever start and step their parts themselves, and a part's
 * callback may stop the whole action, so they hold a reference to themselves and look at target_
 * again after each part's step. Easing changes only the progress handed to the inner action.
 */
#include "engine/actions/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Node.h"

namespace tw {

namespace {

// Allocates an action, lets `setup` initialise it and hands it out auto-released.
template <class T, class Setup>
T* make(Setup&& setup) {
    T* action = new T();
    setup(*action);
    action->autorelease();
    return action;
}

// Exact at both ends, so that a finished action leaves its end value to the bit.
float lerp(float from, float to, float t) {
    if (t >= 1.f) return to;
    return from + (to - from) * t;
}

uint8_t lerpOpacity(uint8_t from, uint8_t to, float t) {
    float value = lerp(float(from), float(to), t);
    // Eased progress can be below 0: fading 0 to 255 at t = -0.1 gives about -26, which the cast
    // would wrap to a high opacity without the clamp.
    return uint8_t(std::clamp(std::lround(value), 0l, 255l));
}

// The time a finished part of a sequence did not use, handed to the next part.
float leftoverAfter(FiniteTimeAction* action, float given) {
    // A 0.5 s part that has run 0.6 s leaves 0.1 s. The maximum with 0 is needed because a part
    // counts as done slightly before its full duration, within the scheduler's tolerance.
    if (auto* interval = dynamic_cast<ActionInterval*>(action))
        return std::max(0.f, interval->getElapsed() - interval->getDuration());
    return given;  // an instant action uses no time
}

// Lets a caller pass null for a part that is not wanted; the order of the others is kept.
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> out;
    for (FiniteTimeAction* a : actions)
        if (a) out.push_back(a);
    return out;
}

}  // namespace

// ---- MoveTo / MoveBy

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return make<MoveTo>([&](MoveTo& a) {
        a.initWithDuration(duration);
        a.end_ = position;
    });
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, not in create(), so the move begins wherever the target is by then.
    start_ = target->getPosition();
    delta_ = end_ - start_;
}

void MoveTo::update(float t) {
    if (!target_) return;
    target_->setPosition(Vec2(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return make<MoveBy>([&](MoveBy& a) {
        a.initWithDuration(duration);
        a.delta_ = delta;
    });
}

// Each start takes the current position as its base, so repeats add up: a delta of (10, 0) run
// twice ends 20 to the right.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Sets a position computed from start_, so whatever else moved the node since the last step is
    // overwritten.
    if (target_) target_->setPosition(start_ + delta_ * t);
}

// ---- ScaleTo / ScaleBy

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return make<ScaleTo>([&](ScaleTo& a) {
        a.initWithDuration(duration);
        a.endX_ = scaleX;
        a.endY_ = scaleY;
    });
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return make<ScaleBy>([&](ScaleBy& a) {
        a.initWithDuration(duration);
        a.factorX_ = factorX;
        a.factorY_ = factorY;
    });
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Must follow the base call, which fills startX_ and startY_. A node at scale 2 with factor
    // 1.5 heads for 3.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

// ---- RotateBy

RotateBy* RotateBy::create(float duration, float degrees) {
    return make<RotateBy>([&](RotateBy& a) {
        a.initWithDuration(duration);
        a.degrees_ = degrees;
    });
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // The angle is not wrapped here: 350 plus 90 degrees is set as 440.
    if (target_) target_->setRotation(start_ + degrees_ * t);
}

// ---- fades

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return make<FadeTo>([&](FadeTo& a) {
        a.initWithDuration(duration);
        a.to_ = opacity;
    });
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Starting from the present opacity avoids a jump on a node that is already half faded.
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpOpacity(from_, to_, t));
}

FadeIn* FadeIn::create(float duration) {
    return make<FadeIn>([&](FadeIn& a) {
        a.initWithDuration(duration);
        a.to_ = 255;
    });
}

FadeOut* FadeOut::create(float duration) {
    return make<FadeOut>([&](FadeOut& a) {
        a.initWithDuration(duration);
        a.to_ = 0;
    });
}

DelayTime* DelayTime::create(float duration) {
    return make<DelayTime>([&](DelayTime& a) { a.initWithDuration(duration); });
}

// ---- Sequence

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return make<Sequence>([&](Sequence& s) {
        float total = 0.f;
        for (FiniteTimeAction* a : withoutNulls(actions)) {
            s.actions_.emplace_back(a);
            total += a->getDuration();
        }
        // The sum serves those who ask for the duration, such as an outer sequence or an easing.
        // The end of this action is decided by its parts, in isDone().
        s.initWithDuration(total);
    });
}

// No part is started here. Each starts when its turn comes, so a MoveBy after a MoveTo begins
// where the MoveTo ended.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::step(float dt) {
    firstTick_ = false;
    elapsed_ += dt;
    float remaining = dt;
    // Held: a part may stop this sequence (by removing the target) while it runs.
    RefPtr<Sequence> self(this);
    // One step may pass through several parts. With parts of 0.1 s and 0.3 s, a step of 0.25 s
    // ends the first and advances the second by the remaining 0.15 s. Instant parts pass their
    // time on whole.
    while (current_ < actions_.size()) {
        FiniteTimeAction* part = actions_[current_].get();
        if (!currentStarted_) {
            currentStarted_ = true;
            part->startWithTarget(target_);
        }
        part->step(remaining);
        // stop() has cleared target_; going on would start the next part without a node.
        if (!target_) return;  // stopped from inside the part
        if (!part->isDone()) return;
        remaining = leftoverAfter(part, remaining);
        part->stop();
        ++current_;
        currentStarted_ = false;
    }
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) {
        FiniteTimeAction* part = actions_[current_].get();
        // A part that has already been stopped has no target, so it is not stopped twice.
        if (part->getTarget()) part->stop();
    }
    currentStarted_ = false;
    ActionInterval::stop();
}

// Without parts this is true from the beginning.
bool Sequence::isDone() const { return current_ >= actions_.size(); }

// ---- Spawn

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return make<Spawn>([&](Spawn& s) {
        float longest = 0.f;
        for (FiniteTimeAction* a : withoutNulls(actions)) {
            s.actions_.emplace_back(a);
            // The longest part gives the duration, as all of them run side by side.
            longest = std::max(longest, a->getDuration());
        }
        s.initWithDuration(longest);
    });
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Gives finished_ one flag per part; step() and stop() index it, so neither may come before
    // the start.
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::step(float dt) {
    firstTick_ = false;
    elapsed_ += dt;
    RefPtr<Spawn> self(this);
    for (size_t i = 0; i < actions_.size(); ++i) {
        // A finished part is not stepped again, so an instant call fires once while longer parts
        // go on.
        if (finished_[i]) continue;
        FiniteTimeAction* part = actions_[i].get();
        part->step(dt);
        if (!target_) return;
        if (part->isDone()) {
            finished_[i] = true;
            part->stop();
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i] && actions_[i]->getTarget()) actions_[i]->stop();
    ActionInterval::stop();
}

bool Spawn::isDone() const {
    return std::all_of(finished_.begin(), finished_.end(), [](bool f) { return f; });
}

// ---- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    // There is nothing to repeat without an action, so callers get null back.
    if (!action) return nullptr;
    return make<RepeatForever>([&](RepeatForever& r) { r.inner_ = action; });
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    RefPtr<RepeatForever> self(this);
    inner_->step(dt);
    if (!target_ || !inner_->isDone()) return;
    // One restart per step at most, carrying the unused time into the next round.
    float over = std::max(0.f, inner_->getElapsed() - inner_->getDuration());
    inner_->stop();
    // Starting again makes the inner action read the target afresh, so a RotateBy turns on from
    // where the last round ended.
    inner_->startWithTarget(target_);
    // A 1 s round that ended at 1.02 s starts the next at 0.02 s, which keeps the rhythm. Without
    // the duration test, an inner action of zero length would run twice in one step.
    if (over > 0.f && inner_->getDuration() > 0.f) inner_->step(over);
}

// ---- instants

CallFunc* CallFunc::create(std::function<void()> function) {
    return make<CallFunc>([&](CallFunc& a) { a.function_ = std::move(function); });
}

void CallFunc::update(float t) {
    if (function_) {
        // A copy: the call may drop the last reference to this action.
        auto function = function_;
        function();
    }
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return make<CallFuncN>([&](CallFuncN& a) { a.function_ = std::move(function); });
}

void CallFuncN::update(float t) {
    if (function_) {
        // Copied for the same reason as in CallFunc.
        auto function = function_;
        function(target_);
    }
}

Show* Show::create() {
    return make<Show>([](Show&) {});
}

void Show::update(float t) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return make<Hide>([](Hide&) {});
}

void Hide::update(float t) {
    if (target_) target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create() {
    return make<RemoveSelf>([](RemoveSelf&) {});
}

void RemoveSelf::update(float t) {
    // The removal may stop this action and clear target_, so the node is kept in a local variable.
    if (Node* target = target_) target->removeFromParentAndCleanup(true);
}

// ---- easing

namespace easing {

namespace {
constexpr float kOvershoot = 1.70158f;
constexpr float kPi = 3.14159265358979f;
}  // namespace

float backIn(float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    // Dips below 0 before rising: backIn(0.5) = 0.25 * (1.35079 - 1.70158), about -0.088.
    return t * t * ((kOvershoot + 1.f) * t - kOvershoot);
}

float backOut(float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    t -= 1.f;
    // backIn mirrored, 1 - backIn(1 - t), so it passes 1 and then settles: backOut(0.5) is about
    // 1.088.
    return t * t * ((kOvershoot + 1.f) * t + kOvershoot) + 1.f;
}

float backInOut(float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    const float s = kOvershoot * 1.525f;
    // Doubling maps each half of the time to a curve of its own. At 0.25 the result is about -0.1,
    // at 0.75 about 1.1, and the halves meet at 0.5.
    t *= 2.f;
    if (t < 1.f) return 0.5f * (t * t * ((s + 1.f) * t - s));
    t -= 2.f;
    return 0.5f * (t * t * ((s + 1.f) * t + s) + 2.f);
}

float sineInOut(float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    // Stays within 0..1: 0.25 gives about 0.146 and 0.5 gives 0.5.
    return -0.5f * (std::cos(kPi * t) - 1.f);
}

}  // namespace easing

bool EaseAction::initWithAction(ActionInterval* inner, float (*curve)(float)) {
    if (!inner || !curve) return false;
    inner_ = inner;
    curve_ = curve;
    // The duration is copied here, so a later change to the inner action's duration is not
    // followed.
    return initWithDuration(inner->getDuration());
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    // The inner action is started but not stepped, so it cannot finish by itself and has to be
    // stopped here.
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

// Only update() reaches the inner action, so it must do its work there and not in step().
void EaseAction::update(float t) { inner_->update(curve_(t)); }

#define TW_DEFINE_EASE(Class, curve)                                                     \
    Class* Class::create(ActionInterval* action) {                                       \
        return autoreleaseAfterInit(new Class(), &Class::initWithAction, action, curve); \
    }

TW_DEFINE_EASE(EaseBackIn, easing::backIn)
TW_DEFINE_EASE(EaseBackOut, easing::backOut)
TW_DEFINE_EASE(EaseBackInOut, easing::backInOut)
TW_DEFINE_EASE(EaseSineInOut, easing::sineInOut)
#undef TW_DEFINE_EASE

}  // namespace tw
