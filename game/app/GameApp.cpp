#include "game/app/GameApp.h"

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Label.h"
#include "engine/core/View.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Scene.h"
#include "game/app/FocusNavigator.h"
#include "game/app/LanguageChange.h"
#include "game/data/DataManager.h"
#include "game/helper/AudioHelper.h"
#include "game/helper/LanguageHelper.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/platform/AdLoadingLayerBase.h"
#include "game/platform/AdLoadingLayerDoll.h"
#include "game/platform/AdsManager.h"
#include "game/scenes/LoadingScene.h"
#include "game/widgets/SaveNotice.h"

namespace tarnwick {

namespace {
const char* const kTag = "GameApp";
}

GameApp::GameApp() = default;

GameApp::~GameApp() = default;

bool GameApp::applicationDidFinishLaunching() {
    // The font lookup gets ready while the loading screen shows, not in the first level.
    tw::Label::prepareFontLookup();
    // From the first write on, a save that fails is shown to the player at once.
    SaveNotice::watchTheStore();
    AudioHelper::getInstance()->setup(1.f, 1.f);

    auto* engine = tw::Engine::instance();
    tw::View* view = engine->getView();
    if (!view) {
        // The host normally provides the view; this one lives as long as the process.
        static std::unique_ptr<tw::View> ownView;
        ownView = std::make_unique<tw::View>();
        ownView->setTitle("My Game");
        engine->setView(ownView.get());
        view = ownView.get();
    }
    engine->setDisplayStats(false);

    // The language picks the search paths: its own pictures are found before the others.
    LanguageHelper::getInstance()->setup();
    LanguageChange::awaitPicturesOfLanguage();

    const tw::Size designSize = kDesignSize;
    const tw::Size frameSize = view->getFrameSize();
    TW_LOGD(kTag, "%f,,,%f,,,", double(frameSize.width), double(frameSize.height));
    ScreenAdapterHelper::setupScreenAdapter(frameSize, designSize);
    const tw::Size real = ScreenAdapterHelper::getRealDesignSize();
    view->setDesignResolutionSize(real.width, real.height, tw::ResolutionPolicy::NoBorder);

    AdsManager::getInstance()->preloadAllAds();

    if (!navigator_) navigator_ = std::make_unique<FocusNavigator>();
    navigator_->start();

    tw::Scene* scene = LoadingScene::scene();
    const std::string& fatal = DataManager::getInstance()->getFatalError();
    if (!fatal.empty()) {
        TW_LOGE(kTag, "the game cannot start: %s", fatal.c_str());
        return true;
    }
    if (scene) engine->runWithScene(scene);
    return true;
}

void GameApp::applicationDidEnterBackground() {
    tw::Engine::instance()->stopAnimation();
    if (navigator_) navigator_->releaseAll();
    DataManager::getInstance()->save();
    tw::AudioEngine::instance().pauseBackgroundMusic();
    tw::NotificationCenter::instance().postNotification(kPauseNotification);
    // The pause has just brought the game in progress up to date (or ended a level whose last
    // target was found); a process killed in the background resumes from this moment.
    DataManager::getInstance()->save();
}

void GameApp::applicationWillEnterForeground() {
    tw::Engine::instance()->startAnimation();
    tw::AudioEngine::instance().resumeBackgroundMusic();
    const long r = tw::Random::instance().nonNegative31();
    // r is never negative, so r % 4 is 0 to 3 and the flag is true for about one return in four:
    // for r = 8, but not for r = 9.
    AdLoadingLayerBase::showLoading<AdLoadingLayerDoll>(r % 4 == 0, nullptr, 0);
}

}  // namespace tarnwick
