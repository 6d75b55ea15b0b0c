#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/store/KeyValueStore.h"
#include "fuzz/FuzzQuiet.h"
#include "game/data/DataManager.h"

namespace {

// An asset root of its own: the input becomes its level catalogue, its message table and the
// object names of the level folders the input names most often in the fixtures.
const std::string& packDir() {
    // Never destroyed: the exit handler that removes the folder still needs its name.
    static const std::string* dir = new std::string([] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarnwick-fuzz-pack-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(packDir(), ignored);
        });
        for (const char* folder : {"/strings", "/level01", "/level02"})
            std::filesystem::create_directories(pattern + folder);
        return pattern;
    }());
    return *dir;
}

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace

// Builds the level catalogue from arbitrary bytes as "Description.csv" (with the saved progress
// of an empty store), the message table from them as "strings/strings.csv", and the object names
// of each level from them as its "DisplayName.csv".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        fuzzQuietInit();
        tw::FileUtils::instance().setAssetRoot(packDir());
        tw::KeyValueStore::setStoreFile(":memory:");
        return true;
    }();
    (void)ready;
    for (const char* name :
         {"/Description.csv", "/strings/strings.csv", "/level01/DisplayName.csv", "/level02/DisplayName.csv"})
        writeFile(packDir() + name, data, size);
    tarnwick::DataManager::resetForTests();
    tarnwick::DataManager& manager = *tarnwick::DataManager::getInstance();
    size_t levels = 0;
    for (const auto& [id, level] : manager.getLevelInfos()) {
        if (++levels > 8) break;  // every level reads the same file; a few show the walk is sound
        (void)manager.getLevelWords(level.folderid);
        if (level.nextLevel) (void)level.nextLevel->resid.size();
    }
    (void)manager.getMessages();
    manager.loadGameInfo();
    manager.deleteAllSavedData();
    tarnwick::DataManager::resetForTests();
    tw::AutoreleasePool::instance().clear();
    return 0;
}
