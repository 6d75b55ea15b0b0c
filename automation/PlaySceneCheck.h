#pragma once

#include <string>
#include <vector>

namespace tw {
class Node;
}

namespace tarnwick {

// What the monkey looks at after every step while a level is on screen: the level opened with
// its play scene (no load error, its picture and its tray built), and every object on the
// picture, and in the picture modes every tray picture, draws from the level's own sheet (a
// sheet of another level holds frames of the same names).
class PlaySceneCheck {
public:
    // At most this many objects drawn from elsewhere are named at once.
    static constexpr size_t kMostNamed = 3;

    // One line per fault of the running scene, naming the level, the object and the files;
    // empty when the scene is sound or is no play scene.
    static std::vector<std::string> check(tw::Node* runningScene);
};

}  // namespace tarnwick
