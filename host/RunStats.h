#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarnwick {

// The figures of a real run, for a player or a benchmark to read: how long each frame took to
// update and draw (wall and this thread's CPU milliseconds, draw calls, the screen it showed)
// and how long each screen took to build, from the action that asked for it to its first
// frame. They are only ever read: the game's time still comes from the engine's steps.
//
// Memory stays bounded over a run of any length: the first `frameCap` frames are kept one by
// one, every frame (kept or not) is added to its screen's summary, and the first `buildCap`
// builds are kept. Written as JSON:
//
//   {"frameCap": 36000, "framesTotal": 2, "buildsTotal": 1,
//    "frames": [{"screen": "GameScene", "drawCalls": 12, "ms": 1.7, "cpuMs": 1.6}, ...],
//    "screens": [{"screen": "GameScene", "frames": 2, "ms": 1.7, "msMax": 1.9, "cpuMs": 1.6,
//                 "drawCalls": 12, "drawCallsMax": 12}, ...],
//    "builds": [{"screen": "GameScene", "level": "01", "ms": 25.8, "cpuMs": 24.1}, ...]}
//
// A screen's summary gives means (ms, cpuMs, drawCalls) and maxima; a build's level is the
// level being played for a level's play screen and null for every other screen; a frame drawn
// with no scene running has a null screen.
class RunStats {
public:
    // Ten minutes of frames at 60 a second, about 0.6 MB.
    static constexpr size_t kFrameCap = 36000;
    static constexpr size_t kBuildCap = 10000;

    // A moment on the machine's steady clock and on this thread's CPU clock.
    struct Mark {
        double wallMs = 0.0;
        double cpuMs = 0.0;
    };
    static Mark now();

    explicit RunStats(size_t frameCap = kFrameCap, size_t buildCap = kBuildCap);

    // A new screen was asked for by what ran since `from` (an input, a step, the launch). A
    // screen asked for while another waits to be entered keeps the earlier start; one asked
    // for after the last was entered but before it was drawn starts afresh, the one that was
    // never shown counting for nothing.
    void screenAsked(const Mark& from);
    // The screen asked for is now the running one.
    void screenEntered();
    // The running screen opened another level by what ran since `from`: a build of that screen,
    // closed by its next frame, unless a new screen's build is already under way.
    void levelOpenedInPlace(const Mark& from);
    // A frame, begun at `from`, is drawn: it showed `screen` with `drawCalls` calls. The first
    // frame of a screen entered closes its build (`level`: "" for no level).
    void frameDrawn(const Mark& from, const Mark& to, const std::string& screen, int drawCalls,
                    const std::string& level);

    // A frame or a build as kept; `screen` is an index for screenName.
    struct Frame {
        uint32_t screen;
        int drawCalls;
        float ms, cpuMs;
    };
    struct Build {
        uint32_t screen;
        std::string level;  // "" for none
        double ms, cpuMs;
    };
    const std::vector<Frame>& getFrames() const { return frames_; }
    const std::vector<Build>& getBuilds() const { return builds_; }
    const std::string& screenName(uint32_t screen) const { return screens_[screen].name; }
    size_t getFramesTotal() const { return framesTotal_; }
    size_t getBuildsTotal() const { return buildsTotal_; }
    // The JSON text described above.
    std::string toJson() const;
    // Writes toJson() to `path` atomically (a new file beside it, renamed over it). False, with
    // `error` naming the file, when that fails; a file already there is then left as it was.
    bool writeFile(const std::string& path, std::string& error) const;
    // Whether a file can be made where `path` points (tried and removed again), so that a run
    // learns before it starts that its figures would be lost. False with `error`.
    static bool canWrite(const std::string& path, std::string& error);

private:
    struct Screen {
        std::string name;
        size_t frames = 0;
        double ms = 0.0, cpuMs = 0.0, msMax = 0.0;
        double drawCalls = 0.0;
        int drawCallsMax = 0;
    };
    enum class Waiting { Nothing, Asked, Entered };

    uint32_t screenIndex(const std::string& name);

    size_t frameCap_, buildCap_;
    std::vector<Frame> frames_;
    std::vector<Screen> screens_;
    std::vector<Build> builds_;
    size_t framesTotal_ = 0, buildsTotal_ = 0;
    Waiting waiting_ = Waiting::Nothing;
    Mark buildStart_;
};

}  // namespace tarnwick
