#pragma once

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

// Silences the log and points file lookups at a folder that does not exist, so that a
// fuzzed input can never read a real file through a reference it holds.
inline bool fuzzQuietInit() {
    tw::setMinimumLogLevel(tw::LogLevel::Error);
    tw::setLogSink([](tw::LogLevel, const std::string&, const std::string&) {});
    tw::FileUtils::instance().setAssetRoot("/nonexistent-tarnwick-fuzz-root");
    return true;
}

// SDL keeps its per-thread error text in storage allocated on first use and never freed;
// the leak checker would report that once per process, through any picture SDL_image rejects.
#define TW_FUZZ_SUPPRESS_SDL_LEAKS \
    extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2\n"; }
