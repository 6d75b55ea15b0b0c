#include "game/platform/PlatformBridge.h"

#include "engine/base/Log.h"

namespace tarnwick {

namespace {
const char* const kTag = "from jni";

std::unique_ptr<PlatformBridge>& installed() {
    // Being local to the function, the pointer is constructed on first use, whatever the order of
    // static initialisation.
    static std::unique_ptr<PlatformBridge> bridge;
    return bridge;
}

void logMissing(const char* method) { TW_LOGD(kTag, "%s failed: the host provides no bridge", method); }
}  // namespace

PlatformBridge& PlatformBridge::current() {
    auto& bridge = installed();
    if (!bridge) bridge = std::make_unique<PlatformBridge>();
    return *bridge;
}

// The previous bridge is destroyed here, so a reference kept from current() must not be used
// afterwards.
void PlatformBridge::install(std::unique_ptr<PlatformBridge> bridge) { installed() = std::move(bridge); }

void PlatformBridge::showMoreGames() { logMissing("show"); }
void PlatformBridge::rateUs() { logMissing("rateUs"); }
void PlatformBridge::sendMailByIntent(const std::string&, const std::string&) { logMissing("sendMailByIntent"); }
std::string PlatformBridge::getStorePageLink() const { return std::string(); }
bool PlatformBridge::hasAdProvider() const { return false; }
void PlatformBridge::preloadAd(ADS_TYPE type, bool) { logMissing("preload"); }
bool PlatformBridge::isAdAvailable(ADS_TYPE) const { return false; }
// By value for the overrides, which keep the callback until the advertisement closes.
bool PlatformBridge::showAd(ADS_TYPE, std::function<void()>) {  // NOLINT(performance-unnecessary-value-param)
    logMissing("show");
    return false;
}
void PlatformBridge::removeAd(ADS_TYPE) { logMissing("remove"); }

}  // namespace tarnwick
