#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StoreDisk.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using tw::KeyValueStore;

namespace {

// A fresh directory per test, a store file inside it, and the log lines the test produced.
class StoreTest : public ::testing::Test {
protected:
    // The "save" folder is deliberately not created here, so the first use of the store has to
    // create it. Tests that place a file there themselves must make the folder first.
    void SetUp() override {
        dir_ = temp_.path();
        file_ = dir_ + "/save/tarnwick.sqlite";
        KeyValueStore::destroyInstance();
        KeyValueStore::setStoreFile(file_);
    }
    // The instance and the store file path are process-wide state that outlives the fixture. This
    // runs before the members are destroyed, so the store is closed while temp_ still exists.
    void TearDown() override {
        KeyValueStore::destroyInstance();
        KeyValueStore::setStoreFile("");
    }

    // Looks the instance up on every call, because reopen() and destroyInstance() replace it. Do
    // not keep the returned reference across either of them.
    KeyValueStore& store() { return *KeyValueStore::instance(); }
    // Opens the new instance at once instead of leaving it to the next store() call, so whatever
    // opening does to the file has happened when this returns.
    void reopen() {
        KeyValueStore::destroyInstance();
        KeyValueStore::instance();
    }
    // The warnings and errors logged, one "[tag] message" line each.
    std::string logText() const {
        std::string all;
        for (const auto& line : log_.lines())
            if (line.level >= tw::LogLevel::Warning) all += "[" + line.tag + "] " + line.message + "\n";
        return all;
    }

    tw::testing::TempDir temp_{"tw-store"};
    std::string dir_;
    std::string file_;
    tw::testing::LogCapture log_;
};

// A value of each type the store reads; a default picks the getter that reads it.
using StoredValue = std::variant<bool, int, float, double, std::string>;

// The alternative held by the fallback picks the getter, and the result comes back in that same
// alternative. Comparing two StoredValues therefore compares types too: key "int" holding 3, read
// with fallback 0.f, gives 3.f, which equals StoredValue(3.f) but not StoredValue(3).
StoredValue readAs(KeyValueStore& store, const std::string& key, const StoredValue& fallback) {
    return std::visit(
        [&](const auto& value) -> StoredValue {
            using T = std::decay_t<decltype(value)>;
            // The lambda takes its argument by const reference, so T has to be the decayed type.
            // Without that no is_same test would match and every read would fall through to
            // getStringForKey.
            if constexpr (std::is_same_v<T, bool>) return store.getBoolForKey(key, value);
            else if constexpr (std::is_same_v<T, int>) return store.getIntegerForKey(key, value);
            else if constexpr (std::is_same_v<T, float>) return store.getFloatForKey(key, value);
            else if constexpr (std::is_same_v<T, double>) return store.getDoubleForKey(key, value);
            else return store.getStringForKey(key, value);
        },
        fallback);
}

// Reads one value straight from the file with a second connection, bypassing the store.
std::string readRaw(const std::string& file, const std::string& key) {
    sqlite3* db = nullptr;
    // This marker survives when the file cannot be opened, the table does not exist, the read is
    // refused or the key has no row. A test that expects "<absent>" should also check a key that
    // is present, to rule out the other causes.
    std::string result = "<absent>";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        // If the table is missing, select stays null, the bind and step below return error codes,
        // and the result remains "<absent>".
        sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &select, nullptr);
        // A length of -1 binds the key up to its first NUL byte, so keys with an embedded NUL
        // cannot be looked up here.
        sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(select) == SQLITE_ROW) result = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        sqlite3_finalize(select);
    }
    // SQLite usually hands back a connection even when opening fails, so the close stands outside
    // the success branch.
    sqlite3_close(db);
    return result;
}

TEST_F(StoreTest, AbsentKeysReadAsTheCallersDefault) {
    // Both booleans are listed so that a getter returning a fixed value instead of the caller's
    // default would fail on one of them.
    for (const StoredValue& fallback : {StoredValue(true), StoredValue(false), StoredValue(-7), StoredValue(0.25f),
                                        StoredValue(2.5), StoredValue(std::string("fallback"))}) {
        EXPECT_EQ(readAs(store(), "missing", fallback), fallback);
    }
    EXPECT_FALSE(store().hasKey("missing"));
}

TEST_F(StoreTest, EveryTypeRoundTripsThroughAReopen) {
    store().setBoolForKey("b", true);
    // The lowest int is spelled as a subtraction because 2147483648 does not fit an int, so its
    // negated literal would have a wider type.
    store().setIntegerForKey("i", -2147483647 - 1);
    // Neither 0.3f nor one third is exact in binary or short in decimal, so the exact comparisons
    // after the reopen fail if the store keeps too few digits.
    store().setFloatForKey("f", 0.3f);
    store().setDoubleForKey("d", 1.0 / 3.0);
    // The explicit length keeps the embedded NUL: 5 bytes for the accented word, 5 for " with", 1
    // for the NUL and 3 for "nul" make 14. Built from the literal alone, the string would end
    // after 10 bytes.
    store().setStringForKey("s", std::string("caf\xC3\xA9 with\0nul", 14));
    store().setStringForKey("empty", "");
    reopen();
    EXPECT_TRUE(store().getBoolForKey("b", false));
    EXPECT_EQ(store().getIntegerForKey("i", 0), -2147483647 - 1);
    EXPECT_EQ(store().getFloatForKey("f", 0.f), 0.3f);
    EXPECT_EQ(store().getDoubleForKey("d", 0.0), 1.0 / 3.0);
    EXPECT_EQ(store().getStringForKey("s", ""), std::string("caf\xC3\xA9 with\0nul", 14));
    // The fallback "x" differs from the stored value, so an empty string that was saved cannot be
    // mistaken for a missing key.
    EXPECT_EQ(store().getStringForKey("empty", "x"), "");
    EXPECT_TRUE(store().hasKey("empty"));
}

TEST_F(StoreTest, SettingAgainReplacesValueAndType) {
    store().setIntegerForKey("k", 5);
    store().setStringForKey("k", "five");
    // Must be an ASSERT, because the next line indexes the first entry.
    ASSERT_EQ(store().allEntries().size(), 1u);
    EXPECT_EQ(store().allEntries()[0].type, "string");
    EXPECT_EQ(store().getStringForKey("k", ""), "five");
    store().deleteValueForKey("k");
    EXPECT_FALSE(store().hasKey("k"));
    EXPECT_EQ(store().getIntegerForKey("k", 9), 9);
}

TEST_F(StoreTest, ReadsOfAnotherTypeConvertSensibly) {
    store().setIntegerForKey("int", 3);
    store().setFloatForKey("float", 2.75f);
    store().setFloatForKey("negative", -2.75f);
    store().setBoolForKey("bool", true);
    store().setStringForKey("numeric", "42");
    store().setStringForKey("real", "0.5");
    store().setStringForKey("word", "abc");
    store().setStringForKey("true", "true");
    store().setDoubleForKey("huge", 1e30);

    // Each read: the key, the caller's default (which picks the getter) and what it reads as.
    struct Read {
        std::string key;
        StoredValue fallback, expected;
        const char* why = "";
    };
    // Floats become ints by dropping the fraction towards zero, so -2.75 reads as -2 and not -3.
    // "real" is read with default 7 and gives 0, which shows that "0.5" is parsed and then
    // truncated instead of being rejected. "word" is read as a bool with both defaults to prove
    // that the default itself comes back.
    const Read reads[] = {
        {"int", 0.f, 3.f},     {"int", std::string(), std::string("3")},
        {"int", false, true},  {"float", 0, 2},
        {"negative", 0, -2},   {"float", std::string(), std::string("2.75")},
        {"bool", 0, 1},        {"bool", std::string(), std::string("true")},
        {"numeric", 0, 42},    {"real", 0.f, 0.5f},
        {"real", 7, 0},        {"word", 7, 7, "unparsable text gives the default"},
        {"word", true, true},  {"word", false, false},
        {"true", false, true}, {"huge", 0, 2147483647, "out of range clamps"},
    };
    for (const Read& r : reads) {
        EXPECT_EQ(readAs(store(), r.key, r.fallback), r.expected) << r.key << " " << r.why;
    }
}

TEST_F(StoreTest, AllEntriesListsKeysInByteOrderWithTypeAndText) {
    store().setStringForKey("b", "x");
    store().setBoolForKey("a", false);
    store().setFloatForKey("C", 0.1f);
    store().setIntegerForKey("a2", 12);
    auto entries = store().allEntries();
    ASSERT_EQ(entries.size(), 4u);
    std::vector<std::string> got;
    for (const auto& e : entries) got.push_back(e.key + "|" + e.type + "|" + e.value);
    // Upper case sorts before lower case in byte order ('C' is 0x43, 'a' is 0x61), and "a" comes
    // before "a2" as its prefix. The float must be listed as "0.1", not with the extra digits that
    // 0.1f shows when widened to a double.
    EXPECT_EQ(got, (std::vector<std::string>{"C|float|0.1", "a|bool|false", "a2|int|12", "b|string|x"}));
}

TEST_F(StoreTest, KeysAreDataNeverSql) {
    // Pasted into a quoted SQL statement, this key would close the string and run a second
    // statement that drops the table. Bound as a parameter it is just an odd key.
    const std::string hostile = "x'); DROP TABLE entries; --";
    store().setStringForKey(hostile, "still here");
    store().setIntegerForKey("plain", 1);
    // Eight bytes: "k", a NUL and "suffix". If the store cut keys at the NUL, this one would
    // collide with the plain "k" set below, the two values would overwrite each other and the
    // count at the end would be 3 instead of 4.
    std::string withNul("k\0suffix", 8);
    store().setIntegerForKey(withNul, 2);
    store().setIntegerForKey("k", 3);
    reopen();
    EXPECT_EQ(store().getStringForKey(hostile, ""), "still here");
    EXPECT_EQ(store().getIntegerForKey("plain", 0), 1);
    EXPECT_EQ(store().getIntegerForKey(withNul, 0), 2);
    EXPECT_EQ(store().getIntegerForKey("k", 0), 3);
    EXPECT_EQ(store().allEntries().size(), 4u);
}

TEST_F(StoreTest, EverySetOutsideABatchIsOnDiskAtOnce) {
    store().setIntegerForKey("now", 11);
    // The store is still open here, so the second connection can see the value only if the set was
    // already committed.
    EXPECT_EQ(readRaw(file_, "now"), "11");
}

TEST_F(StoreTest, AClosedStoreIsOneFileWithItsLogFoldedBack) {
    store().setIntegerForKey("now", 11);
    KeyValueStore::destroyInstance();
    // Both side-file names are checked, so the test holds whichever journal mode the store uses.
    // The raw read that follows shows the value is in the main file.
    EXPECT_FALSE(fs::exists(file_ + "-wal"));
    EXPECT_FALSE(fs::exists(file_ + "-journal"));
    EXPECT_EQ(readRaw(file_, "now"), "11");
}

TEST_F(StoreTest, CommittedBatchIsKeptAndUncommittedBatchLeavesNoTrace) {
    store().setIntegerForKey("a", 1);
    {
        KeyValueStore::Transaction batch;
        store().setIntegerForKey("a", 2);
        store().setIntegerForKey("b", 2);
        EXPECT_EQ(store().getIntegerForKey("a", 0), 2) << "the batch reads its own writes";
        EXPECT_EQ(readRaw(file_, "a"), "1") << "nothing reaches the file before the commit";
        batch.commit();
    }
    EXPECT_EQ(readRaw(file_, "b"), "2");
    {
        // This scope ends without a commit, so its destructor has to undo two overwrites or
        // inserts and also the deletion: "a" goes back to 2, "b" returns and "c" never existed.
        KeyValueStore::Transaction batch;
        store().setIntegerForKey("a", 3);
        store().setIntegerForKey("c", 3);
        store().deleteValueForKey("b");
    }
    reopen();
    EXPECT_EQ(store().getIntegerForKey("a", 0), 2);
    EXPECT_EQ(store().getIntegerForKey("b", 0), 2);
    EXPECT_FALSE(store().hasKey("c"));
}

TEST_F(StoreTest, NestedScopesJoinTheOuterBatch) {
    {
        KeyValueStore::Transaction outer;
        store().setIntegerForKey("a", 1);
        {
            KeyValueStore::Transaction inner;
            store().setIntegerForKey("b", 1);
            inner.commit();
        }
        EXPECT_EQ(readRaw(file_, "b"), "<absent>") << "an inner commit does not end the outer batch";
        outer.commit();
    }
    EXPECT_EQ(readRaw(file_, "a"), "1");
    EXPECT_EQ(readRaw(file_, "b"), "1");

    {
        KeyValueStore::Transaction outer;
        store().setIntegerForKey("a", 2);
        {
            // The inner scope is left without a commit while the outer one does commit. The batch
            // is all or nothing, so "a" must stay 1 even though its write of 2 was made directly
            // in the outer scope.
            KeyValueStore::Transaction inner;
            store().setIntegerForKey("b", 2);
        }
        outer.commit();
    }
    reopen();
    EXPECT_EQ(store().getIntegerForKey("a", 0), 1) << "an abandoned inner scope spoils the whole batch";
    EXPECT_EQ(store().getIntegerForKey("b", 0), 1);
    EXPECT_NE(logText().find("rolled back"), std::string::npos) << logText();
}

TEST_F(StoreTest, ReleasingTheStoreDuringABatchWaitsForItsCommit) {
    {
        KeyValueStore::Transaction batch;
        store().setFloatForKey("volume", 0.5f);
        // The release comes while a write is pending. Neither "volume", written before it, nor
        // "after", written through a fresh store() lookup, may be lost when the batch commits.
        KeyValueStore::destroyInstance();
        store().setIntegerForKey("after", 1);
        batch.commit();
    }
    reopen();
    EXPECT_EQ(store().getFloatForKey("volume", 0.f), 0.5f);
    EXPECT_EQ(store().getIntegerForKey("after", 0), 1);
}

TEST_F(StoreTest, DefaultFileLivesInTheWritablePathWhichIsCreated) {
    auto& files = tw::FileUtils::instance();
    files.setWritablePath(dir_ + "/data/nested");
    files.setApplicationName("tarnwick");
    KeyValueStore::destroyInstance();
    // An empty path selects the default file, built from the writable path and the application
    // name: dir_ + "/data/nested" and "tarnwick" give ".../data/nested/tarnwick.sqlite".
    KeyValueStore::setStoreFile("");
    EXPECT_EQ(KeyValueStore::getStoreFile(), dir_ + "/data/nested/tarnwick.sqlite");
    // Removes the folder in case one of the calls above created it, so that only opening the store
    // can bring it back.
    fs::remove_all(dir_ + "/data");
    store().setBoolForKey("x", true);
    EXPECT_TRUE(fs::is_regular_file(dir_ + "/data/nested/tarnwick.sqlite"));
}

// A write the disk refuses (no space, an I/O error) is told to the listener, once per lost set,
// delete or batch, and the store says its latest write failed until one is saved again.
TEST_F(StoreTest, ALostWriteIsToldAndTheNextSavedOneClearsIt) {
    for (int code : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
        SCOPED_TRACE(code);
        std::vector<std::string> told;
        KeyValueStore::setFailureListener([&told](const std::string& what) { told.push_back(what); });
        tw::testing::StoreDisk disk;
        store().setIntegerForKey("a", 1);
        EXPECT_FALSE(store().lastWriteFailed());

        disk.failWrites(code);
        store().setIntegerForKey("a", 2);
        store().deleteValueForKey("a");
        {
            KeyValueStore::Transaction batch;
            store().setIntegerForKey("b", 1);
            store().setIntegerForKey("c", 1);
            EXPECT_FALSE(batch.commit());
        }
        EXPECT_EQ(told.size(), 3u);
        for (const std::string& what : told) EXPECT_NE(what.find("\"" + file_ + "\""), std::string::npos) << what;
        EXPECT_TRUE(store().lastWriteFailed());
        EXPECT_EQ(store().getIntegerForKey("a", 0), 1);

        disk.failWrites(SQLITE_OK);
        store().setIntegerForKey("a", 3);
        EXPECT_FALSE(store().lastWriteFailed());
        EXPECT_EQ(told.size(), 3u);
        KeyValueStore::setFailureListener(nullptr);
        reopen();
        EXPECT_EQ(store().getIntegerForKey("a", 0), 3);
        EXPECT_FALSE(store().hasKey("b"));
    }
}

// A nearly full disk: the log grows with every commit until it is folded back (after a
// thousand pages), so it could take all the room while the values need a few pages. Regression:
// with 256 KiB free, every save failed after some sixty commits and wins were lost for good.
// The keys are there before the disk fills (as a game's are after its first save), so folding
// the log back needs no new room.
TEST_F(StoreTest, OnANearlyFullDiskTheLogGivesBackItsRoomAndTheSavesGoOn) {
    using Durability = KeyValueStore::Durability;
    const struct {
        const char* name;
        int keysPerCommit;  // 0: plain sets outside a batch
        Durability durability;
    } cases[] = {
        {"sets", 0, Durability::Normal},
        {"batches", 3, Durability::Normal},
        {"synced batches", 3, Durability::Synced},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeyValueStore::setStoreFile(dir_ + "/" + c.name + ".sqlite");
        std::vector<std::string> told;
        KeyValueStore::setFailureListener([&told](const std::string& what) { told.push_back(what); });
        tw::testing::StoreDisk disk;
        store().setStringForKey("kept", "yes");
        for (const char* key : {"count", "count0", "count1", "count2"}) store().setIntegerForKey(key, -1);
        reopen();
        disk.leaveRoom(256 * 1024);
        for (int i = 0; i < 300; ++i) {
            if (c.keysPerCommit == 0) {
                store().setIntegerForKey("count", i);
                continue;
            }
            KeyValueStore::Transaction batch(c.durability);
            for (int k = 0; k < c.keysPerCommit; ++k) store().setIntegerForKey("count" + std::to_string(k), i);
            EXPECT_TRUE(batch.commit()) << "commit " << i;
        }
        EXPECT_TRUE(told.empty()) << told.front();
        EXPECT_FALSE(store().lastWriteFailed());
        KeyValueStore::setFailureListener(nullptr);
        reopen();
        EXPECT_EQ(store().getIntegerForKey(c.keysPerCommit ? "count0" : "count", 0), 299);
        EXPECT_EQ(store().getStringForKey("kept", ""), "yes");
    }
}

// A synced batch is on disk when its commit returns: a power cut straight after keeps it, also
// when only an inner scope asked for it (the log is then folded into the file); a plain batch
// may be lost. A plain write after a synced batch syncs nothing again.
TEST_F(StoreTest, ASyncedBatchSurvivesAPowerCut) {
    using Durability = KeyValueStore::Durability;
    const struct {
        const char* name;
        Durability outer, inner;
        bool kept;
    } cases[] = {
        {"plain", Durability::Normal, Durability::Normal, false},
        {"synced", Durability::Synced, Durability::Normal, true},
        {"synced-inside", Durability::Normal, Durability::Synced, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir_ + "/" + c.name + ".sqlite", cut = dir_ + "/" + c.name + "-cut.sqlite";
        KeyValueStore::setStoreFile(file);
        tw::testing::StoreDisk disk;
        store().setIntegerForKey("before", 1);
        {
            KeyValueStore::Transaction outer(c.outer);
            {
                KeyValueStore::Transaction inner(c.inner);
                store().setIntegerForKey("won", 1);
                EXPECT_TRUE(inner.commit());
            }
            EXPECT_TRUE(outer.commit());
        }
        if (c.outer == Durability::Synced) {
            disk.resetSyncs();
            store().setIntegerForKey("after", 1);
            EXPECT_EQ(disk.syncs(), 0) << "back to plain commits";
        }
        disk.powerCut(file, cut);
        EXPECT_EQ(readRaw(cut, "won"), c.kept ? "1" : "<absent>");
    }
}

// --- failing batches ------------------------------------------------------------------------

// The store's own connection, caught as SQLite opens it, so a test can inject a fault on it.
sqlite3*& caughtConnection() {
    static sqlite3* db = nullptr;
    return db;
}

// Has the signature SQLite calls for an automatic extension, which runs for each connection being
// opened. It must return SQLITE_OK, as an error would make the open itself fail.
int catchConnection(sqlite3* db, const char**, const sqlite3_api_routines*) {
    caughtConnection() = db;
    return SQLITE_OK;
}

// Reopens the store and returns the connection it opened.
sqlite3* reopenCatchingConnection() {
    // The old instance must go first, or instance() would open nothing. The pointer is then
    // cleared so that a null result means no connection was opened. The returned connection
    // belongs to the store and is valid only until the store closes it.
    KeyValueStore::destroyInstance();
    caughtConnection() = nullptr;
    auto entry = reinterpret_cast<void (*)()>(&catchConnection);
    sqlite3_auto_extension(entry);
    KeyValueStore::instance();
    // The registration covers the whole process. Left in place, it would also catch the
    // connections of readRaw() and of other tests, and overwrite the pointer to the store's own.
    sqlite3_cancel_auto_extension(entry);
    return caughtConnection();
}

long long pragmaValue(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    long long value = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        value = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    return value;
}

// Where the fault strikes: the batch cannot start (another writer holds the file), a large
// value hits a full disk half-way through (SQLite then rolls the transaction back by itself),
// or the commit is refused (a commit hook on the store's connection turns it into a rollback).
enum class Fault { AtStart, MidBatch, AtCommit };

struct FaultCase {
    const char* name;
    Fault fault;
    const char* logged;  // part of the reason the log gives
    friend void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }
};

class FailingBatchTest : public StoreTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    void TearDown() override {
        // A failed ASSERT can leave the test with the other connection still holding its lock. The
        // lock is dropped before the base class closes the store, so that the store does not meet
        // it while closing.
        if (other_) {
            sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other_);
        }
        StoreTest::TearDown();
    }
    // An ASSERT that fails here returns from this helper only, not from the test. The handle stays
    // in other_, where TearDown() finds and closes it.
    void otherConnection(const char* sql) {
        ASSERT_EQ(sqlite3_open(file_.c_str(), &other_), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other_, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void releaseOther() {
        sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other_);
        other_ = nullptr;
    }
    sqlite3* other_ = nullptr;
};

TEST_P(FailingBatchTest, SavesNothingOfTheBatchAndTheNextBatchWorks) {
    const Fault fault = GetParam().fault;
    store().setIntegerForKey("a", 1);
    store().setStringForKey("kept", "yes");
    sqlite3* db = reopenCatchingConnection();
    ASSERT_NE(db, nullptr);
    // One mebibyte, more than any SQLite page can hold, so storing it has to add pages to the
    // file.
    const std::string big(1 << 20, 'x');

    // The lock is taken after the store has opened its connection and before the batch begins, so
    // it is the start of the batch that fails and not the opening of the file.
    if (fault == Fault::AtStart) otherConnection("BEGIN EXCLUSIVE");
    {
        KeyValueStore::Transaction batch;
        store().setIntegerForKey("a", 2);
        store().setIntegerForKey("b", 2);
        if (fault == Fault::MidBatch) {
            // Caps the file at the size it has now, counting pages this batch already added. "a"
            // and "b" are in by then, and "big" needs new pages, so its write is the one that
            // fails as if the disk were full. The comparison matters because SQLite does not lower
            // the limit below the current size.
            const long long pages = pragmaValue(db, "PRAGMA page_count");
            ASSERT_EQ(pragmaValue(db, "PRAGMA max_page_count = " + std::to_string(pages)), pages);
        }
        store().setStringForKey("big", big);
        store().setIntegerForKey("c", 3);
        store().deleteValueForKey("kept");
        // SQLite has already ended the transaction by itself here, so a plain write of "c" or
        // deletion of "kept" would now commit on its own. These checks require the store to refuse
        // the rest of the batch until its scope ends.
        if (fault == Fault::MidBatch) {
            EXPECT_EQ(store().getIntegerForKey("a", 0), 1) << "the rest of the batch reads what the file holds";
            EXPECT_FALSE(store().hasKey("b"));
            EXPECT_FALSE(store().hasKey("c")) << "no write after the failure is saved on its own";
            EXPECT_EQ(store().getStringForKey("kept", ""), "yes");
            EXPECT_EQ(readRaw(file_, "c"), "<absent>");
            // Lifts the cap before the commit. The commit must still report failure although there
            // is room again, and the next batch needs that room for its own "big".
            ASSERT_EQ(pragmaValue(db, "PRAGMA max_page_count = 1000000"), 1000000);
        }
        // A commit hook that returns non-zero makes SQLite roll back instead of committing. It is
        // set last, so the writes of the batch succeed and only the commit fails, and it is
        // removed again before the next batch.
        if (fault == Fault::AtCommit)
            sqlite3_commit_hook(
                db, [](void*) { return 1; }, nullptr);
        EXPECT_FALSE(batch.commit());
        EXPECT_FALSE(batch.commit()) << "asking again gives the same answer";
        if (fault == Fault::AtCommit) sqlite3_commit_hook(db, nullptr, nullptr);
    }
    // An exclusive lock can shut out readers as well, and readRaw() would then report "<absent>"
    // for every key, including "a" and "kept".
    if (other_) releaseOther();

    for (const char* key : {"b", "c", "big"}) EXPECT_EQ(readRaw(file_, key), "<absent>") << key;
    EXPECT_EQ(readRaw(file_, "a"), "1");
    EXPECT_EQ(readRaw(file_, "kept"), "yes");
    EXPECT_EQ(store().getIntegerForKey("a", 0), 1) << "the store reads what the file holds";
    EXPECT_FALSE(store().hasKey("b"));
    EXPECT_FALSE(store().hasKey("big"));
    EXPECT_EQ(store().getStringForKey("kept", ""), "yes");
    const std::string log = logText();
    EXPECT_NE(log.find("\"" + file_ + "\""), std::string::npos) << log;
    EXPECT_NE(log.find(GetParam().logged), std::string::npos) << log;
    // A failed batch is reported with its real cause, and must not also be logged in the words
    // used for a batch whose scope was abandoned.
    EXPECT_EQ(log.find("was rolled back"), std::string::npos) << log;

    {
        // Runs on the same connection, without a reopen, to show that the failed batch left no
        // open transaction or failure mark behind.
        KeyValueStore::Transaction next;
        store().setIntegerForKey("a", 4);
        store().setStringForKey("big", big);
        store().deleteValueForKey("kept");
        EXPECT_TRUE(next.commit());
    }
    reopen();
    EXPECT_EQ(store().getIntegerForKey("a", 0), 4);
    EXPECT_EQ(store().getStringForKey("big", ""), big);
    EXPECT_FALSE(store().hasKey("kept"));
    EXPECT_FALSE(store().hasKey("b"));
}

INSTANTIATE_TEST_SUITE_P(Fault, FailingBatchTest,
                         ::testing::Values(FaultCase{"AtStart", Fault::AtStart, "cannot start it"},
                                           FaultCase{"MidBatch", Fault::MidBatch, "cannot write key \"big\""},
                                           FaultCase{"AtCommit", Fault::AtCommit, "cannot commit a batch"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, ACommittedBatchSaysSoAndAnInnerCommitSaysWhetherTheBatchStillStands) {
    KeyValueStore::Transaction outer;
    store().setIntegerForKey("a", 1);
    {
        KeyValueStore::Transaction inner;
        // True here means only that the batch can still be committed. Nothing is on disk until the
        // outer commit.
        EXPECT_TRUE(inner.commit());
    }
    EXPECT_TRUE(outer.commit());
    // The outer object is still in scope, so the value is visible as soon as commit() returns and
    // does not wait for the destructor.
    EXPECT_EQ(readRaw(file_, "a"), "1");
}

// --- crash safety ---------------------------------------------------------------------------

constexpr int kBatchKeys = 300;

std::string batchKey(int i) { return "key" + std::to_string(i); }

// Runs `work` in a child process with a fresh store on `file`; `work` writes one byte to the
// pipe when it reaches the point the parent waits for. The parent then kills the child.
void killChildAtMarker(const std::string& file, void (*work)(int markerFd)) {
    // An open SQLite connection must not be carried across fork(), so the parent closes its store
    // first and the child opens its own.
    KeyValueStore::destroyInstance();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        KeyValueStore::setStoreFile(file);
        work(fds[1]);
        // Reached only if the work returns. _exit() skips the destructors and exit handlers the
        // child inherited from the test process, and the parent's WIFSIGNALED check then fails the
        // test.
        _exit(0);
    }
    // The parent must give up its copy of the write end. Otherwise a child that died early would
    // leave the read below waiting forever instead of seeing end of file.
    close(fds[1]);
    char marker = 0;
    ASSERT_EQ(read(fds[0], &marker, 1), 1) << "the child died before its marker";
    // SIGKILL cannot be caught, so no destructor in the child gets to roll back or close anything.
    // Waiting for the child ensures its file locks are gone before the parent opens the store.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the child was meant to be killed mid-work";
}

// Writes one number under all the keys in one batch, so a batch saved only in part shows up as
// keys with different numbers.
void writeGeneration(int generation) {
    KeyValueStore::Transaction batch;
    for (int i = 0; i < kBatchKeys; ++i) KeyValueStore::instance()->setIntegerForKey(batchKey(i), generation);
    batch.commit();
}

TEST_F(StoreTest, ProcessKilledInTheMiddleOfABatchLeavesTheOldState) {
    writeGeneration(1);
    killChildAtMarker(file_, [](int markerFd) {
        KeyValueStore::Transaction batch;
        for (int i = 0; i < kBatchKeys; ++i) {
            KeyValueStore::instance()->setIntegerForKey(batchKey(i), 2);
            // With 300 keys the marker is sent at i == 150, after 151 writes, while the
            // transaction is open.
            if (i == kBatchKeys / 2) {
                (void)!write(markerFd, "m", 1);
                pause();  // killed here, half the batch written
            }
        }
        batch.commit();
    });
    // The first store() call opens the file the killed child left behind, so any recovery happens
    // here. Each key must read 1; a 2 would come from the unfinished batch.
    for (int i = 0; i < kBatchKeys; ++i) ASSERT_EQ(store().getIntegerForKey(batchKey(i), 0), 1) << batchKey(i);
    store().setIntegerForKey("writable", 1);
    EXPECT_EQ(store().getIntegerForKey("writable", 0), 1) << "the store is usable after the crash";
}

TEST_F(StoreTest, ProcessKilledWhileBatchesCommitLeavesOneWholeGeneration) {
    writeGeneration(0);
    killChildAtMarker(file_, [](int markerFd) {
        for (int generation = 1;; ++generation) {
            writeGeneration(generation);
            // The child keeps committing after the marker, so the kill lands at an unpredictable
            // point. If it strikes during generation 8, all keys must read 7, or all 8 if that
            // commit got through, but never a mixture.
            if (generation == 3) (void)!write(markerFd, "m", 1);
        }
    });
    int generation = store().getIntegerForKey(batchKey(0), -1);
    EXPECT_GE(generation, 3);
    for (int i = 0; i < kBatchKeys; ++i) {
        ASSERT_EQ(store().getIntegerForKey(batchKey(i), -1), generation) << batchKey(i);
    }
}

// --- unusable files -----------------------------------------------------------------------

enum class Damage { Garbage, Truncated, Directory, ForeignSchema, WrongColumns };

struct DamageCase {
    const char* name;
    Damage damage;
    friend void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }
};

class DamagedStoreTest : public StoreTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    // Leaves a file or directory of the given kind at file_ with no connection open on it. The
    // folder is made first because most kinds write there before the store has ever run.
    void damage(Damage kind) {
        fs::create_directories(fs::path(file_).parent_path());
        switch (kind) {
            case Damage::Garbage: {
                std::ofstream out(file_, std::ios::binary);
                // A fixed pattern starting 0, 138, 25, so each run tests the same bytes. It does
                // not begin with the "SQLite format 3" header, so SQLite does not take it for a
                // database.
                for (int i = 0; i < 5000; ++i) out.put(static_cast<char>((i * 7919) % 251));
                break;
            }
            // The values alone come to 400,000 bytes, so the third that is kept still starts with
            // a proper header but lacks pages it refers to. The inner scope ends the batch before
            // the store is released, and the store is closed before the cut so that the main file
            // is complete.
            case Damage::Truncated: {
                {
                    KeyValueStore::Transaction fill;
                    for (int i = 0; i < 2000; ++i) store().setStringForKey(batchKey(i), std::string(200, 'v'));
                    fill.commit();
                }
                KeyValueStore::destroyInstance();
                fs::resize_file(file_, fs::file_size(file_) / 3);
                break;
            }
            case Damage::Directory:
                // The directory gets a child so that it is not empty, and so the test can tell
                // that it was moved with its contents.
                fs::create_directories(file_ + "/inside");
                break;
            case Damage::ForeignSchema:
                rawExec("CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
                break;
            case Damage::WrongColumns:
                rawExec("CREATE TABLE entries (key TEXT, value TEXT);");
                break;
        }
    }
    void rawExec(const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreStarts) {
    damage(GetParam().damage);
    const std::string moved = file_ + ".corrupt-1";
    // Taken before the first store() call, which is what moves the damaged file away. Afterwards
    // file_ names the fresh store.
    const bool wasDirectory = fs::is_directory(file_);
    const auto originalSize = wasDirectory ? 0 : fs::file_size(file_);

    store().setStringForKey("fresh", "yes");
    EXPECT_EQ(store().getStringForKey("fresh", ""), "yes");
    reopen();
    EXPECT_EQ(store().getStringForKey("fresh", ""), "yes") << "the fresh store persists";

    ASSERT_TRUE(fs::exists(moved)) << "the damaged file is kept for inspection";
    if (wasDirectory) {
        EXPECT_TRUE(fs::is_directory(moved + "/inside"));
    } else {
        EXPECT_EQ(fs::file_size(moved), originalSize) << "moved, not rewritten";
    }
    const std::string log = logText();
    EXPECT_NE(log.find("\"" + file_ + "\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"" + moved + "\""), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedStoreTest,
                         ::testing::Values(DamageCase{"Garbage", Damage::Garbage},
                                           DamageCase{"Truncated", Damage::Truncated},
                                           DamageCase{"Directory", Damage::Directory}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that passes "PRAGMA integrity_check" is never moved, even when it is not a store: the
// run keeps its values in memory and the file stays as it was.
TEST_F(DamagedStoreTest, ASoundDatabaseOfAnotherKindIsLeftAlone) {
    for (Damage kind : {Damage::ForeignSchema, Damage::WrongColumns}) {
        KeyValueStore::destroyInstance();
        fs::remove_all(fs::path(file_).parent_path());
        damage(kind);
        const auto size = fs::file_size(file_);
        // A run that cannot save keeps its values across a reopen of the same path. Without this
        // detour the second kind could be answered from the memory of the first instead of from
        // the newly made file.
        KeyValueStore::setStoreFile(dir_ + "/elsewhere.sqlite");  // drops the store parked beside the last file
        KeyValueStore::instance();
        KeyValueStore::destroyInstance();
        KeyValueStore::setStoreFile(file_);
        store().setIntegerForKey("x", 1);
        EXPECT_EQ(store().getIntegerForKey("x", 0), 1);
        EXPECT_FALSE(store().isPersistent());
        // Closes the store before the file is measured, so that a write held back until closing
        // would be noticed.
        KeyValueStore::destroyInstance();
        EXPECT_FALSE(fs::exists(file_ + ".corrupt-1"));
        EXPECT_EQ(fs::file_size(file_), size);
        EXPECT_EQ(readRaw(file_, "x"), "<absent>");
    }
    EXPECT_NE(logText().find("left alone"), std::string::npos) << logText();
}

TEST_F(StoreTest, EachDamagedFileGetsItsOwnAsideName) {
    fs::create_directories(fs::path(file_).parent_path());
    for (int round = 1; round <= 2; ++round) {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the reopen. In round 2 it overwrites the fresh store of round 1, which has to be
        // moved aside under the next free number.
        std::ofstream(file_, std::ios::binary) << "not a database, round " << round << std::string(600, 'x');
        reopen();
        store().setIntegerForKey("round", round);
        KeyValueStore::destroyInstance();
    }
    EXPECT_TRUE(fs::exists(file_ + ".corrupt-1"));
    EXPECT_TRUE(fs::exists(file_ + ".corrupt-2"));
    EXPECT_EQ(store().getIntegerForKey("round", 0), 2);
}

TEST_F(StoreTest, AFileLockedByAnotherWriterIsNeverMovedAside) {
    store().setIntegerForKey("kept", 1);
    KeyValueStore::destroyInstance();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store().setIntegerForKey("meanwhile", 2);  // waits, then gives up on the locked file
    // Closed while the lock is still held, so the lost write has no later chance to reach the
    // file. Unlike the values of a run on an unwritable file, "meanwhile" must also be gone after
    // the next open.
    KeyValueStore::destroyInstance();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_FALSE(fs::exists(file_ + ".corrupt-1"));
    EXPECT_NE(logText().find("\"" + file_ + "\""), std::string::npos) << "the lost write is logged: " << logText();
    EXPECT_EQ(store().getIntegerForKey("kept", 0), 1);
    EXPECT_FALSE(store().hasKey("meanwhile"));
}

// A store whose folder cannot be made (a file lies where the folder should be, which stops root
// too) lives in memory for the run: closing and reopening it keeps the run's values, and the log
// says so once.
TEST_F(StoreTest, AStoreWhoseFolderCannotBeMadeLivesInMemoryForTheRun) {
    std::ofstream(dir_ + "/file") << "not a folder";
    KeyValueStore::destroyInstance();
    KeyValueStore::setStoreFile(dir_ + "/file/save/tarnwick.sqlite");
    store().setFloatForKey("volume", 0.5f);
    EXPECT_FALSE(store().isPersistent());
    reopen();
    EXPECT_EQ(store().getFloatForKey("volume", 0.f), 0.5f);
    const std::string log = logText();
    size_t said = 0;
    for (size_t at = log.find("cannot open the store"); at != std::string::npos;
         at = log.find("cannot open the store", at + 1))
        ++said;
    EXPECT_EQ(said, 1u) << log;
}

TEST_F(StoreTest, AnEmptyFileIsAFreshStoreNotADamagedOne) {
    fs::create_directories(fs::path(file_).parent_path());
    // SQLite accepts a file of zero bytes as an empty database, so it must cause neither a move
    // nor a warning.
    std::ofstream(file_, std::ios::binary).close();
    store().setIntegerForKey("x", 1);
    EXPECT_FALSE(fs::exists(file_ + ".corrupt-1"));
    EXPECT_TRUE(logText().empty()) << logText();
}

// --- files the store cannot write --------------------------------------------------------

// Runs `body` in a child process, which may give up root or take a mount namespace of its own
// without touching the test process, and returns what it reported: "" when every check held,
// "skip: ..." when the machine cannot set the case up, otherwise the failed checks.
std::string inChild(const std::function<std::string()>& body) {
    int channel[2];
    if (pipe(channel) != 0) return "skip: no pipe";
    const pid_t child = fork();
    if (child < 0) return "skip: cannot fork";
    if (child == 0) {
        close(channel[0]);
        // The body runs on the child's copy of the test. An EXPECT that failed there would be
        // unknown to the parent, so the body has to return its findings as text.
        const std::string report = body();
        ssize_t ignored = write(channel[1], report.data(), report.size());
        (void)ignored;
        _exit(0);
    }
    // With the parent's write end closed, the read loop ends when the child exits. It drains the
    // pipe before waitpid(), because a report larger than the pipe's buffer would block the child
    // while the parent waited for it.
    close(channel[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, size_t(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += "the child process died";
    return report;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The store is unwritable for the child: the file owned by another user with mode 0444 (root
// gives up its rights to do so, as root may write any file), the file writable but its folder
// (where the journal goes) another user's and read-only, or a read-only bind mount of the folder.
enum class Unwritable { OtherOwnerMode0444, ReadOnlyFolder, ReadOnlyFileSystem };

// Call this only inside inChild(), as the changes to the process cannot be undone. It returns ""
// once the case is in place, or a "skip:" reason that the test passes on.
std::string makeUnwritable(Unwritable how, const std::string& dir, const std::string& file) {
    if (how == Unwritable::ReadOnlyFolder) {
        // The group is given up before the user, because a process that is no longer root may not
        // change its group. A test run by an ordinary user needs neither, since the modes already
        // bind the owner.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return "skip: cannot give up root";
        const int probe = open((dir + "/probe").c_str(), O_CREAT | O_WRONLY, 0644);
        if (probe >= 0) {
            close(probe);
            return "skip: the folder is still writable";
        }
        return "";
    }
    if (how == Unwritable::OtherOwnerMode0444) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return "skip: cannot give up root";
    } else {
        if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return "skip: no mount namespace";
        // The steps depend on their order. Making the tree private keeps the mounts from spreading
        // outside this namespace, binding the folder onto itself turns it into a mount point, and
        // only then can a remount make it read-only, since the first bind ignores that flag.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            return "skip: cannot mount the folder read-only";
    }
    // Honest about what is checked: the child really cannot write the file.
    const int fd = open(file.c_str(), O_RDWR);
    if (fd >= 0) {
        close(fd);
        return "skip: the file is still writable";
    }
    return "";
}

class UnwritableStoreTest : public StoreTest, public ::testing::WithParamInterface<Unwritable> {};

// A healthy store that cannot be written is not damage: its values are read, the run goes on in
// memory (a value written reads back until the end of the run), nothing is saved, the log says so
// once, and the file is neither moved nor changed.
TEST_P(UnwritableStoreTest, IsReadAsItIsAndNeverMovedAside) {
    store().setIntegerForKey("kept", 7);
    KeyValueStore::destroyInstance();
    const std::string saveDir = fs::path(file_).parent_path().string();
    const std::string before = fileBytes(file_);
    // In the folder case the file itself is open to everyone, so only the folder can be what stops
    // the store. In the other cases the file is read-only too.
    ASSERT_EQ(chmod(file_.c_str(), GetParam() == Unwritable::ReadOnlyFolder ? 0666 : 0444), 0);
    ASSERT_EQ(chmod(saveDir.c_str(), 0555), 0);
    // The child may become another user, who needs search permission on the outer directory to
    // reach the file at all.
    ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
    log_.clear();
    const std::string report = inChild([&]() -> std::string {
        // Must come before the first store() call in the child, so that the store meets the
        // restriction when it opens the file.
        if (std::string setUp = makeUnwritable(GetParam(), saveDir, file_); !setUp.empty()) return setUp;
        std::string failed;
        auto check = [&failed](bool ok, const char* what) {
            if (!ok) failed += std::string(what) + "; ";
        };
        check(store().getIntegerForKey("kept", 0) == 7, "the stored value is read");
        check(!store().isPersistent(), "the store says it saves nothing");
        store().setIntegerForKey("during", 1);
        {
            KeyValueStore::Transaction batch;
            store().setIntegerForKey("batched", 2);
            batch.commit();
        }
        check(store().getIntegerForKey("during", 0) == 1 && store().getIntegerForKey("batched", 0) == 2,
              "values written in the run read back");
        // The game closes and reopens the store now and then (after each volume change): the
        // run keeps its values, and the file is not read again.
        reopen();
        check(store().getIntegerForKey("during", 0) == 1, "a reopen keeps the run's values");
        check(readRaw(file_, "during") == "<absent>", "nothing was saved");
        KeyValueStore::destroyInstance();
        const std::string log = logText();
        size_t mentions = 0;
        for (size_t at = log.find("cannot be written"); at != std::string::npos;
             at = log.find("cannot be written", at + 1))
            ++mentions;
        // The count covers two openings, a single write and a batch, and the log is read after the
        // store is closed, so a repeat at any of these stages would be found.
        check(mentions == 1, "one log line says the store cannot be written");
        check(log.find("cannot write key") == std::string::npos, "no log line per write");
        if (!failed.empty()) failed += "log:\n" + log;
        return failed;
    });
    // The modes are restored before the skip below can leave the test, so that the file can be
    // read and the directory cleared in either case.
    chmod(saveDir.c_str(), 0755);
    chmod(file_.c_str(), 0644);
    if (report.rfind("skip:", 0) == 0) GTEST_SKIP() << report;
    EXPECT_EQ(report, "");
    EXPECT_FALSE(fs::exists(file_ + ".corrupt-1"));
    EXPECT_EQ(fileBytes(file_), before) << "the file is unchanged";
}

INSTANTIATE_TEST_SUITE_P(Unwritable, UnwritableStoreTest,
                         ::testing::Values(Unwritable::OtherOwnerMode0444, Unwritable::ReadOnlyFolder,
                                           Unwritable::ReadOnlyFileSystem),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Unwritable::OtherOwnerMode0444:
                                     return std::string("OtherOwnerMode0444");
                                 case Unwritable::ReadOnlyFolder:
                                     return std::string("ReadOnlyFolder");
                                 default:
                                     return std::string("ReadOnlyFileSystem");
                             }
                         });

// A disk that takes no byte (the file size limit at 0 stands in for a full disk) at the first
// start: the store lives in memory, and no empty file nor "*.corrupt-N" is left behind, however
// often the game starts.
TEST_F(StoreTest, AFullDiskAtTheFirstStartLeavesNoFileBehind) {
    fs::create_directories(fs::path(file_).parent_path());
    const std::string report = inChild([&]() -> std::string {
        // Going over the file size limit raises SIGXFSZ, which by default ends the process. With
        // the signal ignored, the write fails with an error the store can handle. The limit
        // applies to files and not to pipes, so the child can still send its report.
        signal(SIGXFSZ, SIG_IGN);
        rlimit none{0, 0};
        if (setrlimit(RLIMIT_FSIZE, &none) != 0) return "skip: cannot limit the file size";
        // Starts twice, closing the store in between, because a file left by the first start might
        // only be treated as damaged by the second.
        for (int start = 0; start < 2; ++start) {
            store().setIntegerForKey("x", 1);
            if (store().getIntegerForKey("x", 0) != 1) return "the value is not kept in memory";
            if (store().isPersistent()) return "the store claims to save";
            KeyValueStore::destroyInstance();
        }
        return "";
    });
    if (report.rfind("skip:", 0) == 0) GTEST_SKIP() << report;
    EXPECT_EQ(report, "");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(fs::path(file_).parent_path()))
        left.push_back(entry.path().filename().string());
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(left.empty()) << left.front();
}

}  // namespace
