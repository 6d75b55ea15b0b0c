#include <map>

#include "tools/assetgen/InterfaceFrames.h"
#include "tools/assetgen/InterfacePack.h"
#include "tools/assetgen/DesignGeometry.h"
#include "tools/assetgen/GenContext.h"
#include "tools/assetgen/ImageFiles.h"
#include "tools/assetgen/SpriteSheetWriter.h"
#include "tools/assetgen/TmxWriter.h"
#include "tools/assetgen/WriterSupport.h"

namespace assetgen {

namespace {

constexpr int kDesignWidth = 1024, kDesignHeight = 768;

// The tray bar's place: the full width along the bottom of the design.
constexpr DesignRect kTrayBar = {0, 0, 1024, 128};

struct Size {
    int width = 0, height = 0;
};

// Builds one layout file: every element by its centre in design points (y up), sized by
// the picture it stands for.
class Layout {
public:
    explicit Layout(const std::map<std::string, Size>& sizes) : sizes_(sizes) {}

    // An element whose size is its picture's.
    bool add(const std::string& picture, double cx, double cy, std::string* error) {
        auto it = sizes_.find(picture);
        if (it == sizes_.end()) {
            if (error) *error = "layout names \"" + picture + "\", which no picture has";
            return false;
        }
        addSized(picture, cx, cy, it->second.width, it->second.height);
        return true;
    }
    // A point named after a picture that is not itself drawn there (a second place, a label).
    void addSized(const std::string& name, double cx, double cy, int width, int height) {
        TmxObject o;
        o.name = name.substr(0, name.size() - 4);
        o.x = static_cast<float>(cx - width / 2.0);
        o.y = static_cast<float>(kDesignHeight - (cy + height / 2.0));
        o.width = static_cast<float>(width);
        o.height = static_cast<float>(height);
        o.properties = {{"ID", {"string", o.name}},
                        {"ResHeight", {"int", std::to_string(height)}},
                        {"ResWidth", {"int", std::to_string(width)}}};
        objects_.push_back(o);
    }
    // The full-screen background, for the designer's eye only (the screens skip this group).
    void background(const std::string& picture) {
        TmxObject o;
        o.name = picture;
        o.width = kDesignWidth;
        o.height = kDesignHeight;
        o.properties = {{"ID", {"string", picture}}};
        background_.push_back(o);
    }
    bool write(const std::string& path, std::string* error) const {
        std::vector<TmxGroup> groups;
        if (!background_.empty()) groups.push_back({"BGObject", background_});
        groups.push_back({"UI", objects_});
        return writeTmx(path, kDesignWidth / 32, kDesignHeight / 32, 32, 32, groups, error);
    }

private:
    const std::map<std::string, Size>& sizes_;
    std::vector<TmxObject> objects_, background_;
};

#define ADD(layout, name, x, y) \
    if (!(layout).add(name, x, y, error)) return false

bool writeLayouts(const std::string& dir, const std::map<std::string, Size>& sizes, std::string* error) {
    // Home, new-game menu: logo in the sky, the buttons stacked under it, more games pinned
    // to the lower right.
    {
        Layout l(sizes);
        l.background("ui01_menu_bg.jpg");
        ADD(l, "ui01_logo.png", 512, 575);
        ADD(l, "ui01_btn_play.png", 512, 376);
        ADD(l, "ui01_btn_setting.png", 512, 266);
        ADD(l, "ui01_btn_more.png", 862, 110);
        if (!l.write(dir + "/home.tmx", error)) return false;
    }
    // Home, resume menu.
    {
        Layout l(sizes);
        l.background("ui01_menu_bg.jpg");
        ADD(l, "ui01_logo.png", 512, 584);
        ADD(l, "ui01_btn_resume.png", 512, 414);
        ADD(l, "ui01_btn_new_game.png", 512, 312);
        ADD(l, "ui01_btn_settings.png", 512, 210);
        ADD(l, "ui01_btn_more.png", 862, 110);
        if (!l.write(dir + "/home1.tmx", error)) return false;
    }
    // Loading screen (also the advertising overlay, which raises the caption by 100).
    {
        Layout l(sizes);
        l.background("ui01_menu_bg.jpg");
        ADD(l, "ui09_loading.png", 512, 214);
        ADD(l, "ui09_bar_bg.png", 512, 150);
        ADD(l, "ui09_bar.png", 512, 150);
        if (!l.write(dir + "/loading.tmx", error)) return false;
    }
    // Level chooser: back button, page dots and the reference box from which the box-local
    // points of the stars and the thumbnail are measured (the middle box of a page).
    {
        Layout l(sizes);
        l.background("ui03_bg.jpg");
        // Up in the corner, clear of the top-left level box (its top edge is at y 658).
        ADD(l, "ui03_back.png", 80, 712);
        ADD(l, "dot_2.png", 512, 74);
        const double boxX = 512, boxY = 374.4;
        l.addSized("ui03_frame_1.png", boxX, boxY, kLevelBoxWidth, kLevelBoxHeight);
        l.addSized("ui03_frame_2.png", boxX, boxY, kLevelBoxWidth, kLevelBoxHeight);
        const double top = boxY + kLevelBoxHeight / 2.0;  // y up
        const double left = boxX - kLevelBoxWidth / 2.0;
        l.addSized("ui03_map_thumb.png", left + kThumbX + kThumbWidth / 2.0, top - (kThumbY + kThumbHeight / 2.0),
                   kThumbWidth, kThumbHeight);
        const double starY = top - 167;
        ADD(l, "ui03_star.png", boxX - 40, starY);
        ADD(l, "ui03_star_u.png", boxX, starY);
        l.addSized("ui03_star_2.png", boxX + 40, starY, sizes.at("ui03_star.png").width,
                   sizes.at("ui03_star.png").height);
        if (!l.write(dir + "/maps.tmx", error)) return false;
    }
    // Mode choice: title, back, three cards with their emblems.
    {
        Layout l(sizes);
        l.background("ui01_menu_bg.jpg");
        ADD(l, "ui02_choose_mode.png", 512, 640);
        ADD(l, "ui03_back.png", 86, 654);
        const double cardY = 350, emblemY = cardY + 6;
        const Size card = sizes.at("ui02_button.png");
        ADD(l, "ui02_button.png", 232, cardY);
        l.addSized("ui02_button_2.png", 512, cardY, card.width, card.height);
        l.addSized("ui02_button_3.png", 792, cardY, card.width, card.height);
        ADD(l, "ui02_picture.png", 232, emblemY);
        ADD(l, "ui02_silhouette.png", 512, emblemY);
        ADD(l, "ui02_word.png", 792, emblemY);
        if (!l.write(dir + "/choosemode.tmx", error)) return false;
    }
    // Play scene tray: clock over the pause button on the left, the page arrows around the
    // row of frames, the hint button and its badge on the right.
    {
        Layout l(sizes);
        ADD(l, "ui04_bar.png", kTrayBar.x + kTrayBar.width / 2, kTrayBar.y + kTrayBar.height / 2);
        l.addSized("ui04_font.png", 94, 102, 104, 30);
        ADD(l, "ui04_pause.png", 94, 46);
        ADD(l, "ui04_previous.png", 178, 62);
        ADD(l, "ui04_frame.png", 272, 64);
        ADD(l, "ui04_next.png", 846, 62);
        ADD(l, "ui04_hint.png", 922, 60);
        ADD(l, "ui04_number.png", 956, 96);
        if (!l.write(dir + "/in-game.tmx", error)) return false;
    }
    // Pause panel on the left with its four buttons, a finger's width apart.
    {
        Layout l(sizes);
        ADD(l, "ui06_pause_bg.png", 190, 384);
        ADD(l, "ui06_play.png", 190, 506);
        ADD(l, "ui06_replay.png", 190, 404);
        ADD(l, "ui06_settings.png", 190, 302);
        ADD(l, "ui06_menu.png", 190, 200);
        if (!l.write(dir + "/pause.tmx", error)) return false;
    }
    // Settings dialog: title, two slider rows, the three options' rows, two buttons, close in
    // the corner.
    {
        Layout l(sizes);
        ADD(l, "ui07_box.png", 512, 384);
        ADD(l, "ui07_settings.png", 512, 661);
        ADD(l, "ui07_close.png", 864, 648);
        // The language's button in the other top corner, its name a label of the game's.
        ADD(l, "ui07_language.png", 206, 648);
        ADD(l, "ui07_music.png", 330, 572);
        ADD(l, "ui07_bar_bg.png", 620, 572);
        ADD(l, "ui07_bar.png", 620, 572);
        ADD(l, "ui07_button.png", 460, 572);
        ADD(l, "ui07_sound.png", 330, 500);
        const Size track = sizes.at("ui07_bar_bg.png"), fill = sizes.at("ui07_bar.png"),
                   knob = sizes.at("ui07_button.png"), row = sizes.at("ui07_option_off.png");
        l.addSized("ui07_bar_bg_2.png", 620, 500, track.width, track.height);
        l.addSized("ui07_bar_2.png", 620, 500, fill.width, fill.height);
        l.addSized("ui07_button_2.png", 460, 500, knob.width, knob.height);
        l.addSized("ui07_relaxed_mode.png", 512, 414, row.width, row.height);
        l.addSized("ui07_large_text.png", 512, 320, row.width, row.height);
        l.addSized("ui07_reduced_motion.png", 512, 226, row.width, row.height);
        ADD(l, "ui07_delete.png", 362, 120);
        ADD(l, "ui07_tell_a_friend.png", 662, 120);
        if (!l.write(dir + "/settings.tmx", error)) return false;
    }
    // Game over: title, the score on its plate, home and replay.
    {
        Layout l(sizes);
        ADD(l, "ui05_box.png", 512, 384);
        ADD(l, "ui05_game_over.png", 512, 618);
        ADD(l, "ui05_text_bg.png", 512, 440);
        ADD(l, "ui05_score.png", 430, 404);
        l.addSized("ui05_score_value.png", 600, 404, 140, 48);
        ADD(l, "ui06_menu.png", 387, 236);
        ADD(l, "ui05_replay.png", 637, 236);
        if (!l.write(dir + "/gameover.tmx", error)) return false;
    }
    // Level complete: title, time, score and best score rows, three buttons.
    {
        Layout l(sizes);
        ADD(l, "ui05_box.png", 512, 384);
        ADD(l, "ui05_game_complete.png", 512, 618);
        // How the level was played (timed or relaxed), a line of text under the title.
        l.addSized("ui05_mode_value.png", 512, 554, 440, 40);
        // The values' places reach from the labels to the panel's right part: the time's holds the
        // words of relaxed play in any language too.
        ADD(l, "ui05_time.png", 400, 500);
        l.addSized("ui05_time_value.png", 614, 500, 236, 72);
        ADD(l, "ui05_score.png", 400, 420);
        l.addSized("ui05_score_value.png", 614, 420, 236, 48);
        ADD(l, "ui05_high_score.png", 400, 340);
        l.addSized("ui05_highscore_value.png", 614, 340, 236, 48);
        ADD(l, "ui06_menu.png", 282, 226);
        ADD(l, "ui05_replay.png", 512, 226);
        ADD(l, "ui05_next.png", 742, 226);
        if (!l.write(dir + "/gamecomplete.tmx", error)) return false;
    }
    return true;
}

#undef ADD

}  // namespace

DesignRect trayBarDesignRect() { return kTrayBar; }
PixelSize levelThumbnailSize() { return {kThumbWidth, kThumbHeight}; }

bool generateInterfaceSheetsAndLayouts(const GenContext& context, std::string* error) {
    const std::string uiDir = context.outRoot + "/ui-1024X768";
    const std::string tmxDir = uiDir + "/tmx";
    if (!makeDirectories(tmxDir, error)) return false;

    std::map<std::string, Size> sizes;
    for (const InterfaceSheet& sheet : drawInterfaceSheets(context.seed)) {
        for (const SheetFrame& f : sheet.frames) sizes[f.name] = {f.image.width, f.image.height};
        if (!writeSpriteSheet(uiDir, sheet.baseName, sheet.frames, error)) return false;
    }
    // The captions' frames have the same size in every language: the content's own gives them.
    for (const SheetFrame& f : drawCaptionSheet([](const std::string& id) { return id; }).frames)
        sizes[f.name] = {f.image.width, f.image.height};
    const RgbaImage box = drawDialogBox();
    sizes["ui05_box.png"] = {box.width, box.height};
    if (!writePng(uiDir + "/ui05_box.png", box, error)) return false;
    const RgbaImage settingsBox = drawSettingsBox();
    sizes["ui07_box.png"] = {settingsBox.width, settingsBox.height};
    if (!writePng(uiDir + "/ui07_box.png", settingsBox, error)) return false;
    return writeLayouts(tmxDir, sizes, error);
}

}  // namespace assetgen
