#pragma once

#include "game/platform/PlatformBridge.h"

namespace tarnwick {

// The game's side of advertising: asks the host's provider (PlatformBridge) to fetch, show
// and remove advertisements, and remembers whether a full-screen one is on screen.
class AdsManager {
public:
    static AdsManager* getInstance();

    // Banner and rectangle are fetched without showing them; interstitial, cross-promotion and
    // rewarded are fetched. Nothing waits for the result.
    void preloadAllAds();
    // Shows an advertisement of that kind; true when it is on screen now.
    bool showAds(ADS_TYPE type);
    void removeAds(ADS_TYPE type);
    bool isAdAvailable(ADS_TYPE type) const;
    bool hasAdProvider() const;

    // A full-screen advertisement is on screen (between its showing and its closing).
    bool isFullScreenShowing() const { return fullScreenShowing_; }

    static bool isFullScreen(ADS_TYPE type) { return type != kTypeBannerAds && type != kTypeRectangleAds; }

    // Forgets what is on screen (tests only).
    void resetForTests() { fullScreenShowing_ = false; }

private:
    AdsManager() = default;
    void onFullScreenClosed(ADS_TYPE type);
    bool fullScreenShowing_ = false;
};

}  // namespace tarnwick
