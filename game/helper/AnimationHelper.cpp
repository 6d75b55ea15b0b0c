/*
 * Runs move and fade animations on nodes by composing engine actions. Each method sets the
 * starting state at once, then runs the motion with an optional completion behind it; the two
 * fades can also time a second call on another node through callLater. A null node makes them
 * return before anything is scheduled, so neither call runs.
 */
#include "game/helper/AnimationHelper.h"

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/nodes/Node.h"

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

void AnimationHelper::playAnimationFadeIn(tw::Node* node, const tw::Vec2& start, const tw::Vec2& end, float duration,
                                          Call completion, tw::Node* secondNode, Call secondCall) {
    if (!node) return;
    node->setOpacity(0);
    node->setPosition(start);
    tw::FiniteTimeAction* motion = tw::Spawn::create({
        tw::EaseBackOut::create(tw::MoveTo::create(duration, end)),
        tw::FadeIn::create(duration),
    });
    // Move and fade last equally long, so the completion runs after the full duration, when both
    // are done.
    node->runAction(thenCall(motion, std::move(completion)));
    for (tw::Node* child : node->getChildren()) {
        child->setOpacity(0);
        child->runAction(tw::FadeIn::create(duration));
    }
    // For a 0.4 s entrance the second call comes after 0.2 s.
    callLater(secondNode, duration / 2, std::move(secondCall));
}

void AnimationHelper::playAnimationFadeOut(tw::Node* node, const tw::Vec2& start, const tw::Vec2& end, float duration,
                                           Call completion, tw::Node* secondNode, Call secondCall) {
    if (!node) return;
    node->setOpacity(255);
    node->setPosition(start);
    tw::FiniteTimeAction* motion = tw::Spawn::create({
        tw::EaseBackInOut::create(tw::MoveTo::create(duration, end)),
        tw::FadeOut::create(duration),
    });
    node->runAction(thenCall(motion, std::move(completion)));
    // For a 0.5 s exit the second call comes after 0.4 s, shortly before the node has faded out.
    callLater(secondNode, duration * 4 / 5, std::move(secondCall));
}

void AnimationHelper::playAnimation(tw::Node* node, const tw::Vec2& start, const tw::Vec2& end, float duration,
                                    Call completion) {
    if (!node) return;
    node->setPosition(start);
    node->runAction(thenCall(tw::EaseBackInOut::create(tw::MoveTo::create(duration, end)), std::move(completion)));
}

}  // namespace tarnwick
