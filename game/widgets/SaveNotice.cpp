#include "game/widgets/SaveNotice.h"

#include "engine/actions/Actions.h"
#include "engine/core/Engine.h"
#include "engine/core/Scheduler.h"
#include "engine/core/View.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/DataManager.h"
#include "game/helper/ControlHelper.h"

namespace tarnwick {

namespace {
const char* const kFont = "fonts/Lucida Bright.ttf";
constexpr int kFontSize = 20;
constexpr float kPadding = 12.f;  // around the text, on its dark strip
constexpr float kScreenMargin = 8.f;
constexpr float kLeastScale = 0.8f;
constexpr float kTopY = 40.f;  // design points below the screen's top edge
const char* const kShowKey = "save_notice_show";
// The timer's target: the notice to come belongs to no node yet.
int gShowTarget = 0;
}  // namespace

SaveNotice* SaveNotice::create(const std::string& text) {
    return tw::autoreleaseAfterInit(new SaveNotice(), &SaveNotice::initWithText, text);
}

bool SaveNotice::initWithText(const std::string& text) {
    label_ = ControlHelper::getLabel(kFont, text, kFontSize);
    if (!label_) return false;
    // One line, or two, across what the screen shows.
    tw::TextFitRule fit;
    fit.maxWidth = tw::Engine::instance()->getVisibleSize().width - 2.f * (kPadding + kScreenMargin);
    fit.minScale = kLeastScale;
    fit.maxLines = 2;
    label_->setFit(fit);
    const tw::Size size = label_->getContentSize();
    if (!initWithColor(tw::Color4B{0, 0, 0, 150}, size.width + 2.f * kPadding, size.height + kPadding)) return false;
    addChild(label_);
    label_->setPosition(getContentSize().width / 2.f, getContentSize().height / 2.f);
    return true;
}

void SaveNotice::placeAtFoot(float y) {
    // What the screen shows, which on a wide screen lies inside the design's own edges.
    const tw::View* view = tw::Engine::instance()->getView();
    const tw::Vec2 origin = view->getVisibleOrigin();
    const tw::Size visible = view->getVisibleSize();
    setPosition(origin.x + (visible.width - getContentSize().width) / 2.f,
                origin.y + y - getContentSize().height / 2.f);
}

void SaveNotice::placeAtTop(float y) {
    const tw::View* view = tw::Engine::instance()->getView();
    placeAtFoot(view->getVisibleSize().height - y);
}

const char* SaveNotice::standingMessage() {
    const tw::KeyValueStore* store = tw::KeyValueStore::instance();
    if (!store->isPersistent()) return kReadOnlyMessage;
    if (store->lastWriteFailed()) return kFailedMessage;
    return nullptr;
}

void SaveNotice::watchTheStore() {
    tw::KeyValueStore::setFailureListener([](const std::string&) {
        // A screen being built (a level's start writes before its scene runs) is not running
        // yet: the notice goes to the screen that runs at the next step. A burst of failures
        // makes one notice.
        tw::Scheduler* scheduler = tw::Engine::instance()->getScheduler();
        if (scheduler->isScheduled(kShowKey, &gShowTarget)) return;
        scheduler->scheduleOnce([](float) { showOverRunningScreen(); }, &gShowTarget, 0.f, kShowKey);
    });
}

void SaveNotice::showOverRunningScreen() {
    tw::Scene* scene = tw::Engine::instance()->getRunningScene();
    if (!scene) return;
    // A screen that keeps a notice of its own (the home screen's, at its foot) already says so.
    for (tw::Node* layer : scene->getChildren())
        for (tw::Node* child : layer->getChildren())
            if (dynamic_cast<SaveNotice*>(child)) return;
    SaveNotice* notice = dynamic_cast<SaveNotice*>(scene->getChildByTag(kShownTag));
    if (!notice) {
        notice = create(DataManager::getInstance()->getMessages()[kFailedMessage]);
        if (!notice) return;
        scene->addChild(notice, kShownZ, kShownTag);
        notice->placeAtTop(kTopY);
    }
    notice->stopAllActions();
    notice->runAction(tw::Sequence::create({tw::DelayTime::create(kShownSeconds), tw::RemoveSelf::create()}));
}

}  // namespace tarnwick
