#pragma once

#include <map>
#include <string>

namespace tw::testing {

// The disk under the store, as a test wants it: an SQLite file system that hands every call to
// the real one and is the default while it lives (the store is closed on construction, so that
// it opens again through it). It can
//  - lose writes as a full disk or a failing one does: every write to the store's files (the
//    database, its write-ahead log, a rollback journal) fails with the given SQLite code;
//  - be nearly full: the store's files may grow only by so much in all, and what a file gives
//    back when it is cut short or deleted is room again;
//  - count the syncs of those files that reached the disk;
//  - lay out the store's files as a power cut leaves them: each as it was at its last sync.
// One at a time; the store is closed again when it goes.
class StoreDisk {
public:
    StoreDisk();
    ~StoreDisk();
    StoreDisk(const StoreDisk&) = delete;
    StoreDisk& operator=(const StoreDisk&) = delete;

    // From now on every write fails with `code` (SQLITE_FULL: no space left on the device,
    // SQLITE_IOERR_WRITE: an I/O error); SQLITE_OK lets writes through again.
    void failWrites(int code);
    // From now on the store's files may grow by `bytes` in all beyond what they hold now (the
    // free space of a nearly full disk); a write that would need more fails with SQLITE_FULL.
    void leaveRoom(long long bytes);
    // Syncs of the store's files since the start or the last resetSyncs.
    int syncs() const;
    void resetSyncs();
    // Writes to `toFile` (and `toFile`-wal) what a power cut leaves of the store file `fromFile`
    // (a full path) and its log: the bytes each held at its last sync, or when it was first
    // opened through this disk if it has not been synced since (a file that was there before
    // was on disk).
    void powerCut(const std::string& fromFile, const std::string& toFile) const;

    struct State {
        int failCode = 0;
        int syncs = 0;
        std::map<std::string, std::string> synced;  // file name -> bytes at its last sync
        long long room = -1;                        // bytes the files may still grow by; -1: any
        std::map<std::string, long long> sizes;     // file name -> size, of the files open or made
    };

private:
    State state_;
};

}  // namespace tw::testing
