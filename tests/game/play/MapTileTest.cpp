#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/helper/LanguageHelper.h"
#include "tests/support/PlayTestSupport.h"

using tw::testing::PlayWorld;

namespace {

bool packPresent() { return std::filesystem::exists(tw::testing::assetPackDir() + "/ui-1024X768/maps/level01/01.tmx"); }

}  // namespace

// Every object name of the generated pack, in every language it ships, in the cell the word tray
// gives it: it keeps within the cell at a legible size (shrunk at most to the floor, else on two
// lines), and six of them laid out as a page of the tray never touch; with larger text too, where
// the names start larger and shrink to the same floor.
TEST(MapTile, EveryNameOfThePackFitsItsCellLegiblyAndNoTwoOverlap) {
    if (!packPresent()) GTEST_SKIP() << "no generated asset pack";
    PlayWorld w(tarnwick::GAME_MODE_WORD, {1024, 768}, tw::testing::assetPackDir());
    ASSERT_NE(w.start(), nullptr);
    ASSERT_EQ(w.game()->getLoadError(), "");
    const auto& entries = w.tray()->getWordEntries();
    ASSERT_GE(entries.size(), 6u);
    const tw::Size cell = entries.front()->getCellSize();
    ASSERT_GT(cell.width, 0.f);
    ASSERT_GT(cell.height, 0.f);
    // The slots of the tray's first page, where it put its first six words.
    std::vector<tw::Vec2> slots;
    for (size_t i = 0; i < 6; ++i) slots.push_back(entries[i]->getPosition());
    const int floorSize = int(std::ceil(tarnwick::MapTile::kFontSize * tarnwick::MapTile::kMinFontScale));

    tarnwick::LanguageHelper* languages = tarnwick::LanguageHelper::getInstance();
    languages->setup();
    ASSERT_GE(languages->getLanguages().size(), 6u);
    for (const auto& language : languages->getLanguages())
        for (bool large : {false, true}) {
            SCOPED_TRACE(language.tag + (large ? ", larger text" : ", text as designed"));
            languages->apply(language.tag);
            w.data().setPlayOption(tarnwick::DataManager::kKeyLargeText, large);
            int names = 0, larger = 0;
            for (const auto& [resid, level] : w.data().getLevelInfos()) {
                std::vector<std::string> words;
                for (const auto& [id, name] : w.data().getLevelWords(level.folderid)) words.push_back(name);
                EXPECT_FALSE(words.empty()) << "level " << resid << " has no names";
                for (size_t first = 0; first < words.size(); first += slots.size()) {
                    std::vector<tw::Rect> boxes;
                    for (size_t i = 0; i < slots.size() && first + i < words.size(); ++i) {
                        const std::string& name = words[first + i];
                        tarnwick::MapTile* tile = tarnwick::MapTile::create();
                        tile->setDisPlayName(name);
                        tile->setGameMode(tarnwick::GAME_MODE_WORD);
                        tile->setCellSize(cell);
                        tile->display();
                        tile->setPosition(slots[i]);
                        ASSERT_NE(tile->getLabel(), nullptr) << name;
                        const tw::TextFit& fit = tile->getLabel()->getTextFit();
                        const std::string who = "level " + resid + ", \"" + name + "\"";
                        EXPECT_TRUE(fit.fits && fit.legible) << who << " is drawn at " << fit.pixelSize << " px";
                        EXPECT_GE(fit.pixelSize, floorSize) << who;
                        ++names;
                        larger += fit.pixelSize > tarnwick::MapTile::kFontSize;

                        const tw::Rect box = tile->getBoundingBox();
                        const tw::Rect inner(slots[i].x - cell.width / 2.f + tarnwick::MapTile::kCellMargin,
                                             slots[i].y - cell.height / 2.f + tarnwick::MapTile::kCellMarginAbove,
                                             cell.width - 2.f * tarnwick::MapTile::kCellMargin,
                                             cell.height - 2.f * tarnwick::MapTile::kCellMarginAbove);
                        EXPECT_TRUE(box.getMinX() >= inner.getMinX() && box.getMaxX() <= inner.getMaxX() &&
                                    box.getMinY() >= inner.getMinY() && box.getMaxY() <= inner.getMaxY())
                            << who << ": " << box.size.width << " x " << box.size.height << " in a cell of "
                            << cell.width << " x " << cell.height;
                        for (const tw::Rect& other : boxes) EXPECT_FALSE(box.intersectsRect(other)) << who;
                        boxes.push_back(box);
                    }
                }
            }
            EXPECT_GT(names, 27 * 16);
            if (large) {
                EXPECT_GT(larger, names / 2) << "most names are drawn larger";
            } else {
                EXPECT_EQ(larger, 0);
            }
        }
    tarnwick::LanguageHelper::resetForTests();
}
