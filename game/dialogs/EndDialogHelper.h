#pragma once

#include <functional>
#include <span>

#include "engine/base/Geometry.h"

namespace tw {
class Node;
}  // namespace tw

namespace tarnwick {

class GameScene;

// What the two end-of-level dialogs, GameCompleteDialog and GameOverDialog, build and do
// alike: the same box on the same sheet, the same entrance, the same home and replay buttons.
class EndDialogHelper {
public:
    EndDialogHelper() = delete;

    // The level is over: the resumable game is forgotten, in memory and (stored at once) in the save.
    static void forgetResumableGame();
    // Adds `sheet` unless the first of `frames` is already loaded, then checks every frame;
    // false, with a message under `logTag` naming the first missing one. (A box picture that
    // cannot be shown is no reason: a plain panel takes its place.)
    static bool checkPictures(const char* logTag, const char* sheet, std::span<const char* const> frames);
    // Places `node` at the on-screen position of `designPoint`, in the space of `box`.
    static void placeOnBox(tw::Node* node, tw::Node* box, const tw::Vec2& designPoint);
    // The box drops in from 120 points above over 0.4 s; `contents` runs on `dialog` 0.3 s in.
    static void playEntrance(tw::Node* dialog, tw::Node* box, std::function<void()> contents);

    // The home button: the game's sheets are released and the home scene replaces it. false,
    // with a message under `logTag` and nothing changed, when the home scene cannot be built.
    static bool goHome(GameScene* scene, const char* logTag);
    // The replay button: a full clock, no resumable game, the level restarted, `dialog` removed.
    static void replay(GameScene* scene, tw::Node* dialog);
};

}  // namespace tarnwick
