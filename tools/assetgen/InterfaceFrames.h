#pragma once

// The interface's sprite frames, drawn with cairo, grouped by the sheet that holds them.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/ImageFiles.h"
#include "tools/assetgen/SpriteSheetWriter.h"

namespace assetgen {

struct InterfaceSheet {
    std::string baseName;  // "load-home", "choose-map", "in-game", "pop-window", "controls", "captions"
    std::vector<SheetFrame> frames;
};

// The texts drawn into pictures, by their id in content/strings/captions.csv, in one language.
using CaptionText = std::function<std::string(const std::string& id)>;

// Every interface sheet with every frame the screens ask for, except those that carry a
// caption (drawCaptionSheet). Drawn once per seed and kept (the tutorial pages reuse frames).
const std::vector<InterfaceSheet>& drawInterfaceSheets(unsigned seed);

// The frames that carry a caption, in the language `text` gives: the sheet "captions", drawn for
// every shipped language. `notes` (when given) gets, per frame, what drawCaption did with its texts.
InterfaceSheet drawCaptionSheet(const CaptionText& text,
                                std::vector<std::pair<std::string, std::vector<CaptionDraw>>>* notes = nullptr);
// The captions of a tutorial page (1-3) in the language `text` gives, on a clear ground the size
// of the page, which the game lays over it: the heading, the prompt to tap and the gestures' names.
RgbaImage tutorialCaptions(int page, const CaptionText& text);
// The name of the sheet that carries the captions.
constexpr const char* kCaptionSheet = "captions";

// The focus ring's pieces, the search cursor and the key and pad button pictures (ControlsFrames).
InterfaceSheet drawControlsSheet();

// The panel picture of the dialogs ("ui05_box.png", a file of its own, not a frame).
RgbaImage drawDialogBox();
// The settings dialog's taller panel ("ui07_box.png", a file of its own), which holds the options too.
constexpr int kSettingsBoxWidth = 820, kSettingsBoxHeight = 640;
RgbaImage drawSettingsBox();

// The shorter side of every button a finger presses, in design points: 92 points are 46.7 CSS
// pixels on a 844 x 390 phone held sideways (19.5:9), above the 44 that touch guidance asks for.
constexpr int kTouchSide = 92;
// An option's row in the settings dialog (a button the whole row wide).
constexpr int kOptionRowWidth = 560;
// The settings' language button (its globe's centre from the left edge) and a language of the
// list of languages, in design points; the game lays the names on them.
constexpr int kLanguageButtonWidth = 184, kLanguageGlobeCentre = 36;
constexpr int kLanguageItemWidth = 316;
// A mode's emblem on the mode buttons, also used by the tutorial.
RgbaImage drawEmojiIcon(const std::string& utf8, int size, bool silhouette);

// Sizes of the level box frame and of its thumbnail window (pixels, frame-local, y down).
constexpr int kLevelBoxWidth = 240, kLevelBoxHeight = 184;
constexpr int kThumbX = 20, kThumbY = 14, kThumbWidth = 200, kThumbHeight = 140;

}  // namespace assetgen
