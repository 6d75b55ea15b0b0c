#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/store/KeyValueStore.h"
#include "fuzz/FuzzQuiet.h"
#include "game/data/DataManager.h"

namespace {

// A folder of its own for the store file and whatever the store moves aside; emptied per input.
const std::string& scratchDir() {
    // Never destroyed: the exit handler that removes the folder still needs its name.
    static const std::string* dir = new std::string([] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarnwick-fuzz-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchDir(), ignored);
        });
        return pattern;
    }());
    return *dir;
}

}  // namespace

// Opens arbitrary bytes as the store file and reads every stored record the game reads at
// start-up (saved flags, current game, resume record, sprite names), as a damaged save would.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = fuzzQuietInit();
    (void)ready;
    namespace fs = std::filesystem;
    const std::string file = scratchDir() + "/tarnwick.sqlite";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    tw::KeyValueStore::destroyInstance();
    tw::KeyValueStore::setStoreFile(file);
    tarnwick::DataManager::resetForTests();
    tarnwick::DataManager& manager = *tarnwick::DataManager::getInstance();
    manager.load_save_gamedata();
    manager.loadGameInfo();
    manager.loadResumeGameInfo();
    manager.loadSpriteNamesInfo();
    (void)tw::KeyValueStore::getInstance()->allEntries();
    tarnwick::DataManager::resetForTests();
    tw::KeyValueStore::destroyInstance();
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(scratchDir(), ignored)) fs::remove_all(entry.path(), ignored);
    tw::AutoreleasePool::instance().clear();
    return 0;
}
