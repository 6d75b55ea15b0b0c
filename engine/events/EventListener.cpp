#include "engine/events/EventListener.h"

#include <algorithm>

namespace tw {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(claimed_.begin(), claimed_.end(), touch) != claimed_.end();
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

EventListenerController* EventListenerController::create() {
    auto* listener = new EventListenerController();
    listener->autorelease();
    return listener;
}

}  // namespace tw
