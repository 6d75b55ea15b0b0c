#pragma once

#include <vector>

#include "engine/nodes/Node.h"
#include "game/app/FocusNavigator.h"

namespace tarnwick {

// A strip telling which keys or pad buttons do what on a screen: each entry's picture of the
// key (or button) and what it does, side by side on a dark strip. It shows the keyboard's
// pictures while the keyboard is in use, the pad's while a pad is, and hides while the player
// touches the screen; it follows the device as it changes (FocusNavigator's notification).
// Its anchor is its middle, so its position is where its middle goes.
class ControlsLegend : public tw::Node {
public:
    struct Entry {
        const char* keyFrame;   // the key's picture in the controls sheet; nullptr: not for keys
        const char* padFrame;   // the pad button's picture; nullptr: not for pads
        const char* messageId;  // what it does, from the message table
    };
    static constexpr float kGlyphHeight = 44.f;
    static constexpr int kFontSize = 22;
    static constexpr float kPadding = 10.f;      // around the row, on the strip
    static constexpr float kScreenMargin = 8.f;  // kept clear at the screen's sides
    static constexpr float kGap = 8.f;           // between a picture and its words
    static constexpr float kSpacing = 30.f;      // between entries
    static constexpr const char* kFont = "fonts/Lucida Bright.ttf";

    static ControlsLegend* create(std::vector<Entry> entries);
    bool initWithEntries(std::vector<Entry> entries);
    ~ControlsLegend() override;

    // Shows other entries (a tutorial's next page).
    void setEntries(std::vector<Entry> entries);
    // Builds the row anew for the device now in use.
    void refresh();
    // The device the row was built for.
    FocusNavigator::Device getShownDevice() const { return shown_; }

    const char* getTypeName() const override { return "ControlsLegend"; }

protected:
    ControlsLegend() = default;

private:
    std::vector<Entry> entries_;
    FocusNavigator::Device shown_ = FocusNavigator::Device::Pointer;
};

}  // namespace tarnwick
