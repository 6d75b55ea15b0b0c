#include "game/app/HostedScreen.h"

#include "engine/nodes/Node.h"
#include "game/app/ScreenRelayout.h"

namespace tarnwick {

HostedScreen* HostedScreen::running() { return dynamic_cast<HostedScreen*>(ScreenRelayout::runningScreen()); }

}  // namespace tarnwick
