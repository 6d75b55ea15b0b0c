/*
 * Passes advertising requests to the current bridge and tracks full-screen showings. The closing
 * callback clears the flag and then informs the overlay code.
 */
#include "game/platform/AdsManager.h"

#include "game/platform/AdLoadingLayerBase.h"

namespace tarnwick {

AdsManager* AdsManager::getInstance() {
    // The instance is never destroyed, which keeps the `this` captured by closing callbacks valid.
    static AdsManager* instance = new AdsManager();
    return instance;
}

void AdsManager::preloadAllAds() {
    auto& bridge = PlatformBridge::current();
    bridge.preloadAd(kTypeBannerAds, false);
    bridge.preloadAd(kTypeRectangleAds, false);
    bridge.preloadAd(kTypeInterstitialAds, false);
    bridge.preloadAd(kTypeCrosspromoAds, false);
    bridge.preloadAd(kTypeRewardedAds, false);
}

bool AdsManager::showAds(ADS_TYPE type) {
    auto& bridge = PlatformBridge::current();
    // Banners and rectangles get no callback and leave the full-screen flag alone.
    if (!isFullScreen(type)) return bridge.showAd(type, nullptr);
    const bool shown = bridge.showAd(type, [this, type]() { onFullScreenClosed(type); });
    if (shown) fullScreenShowing_ = true;
    return shown;
}

void AdsManager::removeAds(ADS_TYPE type) { PlatformBridge::current().removeAd(type); }

bool AdsManager::isAdAvailable(ADS_TYPE type) const { return PlatformBridge::current().isAdAvailable(type); }

bool AdsManager::hasAdProvider() const { return PlatformBridge::current().hasAdProvider(); }

void AdsManager::onFullScreenClosed(ADS_TYPE type) {
    // Cleared before the overlay hears of it, so code run from there already sees no full-screen
    // advertisement.
    fullScreenShowing_ = false;
    AdLoadingLayerBase::onFullScreenAdClosed(type);
}

}  // namespace tarnwick
