#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TmxMapInfo.h"
#include "tools/assetgen/WriterSupport.h"
#include "tools/assetgen/levels/LevelGenerator.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes unaltered, which the image decoding and the byte comparisons need. A
// file that cannot be opened gives an empty string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The generator's CSV files hold no quoted cells, so a plain split reads them.
std::vector<std::vector<std::string>> readCsv(const fs::path& path) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(readFile(path));
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream cellsIn(line);
        // getline yields nothing after a final comma, so "a,b," gives two cells, and an empty line
        // gives a row without cells. Carriage returns are kept and would end up in the last cell.
        for (std::string cell; std::getline(cellsIn, cell, ',');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// Frame name -> untrimmed size, the size the game gives the sprite.
std::map<std::string, std::pair<float, float>> frameSizes(const fs::path& plist) {
    std::map<std::string, std::pair<float, float>> frames;
    auto sheet = tw::parseSpriteSheet(readFile(plist), plist.filename().string());
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void. A
    // sheet that fails to parse gives an empty map, so the caller's lookups fail as well.
    EXPECT_TRUE(sheet.ok()) << sheet.error();
    if (sheet.ok())
        for (const auto& frame : sheet->frames) frames[frame.name] = {frame.originalWidth, frame.originalHeight};
    return frames;
}

tw::Result<tw::Image> decodeFile(const fs::path& path) {
    const std::string bytes = readFile(path);
    return tw::decodeImage(std::vector<uint8_t>(bytes.begin(), bytes.end()), path.filename().string());
}

// The sheet's texture decodes through the engine's reader, has the size the sheet states and
// holds every frame's rectangle.
void expectTextureHoldsEveryFrame(const fs::path& plist) {
    // An ASSERT in here leaves only this helper; the calling test goes on with its next sheet.
    auto sheet = tw::parseSpriteSheet(readFile(plist), plist.filename().string());
    ASSERT_TRUE(sheet.ok()) << sheet.error();
    ASSERT_FALSE(sheet->textureFileName.empty()) << plist.filename();
    auto texture = decodeFile(plist.parent_path() / sheet->textureFileName);
    ASSERT_TRUE(texture.ok()) << texture.error();
    EXPECT_EQ(float(texture->width), sheet->textureSize.width) << sheet->textureFileName;
    EXPECT_EQ(float(texture->height), sheet->textureSize.height) << sheet->textureFileName;
    for (const auto& frame : sheet->frames) {
        // A rotated frame lies in the texture turned by a quarter, so its sides swap. A frame 40
        // wide and 20 high at x 10, y 0 takes up x 10 to 30 and y 0 to 40 when rotated.
        const float wide = frame.rotated ? frame.height : frame.width;
        const float high = frame.rotated ? frame.width : frame.height;
        EXPECT_LE(frame.x + wide, float(texture->width)) << frame.name;
        EXPECT_LE(frame.y + high, float(texture->height)) << frame.name;
    }
}

// Reads the size from the PNG header without decoding pixels. The 8-byte signature and the 8 bytes
// of length and type of the IHDR chunk come first, so width starts at byte 16 and height at byte
// 20. A file shorter than 24 bytes gives 0 by 0.
std::pair<int, int> pngSize(const fs::path& path) {
    const std::string bytes = readFile(path);
    if (bytes.size() < 24) return {0, 0};
    auto be32 = [&](size_t at) {
        // Both numbers are big-endian: bytes 0, 0, 1, 44 make 256 + 44 = 300. The casts matter
        // where char is signed, since a byte of 128 or more would otherwise widen to a negative
        // number and spoil the higher bits.
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    return {be32(16), be32(20)};
}

const fs::path kPack = TARNWICK_ASSET_DIR;

}  // namespace

TEST(LevelPack, EveryLevelOfTheCatalogueIsCompleteAndPlayable) {
    const auto catalogue = readCsv(kPack / "Description.csv");
    ASSERT_EQ(catalogue.size(), 28u) << "Description.csv in " << kPack << ": 27 levels, three pages of the chooser";
    EXPECT_EQ(catalogue[0], (std::vector<std::string>{"resid", "thumbnail", "background", "folderid"}));
    std::vector<std::string> nameColumns = {"id", "Name"};
    const auto languages = readCsv(kPack / "languages.csv");
    for (size_t l = 2; l < languages.size(); ++l) nameColumns.push_back(languages[l][0]);
    std::string previous;
    for (size_t r = 1; r < catalogue.size(); ++r) {
        const auto& row = catalogue[r];
        ASSERT_EQ(row.size(), 4u) << "row " << r;
        const std::string& resid = row[0];
        SCOPED_TRACE("level " + resid);
        EXPECT_LT(previous, resid) << "rows must be in play order";
        previous = resid;
        const fs::path folder = kPack / "ui-1024X768" / "maps" / row[3];
        const assetgen::PixelSize thumb = assetgen::levelThumbnailSize();
        EXPECT_EQ(pngSize(folder / row[1]), std::make_pair(thumb.width, thumb.height)) << row[1];

        auto map = tw::parseTmx(readFile(folder / (resid + ".tmx")), row[3] + "/" + resid + ".tmx");
        ASSERT_TRUE(map.ok()) << map.error();
        EXPECT_EQ(map->pixelSize().width, 1024.f);
        EXPECT_EQ(map->pixelSize().height, 768.f);
        const tw::TmxObjectGroupInfo* background = nullptr;
        const tw::TmxObjectGroupInfo* objects = nullptr;
        for (const auto& group : map->objectGroups) {
            if (group.name == "BGObject" && !background) background = &group;
            if (group.name == "Objects" && !objects) objects = &group;
        }
        ASSERT_TRUE(background && objects);
        ASSERT_FALSE(background->objects.empty());
        const std::string name = background->objects[0].asValueMap().at("Name").asString();
        // Tiled shows the scene under the rectangles; the game's reader has skipped that layer.
        EXPECT_NE(readFile(folder / (resid + ".tmx")).find("<image source=\"" + name + ".jpg\""), std::string::npos);
        auto picture = decodeFile(folder / (name + ".jpg"));
        ASSERT_TRUE(picture.ok()) << picture.error();
        EXPECT_GE(picture->width, 1024) << name;
        EXPECT_GE(picture->height, 768) << name;
        for (const char* kind : {"_word.plist", "_picture.plist", "_silhouette.plist"})
            expectTextureHoldsEveryFrame(folder / (resid + kind));

        const auto words = frameSizes(folder / (resid + "_word.plist"));
        const auto pictures = frameSizes(folder / (resid + "_picture.plist"));
        const auto silhouettes = frameSizes(folder / (resid + "_silhouette.plist"));
        // "id", the English "Name" and a column per further language, every cell filled.
        std::set<std::string> named;
        const auto names = readCsv(folder / "DisplayName.csv");
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names[0], nameColumns);
        for (size_t n = 1; n < names.size(); ++n) {
            EXPECT_EQ(names[n].size(), nameColumns.size()) << "DisplayName.csv row " << n + 1;
            for (const std::string& cell : names[n]) EXPECT_FALSE(cell.empty()) << "DisplayName.csv row " << n + 1;
            named.insert(names[n][0]);
        }

        EXPECT_GE(objects->objects.size(), 40u);
        EXPECT_LE(objects->objects.size(), 48u);
        std::set<std::string> ids;
        for (const tw::Value& value : objects->objects) {
            const auto& object = value.asValueMap();
            const std::string id = object.at("ID").asString();
            EXPECT_TRUE(ids.insert(id).second) << id << " twice";
            // The game centres the frame on the rectangle, so the two must be the same size for the
            // rectangle to be what the player taps.
            ASSERT_TRUE(words.count(id + "_w.png")) << id;
            EXPECT_EQ(words.at(id + "_w.png"),
                      std::make_pair(object.at("width").asFloat(), object.at("height").asFloat()))
                << id;
            ASSERT_TRUE(pictures.count(id + "_p.png")) << id;
            EXPECT_LE(std::max(pictures.at(id + "_p.png").first, pictures.at(id + "_p.png").second), 90.f) << id;
            EXPECT_TRUE(silhouettes.count(id + "_s.png")) << id;
            EXPECT_TRUE(named.count(id)) << id << " has no display name";
            // Every screen shape can pan it wholly above the tray, which covers the picture's lowest
            // 128 rows when the picture is panned to its bottom (engine frame: y up); the widest
            // shape (21:9) shows 439 rows, 311 of them above the tray.
            EXPECT_GE(object.at("x").asFloat(), 0.f) << id;
            EXPECT_LE(object.at("x").asFloat() + object.at("width").asFloat(), 1024.f) << id;
            EXPECT_GE(object.at("y").asFloat(), 128.f) << id;
            EXPECT_LE(object.at("y").asFloat() + object.at("height").asFloat(), 768.f) << id;
            EXPECT_LE(object.at("height").asFloat(), 311.f) << id;
        }
    }
}

TEST(LevelPack, SameSeedGivesTheSameBytesAndAnotherSeedAnotherLayout) {
    const tw::testing::TempDir temp("tarnwick-levels");
    const fs::path root = temp.path();
    // Builds level "01" alone into a folder of its own under the temporary root and returns the
    // level's folder. The lambda returns a value, so it has to use EXPECT; a failed build is
    // reported and the comparisons still run.
    auto build = [&](const std::string& name, unsigned seed) {
        assetgen::GenContext context;
        context.contentDir = std::string(TARNWICK_SOURCE_DIR) + "/content";
        context.outRoot = (root / name).string();
        context.seed = seed;
        assetgen::levels::LevelPackOptions options;
        options.onlyLevels = {"01"};
        options.printReport = false;
        std::string error;
        EXPECT_TRUE(assetgen::makeDirectories(context.outRoot, &error)) << error;
        EXPECT_TRUE(assetgen::levels::generateLevelPack(context, options, nullptr, &error)) << error;
        return root / name / "ui-1024X768" / "maps" / "level01";
    };
    // a and b share seed 5 and must match byte for byte; c differs from them in the seed alone.
    const fs::path a = build("a", 5), b = build("b", 5), c = build("c", 6);
    for (const char* file : {"bg.jpg", "01.tmx", "01_word.plist", "01_word.pvr.ccz", "01_picture.pvr.ccz",
                             "01_silhouette.pvr.ccz", "thumb.png", "DisplayName.csv"}) {
        EXPECT_EQ(readFile(a / file), readFile(b / file)) << file;
    }
    EXPECT_NE(readFile(a / "01.tmx"), readFile(c / "01.tmx"));
}

// The floors of the content audit, read back from the report the pack's build wrote next to
// it: every object can be tapped, reached and partly seen, looks in the scene as in the tray, is
// held by something and has no copy of its kind in its scene, and on the first nine levels stands
// out as well to a player without the red or the green cone; the first level is gentle, the
// last third hides small, turned, half-covered things, and the curve rises in between.
TEST(LevelPack, EveryLevelKeepsTheFloorsAndTheCurveRises) {
    const std::string report = readFile(kPack.parent_path() / "content-audit.json");
    ASSERT_NE(report.find("\"ok\": true"), std::string::npos) << report.substr(0, 400);
    const std::regex levelLine(
        R"re(\{"resid": "(\d+)".*"objects": (\d+).*"clutter": (\d+), "occludedShare": ([0-9.]+), "meanFindability": ([0-9.]+), "medianShorterSide": ([0-9.]+), "medianVisibleFraction": ([0-9.]+), "turnedShare": ([0-9.]+))re");
    const std::regex targetLine(
        R"re("id": "([^"]+)".*"width": ([0-9.]+), "height": ([0-9.]+), "visibleFraction": ([0-9.]+), "colourDifference": ([0-9.]+))re");
    const std::regex placeFields(R"re("copies": (\d+), "support": "([^"]*)", "reachable": \{([^}]*)\})re");
    const std::regex colourVision(R"re("contrastProtanopia": ([0-9.]+), "contrastDeuteranopia": ([0-9.]+))re");
    std::vector<float> findability;
    std::string resid;
    size_t index = 0;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, levelLine)) {
            resid = m[1];
            index = findability.size();
            SCOPED_TRACE("level " + resid);
            EXPECT_GE(std::stoi(m[2]), 40);
            EXPECT_GE(std::stoi(m[3]), 100);
            if (index >= 5) {
                EXPECT_GE(std::stof(m[4]), 0.5f);
            }
            findability.push_back(std::stof(m[5]));
            const float side = std::stof(m[6]), visible = std::stof(m[7]), turned = std::stof(m[8]);
            if (index == 0) {
                EXPECT_GE(side, 40.f);
            }
            if (index >= 18) {
                EXPECT_LE(side, 28.f);
                EXPECT_LE(visible, 0.75f);
                EXPECT_GE(turned, 0.4f);
            }
        } else if (std::regex_search(line, m, targetLine)) {
            SCOPED_TRACE("level " + resid + ", object " + std::string(m[1]));
            const float shorter = std::min(std::stof(m[2]), std::stof(m[3]));
            EXPECT_GE(shorter, 20.f);
            EXPECT_LE(shorter, 64.f);
            EXPECT_GE(std::stof(m[4]), 0.4f);
            EXPECT_LE(std::stof(m[5]), 12.f);
            std::smatch field;
            ASSERT_TRUE(std::regex_search(line, field, placeFields)) << line;
            EXPECT_EQ(field[1], "0") << "copies of its kind in the scene";
            EXPECT_NE(field[2], "") << "nothing holds it";
            EXPECT_EQ(std::string(field[3]).find("false"), std::string::npos) << "out of reach: " << field[3];
            for (const char* shape : {"5:4", "4:3", "16:10", "16:9", "19.5:9", "21:9"})
                EXPECT_NE(std::string(field[3]).find(std::string("\"") + shape + "\": true"), std::string::npos)
                    << shape;
            ASSERT_TRUE(std::regex_search(line, field, colourVision)) << line;
            if (index < 9) {  // the first nine levels are fair under either deficiency
                EXPECT_GE(std::stof(field[1]), 0.12f) << "protanopia";
                EXPECT_GE(std::stof(field[2]), 0.12f) << "deuteranopia";
            }
        }
    }
    ASSERT_EQ(findability.size(), 27u);
    const auto mean = [&](size_t from, size_t to) {
        float sum = 0;
        for (size_t i = from; i < to; ++i) sum += findability[i];
        return sum / static_cast<float>(to - from);
    };
    EXPECT_GT(mean(0, 3), mean(9, 18));
    EXPECT_GT(mean(9, 18), mean(18, 27));
}
