/*
 * Keeps a non-owning pointer to the most recently constructed application, which instance() hands
 * out.
 */
#include "engine/core/Application.h"

namespace tw {

namespace {
Application* runningApplication = nullptr;
}

Application::Application() { runningApplication = this; }

Application::~Application() {
    // A newer application may have registered since; its entry must survive this destructor.
    if (runningApplication == this) runningApplication = nullptr;
}

Application* Application::instance() { return runningApplication; }

}  // namespace tw
