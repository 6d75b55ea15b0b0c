// The progress actions live apart from the other actions so that programs that never show a
// progress bar do not link the bar (and the sprite it draws).
#include "engine/actions/Actions.h"
#include "engine/nodes/ProgressBar.h"

namespace tw {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* action = new ProgressTo();
    action->initWithDuration(duration);
    action->to_ = percentage;
    action->autorelease();
    return action;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* bar = dynamic_cast<ProgressBar*>(target);
    from_ = bar ? bar->getPercentage() : 0.f;
}

void ProgressTo::update(float t) {
    if (auto* bar = dynamic_cast<ProgressBar*>(target_)) bar->setPercentage(t >= 1.f ? to_ : from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new ProgressFromTo();
    action->initWithDuration(duration);
    action->from_ = fromPercentage;
    action->to_ = toPercentage;
    action->autorelease();
    return action;
}

void ProgressFromTo::update(float t) {
    if (auto* bar = dynamic_cast<ProgressBar*>(target_)) bar->setPercentage(t >= 1.f ? to_ : from_ + (to_ - from_) * t);
}

}  // namespace tw
