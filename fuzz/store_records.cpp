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

// A folder of its own: "store" for the store file and whatever the store moves aside (emptied
// per input), "pack" for the asset root.
const std::string& scratchDir() {
    // Never destroyed: the exit handler that removes the folder still needs its name.
    static const std::string* dir = new std::string([] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarnwick-fuzz-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        // A two-level catalogue, so that stored level names meet levels they may or may not match.
        std::filesystem::create_directories(pattern + "/pack/level01");
        std::ofstream(pattern + "/pack/Description.csv", std::ios::binary)
            << "resid,thumbnail,background,folderid\n01,thumb.png,bg.jpg,level01\n02,thumb.png,bg.jpg,level02\n";
        std::ofstream(pattern + "/pack/level01/DisplayName.csv", std::ios::binary) << "id,Name\nteapot,Teapot\n";
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchDir(), ignored);
        });
        return pattern;
    }());
    return *dir;
}

}  // namespace

// Opens arbitrary bytes as the store file and runs the start-up load over it (saved flags, the
// current game against a small catalogue, the resume record) and the sprite-names reader, as a
// damaged save would.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        fuzzQuietInit();
        tw::FileUtils::instance().setAssetRoot(scratchDir() + "/pack");
        return true;
    }();
    (void)ready;
    namespace fs = std::filesystem;
    const std::string storeDir = scratchDir() + "/store";
    fs::create_directories(storeDir);
    // A name of its own per input: the store hands back the memory store it keeps beside a file
    // it leaves alone whenever the same file is opened again.
    static unsigned long inputs = 0;
    const std::string file = storeDir + "/tarnwick-" + std::to_string(++inputs) + ".sqlite";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    tw::KeyValueStore::destroyInstance();
    tw::KeyValueStore::setStoreFile(file);
    tarnwick::DataManager::resetForTests();
    tarnwick::DataManager& manager = *tarnwick::DataManager::getInstance();
    manager.initload();  // the layouts are missing: the saved records are read all the same
    manager.loadSpriteNamesInfo();
    (void)tw::KeyValueStore::instance()->allEntries();
    tarnwick::DataManager::resetForTests();
    tw::KeyValueStore::destroyInstance();
    std::error_code ignored;
    fs::remove_all(storeDir, ignored);
    tw::AutoreleasePool::instance().clear();
    return 0;
}
