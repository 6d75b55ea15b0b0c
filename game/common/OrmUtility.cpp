/*
 * Stateless helpers for clock time, random numbers and yes/no text.
 */
#include "game/common/OrmUtility.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "engine/base/Random.h"

namespace tarnwick {

long OrmUtility::getCurrentTimeSeconds() { return long(std::time(nullptr)); }

int OrmUtility::getRandomNumber(int bound) {
    if (bound <= 0) return 0;
    // The range includes both ends, hence the minus one: a bound of 6 gives 0 to 5.
    return tw::Random::instance().rangeInclusive(0, bound - 1);
}

bool OrmUtility::parseBool(const std::string& text) {
    std::string lower(text);
    // The unsigned char matters: tolower is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower == "true" || lower == "yes" || lower == "1";
}

// Division drops the fraction: 7199 seconds give 1 hour.
long OrmUtility::getHoursBetween(long fromSeconds, long toSeconds) { return (toSeconds - fromSeconds) / 3600; }

}  // namespace tarnwick
