// The generated pack holds every interface file the screens ask for, in the form the engine
// reads, and sized and placed so that it survives the screen adaptation's crops.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/assets/ParticleConfig.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TmxMapInfo.h"
#include "tools/assetgen/DesignGeometry.h"
#include "tools/assetgen/GenContext.h"
#include "tools/assetgen/InterfacePack.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Root of the pack under test, fixed when the tests are built. Sounds, particles and strings lie
// directly below it; sheets, layouts and pictures lie below kUi.
const std::string kPack = TARNWICK_ASSET_DIR;
const std::string kUi = kPack + "/ui-1024X768";

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed parse
// or search in the test that wanted it. readBytes behaves the same way.
std::string readText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
std::vector<uint8_t> readBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The frames each screen asks for, by the sheet that must hold them.
const std::map<std::string, std::vector<std::string>>& requiredFrames() {
    static const std::map<std::string, std::vector<std::string>> frames = {
        {"load-home", {"ui09_bar_bg.png", "ui09_bar.png"}},
        {"choose-map",
         {"ui03_frame.png", "ui03_star.png", "ui03_star_u.png", "dot_1.png", "dot_2.png", "ui03_back.png",
          "ui03_back_h.png", "ui10_popup.png", "ui10_popup_button.png", "ui10_popup_button_h.png"}},
        {"in-game",
         {"ui02_button.png", "ui02_button_h.png", "ui04_bar.png", "ui04_frame.png", "ui04_frame_h.png",
          "ui04_pause.png", "ui04_hint.png", "ui04_hint_u.png", "ui04_previous.png", "ui04_previous_h.png",
          "ui04_next.png", "ui04_next_h.png", "ui04_number.png", "ui04_wrong.png", "ui04_hint_mark.png"}},
        {"pop-window",
         {"ui07_bar_bg.png", "ui07_bar.png", "ui07_button.png", "ui07_close.png", "ui07_close_h.png",
          "ui07_language.png", "ui07_language_h.png", "ui07_globe.png", "ui07_language_item.png",
          "ui07_language_item_h.png", "ui07_language_item_on.png", "ui07_language_item_on_h.png", "ui07_option_off.png",
          "ui07_option_off_h.png", "ui07_option_on.png", "ui07_option_on_h.png"}},
        // Every picture with words in it, drawn for each language.
        {"captions",
         {"ui01_logo.png",        "ui01_btn_play.png",      "ui01_btn_play_h.png",     "ui01_btn_new_game.png",
          "ui01_btn_resume.png",  "ui01_btn_resume_h.png",  "ui01_btn_settings.png",   "ui01_btn_settings_h.png",
          "ui01_btn_setting.png", "ui01_btn_setting_h.png", "ui01_btn_more.png",       "ui01_btn_more_h.png",
          "ui09_loading.png",     "ui02_choose_mode.png",   "ui02_picture.png",        "ui02_silhouette.png",
          "ui02_word.png",        "ui05_game_over.png",     "ui05_game_complete.png",  "ui05_text_bg.png",
          "ui05_score.png",       "ui05_time.png",          "ui05_high_score.png",     "ui05_replay.png",
          "ui05_replay_h.png",    "ui05_next.png",          "ui05_next_h.png",         "ui06_menu.png",
          "ui06_menu_h.png",      "ui06_play.png",          "ui06_play_h.png",         "ui06_replay.png",
          "ui06_replay_h.png",    "ui06_settings.png",      "ui06_settings_h.png",     "ui06_pause_bg.png",
          "ui07_settings.png",    "ui07_music.png",         "ui07_sound.png",          "ui07_delete.png",
          "ui07_delete_h.png",    "ui07_tell_a_friend.png", "ui07_tell_a_friend_h.png"}},
        {"controls",
         {"ui11_focus_corner.png", "ui11_focus_across.png", "ui11_focus_down.png", "ui11_reticle.png",
          "ui11_key_arrows.png", "ui11_key_updown.png", "ui11_key_plusminus.png", "ui11_key_enter.png",
          "ui11_key_tab.png", "ui11_key_h_cap.png", "ui11_key_p_cap.png", "ui11_pad_a.png", "ui11_pad_x.png",
          "ui11_pad_y.png", "ui11_pad_start.png", "ui11_pad_triggers.png", "ui11_pad_dpad.png", "ui11_pad_lstick.png",
          "ui11_pad_rstick.png"}},
    };
    return frames;
}

// The layout points each screen looks up.
const std::map<std::string, std::vector<std::string>>& requiredPoints() {
    static const std::map<std::string, std::vector<std::string>> points = {
        {"home1.tmx",
         {"ui01_logo.png", "ui01_btn_resume.png", "ui01_btn_new_game.png", "ui01_btn_settings.png",
          "ui01_btn_more.png"}},
        {"home.tmx", {"ui01_logo.png", "ui01_btn_play.png", "ui01_btn_setting.png", "ui01_btn_more.png"}},
        {"loading.tmx", {"ui09_bar_bg.png", "ui09_loading.png", "ui09_bar.png"}},
        {"maps.tmx",
         {"ui03_back.png", "dot_2.png", "ui03_frame_1.png", "ui03_frame_2.png", "ui03_star.png", "ui03_star_u.png",
          "ui03_star_2.png", "ui03_map_thumb.png"}},
        {"choosemode.tmx",
         {"ui02_choose_mode.png", "ui03_back.png", "ui02_button.png", "ui02_button_2.png", "ui02_button_3.png",
          "ui02_picture.png", "ui02_silhouette.png", "ui02_word.png"}},
        {"in-game.tmx",
         {"ui04_bar.png", "ui04_pause.png", "ui04_hint.png", "ui04_previous.png", "ui04_next.png", "ui04_frame.png",
          "ui04_font.png", "ui04_number.png"}},
        {"settings.tmx",
         {"ui07_box.png", "ui07_settings.png", "ui07_music.png", "ui07_sound.png", "ui07_bar_bg.png", "ui07_bar.png",
          "ui07_button.png", "ui07_bar_bg_2.png", "ui07_bar_2.png", "ui07_button_2.png", "ui07_close.png",
          "ui07_language.png", "ui07_delete.png", "ui07_tell_a_friend.png", "ui07_relaxed_mode.png",
          "ui07_large_text.png", "ui07_reduced_motion.png"}},
        {"gameover.tmx",
         {"ui05_box.png", "ui05_game_over.png", "ui05_text_bg.png", "ui05_score.png", "ui05_score_value.png",
          "ui06_menu.png", "ui05_replay.png"}},
        {"gamecomplete.tmx",
         {"ui05_box.png", "ui05_game_complete.png", "ui05_time.png", "ui05_score.png", "ui05_high_score.png",
          "ui05_time_value.png", "ui05_score_value.png", "ui05_highscore_value.png", "ui05_mode_value.png",
          "ui06_menu.png", "ui05_replay.png", "ui05_next.png"}},
        {"pause.tmx", {"ui06_pause_bg.png", "ui06_play.png", "ui06_replay.png", "ui06_menu.png", "ui06_settings.png"}},
        {"tutorial.tmx",
         {"tutorial_1_body.png", "tutorial_2_body.png", "tutorial_3_hint.png", "tutorial_3_clock.png",
          "tutorial_3_bonus.png", "tutorial_3_warning.png"}},
    };
    return points;
}

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // design points, y up, bottom-left corner
};

// A layout file's points as the screens read them: first object of a name wins, "BGObject" skipped.
std::map<std::string, Rect> layoutPoints(const std::string& file) {
    std::map<std::string, Rect> points;
    auto map = tw::parseTmx(readText(kUi + "/tmx/" + file), file);
    // The function returns a value and so cannot use ASSERT. After a failed parse it returns an
    // empty map, on which a caller's count check fails and at() throws.
    EXPECT_TRUE(map.ok()) << map.error();
    if (!map.ok()) return points;
    for (const auto& group : map->objectGroups) {
        if (group.name == "BGObject") continue;
        for (const auto& object : group.objects) {
            const auto& o = object.asValueMap();
            // The layout stores the ID without extension. Adding it makes the name comparable with
            // frame names, so "ui04_bar" becomes "ui04_bar.png".
            const std::string name = tw::valueForKey(o, "ID").asString() + ".png";
            // The size is taken from ResWidth and ResHeight, not from the object's own width and
            // height.
            Rect r{tw::valueForKey(o, "x").asFloat(), tw::valueForKey(o, "y").asFloat(),
                   tw::valueForKey(o, "ResWidth").asFloat(), tw::valueForKey(o, "ResHeight").asFloat()};
            // The position comes from the object and the height from ResHeight. If the two heights
            // differed, the top edge computed as y + h would not be the object's top edge.
            EXPECT_FLOAT_EQ(tw::valueForKey(o, "height").asFloat(), r.h) << file << " " << name;
            // emplace leaves an existing entry alone, which is what makes the first object of a
            // name win.
            points.emplace(name, r);
        }
    }
    return points;
}

// Every frame of the pack: its canvas size and the sheet it came from.
struct FrameInfo {
    // Name without extension, as in the keys of requiredFrames.
    std::string sheet;
    // The untrimmed size, which can be larger than the rectangle the frame takes up in the
    // texture.
    float width = 0, height = 0;
};
// Collects the frames that the listed sheets hold, including frames that no screen requires. An
// unparsable sheet is passed over quietly here because the first test reports it; its frames are
// then missing from the map. Should two sheets hold the same name, the later sheet in key order
// would win, and the first test rules that out.
std::map<std::string, FrameInfo> packFrames() {
    std::map<std::string, FrameInfo> frames;
    for (const auto& [sheet, names] : requiredFrames()) {
        auto info = tw::parseSpriteSheet(readText(kUi + "/" + sheet + ".plist"), sheet + ".plist");
        if (!info.ok()) continue;
        for (const auto& f : info->frames) frames[f.name] = {sheet, f.originalWidth, f.originalHeight};
    }
    return frames;
}

}  // namespace

TEST(InterfacePack, EverySheetParsesAndHoldsItsFramesInsideItsTexture) {
    // Lives outside the loop so that names are compared across the sheets and not just within one.
    std::map<std::string, std::string> owner;
    for (const auto& [sheet, names] : requiredFrames()) {
        SCOPED_TRACE(sheet);
        auto info = tw::parseSpriteSheet(readText(kUi + "/" + sheet + ".plist"), sheet + ".plist");
        ASSERT_TRUE(info.ok()) << info.error();
        EXPECT_EQ(info->textureFileName, sheet + ".pvr.ccz");
        // Calls the decoder for this one format directly, so a texture stored as another image
        // type under this name does not pass.
        auto texture = tw::decodePvrCcz(readBytes(kUi + "/" + info->textureFileName), info->textureFileName);
        ASSERT_TRUE(texture.ok()) << texture.error();
        std::set<std::string> present;
        for (const auto& f : info->frames) {
            present.insert(f.name);
            EXPECT_LE(f.x + f.width, texture->width) << f.name;
            EXPECT_LE(f.y + f.height, texture->height) << f.name;
            // One frame name, one sheet: a second copy would replace the first in the frame cache.
            EXPECT_TRUE(owner.emplace(f.name, sheet).second) << f.name << " is also in " << owner[f.name];
        }
        // The check runs one way: required frames must be present, while a sheet may hold further
        // ones.
        for (const auto& name : names) EXPECT_TRUE(present.count(name)) << name << " missing from " << sheet;
    }
}

// Each further language has its own captions' sheet under lang/TAG, frame for frame the English
// one's sizes (the layouts are made for those), and its own tutorial captions at the page's size.
TEST(InterfacePack, EveryLanguageHasItsCaptionsInTheEnglishShapes) {
    auto sizes = [](const std::string& plist) {
        std::map<std::string, std::pair<float, float>> out;
        auto info = tw::parseSpriteSheet(readText(plist), plist);
        EXPECT_TRUE(info.ok()) << plist << ": " << (info.ok() ? "" : info.error());
        if (info.ok())
            for (const auto& f : info->frames) out[f.name] = {f.originalWidth, f.originalHeight};
        return out;
    };
    const auto english = sizes(kUi + "/captions.plist");
    ASSERT_FALSE(english.empty());
    std::istringstream languages(readText(kPack + "/languages.csv"));
    std::string line;
    std::getline(languages, line);
    std::getline(languages, line);
    int further = 0;
    while (std::getline(languages, line)) {
        const std::string tag = line.substr(0, line.find(','));
        SCOPED_TRACE(tag);
        ++further;
        const std::string ui = kPack + "/lang/" + tag + "/ui-1024X768";
        EXPECT_EQ(sizes(ui + "/captions.plist"), english);
        EXPECT_TRUE(fs::exists(ui + "/captions.pvr.ccz"));
        for (const char* page : {"tutorial_1_text.png", "tutorial_2_text.png", "tutorial_3_text.png"}) {
            auto picture = tw::decodeImage(readBytes(ui + "/tutorial/" + page), page);
            ASSERT_TRUE(picture.ok()) << picture.error();
            EXPECT_EQ(picture->width, 1024) << page;
            EXPECT_EQ(picture->height, 768) << page;
        }
    }
    EXPECT_GE(further, 5) << "German, French, Spanish, Brazilian Portuguese and Russian";
}

// The captions drawn into pictures, as the pack's build reported them (caption-fit.json beside
// the pack): in every language each keeps wholly inside its picture and reads at a size that a
// phone still shows legibly, however much a long word had to shrink.
TEST(InterfacePack, EveryCaptionFitsItsPictureLegiblyInEveryLanguage) {
    constexpr double kLeastSize = assetgen::kLeastCaptionSize;  // points of the design, as drawn
    constexpr double kLeastScale = 0.5;                         // of the size the picture asks for
    const std::string report = readText((fs::path(kPack).parent_path() / "caption-fit.json").string());
    ASSERT_FALSE(report.empty()) << "the pack's build writes caption-fit.json beside it";
    const std::regex entry(
        R"re(\{"language": "([^"]+)", "picture": "([^"]+)", "text": "((?:[^"\\]|\\.)*)", "scale": ([0-9.e-]+), "size": ([0-9.e-]+), "inside": (true|false)\})re");
    std::set<std::string> languages;
    size_t captions = 0;
    for (auto it = std::sregex_iterator(report.begin(), report.end(), entry); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        const std::string what = m[1].str() + " " + m[2].str() + " \"" + m[3].str() + "\"";
        languages.insert(m[1]);
        ++captions;
        EXPECT_EQ(m[6], "true") << what << " overflows its picture";
        EXPECT_GE(std::stod(m[5]), kLeastSize) << what << " is drawn too small";
        EXPECT_GE(std::stod(m[4]), kLeastScale) << what << " had to shrink too far";
    }
    EXPECT_GE(languages.size(), 6u);
    EXPECT_GT(captions, 50u * languages.size());
}

TEST(InterfacePack, FramesThatShareABatchComeFromThatTexture) {
    const auto frames = packFrames();
    // The chooser draws stars in a batch over "choose-map.pvr.ccz", the tray its frames over
    // "in-game.pvr.ccz" and the loading screen its bar's track over "load-home.pvr.ccz".
    for (auto [name, sheet] : {std::pair{"ui03_star.png", "choose-map"},
                               {"ui03_star_u.png", "choose-map"},
                               {"ui04_frame.png", "in-game"},
                               {"ui04_frame_h.png", "in-game"},
                               {"ui09_bar_bg.png", "load-home"}}) {
        ASSERT_TRUE(frames.count(name)) << name;
        EXPECT_EQ(frames.at(name).sheet, sheet) << name;
    }
    // Pressed frames are the size of their normal frames, and the hint's greyed picture is the
    // size of the hint (the cooldown reveals one over the other).
    for (const auto& [name, info] : frames) {
        const auto at = name.rfind("_h.png");
        if (at == std::string::npos || at + 6 != name.size()) continue;
        const std::string normal = name.substr(0, at) + ".png";
        ASSERT_TRUE(frames.count(normal)) << name;
        EXPECT_EQ(frames.at(normal).width, info.width) << name;
        EXPECT_EQ(frames.at(normal).height, info.height) << name;
    }
    EXPECT_EQ(frames.at("ui04_hint_u.png").width, frames.at("ui04_hint.png").width);
}

TEST(InterfacePack, LayoutsHoldEveryPointSizedLikeItsPicture) {
    const auto frames = packFrames();
    auto box = tw::decodeImage(readBytes(kUi + "/ui05_box.png"), "ui05_box.png");
    ASSERT_TRUE(box.ok()) << box.error();
    auto settingsBox = tw::decodeImage(readBytes(kUi + "/ui07_box.png"), "ui07_box.png");
    ASSERT_TRUE(settingsBox.ok()) << settingsBox.error();
    for (const auto& [file, names] : requiredPoints()) {
        SCOPED_TRACE(file);
        const auto points = layoutPoints(file);
        for (const auto& name : names) {
            ASSERT_TRUE(points.count(name)) << name;
            const Rect& r = points.at(name);
            EXPECT_GT(r.w, 0) << name;
            EXPECT_GT(r.h, 0) << name;
            if (frames.count(name)) {
                EXPECT_EQ(r.w, frames.at(name).width) << name;
                EXPECT_EQ(r.h, frames.at(name).height) << name;
            }
            if (name == "ui05_box.png") {
                EXPECT_EQ(r.w, box->width);
                EXPECT_EQ(r.h, box->height);
            }
            if (name == "ui07_box.png") {
                EXPECT_EQ(r.w, settingsBox->width);
                EXPECT_EQ(r.h, settingsBox->height);
            }
            // The options' rows are their switch pictures' size.
            if (name == "ui07_relaxed_mode.png" || name == "ui07_large_text.png" || name == "ui07_reduced_motion.png") {
                EXPECT_EQ(r.w, frames.at("ui07_option_off.png").width) << name;
                EXPECT_EQ(r.h, frames.at("ui07_option_off.png").height) << name;
            }
            EXPECT_GE(r.x, 0) << name;
            EXPECT_GE(r.y, 0) << name;
            EXPECT_LE(r.x + r.w, 1024) << name;
            EXPECT_LE(r.y + r.h, 768) << name;
        }
    }
}

TEST(InterfacePack, LayoutsKeepClearOfWhatWideAndNarrowScreensCrop) {
    // Edge-pinned elements move by the adapter's offset: 34 points beyond the design's side on
    // a 5:4 screen. The tray bar is scaled about its centre, which loses 32 points at each end
    // on 5:4. Everything else stays well inside y 64..704, but for the chooser's corner back button.
    const std::set<std::string> leftPinned = {"ui03_back.png", "ui06_pause_bg.png"};
    const std::set<std::string> rightPinned = {"ui01_btn_more.png"};
    for (const auto& [file, names] : requiredPoints()) {
        SCOPED_TRACE(file);
        const auto points = layoutPoints(file);
        for (const auto& [name, r] : points) {
            if (file == "tutorial.tmx") {
                // Page pixels: a wide screen crops up to the top 200 rows of a tutorial page.
                EXPECT_LE(r.y + r.h, 768 - 200) << name;
                EXPECT_GE(r.y, 0) << name;
                continue;
            }
            if (file == "in-game.tmx") {
                if (name == "ui04_bar.png") continue;
                EXPECT_GE(r.x, 36) << name;
                EXPECT_LE(r.x + r.w, 1024 - 36) << name;
                continue;
            }
            if (name == "ui03_frame_1.png" || name == "ui03_frame_2.png" || name == "ui03_map_thumb.png") continue;
            EXPECT_GE(r.y, 64) << name;
            // The chooser's back button sits in the top corner above the level boxes; points
            // placed without an edge flag stay on screen up to the design's top edge.
            const int top = (file == "maps.tmx" && name == "ui03_back.png") ? 768 : 704;
            EXPECT_LE(r.y + r.h, top) << name;
            if (leftPinned.count(name)) {
                EXPECT_GE(r.x, 34) << name;
            }
            if (rightPinned.count(name)) {
                EXPECT_LE(r.x + r.w, 1024 - 34) << name;
            }
        }
    }
    const assetgen::DesignRect bar = assetgen::trayBarDesignRect();
    const Rect layoutBar = layoutPoints("in-game.tmx").at("ui04_bar.png");
    EXPECT_EQ(bar.x, layoutBar.x);
    EXPECT_EQ(bar.y, layoutBar.y);
    EXPECT_EQ(bar.width, layoutBar.w);
    EXPECT_EQ(bar.height, layoutBar.h);
}

TEST(InterfacePack, LevelBoxPointsFallInsideTheBoxFrame) {
    const auto points = layoutPoints("maps.tmx");
    const Rect frame = points.at("ui03_frame_1.png");
    for (const char* star : {"ui03_star.png", "ui03_star_u.png", "ui03_star_2.png"}) {
        const Rect s = points.at(star);
        // Only the centre of a star has to lie inside the frame, so a star may overlap the border.
        // For a star at x 100 with width 30 the tested point is 115.
        const float cx = s.x + s.w / 2, cy = s.y + s.h / 2;
        EXPECT_GT(cx, frame.x) << star;
        EXPECT_LT(cx, frame.x + frame.w) << star;
        EXPECT_GT(cy, frame.y) << star;
        EXPECT_LT(cy, frame.y + frame.h) << star;
    }
    const Rect thumb = points.at("ui03_map_thumb.png");
    // The level pack's test holds each level's thumbnail file to this same size, so the picture
    // and the place reserved for it in the chooser cannot drift apart.
    const assetgen::PixelSize size = assetgen::levelThumbnailSize();
    EXPECT_EQ(thumb.w, size.width);
    EXPECT_EQ(thumb.h, size.height);
    // The thumbnail must fit as a whole, unlike the stars, and may touch the border. Only its
    // horizontal extent is checked.
    EXPECT_GE(thumb.x, frame.x);
    EXPECT_LE(thumb.x + thumb.w, frame.x + frame.w);
}

TEST(InterfacePack, FullScreenPicturesAreDesignSized) {
    for (const char* file : {"ui01_menu_bg.jpg", "ui03_bg.jpg", "tutorial/tutorial_1.png", "tutorial/tutorial_2.png",
                             "tutorial/tutorial_3.png"}) {
        auto image = tw::decodeImage(readBytes(kUi + "/" + file), file);
        ASSERT_TRUE(image.ok()) << image.error();
        // The size must match exactly here, whereas the scene pictures of the levels may be larger
        // than the design.
        EXPECT_EQ(image->width, 1024) << file;
        EXPECT_EQ(image->height, 768) << file;
    }
}

namespace {

// Seconds of a constant-bit-rate MPEG-1 Layer III file, from its first frame header.
double mp3Seconds(const std::vector<uint8_t>& bytes, std::string* problem) {
    // A frame header opens with eleven set bits: the whole first byte and the top three bits of
    // the second. The frame must be the first thing in the file, so one that starts with a tag is
    // refused. Empty data, as from a missing file, stops at the size test before bytes are read.
    if (bytes.size() < 4 || bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0) {
        *problem = "no MPEG frame at the start";
        return 0;
    }
    // Two bits give the MPEG version and the next two the layer. For a second byte of 0xFB the
    // masks give 0x18 and 0x02, which is MPEG-1 Layer III.
    if ((bytes[1] & 0x18) != 0x18 || (bytes[1] & 0x06) != 0x02) {
        *problem = "not MPEG-1 Layer III";
        return 0;
    }
    // Indexed by the upper four bits of the third byte. The first and last entries are 0 because
    // they name no usable rate, and the test below turns them away before the division.
    static const int kbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    const int rate = kbps[bytes[2] >> 4];
    const int sampleRates[4] = {44100, 48000, 32000, 0};
    // The sample rate is checked for validity but plays no part in the duration. A third byte of
    // 0x90 selects entry 9, 128 kbit/s, and sample rate 0, 44100.
    if (rate == 0 || sampleRates[(bytes[2] >> 2) & 3] == 0) {
        *problem = "bad bit rate or sample rate";
        return 0;
    }
    // Bits divided by bits per second: 480000 bytes at 128 kbit/s make 3840000 / 128000 = 30
    // seconds. The rate of the first frame stands for the whole file, so this holds for a constant
    // bit rate only.
    return bytes.size() * 8.0 / (rate * 1000.0);
}

}  // namespace

TEST(InterfacePack, EverySoundIsAnMp3AndTheMusicLastsHalfAMinute) {
    // Shortest and longest permitted length of each sound, in seconds.
    const std::map<std::string, std::pair<double, double>> sounds = {
        {"in_game.mp3", {30, 120}},      {"tap_button.mp3", {0.05, 0.5}}, {"tap_correct.mp3", {0.1, 1.5}},
        {"skill_bonus.mp3", {0.2, 2}},   {"tap_error.mp3", {0.1, 1.5}},   {"hint.mp3", {0.2, 2}},
        {"game_complete.mp3", {0.5, 4}}, {"game_over.mp3", {0.5, 4}}};
    for (const auto& [name, range] : sounds) {
        std::string problem;
        // On a problem the function returns 0 seconds, so the lower limit below fails together
        // with the message.
        const double seconds = mp3Seconds(readBytes(kPack + "/sounds/" + name), &problem);
        EXPECT_TRUE(problem.empty()) << name << ": " << problem;
        EXPECT_GE(seconds, range.first) << name;
        EXPECT_LE(seconds, range.second) << name;
    }
}

TEST(InterfacePack, ParticleEffectsParseAndFindTheirTextures) {
    for (const char* name : {"tap_correct.plist", "skill_bonus.plist", "hint.plist"}) {
        SCOPED_TRACE(name);
        auto config = tw::parseParticleConfig(readText(kPack + "/particles/" + name), name);
        ASSERT_TRUE(config.ok()) << config.error();
        EXPECT_GT(config->maxParticles, 0);
        EXPECT_GT(config->lifespan, 0);
        // Zero and negative durations both fail here.
        EXPECT_GT(config->duration, 0) << "effects of a find end by themselves";
        ASSERT_FALSE(config->textureFileName.empty());
        // The texture is a separate file that must lie in the same folder as the effect.
        auto texture =
            tw::decodeImage(readBytes(kPack + "/particles/" + config->textureFileName), config->textureFileName);
        ASSERT_TRUE(texture.ok()) << texture.error();
    }
}

TEST(InterfacePack, MessageTableHoldsEveryMessageTheGameShows) {
    const std::string csv = readText(kPack + "/strings/strings.csv");
    // The English "Name", then a column per further language.
    std::string header = "id,Name";
    std::istringstream languages(readText(kPack + "/languages.csv"));
    std::string line;
    std::getline(languages, line);
    std::getline(languages, line);
    while (std::getline(languages, line)) header += "," + line.substr(0, line.find(','));
    ASSERT_EQ(csv.rfind(header + "\n", 0), 0u) << csv.substr(0, csv.find('\n'));
    for (const char* id : {"quit_content", "button_yes", "button_no", "button_ok", "tips_not_play_pre",
                           "delete_content", "email_subject", "restart_content"}) {
        EXPECT_NE(csv.find(std::string("\n") + id + ","), std::string::npos) << id;
    }
}

TEST(InterfacePack, TiledOpensEveryLayoutAndLevelMap) {
    // Looks the program up through the shell. Machines without Tiled skip the test instead of
    // failing it.
    if (std::system("command -v tiled > /dev/null 2>&1") != 0) GTEST_SKIP() << "Tiled is not installed";
    const tw::testing::TempDir temp("tarnwick-tiled-export");
    const fs::path out = temp.path();
    fs::create_directories(out);
    size_t maps = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kUi)) {
        if (entry.path().extension() != ".tmx") continue;
        // The offscreen platform lets Tiled run without a display, and the quotes keep paths with
        // spaces in one piece. Each export overwrites the same file, because only the exit status
        // is of interest.
        const std::string command = "QT_QPA_PLATFORM=offscreen tiled --export-map '" + entry.path().string() + "' '" +
                                    (out / "export.json").string() + "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << "Tiled rejects " << fs::relative(entry.path(), kUi);
        // Counted so that a walk which finds too few maps fails below instead of passing without
        // having checked anything.
        ++maps;
    }
    // The ten layouts and one map per level.
    EXPECT_GE(maps, requiredPoints().size() + 20);
}

TEST(InterfaceGeneration, SameSeedGivesByteIdenticalFiles) {
    const tw::testing::TempDir temp("tarnwick-interface-twice");
    const fs::path root = temp.path();
    for (const char* run : {"a", "b"}) {
        // Each run gets a fresh context with the seed left at its default, so the two differ in
        // the output folder alone.
        assetgen::GenContext context;
        context.contentDir = std::string(TARNWICK_SOURCE_DIR) + "/content";
        context.outRoot = (root / run).string();
        std::string error;
        ASSERT_TRUE(assetgen::generateInterface(context, &error)) << error;
    }
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "a")) {
        if (!entry.is_regular_file()) continue;
        // The path relative to run a is looked up under run b, so files are compared at the same
        // place in the tree.
        const fs::path twin = root / "b" / fs::relative(entry.path(), root / "a");
        ASSERT_TRUE(fs::exists(twin)) << twin;
        EXPECT_EQ(readBytes(entry.path().string()), readBytes(twin.string())) << fs::relative(entry.path(), root / "a");
        ++files;
    }
    // A floor on the number of compared files, since an empty output folder would get through the
    // loop unnoticed.
    EXPECT_GT(files, 30u);
}

TEST(InterfaceGeneration, AMissingMessageTableIsReportedByName) {
    assetgen::GenContext context;
    const tw::testing::TempDir temp("tarnwick-interface-nocontent");
    const fs::path root = temp.path();
    // This folder does not exist yet, so the first call meets a missing file. The steps after it
    // supply a table that lacks a message and then one with a broken quote.
    context.contentDir = (root / "content").string();
    context.outRoot = (root / "out").string();
    std::string error;
    EXPECT_FALSE(assetgen::generateMessages(context, &error));
    EXPECT_NE(error.find("strings.csv"), std::string::npos) << error;
    fs::create_directories(root / "content" / "strings");
    // The stream is a temporary that is destroyed at the end of the statement, so the text is
    // written out and the file closed before the generator reads it.
    std::ofstream(root / "content" / "strings" / "strings.csv") << "id,Name\nbutton_yes,Yes\n";
    EXPECT_FALSE(assetgen::generateMessages(context, &error));
    EXPECT_NE(error.find("\"quit_content\" is missing"), std::string::npos) << error;
    // Opening the file again replaces the earlier table. This one lacks "quit_content" too, yet
    // the error must speak of the open quote, so the generator has to report the malformed cell
    // and not just the missing message.
    std::ofstream(root / "content" / "strings" / "strings.csv") << "id,Name\nbutton_yes,\"Yes\n";
    EXPECT_FALSE(assetgen::generateMessages(context, &error));
    EXPECT_NE(error.find("not closed"), std::string::npos) << error;
}
