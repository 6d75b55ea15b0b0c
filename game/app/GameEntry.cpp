#include "game/app/GameEntry.h"

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "game/app/GameApp.h"

namespace tarnwick {

void tarnwickInit() {
    TW_LOGD("main", "tarnwick: initialising the game");
    if (tw::Application::instance()) return;
    // The engine names the default save folder and store file after the product.
    tw::FileUtils::instance().setApplicationName("tarnwick");
    // Lives for the whole process; registering with the engine is done by the constructor.
    new GameApp();
}

}  // namespace tarnwick
