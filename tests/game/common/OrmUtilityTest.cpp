#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "game/common/OrmUtility.h"

using tarnwick::OrmUtility;

TEST(OrmUtility, ParsesBooleans) {
    const std::pair<const char*, bool> cases[] = {
        {"true", true},   {"TRUE", true}, {"yes", true}, {"1", true},
        {"false", false}, {"0", false},   {"", false},   {"truthy", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(OrmUtility::parseBool(text), expected) << text;
}

TEST(OrmUtility, CountsWholeHoursBetweenTimes) {
    EXPECT_EQ(OrmUtility::getHoursBetween(0, 3599), 0);
    EXPECT_EQ(OrmUtility::getHoursBetween(0, 7200), 2);
    EXPECT_EQ(OrmUtility::getHoursBetween(7200, 0), -2);
}

TEST(OrmUtility, RandomNumbersStayBelowTheBound) {
    tw::Random::instance().seed(7);
    for (int i = 0; i < 200; ++i) {
        int v = OrmUtility::getRandomNumber(4);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 4);
    }
    EXPECT_EQ(OrmUtility::getRandomNumber(0), 0);
    EXPECT_EQ(OrmUtility::getRandomNumber(-3), 0);
}

TEST(OrmUtility, CurrentTimeIsAfterTheGameWasWritten) { EXPECT_GT(OrmUtility::getCurrentTimeSeconds(), 1700000000L); }
