#include "automation/Monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "automation/NodeFinder.h"
#include "automation/PlaySceneCheck.h"
#include "automation/StoreInvariants.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/NodeQuery.h"
#include "engine/nodes/PictureButton.h"
#include "game/data/DataManager.h"

namespace tarnwick {

namespace {
const char* const kTag = "Monkey";

tw::Vec2 centreOf(const tw::Rect& rect) { return {rect.getMidX(), rect.getMidY()}; }

}  // namespace

Monkey::Monkey(SdlHost::Config config, long events) : config_(std::move(config)), events_(std::max(events, 0L)) {}

float Monkey::unit() { return tw::Random::instance().unit(); }

tw::Vec2 Monkey::randomPoint(const tw::Rect& area) const {
    return {area.getMinX() + area.size.width * unit(), area.getMinY() + area.size.height * unit()};
}

void Monkey::step(SdlHost& host) {
    host.step();
    look(host);
}

void Monkey::advance(SdlHost& host, float seconds) {
    const long steps = std::lround(seconds / SdlHost::kStep);
    for (long i = 0; i < steps; ++i) step(host);
}

void Monkey::look(SdlHost& host) {
    for (const std::string& what : PlaySceneCheck::check(host.getRunningScene())) fault(what);
}

// The run stops after the event that showed a fault; what the rest of that event shows is kept
// too (a broken level logs its error before its scene is seen), each thing once.
void Monkey::fault(const std::string& what) {
    const std::string suffix = ": " + what;
    for (const std::string& seen : report_.faults)
        if (seen.size() >= suffix.size() && seen.compare(seen.size() - suffix.size(), suffix.size(), suffix) == 0)
            return;
    if (report_.faults.size() < kMostFaults)
        report_.faults.push_back("event " + std::to_string(report_.events + 1) + suffix);
}

Gestures Monkey::gestures(SdlHost& host) {
    return Gestures(host, Gestures::Pace::Stepped, [this, &host] { step(host); });
}

void Monkey::tapAt(SdlHost& host, const tw::Vec2& point) { gestures(host).tap(point); }

void Monkey::drag(SdlHost& host, const tw::Vec2& from, const tw::Vec2& to, int steps) {
    gestures(host).drag(from, to, steps);
}

// Two or four fingers down, moved together (apart, closer, or all one way), lifted one by one.
void Monkey::fingers(SdlHost& host, int count) {
    const tw::Rect screen = host.windowRectOf(host.getRunningScene());
    const tw::Vec2 centre = randomPoint(screen);
    const float spread = 20.f + 200.f * unit();
    const float grow = 0.5f + 1.5f * unit();
    const tw::Vec2 shift((unit() - 0.5f) * 200.f, (unit() - 0.5f) * 200.f);
    std::vector<tw::Vec2> start, end;
    for (int i = 0; i < count; ++i) {
        const tw::Vec2 offset = tw::Vec2(unit() - 0.5f, unit() - 0.5f) * spread;
        start.push_back(centre + offset);
        end.push_back(centre + offset * grow + shift);
    }
    for (int i = 0; i < count; ++i) host.touchDown(1 + i, start[size_t(i)]);
    step(host);
    const int steps = tw::Random::instance().rangeInclusive(2, 12);
    for (int s = 1; s <= steps; ++s) {
        const float t = float(s) / float(steps);
        for (int i = 0; i < count; ++i)
            host.touchMove(1 + i, start[size_t(i)] + (end[size_t(i)] - start[size_t(i)]) * t);
        step(host);
    }
    for (int i = count - 1; i >= 0; --i) host.touchUp(1 + i, end[size_t(i)]);
    step(host);
}

// A tap on a target the tray still lists that is shown on screen; false when there is none.
bool Monkey::tapTarget(SdlHost& host, tw::Node* layer) {
    tw::Node* tray = NodeFinder::firstShownOfType(layer, "GameUILayer");
    tw::Node* picture = NodeFinder::firstShownOfType(layer, "GameMapLayer");
    if (!tray || !picture) return false;
    const std::vector<std::string> wanted = NodeFinder::targetNamesListedIn(tray);
    const tw::Rect screen = host.windowRectOf(host.getRunningScene());
    std::vector<tw::Node*> targets = NodeFinder::all(picture, [&](tw::Node* n) {
        if (std::string("MapTileSprite") != n->getTypeName() || !tw::NodeQuery::isVisibleWithAncestors(n)) return false;
        if (std::find(wanted.begin(), wanted.end(), n->getName()) == wanted.end()) return false;
        return screen.containsPoint(centreOf(host.windowRectOf(n)));
    });
    if (targets.empty()) return false;
    tw::Node* target = targets[size_t(tw::Random::instance().rangeInclusive(0, int(targets.size()) - 1))];
    tapAt(host, centreOf(host.windowRectOf(target)));
    ++report_.targetTaps;
    return true;
}

void Monkey::act(SdlHost& host) {
    tw::Node* scene = host.getRunningScene();
    if (!scene) {
        step(host);
        return;
    }
    tw::Node* layer = scene->getChildren().empty() ? nullptr : scene->getChildren().front();
    const bool playing = layer && std::string("GameScene") == layer->getTypeName() &&
                         !NodeFinder::firstShownOfType(layer, "GameCompleteDialog") &&
                         !NodeFinder::firstShownOfType(layer, "GameOverDialog") &&
                         !NodeFinder::firstShownOfType(layer, "GamePauseLayer") &&
                         !NodeFinder::firstShownOfType(layer, "GuidLayer");
    if (playing && unit() < kTargetTapShare && tapTarget(host, layer)) return;

    const tw::Rect screen = host.windowRectOf(scene);
    const float roll = unit();
    if (roll < 0.30f) {
        std::vector<tw::Node*> buttons = NodeFinder::all(scene, [](tw::Node* n) {
            return (dynamic_cast<tw::PictureButton*>(n) || std::string("LevelBoxSprite") == n->getTypeName()) &&
                   tw::NodeQuery::isVisibleWithAncestors(n);
        });
        if (!buttons.empty()) {
            tw::Node* button = buttons[size_t(tw::Random::instance().rangeInclusive(0, int(buttons.size()) - 1))];
            tapAt(host, centreOf(host.windowRectOf(button)));
            ++report_.buttonTaps;
            return;
        }
        tapAt(host, randomPoint(screen));
        ++report_.taps;
    } else if (roll < 0.45f) {
        tapAt(host, randomPoint(screen));
        ++report_.taps;
    } else if (roll < 0.57f) {
        drag(host, randomPoint(screen), randomPoint(screen), tw::Random::instance().rangeInclusive(1, 30));
        ++report_.drags;
    } else if (roll < 0.65f) {
        fingers(host, 2);
        ++report_.pinches;
    } else if (roll < 0.69f) {
        fingers(host, 4);
        ++report_.fourFingers;
    } else if (roll < 0.75f) {
        host.pressBack();
        step(host);
        ++report_.backs;
    } else if (roll < 0.78f) {
        host.enterBackground();
        advance(host, 2.f * unit());
        host.enterForeground();
        step(host);
        ++report_.trips;
    } else {
        advance(host, 0.05f + 1.5f * unit());
        ++report_.waits;
    }
}

void Monkey::noticeWin(SdlHost& host) {
    tw::Node* dialog = NodeFinder::firstShownOfType(host.getRunningScene(), "GameCompleteDialog");
    if (dialog && dialog != countedDialog_) {
        countedDialog_ = dialog;
        ++report_.wins;
    }
    if (!dialog) countedDialog_ = nullptr;
}

int Monkey::run() {
    const uint64_t seed = config_.seed.value_or(0);
    // Every error line is a fault; the lines still go where they went before.
    tw::LogSink passOn;
    passOn = tw::setLogSink([this, &passOn](tw::LogLevel level, const std::string& tag, const std::string& message) {
        if (level == tw::LogLevel::Error) fault("an error was logged: [" + tag + "] " + message);
        if (passOn) passOn(level, tag, message);
        else tw::writeLogLineToStderr(level, tag, message);
    });
    while (true) {
        SdlHost::Config config = config_;
        // A restarted game draws a fresh sequence, not the first run's again.
        config.seed = seed + uint64_t(report_.restarts);
        bool finished = false;
        {
            SdlHost host(config);
            if (!host.open()) {
                report_.error = host.getError();
                break;
            }
            if (!host.launchGame()) {
                report_.error = "the game cannot start: " + host.getError();
                break;
            }
            const long eventsBefore = report_.events;
            look(host);
            while (report_.events < events_ && report_.faults.empty()) {
                tw::Engine* engine = tw::Engine::instanceIfExists();
                if (!engine || engine->hasEnded() || host.shouldQuit()) break;
                act(host);
                noticeWin(host);
                ++report_.events;
            }
            if (report_.events >= events_ || !report_.faults.empty()) {
                host.saveBeforeExit();
                std::vector<std::string> ids;
                for (const auto& entry : DataManager::getInstance()->getLevelInfos()) ids.push_back(entry.first);
                report_.broken = StoreInvariants::check(ids);
                finished = true;
            } else if (report_.events == eventsBefore) {
                // Starting again would only end again: the game ends by itself with no input.
                report_.error = "the game ended by itself before any input";
                break;
            }
        }
        if (finished) break;
        // The player quit from the home screen: the game starts again from its saved state.
        ++report_.restarts;
        countedDialog_ = nullptr;
        DataManager::resetForTests();
    }
    tw::setLogSink(std::move(passOn));
    for (const std::string& line : report_.faults) TW_LOGE(kTag, "%s", line.c_str());
    for (const std::string& line : report_.broken) TW_LOGE(kTag, "invariant broken: %s", line.c_str());
    if (!report_.error.empty()) TW_LOGE(kTag, "%s", report_.error.c_str());
    return firstProblem().empty() ? 0 : 1;
}

std::string Monkey::firstProblem() const {
    if (!report_.error.empty()) return report_.error;
    if (!report_.faults.empty()) return report_.faults.front();
    if (!report_.broken.empty()) return "invariant broken: " + report_.broken.front();
    return "";
}

std::string Monkey::summary() const {
    char line[512];
    std::snprintf(line, sizeof line,
                  "monkey: %ld event(s): %d button taps, %d taps, %d target taps, %d drags, %d pinches, %d four-finger "
                  "gestures, %d backs, %d background trips, %d waits; %d level(s) won, %d restart(s); %s",
                  report_.events, report_.buttonTaps, report_.taps, report_.targetTaps, report_.drags, report_.pinches,
                  report_.fourFingers, report_.backs, report_.trips, report_.waits, report_.wins, report_.restarts,
                  !report_.error.empty()    ? "stopped"
                  : !report_.faults.empty() ? "faults seen"
                  : report_.broken.empty()  ? "every invariant holds"
                                            : "invariants broken");
    std::string text = line;
    for (const std::string& fault : report_.faults) text += "\nmonkey: fault: " + fault;
    for (const std::string& broken : report_.broken) text += "\nmonkey: broken: " + broken;
    return text;
}

}  // namespace tarnwick
