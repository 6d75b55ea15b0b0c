/*
 * Passes the rating request on to the current platform bridge.
 */
#include "game/platform/OrmSystemFunction.h"

#include "game/platform/PlatformBridge.h"

namespace tarnwick {

void OrmSystemFunction::rating() { PlatformBridge::current().rateUs(); }

}  // namespace tarnwick
