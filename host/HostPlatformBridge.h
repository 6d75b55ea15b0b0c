#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/platform/PlatformBridge.h"

namespace tw {
class Node;
}

namespace tarnwick {

// The host's platform services: web pages and e-mail open through the desktop's URL opener
// (xdg-open, started directly, never through a shell) unless the front end gives its own (the
// web page opens them in the browser). The addresses are settings read from
// "settings.ini" (key=value lines) in the settings folder the host names, with defaults. There is no
// advertising network unless ads_provider=test, which serves a local full-screen
// advertisement after a short load and closes it on a tap, so that the overlay flow can be
// driven by tests and scripts. In a headless run nothing is opened; the address is logged.
class HostPlatformBridge : public PlatformBridge {
public:
    struct Settings {
        std::string storeUrl = "https://tarnwick.example.org/store";
        std::string moreGamesUrl = "https://tarnwick.example.org/games";
        std::string emailRecipient;        // empty: the player picks the friend in the mail client
        std::string adsProvider = "none";  // "none" or "test"
        bool fullscreen = false;           // the window starts in fullscreen
    };

    static constexpr const char* kSettingsFile = "settings.ini";
    // Warnings one reading of the file logs; one more line says how many were left out.
    static constexpr int kMaxSettingsWarnings = 10;
    // Engine seconds the test provider takes to "load" an advertisement.
    static constexpr float kTestAdLoadSeconds = 0.5f;
    // Name of the test advertisement's node (scripts tap it with name:...).
    static constexpr const char* kTestAdNodeName = "test_interstitial";

    // Defaults, overridden by the keys store_url, more_games_url, email_recipient,
    // ads_provider and fullscreen of `directory`/settings.ini when that file exists. Only a
    // regular file is read (a FIFO or device there is logged and ignored, never waited on).
    static Settings loadSettings(const std::string& directory);
    // Moves `formerDirectory`/settings.ini (where the settings lived before) to
    // `directory`/settings.ini, once: its bytes go into a new file there (the folder made, 0700,
    // when missing), synced, put in place only where no settings.ini is yet, and then the old
    // file is removed. When `directory` already has one, that one is kept and the old file left
    // as it is. Returns the folder to read and write settings in: `directory`, or
    // `formerDirectory` when the move failed (logged) and the old file is still there, so that
    // the player's settings still apply.
    static std::string adoptFormerSettings(const std::string& formerDirectory, const std::string& directory);
    // Reads key=value lines ('#' or ';' start a comment); unknown keys and bad values are
    // logged and ignored, quoted with control characters escaped, at most
    // kMaxSettingsWarnings of them.
    static Settings parseSettings(const std::string& text);
    static Settings parseSettings(const std::string& text, Settings defaults);
    // Sets `key`=`value` in `directory`/settings.ini (the folder made, 0700, when missing): the
    // key's line is replaced (or added), every other line kept as it was. The new file is
    // created afresh beside the old one and renamed over it, never written through a link.
    // False, logged, when the file cannot be written, or when what stands there cannot be read
    // or is no regular file (left as it is).
    static bool storeSetting(const std::string& directory, const std::string& key, const std::string& value);

    // Percent-encodes every byte outside the RFC 3986 unreserved set (and outside `keep`).
    static std::string percentEncode(const std::string& text, const std::string& keep = "");
    // "mailto:" address whose subject and body stay single parameters whatever they contain;
    // line ends in the body become CRLF.
    static std::string mailtoAddress(const std::string& recipient, const std::string& subject, const std::string& body);
    // Only http(s) addresses without spaces or control characters are opened.
    static bool isOpenableWebAddress(const std::string& url);

    HostPlatformBridge();
    explicit HostPlatformBridge(Settings settings);
    ~HostPlatformBridge() override;

    void setHeadless(bool headless) { headless_ = headless; }
    // What the front end learnt of the player's wish for less motion (the browser's
    // prefers-reduced-motion); the desktop has no such setting and leaves it false.
    void setPrefersReducedMotion(bool prefers) { prefersReducedMotion_ = prefers; }
    bool prefersReducedMotion() const override { return prefersReducedMotion_; }
    // SDL's preferred locales (the LANG and LANGUAGE variables on the desktop, navigator.languages
    // in a browser).
    std::vector<std::string> preferredLanguages() const override;
    // The language the front end was told to speak (--language), "" for none.
    void setForcedLanguage(const std::string& tag) { forcedLanguage_ = tag; }
    std::string forcedLanguage() const override { return forcedLanguage_; }
    // How the front end tells whether a language's pictures have arrived (the web page fetches
    // them on demand); none: they are always at hand.
    using LanguageFilesCheck = std::function<bool(const std::string& tag)>;
    void setLanguageFilesCheck(LanguageFilesCheck check) { languageFilesCheck_ = std::move(check); }
    bool languageFilesReady(const std::string& tag) override {
        return !languageFilesCheck_ || languageFilesCheck_(tag);
    }
    bool isHeadless() const { return headless_; }
    const Settings& getSettings() const { return settings_; }

    // Replaces how an address is opened (tests). The default spawns xdg-open.
    using Opener = std::function<bool(const std::string& address)>;
    void setOpener(Opener opener) { opener_ = std::move(opener); }
    // Every address asked to be opened, in order (also the ones a headless run only logged).
    const std::vector<std::string>& getOpenedAddresses() const { return opened_; }

    void showMoreGames() override;
    void rateUs() override;
    void sendMailByIntent(const std::string& subject, const std::string& body) override;
    std::string getStorePageLink() const override { return settings_.storeUrl; }

    bool hasAdProvider() const override;
    void preloadAd(ADS_TYPE type, bool autoShow) override;
    bool isAdAvailable(ADS_TYPE type) const override;
    bool showAd(ADS_TYPE type, std::function<void()> onClosed) override;
    void removeAd(ADS_TYPE type) override;

private:
    bool open(const std::string& address);
    static bool spawnOpener(const std::string& address, std::vector<int>& children);
    void reapChildren();
    void startTestLoad(ADS_TYPE type);
    void closeTestAd();

    Settings settings_;
    bool headless_ = false;
    bool prefersReducedMotion_ = false;
    std::string forcedLanguage_;
    LanguageFilesCheck languageFilesCheck_;
    Opener opener_;
    std::vector<std::string> opened_;
    std::vector<int> children_;

    enum class AdState { None, Loading, Loaded };
    std::map<ADS_TYPE, AdState> ads_;
    bool timersScheduled_ = false;
    tw::RefPtr<tw::Node> adNode_;
    std::function<void()> adClosed_;
};

}  // namespace tarnwick
