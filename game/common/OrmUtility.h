#pragma once

#include <string>

namespace tarnwick {

// Small static utilities shared by the game's screens.
class OrmUtility {
public:
    OrmUtility() = delete;

    // Wall-clock seconds since the Unix epoch; the game's only wall-clock reading, used to
    // time-stamp the tutorial and a completed level.
    static long getCurrentTimeSeconds();
    // A whole number in [0, bound) from the engine's seeded source; 0 when bound <= 0.
    static int getRandomNumber(int bound);
    // "true", "yes", "1" (any case) are true; everything else false.
    static bool parseBool(const std::string& text);
    // Whole hours from `fromSeconds` to `toSeconds` (negative when `to` is earlier).
    static long getHoursBetween(long fromSeconds, long toSeconds);
};

}  // namespace tarnwick
