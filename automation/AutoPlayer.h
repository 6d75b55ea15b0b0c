#pragma once

#include <string>
#include <vector>

#include "automation/Gestures.h"
#include "engine/base/Geometry.h"

namespace tw {
class Node;
}

namespace tarnwick {

class SdlHost;

// Plays the game through its screens the way a player would, for soak tests and demos: it
// starts (or resumes) from the home screen, picks the newest open level in the chooser
// (swiping to its page), a random mode, taps through the tutorial, then looks for the targets
// the tray lists with human-like pauses, pans the picture when a target is out of view, asks
// for a hint now and then and misses now and then. A full-screen advertisement (the host's
// test provider) is looked at for a moment and tapped away. After a completed level it goes on to the
// next one, sometimes through the home screen, until the given number of levels is complete.
//
// It drives the game only as a script does: it reads the running scene's node tree (types,
// names, frames, visibility and on-screen rectangles) and sends touches and keys to the host
// at window points. Its choices come from the seeded random source, so a run repeats.
class AutoPlayer {
public:
    // Game seconds one level may take before the run is declared stuck.
    static constexpr float kStuckSeconds = 600.f;
    // Levels lost one after another before the run is declared stuck; a player that can win
    // loses far fewer.
    static constexpr int kMostLossesInARow = 5;

    struct Report {
        int levelsCompleted = 0;
        int levelsLost = 0;
        int finds = 0;
        int misses = 0;
        int hints = 0;
        int pans = 0;
        int adsClosed = 0;  // stand-in advertisements tapped away
        double gameSeconds = 0.0;
        std::string error;  // why the run stopped early ("" when it played every level)
    };

    AutoPlayer(SdlHost& host, int levels);

    // Plays until `levels` levels are complete. 0 on success, 1 when the game got stuck, ended
    // or lost its running scene (getReport().error says where).
    int run();
    const Report& getReport() const { return report_; }
    // One line for the log: levels, finds, misses, hints, pans, advertisements closed, game time.
    std::string summary() const;

private:
    enum class Outcome { Acted, Waited, Done, Failed };

    Outcome actOnce();
    Outcome onHome(tw::Node* layer);
    Outcome onChooser(tw::Node* layer);
    Outcome onModeChoice(tw::Node* layer);
    Outcome onLevel(tw::Node* layer);
    Outcome onLevelPlaying(tw::Node* layer);

    // ---- time and input (window pixels, origin top-left)
    void wait(float seconds);
    // A pause of a random length in [low, high] seconds.
    void think(float low, float high);
    void tapAt(const tw::Vec2& point);
    void tapNode(const tw::Node* node);
    void drag(const tw::Vec2& from, const tw::Vec2& to, float seconds);
    bool chance(float probability);

    // ---- looking at the screen
    tw::Rect screenRect() const;
    tw::Rect rectOf(const tw::Node* node) const;
    static tw::Vec2 centreOf(const tw::Rect& rect);

    SdlHost& host_;
    Gestures gestures_;
    int levels_;
    Report report_;
    const tw::Node* lastScreen_ = nullptr;
    double levelStartSeconds_ = 0.0;
    int lossesInARow_ = 0;
    std::string chasedTarget_;
    int pansForTarget_ = 0;
};

}  // namespace tarnwick
