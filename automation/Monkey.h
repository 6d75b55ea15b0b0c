#pragma once

#include <string>
#include <vector>

#include "automation/Gestures.h"
#include "engine/base/Geometry.h"
#include "host/SdlHost.h"

namespace tw {
class Node;
}

namespace tarnwick {

// A monkey in the game, for soak tests: N random input events from the seeded source, on
// whatever screen is up — taps on buttons and beside them, drags, two- and four-finger
// gestures, the back key, trips to the background and back, and waits. While a level is
// played a share of its taps goes to a target the tray still lists (read from the node tree,
// as a script's tapnode does), so that it sometimes wins. When the game ends itself (the
// player confirmed quitting) it is started again on the same save, as a player would reopen
// it. At the end the game saves as on closing and the store's invariants are checked
// (StoreInvariants).
//
// While it runs it watches the game: an error-level log line, a level that opens without its
// play scene, or an object drawn from another level's sheet (PlaySceneCheck, after every step)
// ends the run at once as a failure, naming what it saw.
class Monkey {
public:
    // Of the events while a level is in play, the share aimed at a remaining target.
    static constexpr float kTargetTapShare = 0.45f;
    // Faults kept for the report (the run stops at the first step that shows one).
    static constexpr size_t kMostFaults = 5;

    struct Report {
        long events = 0;
        int buttonTaps = 0;
        int taps = 0;  // anywhere, mostly beside the buttons
        int targetTaps = 0;
        int drags = 0;
        int pinches = 0;      // two fingers
        int fourFingers = 0;  // four fingers
        int backs = 0;
        int trips = 0;  // to the background and back
        int waits = 0;
        int wins = 0;                     // level-complete dialogs seen
        int restarts = 0;                 // the game quit itself and was started again
        std::vector<std::string> broken;  // invariants broken at the end
        std::vector<std::string> faults;  // what it saw go wrong while it ran (the run stops at the first)
        std::string error;                // why the run could not go on ("" when it did)
    };

    Monkey(SdlHost::Config config, long events);

    // Runs every event, saves, checks the store. 0 when all invariants hold and nothing went
    // wrong; 1 when a fault was seen, an invariant is broken or the game could not start
    // (getReport() says which).
    int run();
    const Report& getReport() const { return report_; }
    // The first thing that made the run fail, "" when none.
    std::string firstProblem() const;
    // One line: events by kind, wins, restarts and the verdict.
    std::string summary() const;

private:
    void act(SdlHost& host);
    // One engine step, then a look at the screen.
    void step(SdlHost& host);
    void advance(SdlHost& host, float seconds);
    void look(SdlHost& host);
    void fault(const std::string& what);
    void noticeWin(SdlHost& host);
    bool tapTarget(SdlHost& host, tw::Node* layer);

    // ---- input, window pixels
    // The monkey's taps and drags: a step after each phase, the scene looked at after each step.
    Gestures gestures(SdlHost& host);
    void tapAt(SdlHost& host, const tw::Vec2& point);
    void drag(SdlHost& host, const tw::Vec2& from, const tw::Vec2& to, int steps);
    void fingers(SdlHost& host, int count);
    tw::Vec2 randomPoint(const tw::Rect& area) const;
    static float unit();

    SdlHost::Config config_;
    long events_;
    Report report_;
    const tw::Node* countedDialog_ = nullptr;
};

}  // namespace tarnwick
