#pragma once

#include <string>

#include "engine/nodes/ColorLayer.h"

namespace tw {
class Label;
}

namespace tarnwick {

// A line of text on a dark strip telling the player that progress is not being saved. The home
// screen keeps one at its foot while the store cannot save (a save file it cannot write, or a
// latest save that failed); when a save fails during play (a full disk, an I/O error) one shows
// at the top of whatever screen is running, over its dialogs, for a few seconds, and play goes
// on. The strip takes no touches.
class SaveNotice : public tw::ColorLayer {
public:
    // Message ids: the save file cannot be written at all; a save has just failed.
    static constexpr const char* kReadOnlyMessage = "store_readonly";
    static constexpr const char* kFailedMessage = "store_write_failed";
    // The tag and z-order of the notice shown over a running screen (above its dialogs).
    static constexpr int kShownTag = 0x5a4e;
    static constexpr int kShownZ = 10000;
    // How long it stays, in seconds.
    static constexpr float kShownSeconds = 4.f;

    // A strip holding the text, sized to it; nullptr when the label cannot be made.
    static SaveNotice* create(const std::string& text);
    tw::Label* getLabel() const { return label_; }

    // Centres the strip across what the screen shows, its middle `y` design points above the
    // visible bottom edge (placeAtFoot) or below the visible top edge (placeAtTop).
    void placeAtFoot(float y);
    void placeAtTop(float y);

    // The message id the home screen shows at its foot now, or nullptr while the store saves.
    static const char* standingMessage();

    // Hears the store's failed saves from now on: each shows the notice on the screen running
    // at the next step (a notice still shown there stays, and starts its seconds again; a
    // screen that keeps a notice of its own gets none).
    static void watchTheStore();
    // Shows the notice that a save failed over the running screen now (the store's failures
    // arrive here a step later).
    static void showOverRunningScreen();

    const char* getTypeName() const override { return "SaveNotice"; }

private:
    SaveNotice() = default;
    bool initWithText(const std::string& text);

    tw::Label* label_ = nullptr;
};

}  // namespace tarnwick
