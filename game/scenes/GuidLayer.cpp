#include "game/scenes/GuidLayer.h"

#include <algorithm>
#include <iterator>

#include "engine/actions/Actions.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/common/OrmUtility.h"
#include "game/data/DataManager.h"
#include "game/helper/ControlHelper.h"
#include "game/helper/MapHelper.h"
#include "game/play/GameScene.h"
#include "game/play/GameUILayer.h"
#include "game/widgets/ControlsLegend.h"

namespace tarnwick {

namespace {
const char* const kTag = "GuidLayer";
const char* const kTouchAgainKey = "excuteFunc";
// The dim over the play scene, beneath the pages (which are clear around their panel).
constexpr tw::Color4B kBackdrop{5, 13, 20, 184};
// The legend's middle above the screen's lower edge, where the page asks for a tap.
constexpr float kLegendFootY = 26.f;

using Entry = ControlsLegend::Entry;
// What each page explains, with the keys and buttons that do it, then the one that turns the page.
const std::vector<Entry> kPageLegends[] = {
    {{"ui11_key_arrows.png", "ui11_pad_lstick.png", "legend_move_cursor"},
     {"ui11_key_enter.png", "ui11_pad_a.png", "legend_tap_cursor"}},
    {{"ui11_key_plusminus.png", "ui11_pad_triggers.png", "legend_zoom"},
     {"ui11_key_arrows.png", "ui11_pad_rstick.png", "legend_look"}},
    {{"ui11_key_h_cap.png", "ui11_pad_y.png", "legend_hint"},
     {"ui11_key_p_cap.png", "ui11_pad_start.png", "legend_pause"},
     {"ui11_key_tab.png", "ui11_pad_x.png", "legend_tray"}},
};
const Entry kNextPage{"ui11_key_enter.png", "ui11_pad_a.png", "legend_next_page"};
const Entry kStartPlay{"ui11_key_enter.png", "ui11_pad_a.png", "legend_start"};
constexpr tw::Color4B kWarningColour{255, 224, 122, 255};
}  // namespace

const std::vector<std::string>& GuidLayer::tutorialFiles() {
    static const std::vector<std::string> files{"tutorial_1.png", "tutorial_2.png", "tutorial_3.png"};
    return files;
}

const std::vector<std::vector<std::string>>& GuidLayer::pageTexts() {
    static const std::vector<std::vector<std::string>> texts{
        {"tutorial_1_body"},
        {"tutorial_2_body"},
        {"tutorial_3_hint", "tutorial_3_clock", "tutorial_3_bonus", "tutorial_3_warning"},
    };
    return texts;
}

GuidLayer* GuidLayer::create() { return tw::autoreleaseAfterInit(new GuidLayer(), &GuidLayer::init); }

bool GuidLayer::init() {
    if (!Layer::init()) return false;

    // Marked seen at once: quitting half-way through never shows it a second time.
    DataManager* data = DataManager::getInstance();
    _saveGameData_* saved = data->shareSaveGameData();
    saved->isAlradyShowTutorial = true;
    saved->recordTime = static_cast<int>(OrmUtility::getCurrentTimeSeconds());
    data->excuteSaveGameData();

    count_ = 0;
    pictureFiles_ = tutorialFiles();
    std::string layoutError;
    layout_ = MapHelper::getNameVec(kLayoutFile, &layoutError);
    if (!layoutError.empty())
        tw::logMessage(tw::LogLevel::Error, kTag, "the tutorial's texts cannot be placed: %s", layoutError.c_str());

    // The backdrop covers what the screen shows, whatever its shape.
    tw::Engine* engine = tw::Engine::instance();
    backdrop_ = tw::ColorLayer::create(kBackdrop, engine->getVisibleSize().width, engine->getVisibleSize().height);
    if (!backdrop_) return false;
    backdrop_->setPosition(engine->getVisibleOrigin());
    addChild(backdrop_);

    picture_ = tw::Sprite::create(pictureFiles_.front());
    const bool firstMissing = picture_ == nullptr;
    if (firstMissing) {
        tw::logMessage(tw::LogLevel::Error, kTag, "the tutorial picture %s is missing; skipping the tutorial",
                       pictureFiles_.front().c_str());
        // An empty picture still carries the fade that ends the overlay.
        picture_ = tw::Sprite::create();
        if (!picture_) return false;
    }
    addChild(picture_, 0, 0);
    fitPicture();
    count_ = 1;
    showLegend();
    if (!firstMissing) showPageTexts();

    setToucEnable(true);
    if (firstMissing) {
        // Nothing to explain: end at once (the play scene waits for the overlay to start it).
        count_ = static_cast<int>(pictureFiles_.size());
        scheduleOnce([this](float) { nextFrame(); }, 0.f, "skipTutorial");
    }
    return true;
}

GuidLayer::~GuidLayer() {
    // The engine may already be gone when the last reference drops at shutdown.
    if (touchListener_)
        if (tw::Engine* engine = tw::Engine::instanceIfExists())
            engine->getEventDispatcher()->removeEventListener(touchListener_.get());
    tw::TextureCache& textures = tw::TextureCache::instance();
    for (const std::string& file : pictureFiles_) {
        textures.removeTextureForKey(file);
        textures.removeTextureForKey(captionsFileOf(file));
    }
}

void GuidLayer::setToucEnable(bool enabled) {
    touchEnabled_ = enabled;
    if (touchListener_) {
        getEventDispatcher()->removeEventListener(touchListener_.get());
        touchListener_ = nullptr;
    }
    if (!enabled) return;
    auto* listener = tw::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Every touch is claimed so that nothing beneath the overlay ever sees one.
    listener->onTouchBegan = [](tw::Touch*, tw::Event*) { return true; };
    listener->onTouchEnded = [this](tw::Touch*, tw::Event*) {
        nextFrame();
        setToucEnable(false);
        deleyExcuteFunc(kTapGuardSeconds);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    touchListener_ = listener;
}

void GuidLayer::nextFrame() {
    ++count_;
    const int pictures = static_cast<int>(pictureFiles_.size());
    if (count_ > pictures) {
        // Only the tap that ends the tutorial starts the level; later ones fall on the fade.
        if (count_ != pictures + 1) return;
        if (backdrop_) backdrop_->runAction(tw::FadeOut::create(kFadeOutSeconds));
        if (legend_) legend_->runAction(tw::FadeOut::create(kFadeOutSeconds));
        if (picture_)
            picture_->runAction(tw::Sequence::create(
                {tw::FadeOut::create(kFadeOutSeconds), tw::CallFunc::create([this] { removeSelf(); })}));
        else removeSelf();
        if (auto* scene = dynamic_cast<GameScene*>(getParent()))
            if (GameUILayer* tray = scene->getGameUILayer()) tray->startGame();
        return;
    }
    showLegend();
    if (!picture_) return;
    const std::string& file = pictureFiles_[static_cast<size_t>(count_ - 1)];
    if (tw::Sprite* next = tw::Sprite::create(file)) {
        picture_->setSpriteFrame(next->getSpriteFrame());
        showPageTexts();
    } else {
        tw::logMessage(tw::LogLevel::Error, kTag, "the tutorial picture %s is missing; keeping the last one",
                       file.c_str());
    }
}

void GuidLayer::fitPicture() {
    // The page is as large as covering the screen would make it, with its lower edge on the
    // screen's, where the prompt to tap sits; a screen wider than the page crops its top. Only its
    // top kCroppableTopRows rows may go, so a screen wide enough to crop more (past about 1.8:1)
    // shows the page smaller, centred on the backdrop.
    const tw::Size page = picture_->getContentSize();
    if (page.width <= 0.f || page.height <= kCroppableTopRows) return;
    tw::Engine* engine = tw::Engine::instance();
    const tw::Vec2 origin = engine->getVisibleOrigin();
    const tw::Size visible = engine->getVisibleSize();
    const float cover = std::max(visible.width / page.width, visible.height / page.height);
    const float scale = std::min(cover, visible.height / (page.height - kCroppableTopRows));
    picture_->setScale(scale);
    picture_->setPosition(origin.x + visible.width / 2.f, origin.y + page.height * scale / 2.f);
}

void GuidLayer::showLegend() {
    const size_t page = size_t(std::clamp(count_, 1, int(std::size(kPageLegends)))) - 1;
    std::vector<Entry> entries = kPageLegends[page];
    entries.push_back(count_ >= int(pictureFiles_.size()) ? kStartPlay : kNextPage);
    if (legend_) {
        legend_->setEntries(std::move(entries));
        return;
    }
    legend_ = ControlsLegend::create(std::move(entries));
    if (!legend_) return;
    addChild(legend_, 1);
    tw::Engine* engine = tw::Engine::instance();
    const tw::Vec2 origin = engine->getVisibleOrigin();
    legend_->setPosition(origin.x + engine->getVisibleSize().width / 2.f, origin.y + kLegendFootY);
}

void GuidLayer::showPageTexts() {
    if (!picture_) return;
    while (tw::Node* old = picture_->getChildByTag(kTextTag)) old->removeFromParentAndCleanup(true);
    const auto& pages = pageTexts();
    if (count_ < 1 || size_t(count_) > pages.size()) return;
    // The page's captions (its heading, the prompt to tap) lie on a picture of the page's size in
    // the language spoken, over the page.
    const std::string captionsFile = captionsFileOf(pictureFiles_[size_t(count_ - 1)]);
    if (tw::Sprite* captions = tw::Sprite::create(captionsFile)) {
        captions->setAnchorPoint(tw::Vec2(0.f, 0.f));
        captions->setPosition(0.f, 0.f);
        picture_->addChild(captions, 1, kTextTag);
    } else {
        tw::logMessage(tw::LogLevel::Error, kTag, "the tutorial's captions %s are missing", captionsFile.c_str());
    }
    if (layout_.empty()) return;
    DataManager* data = DataManager::getInstance();
    TextTable& messages = data->getMessages();
    const bool relaxed = data->shareGameInfo()->relaxed;
    for (const std::string& id : pages[size_t(count_ - 1)]) {
        auto place = layout_.find(id + ".png");
        if (place == layout_.end()) {
            tw::logMessage(tw::LogLevel::Error, kTag, "%s has no place for the text \"%s\"", kLayoutFile, id.c_str());
            continue;
        }
        std::string text = relaxed ? messages[id + "_relaxed"] : std::string();
        if (text.empty()) text = messages[id];
        if (text.empty()) {
            tw::logMessage(tw::LogLevel::Error, kTag, "the message \"%s\" is missing from %s", id.c_str(),
                           DataManager::kMessagesFile);
            continue;
        }
        const tw::Size box = place->second.size;
        tw::Label* label =
            ControlHelper::getLabel(kTextFont, text, ControlHelper::readableFontSize(kTextFontSize), tw::Size::ZERO,
                                    tw::TextHAlignment::Center, tw::TextVAlignment::Center);
        if (!label) continue;
        tw::TextFitRule fit;
        fit.maxWidth = box.width;
        fit.maxHeight = box.height;
        fit.minScale = ControlHelper::readableFitFloor(kTextFontSize, kTextMinScale);
        fit.maxLines = kTextMaxLines;
        label->setFit(fit);
        label->setName(id);
        // The closing advice stands out from the explanations, as on the page of old.
        if (id == "tutorial_3_warning") label->setTextColor(kWarningColour);
        // The page's points are in its own pixels, y up, as the picture node's content is; a
        // text hangs from the top of its place, so that texts side by side start level.
        label->setAnchorPoint(tw::Vec2(0.5f, 1.f));
        label->setPosition(place->second.point + tw::Vec2(0.f, box.height / 2.f));
        picture_->addChild(label, 1, kTextTag);
    }
}

std::string GuidLayer::captionsFileOf(const std::string& pictureFile) {
    const size_t dot = pictureFile.rfind('.');
    return dot == std::string::npos ? pictureFile + "_text"
                                    : pictureFile.substr(0, dot) + "_text" + pictureFile.substr(dot);
}

std::vector<tw::Label*> GuidLayer::getTexts() const {
    std::vector<tw::Label*> texts;
    if (!picture_) return texts;
    for (tw::Node* child : picture_->getChildren())
        if (auto* label = dynamic_cast<tw::Label*>(child); label && child->getTag() == kTextTag) texts.push_back(label);
    return texts;
}

void GuidLayer::removeSelf() {
    tw::RefPtr<GuidLayer> keepAlive(this);
    removeFromParentAndCleanup(true);
}

void GuidLayer::deleyExcuteFunc(float delay) {
    scheduleOnce([this](float elapsed) { excuteFunc(elapsed); }, delay, kTouchAgainKey);
}

void GuidLayer::excuteFunc(float) { setToucEnable(true); }

}  // namespace tarnwick
