#include "automation/StoreInvariants.h"

#include "engine/store/KeyValueStore.h"

namespace tarnwick {

namespace {

struct Level {
    std::string id;
    bool enabled = false;
    bool finished = false;
};

}  // namespace

std::vector<std::string> StoreInvariants::check(const std::vector<std::string>& levelIds) {
    tw::KeyValueStore& store = *tw::KeyValueStore::instance();
    std::vector<std::string> broken;
    auto range = [&broken](const char* rule, const std::string& key, int value, int low, int high) {
        if (value < low || value > high) {
            broken.push_back(std::string(rule) + ": " + key + " is " + std::to_string(value) + ", not " +
                             std::to_string(low) + ".." + std::to_string(high));
        }
    };

    range("hints 0..5", "savedata_hint_number", store.getIntegerForKey("savedata_hint_number", 0), 0, kMostHints);
    range("resume length 0..16", "saveresumeinfodata_length", store.getIntegerForKey("saveresumeinfodata_length", 0), 0,
          kMostResumeNames);
    range("scores in range", "saveresumeinfodata_score", store.getIntegerForKey("saveresumeinfodata_score", 0), 0,
          kHighestScore);

    std::vector<Level> levels;
    for (const std::string& id : levelIds) {
        Level level;
        level.id = id;
        level.enabled = store.getBoolForKey(id + "_saveleveldata_enabled", false);
        level.finished = store.getBoolForKey(id + "_saveleveldata_picture_model", false) ||
                         store.getBoolForKey(id + "_saveleveldata_silhouette_mode", false) ||
                         store.getBoolForKey(id + "_saveleveldata_word_model", false);
        for (const char* suffix : {"_saveleveldata_highestscore", "_saveleveldata_relaxed_highestscore"}) {
            const std::string scoreKey = id + suffix;
            range("scores in range", scoreKey, store.getIntegerForKey(scoreKey, 0), 0, kHighestScore);
        }
        levels.push_back(level);
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        const Level& level = levels[i];
        if (i == 0 && !level.enabled) {
            broken.push_back("the first level playable: " + level.id + "_saveleveldata_enabled is false");
        }
        if (i > 0 && level.enabled && !levels[i - 1].finished) {
            broken.push_back("a level playable only after a finished one: " + level.id + " is playable but " +
                             levels[i - 1].id + " is finished in no mode");
        }
        if (level.finished && !level.enabled) {
            broken.push_back("finished => playable: " + level.id + " is finished but " + level.id +
                             "_saveleveldata_enabled is false");
        }
    }
    return broken;
}

}  // namespace tarnwick
