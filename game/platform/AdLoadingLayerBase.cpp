/*
 * Runs the waiting overlay from request to removal. A request is deferred to an action on the
 * running scene, which creates the overlay, records it in gCurrent and starts the fetch. A
 * scheduled check then retries until the advertisement shows or time runs out, and the closing
 * report comes back through onFullScreenAdClosed. The engine pause is tracked apart from the
 * overlay, because either can end before the other.
 */
#include "game/platform/AdLoadingLayerBase.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Scene.h"
#include "game/platform/AdsManager.h"

namespace tarnwick {

namespace {
const char* const kTag = "AdLoading";
const char* const kTimeCheckKey = "ad_loading_time_check";
AdLoadingLayerBase* gCurrent = nullptr;
// Set while an advertisement covers the game, so that its closing always resumes the engine,
// even when the overlay went away in the meantime.
bool gEnginePausedForAd = false;

void resumeEngineAfterAd() {
    // Without this test, closing an advertisement that was shown without an overlay would resume
    // an engine paused for another reason.
    if (!gEnginePausedForAd) return;
    gEnginePausedForAd = false;
    tw::Engine::instance()->resume();
}
}  // namespace

void AdLoadingLayerBase::showLoadingWith(std::function<AdLoadingLayerBase*()> factory, bool crossPromotion,
                                         tw::Node* parent, int zOrder, std::function<void()> completion) {
    auto* ads = AdsManager::getInstance();
    if (!ads->hasAdProvider()) {
        TW_LOGD(kTag, "no advertising provider: no overlay");
        return;
    }
    if (ads->isFullScreenShowing()) return;
    tw::Scene* running = tw::Engine::instance()->getRunningScene();
    if (!running) return;
    // The parent is kept alive until the deferred call has run.
    tw::RefPtr<tw::Node> keptParent(parent);
    running->runAction(tw::CallFunc::create(
        [factory = std::move(factory), keptParent, zOrder, crossPromotion, completion = std::move(completion)]() {
            // Two requests made before either action runs both pass the earlier checks; the second
            // one stops here, which keeps the overlay single.
            if (gCurrent) return;
            tw::Node* target = keptParent ? keptParent.get() : tw::Engine::instance()->getRunningScene();
            if (!target) return;
            AdLoadingLayerBase* overlay = factory();
            if (!overlay) return;
            overlay->completion_ = completion;
            target->addChild(overlay, zOrder);
            gCurrent = overlay;
            overlay->startFetch(crossPromotion ? kTypeCrosspromoAds : kTypeInterstitialAds);
        }));
}

AdLoadingLayerBase* AdLoadingLayerBase::getCurrent() { return gCurrent; }

void AdLoadingLayerBase::onFullScreenAdClosed(ADS_TYPE type) {
    // Only an advertisement of the overlay's own type ends its task. For another type, or with no
    // overlay left, just the engine pause is undone.
    if (gCurrent && gCurrent->type_ == type) gCurrent->onAdClosed();
    else resumeEngineAfterAd();
}

bool AdLoadingLayerBase::init() {
    if (!tw::Layer::init()) return false;
    auto* listener = tw::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](tw::Touch*, tw::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

AdLoadingLayerBase::~AdLoadingLayerBase() {
    if (gCurrent == this) gCurrent = nullptr;
}

// Leaving the scene clears the pointer at once, since a reference held elsewhere could delay the
// destructor.
void AdLoadingLayerBase::onExit() {
    if (gCurrent == this) gCurrent = nullptr;
    tw::Layer::onExit();
}

void AdLoadingLayerBase::startFetch(ADS_TYPE type) {
    type_ = type;
    elapsed_ = 0.f;
    state_ = State::Waiting;
    updateLayer(0);
    schedule([this](float dt) { checkTime(dt); }, 0.f, kTimeCheckKey);
    requestAd();
}

void AdLoadingLayerBase::requestAd() {
    // A false result leaves the state at Waiting, so checkTime goes on trying.
    if (AdsManager::getInstance()->showAds(type_)) {
        state_ = State::OnScreen;
        // Nothing of the game runs while the advertisement covers it.
        tw::Engine::instance()->pause();
        gEnginePausedForAd = true;
    }
}

void AdLoadingLayerBase::checkTime(float dt) {
    if (state_ != State::Waiting) return;
    elapsed_ += dt;
    if (AdsManager::getInstance()->isAdAvailable(type_)) requestAd();
    // The state is tested again because requestAd may just have put the advertisement on screen.
    // At 4.9 s plus a step of 0.2 s, a loaded advertisement is shown rather than timed out.
    if (state_ == State::Waiting && elapsed_ >= kLoadingTimeout) {
        TW_LOGD(kTag, "no advertisement within %.0f s", double(kLoadingTimeout));
        endTask();
    }
}

void AdLoadingLayerBase::onAdClosed() {
    if (state_ != State::OnScreen) return;
    // The engine must run again first, because endTask leaves the completion and the removal to
    // actions.
    resumeEngineAfterAd();
    endTask();
}

void AdLoadingLayerBase::endTask() {
    state_ = State::Ended;
    unschedule(kTimeCheckKey);
    auto completion = completion_;
    // The completion runs before the removal, from its own copy of the function, so it does not
    // depend on the overlay's member.
    runAction(tw::Sequence::create({tw::CallFunc::create([completion]() {
                                        if (completion) completion();
                                    }),
                                    tw::RemoveSelf::create()}));
}

}  // namespace tarnwick
