#pragma once

#include <functional>

#include "engine/nodes/Layer.h"
#include "game/platform/PlatformBridge.h"

namespace tarnwick {

// The full-screen waiting layer shown while a full-screen advertisement is fetched. It swallows
// every touch while it exists; at most one exists at a time. The game derives its look from it
// (updateLayer) and asks for it through showLoading<T>.
//
// One task: the overlay is added, the fetch starts (updateLayer(0), a time check, a first
// request); while the advertisement has not loaded the overlay asks again once it has; when it
// comes on screen the engine is paused until it is closed. The task ends when it is closed or
// when nothing came on screen within kLoadingTimeout seconds: the completion runs and the
// overlay removes itself.
class AdLoadingLayerBase : public tw::Layer {
public:
    static constexpr float kLoadingTimeout = 5.f;

    // Requests the overlay of class T (which has a static create()) on top of `parent`, or of
    // the running scene when null, at `zOrder`, fetching a cross-promotion page or an
    // interstitial. Nothing happens when no advertising provider is configured or a full-screen
    // advertisement is already on screen.
    template <class T>
    static void showLoading(bool crossPromotion, tw::Node* parent = nullptr, int zOrder = 0,
                            std::function<void()> completion = nullptr) {
        const std::function<AdLoadingLayerBase*()> factory = []() -> AdLoadingLayerBase* { return T::create(); };
        showLoadingWith(factory, crossPromotion, parent, zOrder, std::move(completion));
    }
    static void showLoadingWith(std::function<AdLoadingLayerBase*()> factory, bool crossPromotion, tw::Node* parent,
                                int zOrder, std::function<void()> completion);

    // The overlay that exists now, if any.
    static AdLoadingLayerBase* getCurrent();
    // Called when the provider reports a full-screen advertisement closed.
    static void onFullScreenAdClosed(ADS_TYPE type);

    bool init() override;
    ~AdLoadingLayerBase() override;
    void onExit() override;

    // Tells the derived overlay what to show; kind 0 when a fetch starts.
    virtual void updateLayer(int kind) {}

    // Starts fetching an advertisement of that kind (done by showLoading).
    void startFetch(ADS_TYPE type);
    ADS_TYPE getAdType() const { return type_; }
    bool isAdOnScreen() const { return state_ == State::OnScreen; }
    // Seconds of engine time since the fetch started.
    float getElapsed() const { return elapsed_; }

    const char* getTypeName() const override { return "AdLoadingLayer"; }

protected:
    AdLoadingLayerBase() = default;

private:
    enum class State { Idle, Waiting, OnScreen, Ended };
    void checkTime(float dt);
    void requestAd();
    void onAdClosed();
    void endTask();

    State state_ = State::Idle;
    ADS_TYPE type_ = kTypeInterstitialAds;
    float elapsed_ = 0.f;
    std::function<void()> completion_;
};

}  // namespace tarnwick
