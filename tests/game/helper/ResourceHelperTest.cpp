#include <gtest/gtest.h>

#include "engine/assets/FileUtils.h"
#include "game/helper/ResourceHelper.h"
#include "tests/support/EngineHarness.h"

using tarnwick::ResourceHelper;

TEST(ResourceHelper, SetsImageRootAndSearchPathsInOrder) {
    tw::testing::EngineHarness harness({1024.f, 768.f}, {1024.f, 768.f}, tw::testing::fixturesDir() + "/game/basic");
    ResourceHelper::getInstance()->setupResourceDir();
    EXPECT_EQ(ResourceHelper::getInstance()->getImageRootDir(), "ui-1024X768/");
    const std::vector<std::string> expected = {"ui-1024X768", "ui-1024X768/tutorial", "ui-1024X768/maps",
                                               "ui-1024X768/tmx"};
    // The file layer may keep each path with a closing "/".
    std::vector<std::string> paths = tw::FileUtils::instance().getSearchPaths();
    for (auto& p : paths)
        if (!p.empty() && p.back() == '/') p.pop_back();
    EXPECT_EQ(paths, expected);
    // A layout file is found by its bare name, a table at the asset root by its own.
    EXPECT_TRUE(tw::FileUtils::instance().isFileExist("home.tmx"));
    EXPECT_TRUE(tw::FileUtils::instance().isFileExist("Description.csv"));

    ResourceHelper::getInstance()->setImageRootDir("pictures");
    EXPECT_EQ(ResourceHelper::getInstance()->getImageRootDir(), "pictures/");
    ResourceHelper::releaseResourceHelper();
    EXPECT_EQ(ResourceHelper::getInstance()->getImageRootDir(), "");
}
