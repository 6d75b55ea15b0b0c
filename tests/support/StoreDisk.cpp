#include "tests/support/StoreDisk.h"

#include <sqlite3.h>

#include <cassert>
#include <filesystem>
#include <fstream>

#include "engine/store/KeyValueStore.h"

namespace tw::testing {

namespace {

StoreDisk::State* gState = nullptr;
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gVfs;

// One open file: ours in front, the real file's own state right behind it.
struct File {
    sqlite3_file base;
    const char* name;  // SQLite keeps it alive until the file closes
    bool tracked;      // the database, its log or its journal
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* own(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
sqlite3_file* real(sqlite3_file* file) { return own(file)->real(); }

// The whole file as it stands, read through the real file system.
std::string contents(sqlite3_file* file) {
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK || size <= 0) return std::string();
    std::string bytes(size_t(size), '\0');
    if (file->pMethods->xRead(file, bytes.data(), int(size), 0) != SQLITE_OK) return std::string();
    return bytes;
}

int xClose(sqlite3_file* file) { return real(file)->pMethods->xClose(real(file)); }
int xRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return real(file)->pMethods->xRead(real(file), buffer, amount, offset);
}
// The size a tracked file has after a write or a cut (the free room follows it).
void resize(File* f, long long size) {
    if (!f->tracked || !f->name || !gState) return;
    long long& known = gState->sizes[f->name];
    if (gState->room >= 0) gState->room -= size - known;
    known = size;
}

int xWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    File* f = own(file);
    if (f->tracked && gState && gState->failCode != SQLITE_OK) return gState->failCode;
    long long end = offset + amount;
    long long size = f->tracked && f->name && gState ? gState->sizes[f->name] : 0;
    if (f->tracked && gState && gState->room >= 0 && end > size && end - size > gState->room) return SQLITE_FULL;
    int rc = real(file)->pMethods->xWrite(real(file), buffer, amount, offset);
    if (rc == SQLITE_OK && end > size) resize(f, end);
    return rc;
}
int xTruncate(sqlite3_file* file, sqlite3_int64 size) {
    int rc = real(file)->pMethods->xTruncate(real(file), size);
    if (rc == SQLITE_OK && own(file)->tracked && own(file)->name && gState && size < gState->sizes[own(file)->name])
        resize(own(file), size);
    return rc;
}
int xSync(sqlite3_file* file, int flags) {
    int rc = real(file)->pMethods->xSync(real(file), flags);
    if (rc == SQLITE_OK && own(file)->tracked && gState) {
        ++gState->syncs;
        if (own(file)->name) gState->synced[own(file)->name] = contents(real(file));
    }
    return rc;
}
int xFileSize(sqlite3_file* file, sqlite3_int64* size) { return real(file)->pMethods->xFileSize(real(file), size); }
int xLock(sqlite3_file* file, int level) { return real(file)->pMethods->xLock(real(file), level); }
int xUnlock(sqlite3_file* file, int level) { return real(file)->pMethods->xUnlock(real(file), level); }
int xCheckReservedLock(sqlite3_file* file, int* out) {
    return real(file)->pMethods->xCheckReservedLock(real(file), out);
}
int xFileControl(sqlite3_file* file, int op, void* arg) {
    return real(file)->pMethods->xFileControl(real(file), op, arg);
}
int xSectorSize(sqlite3_file* file) { return real(file)->pMethods->xSectorSize(real(file)); }
int xDeviceCharacteristics(sqlite3_file* file) { return real(file)->pMethods->xDeviceCharacteristics(real(file)); }
int xShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return real(file)->pMethods->xShmMap(real(file), region, size, extend, out);
}
int xShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return real(file)->pMethods->xShmLock(real(file), offset, n, flags);
}
void xShmBarrier(sqlite3_file* file) { real(file)->pMethods->xShmBarrier(real(file)); }
int xShmUnmap(sqlite3_file* file, int deleteFlag) { return real(file)->pMethods->xShmUnmap(real(file), deleteFlag); }
int xFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return real(file)->pMethods->xFetch(real(file), offset, amount, out);
}
int xUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return real(file)->pMethods->xUnfetch(real(file), offset, page);
}

const sqlite3_io_methods kMethods = {
    3,
    xClose,
    xRead,
    xWrite,
    xTruncate,
    xSync,
    xFileSize,
    xLock,
    xUnlock,
    xCheckReservedLock,
    xFileControl,
    xSectorSize,
    xDeviceCharacteristics,
    xShmMap,
    xShmLock,
    xShmBarrier,
    xShmUnmap,
    xFetch,
    xUnfetch,
};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File* f = own(file);
    f->base.pMethods = nullptr;
    f->name = name;
    f->tracked = (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)) != 0;
    int rc = gReal->xOpen(gReal, name, f->real(), flags, outFlags);
    // The real file's methods must all be there for ours to hand calls on.
    if (rc == SQLITE_OK && f->real()->pMethods) {
        assert(f->real()->pMethods->iVersion >= 3);
        f->base.pMethods = &kMethods;
        // A file that was there before it was watched was on disk then (a closed store is).
        if (f->tracked && name && gState && !gState->synced.count(name)) gState->synced[name] = contents(f->real());
        sqlite3_int64 size = 0;
        if (f->tracked && name && gState && f->real()->pMethods->xFileSize(f->real(), &size) == SQLITE_OK)
            gState->sizes[name] = size;
    }
    return rc;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    if (gState) {
        gState->synced.erase(name);
        auto known = gState->sizes.find(name);
        if (known != gState->sizes.end()) {
            if (gState->room >= 0) gState->room += known->second;
            gState->sizes.erase(known);
        }
    }
    return gReal->xDelete(gReal, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return gReal->xAccess(gReal, name, flags, out); }
int xFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return gReal->xFullPathname(gReal, name, size, out);
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace

StoreDisk::StoreDisk() {
    assert(!gState && "one StoreDisk at a time");
    KeyValueStore::destroyInstance();
    gReal = sqlite3_vfs_find(nullptr);
    gVfs = *gReal;
    gVfs.pNext = nullptr;
    gVfs.zName = "tw-store-disk";
    gVfs.szOsFile = int(sizeof(File)) + gReal->szOsFile;
    gVfs.xOpen = xOpen;
    gVfs.xDelete = xDelete;
    gVfs.xAccess = xAccess;
    gVfs.xFullPathname = xFullPathname;
    gState = &state_;
    sqlite3_vfs_register(&gVfs, 1);
}

StoreDisk::~StoreDisk() {
    KeyValueStore::destroyInstance();
    sqlite3_vfs_unregister(&gVfs);
    sqlite3_vfs_register(gReal, 1);
    gState = nullptr;
}

void StoreDisk::failWrites(int code) { state_.failCode = code; }

void StoreDisk::leaveRoom(long long bytes) { state_.room = bytes; }

int StoreDisk::syncs() const { return state_.syncs; }

void StoreDisk::resetSyncs() { state_.syncs = 0; }

void StoreDisk::powerCut(const std::string& fromFile, const std::string& toFile) const {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(toFile + suffix);
    for (const char* suffix : {"", "-wal"}) {
        auto synced = state_.synced.find(fromFile + suffix);
        if (synced != state_.synced.end()) writeFile(toFile + suffix, synced->second);
    }
}

}  // namespace tw::testing
