#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/store/KeyValueStore.h"
#include "fuzz/FuzzQuiet.h"
#include "game/data/DataManager.h"

namespace {

// The asset root: a two-level catalogue, so that stored level names meet levels they may or may
// not match.
const std::string& packDir() {
    // Never destroyed: the exit handler that removes the folder still needs its name.
    static const std::string* dir = new std::string([] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarnwick-fuzz-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::filesystem::create_directories(pattern + "/level01");
        std::ofstream(pattern + "/Description.csv", std::ios::binary)
            << "resid,thumbnail,background,folderid\n01,thumb.png,bg.jpg,level01\n02,thumb.png,bg.jpg,level02\n";
        std::ofstream(pattern + "/level01/DisplayName.csv", std::ios::binary) << "id,Name\nteapot,Teapot\n";
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(packDir(), ignored);
        });
        return pattern;
    }());
    return *dir;
}

// The input waiting for the store's next connection.
const uint8_t* gInput = nullptr;
size_t gInputSize = 0;
bool gInputPending = false;

// Runs as SQLite opens each connection: the store's first one, on ":memory:", is given the
// input as its whole database file, so that no input touches the disk (a file per input made
// the target hundreds of times slower). A connection the store opens after that (its empty
// fallback when the input is unusable) starts empty, as a fresh file would.
int loadInput(sqlite3* db, const char**, const sqlite3_api_routines*) {
    if (!gInputPending) return SQLITE_OK;
    gInputPending = false;
    if (gInputSize == 0) return SQLITE_OK;  // an empty file is a fresh store
    auto* image = static_cast<unsigned char*>(sqlite3_malloc64(gInputSize));
    if (!image) return SQLITE_OK;
    std::memcpy(image, gInput, gInputSize);
    // A database that says it keeps a write-ahead log reads, without the log beside it, as the
    // same file in rollback mode; in memory it must say so, or it cannot be opened at all.
    for (size_t at : {size_t(18), size_t(19)})
        if (gInputSize > at && image[at] == 2) image[at] = 1;
    sqlite3_deserialize(db, "main", image, sqlite3_int64(gInputSize), sqlite3_int64(gInputSize),
                        SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    return SQLITE_OK;
}

}  // namespace

// Opens arbitrary bytes as the store's database and runs the start-up load over it (saved flags,
// the current game against a small catalogue, the resume and sprite-names records), as a damaged
// save would.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        fuzzQuietInit();
        tw::FileUtils::instance().setAssetRoot(packDir());
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&loadInput));
        return true;
    }();
    (void)ready;
    gInput = data;
    gInputSize = size;
    gInputPending = true;
    tw::KeyValueStore::destroyInstance();
    tw::KeyValueStore::setStoreFile(":memory:");
    tarnwick::DataManager::resetForTests();
    tarnwick::DataManager& manager = *tarnwick::DataManager::getInstance();
    manager.initload();  // the layouts are missing: the saved records are read all the same
    (void)tw::KeyValueStore::instance()->allEntries();
    tarnwick::DataManager::resetForTests();
    tw::KeyValueStore::destroyInstance();
    gInputPending = false;
    tw::AutoreleasePool::instance().clear();
    return 0;
}
