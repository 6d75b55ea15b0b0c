#include "automation/AutoPlayer.h"

#include <algorithm>
#include <cstdio>

#include "automation/NodeFinder.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/NodeQuery.h"
#include "game/dialogs/Dialog.h"
#include "host/HostPlatformBridge.h"
#include "host/SdlHost.h"

namespace tarnwick {

namespace {
const char* const kTag = "AutoPlayer";

// How often, per look at the picture, the player asks for a hint or taps beside everything.
constexpr float kHintChance = 0.05f;
constexpr float kMissChance = 0.07f;
// After this many pans towards the same target without reaching it, it asks for a hint.
constexpr int kPansBeforeHint = 4;

const char* const kModeFrames[] = {"ui02_picture.png", "ui02_silhouette.png", "ui02_word.png"};
}  // namespace

AutoPlayer::AutoPlayer(SdlHost& host, int levels)
    : host_(host), gestures_(host, Gestures::Pace::Stepped), levels_(std::max(levels, 0)) {}

// ---- time and input

void AutoPlayer::wait(float seconds) {
    host_.advance(seconds);
    report_.gameSeconds += seconds;
}

void AutoPlayer::think(float low, float high) { wait(low + (high - low) * tw::Random::instance().unit()); }

bool AutoPlayer::chance(float probability) { return tw::Random::instance().unit() < probability; }

void AutoPlayer::tapAt(const tw::Vec2& point) { report_.gameSeconds += SdlHost::kStep * float(gestures_.tap(point)); }

void AutoPlayer::tapNode(const tw::Node* node) { tapAt(centreOf(rectOf(node))); }

void AutoPlayer::drag(const tw::Vec2& from, const tw::Vec2& to, float seconds) {
    const long moves = std::max(2L, static_cast<long>(seconds / SdlHost::kStep));
    report_.gameSeconds += SdlHost::kStep * float(gestures_.drag(from, to, moves));
}

// ---- looking at the screen

tw::Rect AutoPlayer::screenRect() const {
    tw::Node* scene = host_.getRunningScene();
    return scene ? host_.windowRectOf(scene) : tw::Rect(0.f, 0.f, 1024.f, 768.f);
}

tw::Rect AutoPlayer::rectOf(const tw::Node* node) const { return host_.windowRectOf(node); }

tw::Vec2 AutoPlayer::centreOf(const tw::Rect& rect) { return tw::Vec2(rect.getMidX(), rect.getMidY()); }

// ---- playing

std::string AutoPlayer::summary() const {
    char line[256];
    std::snprintf(line, sizeof line,
                  "autoplay: %d level(s) completed, %d lost; %d finds, %d misses, %d hints, %d pans, %d ads closed; "
                  "%.1f s of game time",
                  report_.levelsCompleted, report_.levelsLost, report_.finds, report_.misses, report_.hints,
                  report_.pans, report_.adsClosed, report_.gameSeconds);
    return line;
}

int AutoPlayer::run() {
    levelStartSeconds_ = report_.gameSeconds;
    while (report_.levelsCompleted < levels_) {
        if (tw::Engine::instance()->hasEnded() || host_.shouldQuit()) {
            report_.error = "the game ended before the levels were played";
            break;
        }
        if (report_.gameSeconds - levelStartSeconds_ > kStuckSeconds) {
            report_.error = "no level was completed in " + std::to_string(int(kStuckSeconds)) + " s of game time";
            break;
        }
        const Outcome outcome = actOnce();
        if (outcome == Outcome::Failed) break;
        if (outcome == Outcome::Done) continue;
    }
    if (!report_.error.empty()) {
        TW_LOGE(kTag, "%s", report_.error.c_str());
        return 1;
    }
    return 0;
}

AutoPlayer::Outcome AutoPlayer::actOnce() {
    tw::Node* scene = host_.getRunningScene();
    if (!scene || scene->getChildren().empty()) {
        wait(0.1f);
        if (!host_.getRunningScene()) {
            report_.error = "no scene is running";
            return Outcome::Failed;
        }
        return Outcome::Waited;
    }
    tw::Node* layer = scene->getChildren().front();
    if (layer != lastScreen_) {
        // A new screen: look at it while it comes in.
        lastScreen_ = layer;
        think(0.6f, 1.1f);
        return Outcome::Waited;
    }
    // The test provider's advertisement covers everything and goes only on a tap: look at it
    // for a moment, then tap it away.
    if (scene->getChildByName(HostPlatformBridge::kTestAdNodeName)) {
        think(1.0f, 2.5f);
        // Looked up again: nothing is kept across the pause.
        tw::Node* now = host_.getRunningScene();
        tw::Node* ad = now ? now->getChildByName(HostPlatformBridge::kTestAdNodeName) : nullptr;
        if (!ad) return Outcome::Waited;
        tapNode(ad);
        ++report_.adsClosed;
        wait(0.3f);
        return Outcome::Acted;
    }
    // Otherwise wait while the game fetches one.
    if (NodeFinder::firstShownOfType(scene, "AdLoadingLayerDoll")) {
        wait(0.5f);
        return Outcome::Waited;
    }
    const std::string type = layer->getTypeName();
    if (type == "HomeScene") return onHome(layer);
    if (type == "ChooseMapScene") return onChooser(layer);
    if (type == "ChooseModeScene") return onModeChoice(layer);
    if (type == "GameScene") return onLevel(layer);
    wait(0.25f);  // the loading screen, or a screen in between
    return Outcome::Waited;
}

AutoPlayer::Outcome AutoPlayer::onHome(tw::Node* layer) {
    // A question or the settings left open: close it as a player would, with back.
    if (layer->getChildByTag(Dialog::kDialogTag)) {
        host_.pressBack();
        wait(0.5f);
        return Outcome::Acted;
    }
    tw::Node* button = NodeFinder::firstShownWithFrame(layer, "ui01_btn_resume.png");
    if (!button) button = NodeFinder::firstShownWithFrame(layer, "ui01_btn_play.png");
    if (!button) button = NodeFinder::firstShownWithFrame(layer, "ui01_btn_new_game.png");
    if (!button) {
        wait(0.25f);
        return Outcome::Waited;
    }
    tapNode(button);
    wait(0.5f);
    return Outcome::Acted;
}

AutoPlayer::Outcome AutoPlayer::onChooser(tw::Node* layer) {
    if (layer->getChildByTag(Dialog::kDialogTag)) {  // the locked-level notice
        host_.pressBack();
        wait(0.4f);
        return Outcome::Acted;
    }
    // The newest open level: the last box without its dark veil.
    tw::Node* chosen = nullptr;
    for (tw::Node* box : NodeFinder::allOfType(layer, "LevelBoxSprite")) {
        tw::Node* veil = nullptr;
        tw::NodeQuery::findInDrawingOrder(box, [&veil](tw::Node* n) {
            if (std::string("ColorLayer") == n->getTypeName()) veil = n;
            return veil != nullptr;
        });
        if (!veil || !veil->isVisible()) chosen = box;
    }
    if (!chosen) {
        report_.error = "the level chooser shows no open level";
        return Outcome::Failed;
    }
    const tw::Rect screen = screenRect();
    const tw::Vec2 centre = centreOf(rectOf(chosen));
    const tw::Vec2 middle = centreOf(screen);
    if (centre.x < screen.getMinX() || centre.x > screen.getMaxX()) {
        const float swipe = screen.size.width * 0.3f * (centre.x > screen.getMaxX() ? -1.f : 1.f);
        drag(middle - tw::Vec2(swipe / 2.f, 0.f), middle + tw::Vec2(swipe / 2.f, 0.f), 0.25f);
        wait(0.7f);
        return Outcome::Acted;
    }
    if (!chosen->isVisible()) {  // still to drop into place
        wait(0.3f);
        return Outcome::Waited;
    }
    tapAt(centre);
    wait(0.4f);
    return Outcome::Acted;
}

AutoPlayer::Outcome AutoPlayer::onModeChoice(tw::Node* layer) {
    const int pick = tw::Random::instance().rangeInclusive(0, 2);
    tw::Node* picture = NodeFinder::firstShownWithFrame(layer, kModeFrames[pick]);
    if (!picture) {
        wait(0.25f);
        return Outcome::Waited;
    }
    tapNode(picture);
    wait(0.5f);
    return Outcome::Acted;
}

AutoPlayer::Outcome AutoPlayer::onLevel(tw::Node* layer) {
    if (NodeFinder::firstShownOfType(layer, "GuidLayer")) {
        think(0.6f, 1.0f);
        tapAt(centreOf(screenRect()));
        return Outcome::Acted;
    }
    if (tw::Node* complete = NodeFinder::firstShownOfType(layer, "GameCompleteDialog")) {
        // Its buttons come in after the results.
        tw::Node* next = NodeFinder::firstShownWithFrame(complete, "ui05_next.png");
        tw::Node* menu = NodeFinder::firstShownWithFrame(complete, "ui06_menu.png");
        if (!next && !menu) {
            wait(0.25f);
            return Outcome::Waited;
        }
        think(0.8f, 1.5f);
        ++report_.levelsCompleted;
        TW_LOGI(kTag, "level %d of %d complete", report_.levelsCompleted, levels_);
        levelStartSeconds_ = report_.gameSeconds;
        lossesInARow_ = 0;
        if (report_.levelsCompleted >= levels_) return Outcome::Done;
        // Mostly straight on; now and then back through the home screen and the chooser.
        tw::Node* choice = (menu && (!next || chance(0.3f))) ? menu : next;
        tapNode(choice);
        // Until the dialog is gone (the next level) or the screen changed (home); `layer` may be
        // gone by then, so the running scene is asked first.
        for (int i = 0; i < 30; ++i) {
            wait(0.1f);
            tw::Node* scene = host_.getRunningScene();
            if (!scene || scene->getChildren().empty() || scene->getChildren().front() != layer) break;
            if (!NodeFinder::firstShownOfType(layer, "GameCompleteDialog")) break;
        }
        return Outcome::Acted;
    }
    if (tw::Node* over = NodeFinder::firstShownOfType(layer, "GameOverDialog")) {
        think(1.0f, 1.6f);
        ++report_.levelsLost;
        levelStartSeconds_ = report_.gameSeconds;
        if (++lossesInARow_ >= kMostLossesInARow) {
            report_.error = std::to_string(lossesInARow_) + " levels lost in a row";
            return Outcome::Failed;
        }
        if (tw::Node* replay = NodeFinder::firstShownWithFrame(over, "ui05_replay.png")) tapNode(replay);
        wait(0.6f);
        return Outcome::Acted;
    }
    if (tw::Node* pause = NodeFinder::firstShownOfType(layer, "GamePauseLayer")) {
        if (pause->getChildByTag(Dialog::kDialogTag)) {
            host_.pressBack();
        } else if (tw::Node* resume = NodeFinder::firstShownWithFrame(pause, "ui06_play.png")) {
            tapNode(resume);
        }
        wait(0.5f);
        return Outcome::Acted;
    }
    return onLevelPlaying(layer);
}

AutoPlayer::Outcome AutoPlayer::onLevelPlaying(tw::Node* layer) {
    tw::Node* tray = NodeFinder::firstShownOfType(layer, "GameUILayer");
    tw::Node* picture = NodeFinder::firstShownOfType(layer, "GameMapLayer");
    if (!tray || !picture) {
        wait(0.25f);
        return Outcome::Waited;
    }
    // What the tray still asks for, and where those objects are on the picture.
    const std::vector<std::string> wanted = NodeFinder::targetNamesListedIn(tray);
    std::vector<tw::Node*> objects = NodeFinder::allOfType(picture, "MapTileSprite");
    std::vector<tw::Node*> targets;
    for (tw::Node* object : objects) {
        if (!tw::NodeQuery::isVisibleWithAncestors(object) || object->getOpacity() < 255) continue;
        if (std::find(wanted.begin(), wanted.end(), object->getName()) != wanted.end()) targets.push_back(object);
    }
    if (targets.empty()) {
        wait(0.25f);  // the tray is filling, a find is vanishing, or the level is ending
        return Outcome::Waited;
    }

    // The picture shows where the tray's bar does not cover it.
    const tw::Rect screen = screenRect();
    float playBottom = screen.getMaxY();
    float playTop = screen.getMinY();
    if (tw::Node* bar = NodeFinder::firstShownWithFrame(tray, "ui04_bar.png")) {
        const tw::Rect barRect = rectOf(bar);
        if (barRect.getMidY() > screen.getMidY()) playBottom = std::min(playBottom, barRect.getMinY());
        else playTop = std::max(playTop, barRect.getMaxY());
    }
    const tw::Rect playArea(screen.getMinX(), playTop, screen.size.width, std::max(1.f, playBottom - playTop));
    auto inPlay = [&playArea](const tw::Vec2& p) {
        return p.x > playArea.getMinX() + 4.f && p.x < playArea.getMaxX() - 4.f && p.y > playArea.getMinY() + 4.f &&
               p.y < playArea.getMaxY() - 4.f;
    };

    tw::Node* hint = NodeFinder::firstShownWithFrame(tray, "ui04_hint.png");
    const bool stuckOnTarget = pansForTarget_ >= kPansBeforeHint;
    if (hint && (stuckOnTarget || chance(kHintChance))) {
        think(0.4f, 0.9f);
        tapNode(hint);
        ++report_.hints;
        pansForTarget_ = 0;
        wait(1.0f);
        return Outcome::Acted;
    }
    if (chance(kMissChance)) {
        // A tap beside every object (a few tries to find such a place).
        for (int attempt = 0; attempt < 12; ++attempt) {
            const tw::Vec2 p(playArea.getMinX() + playArea.size.width * (0.1f + 0.8f * tw::Random::instance().unit()),
                             playArea.getMinY() + playArea.size.height * (0.1f + 0.8f * tw::Random::instance().unit()));
            bool onSomething = false;
            for (tw::Node* object : objects) {
                if (tw::NodeQuery::isVisibleWithAncestors(object) && rectOf(object).containsPoint(p))
                    onSomething = true;
            }
            if (onSomething) continue;
            think(0.3f, 0.8f);
            tapAt(p);
            ++report_.misses;
            wait(0.3f);
            return Outcome::Acted;
        }
    }

    // Go for a target in view when there is one; otherwise pan towards one.
    tw::Node* target = nullptr;
    for (tw::Node* t : targets) {
        if (inPlay(centreOf(rectOf(t)))) {
            target = t;
            break;
        }
    }
    if (target) {
        pansForTarget_ = 0;
        chasedTarget_.clear();
        think(0.5f, 1.4f);
        tapAt(centreOf(rectOf(target)));
        ++report_.finds;
        wait(0.3f);
        return Outcome::Acted;
    }
    tw::Node* far = targets.front();
    if (far->getName() != chasedTarget_) {
        chasedTarget_ = far->getName();
        pansForTarget_ = 0;
    }
    const tw::Vec2 from = centreOf(playArea);
    tw::Vec2 shift = from - centreOf(rectOf(far));
    const float limitX = playArea.size.width * 0.4f, limitY = playArea.size.height * 0.4f;
    shift.x = std::clamp(shift.x, -limitX, limitX);
    shift.y = std::clamp(shift.y, -limitY, limitY);
    think(0.3f, 0.7f);
    drag(from, from + shift, 0.35f);
    ++report_.pans;
    ++pansForTarget_;
    wait(0.3f);
    return Outcome::Acted;
}

}  // namespace tarnwick
