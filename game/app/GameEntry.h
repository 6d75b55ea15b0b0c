#pragma once

namespace tarnwick {

// The library's initialisation entry: logs one line under "main" and creates the one GameApp,
// which registers itself as the engine's application and lives until the process ends.
// A second call does nothing.
void tarnwickInit();

}  // namespace tarnwick
