#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Layer.h"
#include "game/data/DataRecords.h"

namespace tw {
class ColorLayer;
class Label;
class Sprite;
}  // namespace tw

namespace tarnwick {

class ControlsLegend;

// The first-play tutorial over the play scene (GameScene adds it with tag 13, z 3): three
// design-sized pages on a dim backdrop over the whole screen, each tap showing the next page;
// the third tap fades the overlay out and starts the level through the tray's startGame. It
// marks the tutorial as seen (stored at once) as soon as it opens, so it shows once per
// installation. Every touch is claimed, so nothing beneath reacts; taps closer than half a
// second apart count once.
//
// While the keyboard or a pad is in use a strip at the foot of each page shows the keys or
// buttons that do what the page explains (over the page's prompt to tap), and the one that
// turns the page: a tap anywhere does, and so the focus's press does.
//
// The pages' explanations are texts of the message table laid on the pictures where the
// layout "tutorial.tmx" says (points in page coordinates, named after the messages), at the
// text size the player chose; a level played relaxed reads the relaxed variant of a text
// where there is one (the message id followed by "_relaxed").
//
// The overlay finds the game scene as its parent; elsewhere it only shows its pictures.
class GuidLayer : public tw::Layer {
public:
    static constexpr float kTapGuardSeconds = 0.5f;
    static constexpr float kFadeOutSeconds = 0.5f;
    // The rows at the top of a page that a wide screen may crop: the page's content lies below.
    static constexpr float kCroppableTopRows = 200.f;
    static constexpr const char* kLayoutFile = "tutorial.tmx";
    static constexpr const char* kTextFont = "Arial";
    // The explanations' size in page pixels (before larger text), and the least share of it a
    // text may shrink to so that it keeps within its place.
    static constexpr int kTextFontSize = 26;
    static constexpr float kTextMinScale = 0.8f;
    static constexpr int kTextMaxLines = 7;
    // Tag of the texts on the picture.
    static constexpr int kTextTag = 5;

    // The tutorial's image files, in order.
    static const std::vector<std::string>& tutorialFiles();
    // The picture of a page's captions, laid over the page: "tutorial_1.png" -> "tutorial_1_text.png".
    static std::string captionsFileOf(const std::string& pictureFile);
    // The messages each page shows, in order.
    static const std::vector<std::vector<std::string>>& pageTexts();

    // An overlay that ends at once (fading an empty picture, then starting the level) when the
    // first picture is missing, logged by name; nullptr only when the layer itself fails.
    static GuidLayer* create();
    bool init() override;
    ~GuidLayer() override;

    // true registers the overlay's swallowing touch listener, false removes it.
    void setToucEnable(bool enabled);
    // Shows the next picture, or after the last one fades out and starts the level.
    void nextFrame();
    // Leaves the parent with clean-up.
    void removeSelf();
    // Re-enables touch `delay` seconds from now.
    void deleyExcuteFunc(float delay);
    void excuteFunc(float elapsed);

    // The number of the picture shown, from 1 (past 3 while fading).
    int getCount() const { return count_; }
    bool isToucEnable() const { return touchEnabled_; }
    tw::Sprite* getPicture() const { return picture_; }
    tw::ColorLayer* getBackdrop() const { return backdrop_; }
    ControlsLegend* getLegend() const { return legend_; }
    // The texts shown on the current page.
    std::vector<tw::Label*> getTexts() const;

    const char* getTypeName() const override { return "GuidLayer"; }

protected:
    GuidLayer() = default;

private:
    // Scales and places the page for the screen's shape.
    void fitPicture();
    // The keys and buttons of the page shown, at the foot of the screen.
    void showLegend();
    // Lays the texts of page `count_` on the picture (the previous page's go).
    void showPageTexts();

    std::vector<std::string> pictureFiles_;
    NameVecTable layout_;
    tw::ColorLayer* backdrop_ = nullptr;
    tw::Sprite* picture_ = nullptr;
    ControlsLegend* legend_ = nullptr;
    int count_ = 0;
    bool touchEnabled_ = false;
    tw::RefPtr<tw::EventListenerTouchOneByOne> touchListener_;
};

}  // namespace tarnwick
