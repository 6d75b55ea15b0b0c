#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarnwick {

// Kinds of advertisement the host can serve.
enum ADS_TYPE : int32_t {
    kTypeBannerAds = 0xAA0,
    kTypeRectangleAds = 0xAA1,
    kTypeInterstitialAds = 0xAA2,
    kTypeCrosspromoAds = 0xAA3,
    kTypeRewardedAds = 0xAA4,
};

// What the host application supplies: web pages, an e-mail composer and an advertising
// provider. The host installs its own bridge at start-up; until then (and on a host with none)
// this base class answers every call by doing nothing and logging under "from jni".
// All calls come on the engine's main thread.
class PlatformBridge {
public:
    virtual ~PlatformBridge() = default;

    // The installed bridge (the do-nothing one when the host installed none).
    static PlatformBridge& current();
    // Takes over `bridge`; nullptr goes back to the do-nothing bridge.
    static void install(std::unique_ptr<PlatformBridge> bridge);

    // Opens the page of the maker's other games.
    virtual void showMoreGames();
    // Opens the store page where the game can be rated.
    virtual void rateUs();
    // Opens an e-mail composer filled with `subject` and `body` (plain text).
    virtual void sendMailByIntent(const std::string& subject, const std::string& body);
    // The web address of the game's store page (ends the tell-a-friend e-mail).
    virtual std::string getStorePageLink() const;
    // Whether the player asked the system for less motion on screen (a browser's
    // prefers-reduced-motion); the game follows it until the player chooses otherwise.
    virtual bool prefersReducedMotion() const { return false; }
    // The languages the player's system (or browser) prefers, best first, as it names them
    // ("de-AT", "pt_BR"); none when it says nothing.
    virtual std::vector<std::string> preferredLanguages() const { return {}; }
    // A language the host was told to speak whatever the player chose (a command line's), or "".
    virtual std::string forcedLanguage() const { return ""; }
    // Whether the pictures of language `tag` are at hand. A host that fetches them on demand (the
    // web page) starts fetching them when asked and answers false until they have arrived.
    virtual bool languageFilesReady(const std::string& tag) { return true; }

    // ---- advertising provider
    // Whether any advertising network is configured; with none, no overlay is ever shown.
    virtual bool hasAdProvider() const;
    // Starts fetching an advertisement; `autoShow` shows it as soon as it has loaded.
    virtual void preloadAd(ADS_TYPE type, bool autoShow);
    // Whether an advertisement of that kind has loaded and can be shown now.
    virtual bool isAdAvailable(ADS_TYPE type) const;
    // Shows an advertisement. Returns whether it is on screen now; a full-screen one then
    // calls `onClosed` once, when the player has closed it. False: nothing was shown (not
    // loaded yet, or no network) and `onClosed` is never called.
    virtual bool showAd(ADS_TYPE type, std::function<void()> onClosed);
    virtual void removeAd(ADS_TYPE type);
};

}  // namespace tarnwick
