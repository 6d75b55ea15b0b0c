/*
 * Stands in for the platform in tests, logging calls as strings that tests can compare and letting
 * them decide which advertisements can be shown and when one closes.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/platform/PlatformBridge.h"

namespace tw::testing {

// A scriptable provider: records every call; advertisements become available when a test says.
class FakePlatformBridge : public tarnwick::PlatformBridge {
public:
    std::vector<std::string> calls;
    bool provider = true;
    // A type with no entry counts as unavailable.
    std::map<tarnwick::ADS_TYPE, bool> available;
    std::function<void()> closeShownAd;  // closes the advertisement on screen, if any

    void showMoreGames() override { calls.push_back("showMoreGames"); }
    void rateUs() override { calls.push_back("rateUs"); }
    void sendMailByIntent(const std::string& subject, const std::string& body) override {
        calls.push_back("sendMail:" + subject + "|" + body);
    }
    std::string getStorePageLink() const override { return "https://store.example/tarnwick"; }
    bool hasAdProvider() const override { return provider; }
    void preloadAd(tarnwick::ADS_TYPE type, bool autoShow) override {
        // For example, type 2720 with autoShow gives "preload:2720:auto".
        calls.push_back("preload:" + std::to_string(int(type)) + (autoShow ? ":auto" : ":manual"));
    }
    bool isAdAvailable(tarnwick::ADS_TYPE type) const override {
        auto it = available.find(type);
        return it != available.end() && it->second;
    }
    bool showAd(tarnwick::ADS_TYPE type, std::function<void()> onClosed) override {
        // Logged before the availability check, so a refused request is recorded too.
        calls.push_back("show:" + std::to_string(int(type)));
        if (!isAdAvailable(type)) return false;
        // One showing uses up the advertisement; a test must set the entry again for another.
        available[type] = false;
        // Kept rather than called, so the test picks the moment of closing. It is empty until a
        // showing succeeds, and a refused one leaves the earlier callback in place.
        closeShownAd = std::move(onClosed);
        return true;
    }
    void removeAd(tarnwick::ADS_TYPE type) override { calls.push_back("remove:" + std::to_string(int(type))); }
};

}  // namespace tw::testing
