/*
 * Gives data tests a base class that pairs a headless engine with a DataManager reset before and
 * after each test, and reads the store back as sorted tuples.
 */
#pragma once

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/DataManager.h"
#include "tests/support/EngineHarness.h"

namespace tw::testing {

// A headless engine rooted at one of the game fixtures, with a fresh store and DataManager.
class DataManagerTest : public ::testing::Test {
public:
    using Entry = std::tuple<std::string, std::string, std::string>;  // key, type, value

protected:
    explicit DataManagerTest(const std::string& fixture = "basic")
        : harness({1024.f, 768.f}, {1024.f, 768.f}, tw::testing::fixturesDir() + "/game/" + fixture) {
        tarnwick::DataManager::resetForTests();
        // Must follow the harness's construction, which empties the search paths.
        tw::FileUtils::instance().setSearchPaths(
            {"ui-1024X768", "ui-1024X768/tutorial", "ui-1024X768/maps", "ui-1024X768/tmx"});
    }
    // This body runs before the harness member is destroyed, so DataManager is reset while the
    // engine and store are still up.
    ~DataManagerTest() override { tarnwick::DataManager::resetForTests(); }

    tarnwick::DataManager& data() { return *tarnwick::DataManager::getInstance(); }
    tw::KeyValueStore& store() { return *tw::KeyValueStore::instance(); }

    // Sorted by key, then type, then value, so comparisons do not depend on the store's own order;
    // pass expected lists through sorted().
    std::vector<Entry> entries() {
        std::vector<Entry> out;
        for (const auto& e : store().allEntries()) out.emplace_back(e.key, e.type, e.value);
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<Entry> sorted(std::vector<Entry> v) {
        std::sort(v.begin(), v.end());
        return v;
    }

    tw::testing::EngineHarness harness;
};

}  // namespace tw::testing
