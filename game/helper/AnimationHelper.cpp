#include "game/helper/AnimationHelper.h"

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/nodes/Node.h"
#include "game/data/DataManager.h"

namespace tarnwick {

namespace {
// `motion`, followed by `completion` when there is one.
tw::FiniteTimeAction* thenCall(tw::FiniteTimeAction* motion, AnimationHelper::Call completion) {
    if (!completion) return motion;
    return tw::Sequence::create({motion, tw::CallFunc::create(std::move(completion))});
}

// The timer node carries the delay as an action of its own, independent of the animated node. Both
// a node and a call are needed, otherwise nothing is scheduled.
void callLater(tw::Node* timer, float delay, AnimationHelper::Call call) {
    if (!timer || !call) return;
    timer->runAction(tw::Sequence::create({tw::DelayTime::create(delay), tw::CallFunc::create(std::move(call))}));
}
}  // namespace

bool AnimationHelper::isReducedMotion() { return DataManager::getInstance()->getPlayOptions().reducedMotion; }

void AnimationHelper::playAnimationFadeIn(tw::Node* node, const tw::Vec2& start, const tw::Vec2& end, float duration,
                                          Call completion, tw::Node* secondNode, Call secondCall) {
    if (!node) return;
    const bool still = isReducedMotion();
    node->setOpacity(0);
    node->setPosition(still ? end : start);
    tw::FiniteTimeAction* motion = still ? static_cast<tw::FiniteTimeAction*>(tw::FadeIn::create(duration))
                                         : tw::Spawn::create({
                                               tw::EaseBackOut::create(tw::MoveTo::create(duration, end)),
                                               tw::FadeIn::create(duration),
                                           });
    node->runAction(thenCall(motion, std::move(completion)));
    for (tw::Node* child : node->getChildren()) {
        child->setOpacity(0);
        child->runAction(tw::FadeIn::create(duration));
    }
    callLater(secondNode, duration / 2, std::move(secondCall));
}

void AnimationHelper::playAnimationFadeOut(tw::Node* node, const tw::Vec2& start, const tw::Vec2& end, float duration,
                                           Call completion, tw::Node* secondNode, Call secondCall) {
    if (!node) return;
    node->setOpacity(255);
    node->setPosition(start);
    tw::FiniteTimeAction* motion = isReducedMotion() ? static_cast<tw::FiniteTimeAction*>(tw::FadeOut::create(duration))
                                                     : tw::Spawn::create({
                                                           tw::EaseBackInOut::create(tw::MoveTo::create(duration, end)),
                                                           tw::FadeOut::create(duration),
                                                       });
    node->runAction(thenCall(motion, std::move(completion)));
    callLater(secondNode, duration * 4 / 5, std::move(secondCall));
}

void AnimationHelper::playAnimation(tw::Node* node, const tw::Vec2& start, const tw::Vec2& end, float duration,
                                    Call completion) {
    if (!node) return;
    if (isReducedMotion()) {
        node->setPosition(end);
        node->runAction(thenCall(tw::DelayTime::create(duration), std::move(completion)));
        return;
    }
    node->setPosition(start);
    node->runAction(thenCall(tw::EaseBackInOut::create(tw::MoveTo::create(duration, end)), std::move(completion)));
}

void AnimationHelper::appearInto(tw::Node* node, float delay, const tw::Vec2& travel, float duration, bool fade,
                                 bool show) {
    if (!node) return;
    std::vector<tw::FiniteTimeAction*> steps{tw::DelayTime::create(delay)};
    if (isReducedMotion()) {
        node->stopAllActions();
        node->setOpacity(0);
        if (show) steps.push_back(tw::Show::create());
        steps.push_back(tw::FadeIn::create(duration));
    } else {
        node->setPosition(node->getPosition() - travel);
        if (fade) node->setOpacity(0);
        if (show) steps.push_back(tw::Show::create());
        tw::FiniteTimeAction* move = tw::MoveBy::create(duration, travel);
        steps.push_back(fade ? tw::Spawn::create({move, tw::FadeIn::create(duration)}) : move);
    }
    node->runAction(tw::Sequence::create(steps));
}

void AnimationHelper::moveTo(tw::Node* node, const tw::Vec2& place, float duration) {
    if (!node) return;
    if (isReducedMotion()) node->setPosition(place);
    else node->runAction(tw::MoveTo::create(duration, place));
}

}  // namespace tarnwick
