#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

namespace tw {

namespace {

constexpr const char* kTag = "store";
constexpr const char* kMemoryFile = ":memory:";
constexpr int kBusyTimeoutMs = 2000;

std::string& configuredFile() {
    static std::string path;
    return path;
}

std::unique_ptr<KeyValueStore>& instanceSlot() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

// A store kept in memory beside a file it leaves alone, parked by destroyInstance: reopening the
// same file hands it back, so that the run keeps what it wrote and the log says once why.
std::unique_ptr<KeyValueStore>& parkedSlot() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

KeyValueStore::FailureListener& failureListener() {
    static KeyValueStore::FailureListener listener;
    return listener;
}

// Set when the store is released while a batch is open: the close waits for the batch to end
// so that releasing never throws away writes the caller still means to commit.
bool& closeWhenBatchEnds() {
    static bool pending = false;
    return pending;
}

std::string doubleText(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string floatText(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<long long> parseInteger(const std::string& text) {
    long long value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<double> parseReal(const std::string& text) {
    double value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// One stored value as SQLite holds it; reads convert from this whatever type was asked for.
struct StoredValue {
    std::string type;
    int storage = SQLITE_NULL;
    long long integer = 0;
    double real = 0;
    std::string text;

    std::optional<double> asReal() const {
        switch (storage) {
            case SQLITE_INTEGER:
                return static_cast<double>(integer);
            case SQLITE_FLOAT:
                return real;
            case SQLITE_TEXT:
                if (text == "true") return 1.0;
                if (text == "false") return 0.0;
                return parseReal(text);
            default:
                return std::nullopt;
        }
    }

    std::optional<long long> asInteger() const {
        if (storage == SQLITE_INTEGER) return integer;
        if (storage == SQLITE_TEXT) {
            if (auto parsed = parseInteger(text)) return parsed;
        }
        auto value = asReal();
        if (!value || std::isnan(*value)) return std::nullopt;
        double truncated = std::trunc(*value);
        if (truncated >= 9.2e18) return std::numeric_limits<long long>::max();
        if (truncated <= -9.2e18) return std::numeric_limits<long long>::min();
        return static_cast<long long>(truncated);
    }

    std::optional<std::string> asText() const {
        switch (storage) {
            case SQLITE_TEXT:
                return text;
            case SQLITE_INTEGER:
                if (type == "bool") return std::string(integer ? "true" : "false");
                return std::to_string(integer);
            case SQLITE_FLOAT:
                if (type == "float") return floatText(static_cast<float>(real));
                return doubleText(real);
            default:
                return std::nullopt;
        }
    }
};

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return statement_; }
    explicit operator bool() const { return statement_ != nullptr; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    int length = sqlite3_column_bytes(statement, column);
    return bytes ? std::string(bytes, static_cast<size_t>(length)) : std::string();
}

bool execute(sqlite3* db, const char* sql, std::string* error = nullptr) {
    if (!db) {
        if (error) *error = "no database is open";
        return false;
    }
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error) *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

bool pathExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// Moves an unusable store file (and any journal beside it) to "<file>.corrupt-<n>" with the
// first free n. Returns the new name, or "" when it could not be moved.
std::string moveAside(const std::string& path) {
    std::string target;
    for (int n = 1;; ++n) {
        target = path + ".corrupt-" + std::to_string(n);
        if (!pathExists(target)) break;
    }
    std::error_code error;
    std::filesystem::rename(path, target, error);
    if (error) {
        TW_LOGE(kTag, "cannot move the unusable store \"%s\" to \"%s\": %s", path.c_str(), target.c_str(),
                error.message().c_str());
        return "";
    }
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::string companion = path + suffix;
        if (pathExists(companion)) std::filesystem::rename(companion, target + suffix, error);
    }
    return target;
}

// The one table: the key, the type it was written with, and the value in SQLite's own form.
constexpr const char* kCreateTable = "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";

// Runs "PRAGMA quick_check" or "PRAGMA integrity_check"; returns "" when the file is sound.
std::string checkPragma(sqlite3* db, const char* pragma) {
    Statement check(db, (std::string("PRAGMA ") + pragma).c_str());
    if (!check) return sqlite3_errmsg(db);
    int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? std::string(pragma) + " gave no answer" : sqlite3_errmsg(db);
    std::string verdict = columnText(check.get(), 0);
    return verdict == "ok" ? "" : std::string(pragma) + ": " + verdict;
}

std::string checkSchema(sqlite3* db, bool mayCreate);

// Checks that an open database is healthy and ours, creating the table in an empty one.
// Returns "" when usable, otherwise what is wrong.
std::string prepareDatabase(sqlite3* db) {
    std::string error;
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Asked first: switching the journal would already be a write.
    if (sqlite3_db_readonly(db, "main") == 1) return "the file is read-only";
    // A write-ahead log with normal syncs: a commit is one append to the log and the disk is
    // synced only when the log is copied back into the file, not on every commit. A process
    // killed at any point still leaves the last committed state (a power cut may lose the
    // latest commits, never the file's consistency, and a synced batch raises the connection
    // to full syncs for its own commit); a clean close folds the log back, so at rest the
    // store is this one file.
    // Where the log cannot be used (a file system without shared memory), SQLite keeps its
    // rollback journal, which needs full syncs to survive a power cut.
    std::string journal;
    {
        Statement mode(db, "PRAGMA journal_mode=WAL");
        if (!mode) return sqlite3_errmsg(db);
        int rc = sqlite3_step(mode.get());
        if (rc != SQLITE_ROW) return sqlite3_errmsg(db);
        journal = columnText(mode.get(), 0);
    }
    if (!execute(db, journal == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", &error)) return error;
    if (std::string verdict = checkPragma(db, "quick_check"); !verdict.empty()) return verdict;
    return checkSchema(db, true);
}

// Whether the table of an open database is ours; in an empty database it is created when
// `mayCreate`. Returns "" when usable, otherwise what is wrong.
std::string checkSchema(sqlite3* db, bool mayCreate) {
    std::string error;
    bool hasTables = false;
    {
        Statement tables(db, "SELECT count(*) FROM sqlite_master");
        if (!tables || sqlite3_step(tables.get()) != SQLITE_ROW) return sqlite3_errmsg(db);
        hasTables = sqlite3_column_int(tables.get(), 0) > 0;
    }
    if (!hasTables) {
        if (mayCreate && !execute(db, kCreateTable, &error)) return error;
        return "";
    }
    Statement columns(db, "PRAGMA table_info(entries)");
    if (!columns) return sqlite3_errmsg(db);
    std::vector<std::string> names;
    bool keyIsPrimary = false;
    while (sqlite3_step(columns.get()) == SQLITE_ROW) {
        names.push_back(columnText(columns.get(), 1));
        if (names.back() == "key" && sqlite3_column_int(columns.get(), 5) == 1) keyIsPrimary = true;
    }
    if (names != std::vector<std::string>{"key", "type", "value"} || !keyIsPrimary) {
        return "the file is a database with another schema";
    }
    return "";
}

// `busy` tells a file locked by another process (healthy, not ours to move) from a bad one.
sqlite3* openDatabase(const std::string& path, std::string& problem, bool* busy = nullptr) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return nullptr;
    }
    problem = prepareDatabase(db);
    if (!problem.empty()) {
        int code = sqlite3_errcode(db);
        if (busy) *busy = code == SQLITE_BUSY || code == SQLITE_LOCKED;
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

// What a store file that cannot be used for writing holds, looked at without writing to it.
struct Inspection {
    bool sound = false;  // it passes "PRAGMA integrity_check"
    bool ours = false;   // and holds our table, or no table at all
    std::string problem;
    sqlite3* copy = nullptr;  // when sound and ours: its contents in a database in memory
};

// The file as a URI that SQLite reads as immutable: nothing is locked or created beside it.
std::string immutableUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

Inspection inspectReadOnly(const std::string& path) {
    Inspection result;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        result.problem = checkPragma(db, "integrity_check");
    } else {
        result.problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    }
    if (!result.problem.empty() && sqlite3_errcode(db) != SQLITE_CORRUPT && sqlite3_errcode(db) != SQLITE_NOTADB) {
        // A file kept with a write-ahead log can only be read where its index file can be made
        // beside it; where nothing can be written it is read as immutable instead.
        sqlite3_close_v2(db);
        db = nullptr;
        rc = sqlite3_open_v2(immutableUri(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            result.problem = checkPragma(db, "integrity_check");
        } else {
            result.problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        }
    }
    if (rc == SQLITE_OK && result.problem.empty()) {
        result.sound = true;
        result.problem = checkSchema(db, false);
        result.ours = result.problem.empty();
    }
    if (result.ours) {
        // A copy in memory lets the run go on as usual (a resumed level reads back what it
        // wrote) while the file stays exactly as it is.
        sqlite3* memory = nullptr;
        std::string error;
        if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_backup* backup = sqlite3_backup_init(memory, "main", db, "main");
            if (backup) sqlite3_backup_step(backup, -1);
            rc = backup ? sqlite3_backup_finish(backup) : sqlite3_errcode(memory);
            if (rc == SQLITE_OK) error = checkSchema(memory, true);
            else error = sqlite3_errmsg(memory);
        } else {
            error = "no memory for a copy";
        }
        if (error.empty()) {
            result.copy = memory;
        } else {
            sqlite3_close_v2(memory);
            result.ours = false;
            result.problem = "cannot copy it: " + error;
        }
    }
    sqlite3_close_v2(db);
    return result;
}

// Whether files can be made in `folder` ("" is the working folder), as the journal must be.
bool folderWritable(const std::filesystem::path& folder) {
    return ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

// Removes a store file (and its journal) that this open created and could not make usable,
// such as on a full disk: an empty file left behind would only be moved aside at each start.
void removeCreated(const std::string& path) {
    std::error_code error;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(path + suffix, error);
}

}  // namespace

struct KeyValueStore::Impl {
    sqlite3* db = nullptr;
    std::string path;
    // False when the store lives in memory for this run (a file it cannot write or open).
    bool persistent = true;
    // The memory store stands beside a sound file it leaves alone, or in place of a file that
    // cannot be made: reopening would only meet the same file again and lose the run's writes,
    // so closing parks it instead.
    bool keptOpen = false;
    // An outermost Transaction scope is open (even one whose BEGIN failed).
    bool batchOpen = false;
    // An inner scope of the open batch ended without committing.
    bool batchDoomed = false;
    // The open batch's changes in order, to make again when the disk refused it for want of room.
    std::vector<std::function<int(std::string& error)>> batchChanges;
    // Why the open batch can no longer be saved; empty while it is sound. Once set, the rest
    // of the batch's writes are dropped: the connection is already back at the file's state.
    std::string batchFailure;
    // The latest write to the file was lost.
    bool lastWriteFailed = false;
    // A scope of the open batch asked for it to reach the disk before its commit returns.
    bool batchSynced = false;
    // The open batch's commit syncs the log (the outermost scope asked, so the connection
    // syncs fully for it), and the sync level to go back to after it (-1: none to restore).
    bool commitSyncs = false;
    int restoreSynchronous = -1;

    // Reads and writes are the hot path (a full save is hundreds of them): their statements
    // are prepared once and reset after each use.
    std::unique_ptr<Statement> selectStatement;
    std::unique_ptr<Statement> upsertStatement;

    ~Impl() {
        selectStatement.reset();
        upsertStatement.reset();
        if (batchOpen) rollbackIfOpen();
        sqlite3_close_v2(db);
    }

    // Rolls back the transaction unless SQLite has already ended it. Returns "" or the error.
    std::string rollbackIfOpen() {
        if (!db || sqlite3_get_autocommit(db)) return "";
        std::string error;
        if (execute(db, "ROLLBACK", &error)) return "";
        return error.empty() ? std::string("rollback failed") : error;
    }

    // A write to the file was lost: the caller's listener hears of it (the log already has).
    void lost(const std::string& what) {
        if (!persistent) return;  // it never meant to save
        lastWriteFailed = true;
        if (failureListener()) failureListener()(what);
    }

    // Marks the open batch as failed (the first reason is kept) and rolls it back at once, so
    // that reads for the rest of the batch see what the file holds.
    void failBatch(const std::string& reason) {
        if (!batchFailure.empty()) return;
        batchFailure = reason;
        std::string rollbackError = rollbackIfOpen();
        TW_LOGE(kTag,
                "batch on \"%s\" failed (%s); nothing of it will be saved and its remaining writes are dropped%s%s",
                path.c_str(), reason.c_str(),
                rollbackError.empty() ? "" : "; rolling it back failed: ", rollbackError.c_str());
        lost("a batch on \"" + path + "\" failed: " + reason);
    }

    // Whether a write may go ahead: always outside a batch; inside one only while the batch
    // is sound and its transaction is still open. SQLite ends a transaction by itself on some
    // errors (I/O error, disk full, out of memory); a write after that would be saved on its
    // own, so the batch is failed instead.
    bool mayWrite() {
        if (!batchOpen) return true;
        if (!batchFailure.empty()) return false;
        if (db && sqlite3_get_autocommit(db)) {
            failBatch("the database ended its transaction after an error");
            return false;
        }
        return true;
    }

    // Records a failed write or delete: logged, and inside a batch it fails the whole batch.
    // `what` is "write key \"k\" to" or the like.
    void writeFailed(const std::string& what, const std::string& error) {
        TW_LOGE(kTag, "cannot %s \"%s\": %s", what.c_str(), path.c_str(), error.c_str());
        if (batchOpen) failBatch("cannot " + what + " the store: " + error);
        else lost("cannot " + what + " \"" + path + "\": " + error);
    }

    // The cached statement for `sql`, reset and unbound when the returned guard ends.
    struct Reusable {
        sqlite3_stmt* statement;
        ~Reusable() {
            if (statement) {
                sqlite3_reset(statement);
                sqlite3_clear_bindings(statement);
            }
        }
    };
    Reusable reuse(std::unique_ptr<Statement>& slot, const char* sql) {
        if (!slot) slot = std::make_unique<Statement>(db, sql);
        return Reusable{slot->get()};
    }

    void open(const std::string& file) {
        path = file;
        std::filesystem::path parent = std::filesystem::path(file).parent_path();
        if (!parent.empty()) {
            std::error_code error;
            std::filesystem::create_directories(parent, error);
        }
        std::string problem;
        bool busy = false;
        const bool existed = pathExists(file);
        db = openDatabase(file, problem, &busy);
        if (db && existed && !folderWritable(parent)) {
            // Every commit needs a journal beside the file: writes would fail one by one.
            problem = "its folder is read-only";
            sqlite3_close_v2(db);
            db = nullptr;
        }
        if (db) return;
        if (!existed && pathExists(file)) removeCreated(file);
        if (existed && !busy) {
            // A file that cannot be written (owned by another user, a read-only file system) is
            // not damaged: it is played from without saving, and never moved while it is sound.
            Inspection inspection = inspectReadOnly(file);
            if (inspection.copy) {
                db = inspection.copy;
                persistent = false;
                keptOpen = true;
                TW_LOGW(kTag, "store \"%s\" cannot be written (%s); it is read as it is and this run saves nothing",
                        file.c_str(), problem.c_str());
                return;
            }
            if (inspection.sound) {
                TW_LOGE(kTag,
                        "store \"%s\" is a sound database but not a store (%s); it is left alone, values are "
                        "kept in memory and will not persist",
                        file.c_str(), inspection.problem.c_str());
                db = openDatabase(":memory:", problem);
                persistent = false;
                keptOpen = true;
                return;
            }
        }
        std::string movedTo = existed && pathExists(file) && !busy ? moveAside(file) : std::string();
        if (!movedTo.empty()) {
            TW_LOGW(kTag, "store \"%s\" is unusable (%s); moved it to \"%s\" and started a fresh store", file.c_str(),
                    problem.c_str(), movedTo.c_str());
            db = openDatabase(file, problem);
            if (db) return;
        }
        TW_LOGE(kTag, "cannot open the store \"%s\" (%s); values are kept in memory and will not persist", file.c_str(),
                problem.c_str());
        if (!existed && pathExists(file)) removeCreated(file);
        db = openDatabase(":memory:", problem);
        persistent = false;
        // Kept for the run (a folder that cannot be made stays so), unless another process
        // only holds the file for now: then the next open tries the file again. A store named
        // ":memory:" has no file to stand beside: each open starts afresh, as SQLite's does.
        keptOpen = !busy && file != kMemoryFile;
    }

    std::optional<StoredValue> read(const std::string& key) {
        if (!db) return std::nullopt;
        Reusable select = reuse(selectStatement, "SELECT type, value FROM entries WHERE key = ?1");
        if (!select.statement) {
            selectStatement.reset();
            return std::nullopt;
        }
        bindText(select.statement, 1, key);
        int rc = sqlite3_step(select.statement);
        if (rc != SQLITE_ROW) {
            if (rc != SQLITE_DONE) {
                TW_LOGE(kTag, "cannot read key \"%s\" from \"%s\": %s", key.c_str(), path.c_str(), sqlite3_errmsg(db));
            }
            return std::nullopt;
        }
        StoredValue value;
        value.type = columnText(select.statement, 0);
        value.storage = sqlite3_column_type(select.statement, 1);
        if (value.storage == SQLITE_INTEGER) value.integer = sqlite3_column_int64(select.statement, 1);
        if (value.storage == SQLITE_FLOAT) value.real = sqlite3_column_double(select.statement, 1);
        if (value.storage == SQLITE_TEXT) value.text = columnText(select.statement, 1);
        return value;
    }

    // One change of the file (a set or a delete): returns SQLite's result (SQLITE_DONE when
    // it is made) and, when it fails, what went wrong; it leaves no statement pending.
    using Change = std::function<int(std::string& error)>;

    template <class Bind>
    void write(const std::string& key, const char* type, Bind bindValue) {
        change("write key \"" + key + "\" to", [this, key, type, bindValue](std::string& error) {
            Reusable upsert = reuse(upsertStatement,
                                    "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
                                    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
            if (!upsert.statement) {
                upsertStatement.reset();
                error = sqlite3_errmsg(db);
                return sqlite3_errcode(db);
            }
            bindText(upsert.statement, 1, key);
            sqlite3_bind_text(upsert.statement, 2, type, -1, SQLITE_STATIC);
            bindValue(upsert.statement, 3);
            const int rc = sqlite3_step(upsert.statement);
            if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
            return rc;
        });
    }

    void remove(const std::string& key) {
        change("delete key \"" + key + "\" from", [this, key](std::string& error) {
            Statement statement(db, "DELETE FROM entries WHERE key = ?1");
            if (!statement) {
                error = sqlite3_errmsg(db);
                return sqlite3_errcode(db);
            }
            bindText(statement.get(), 1, key);
            const int rc = sqlite3_step(statement.get());
            if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
            return rc;
        });
    }

    // Makes a change, which a batch keeps so that it can be made again; one the disk refused
    // for want of room is tried once more after the log gave its room back.
    void change(const std::string& what, const Change& attempt) {
        if (!mayWrite()) return;
        if (!db) return;
        if (batchOpen) batchChanges.push_back(attempt);
        std::string error;
        int rc = attempt(error);
        if ((rc & 0xff) == SQLITE_FULL) {
            std::string ignored;  // the first failure is the one to tell
            if (batchOpen) rc = writeBatchAgain() ? SQLITE_DONE : rc;
            else if (giveBackLogRoom()) rc = attempt(ignored);
        }
        if (rc == SQLITE_DONE) {
            if (!batchOpen) lastWriteFailed = false;
            return;
        }
        writeFailed(what, error);
    }

    // The log keeps every commit until it is folded back into the file, which happens only
    // after a thousand pages (4 MB): on a nearly full disk it can take the room the store's
    // few pages need. Folds it back and cuts it to nothing (which needs room only where the
    // file itself must grow); true when that was done. Only between transactions.
    bool giveBackLogRoom() {
        if (!persistent || !db || !sqlite3_get_autocommit(db)) return false;
        int logFrames = 0, folded = 0;
        // Not in log mode (the rollback journal gives its room back at each commit), the count is -1.
        if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &folded) != SQLITE_OK ||
            logFrames < 0)
            return false;
        TW_LOGI(kTag, "the disk is full: the log of \"%s\" was folded back to give its room back", path.c_str());
        return true;
    }

    // For a batch the disk refused for want of room: rolls it back, lets the log give its room
    // back and makes the batch's changes again. True when the batch stands again, still open.
    bool writeBatchAgain() {
        if (!rollbackIfOpen().empty() || !giveBackLogRoom() || !execute(db, "BEGIN IMMEDIATE")) return false;
        std::string ignored;
        for (const Change& attempt : batchChanges)
            if (attempt(ignored) != SQLITE_DONE) return false;
        return true;
    }

    // Makes the commit of the batch about to begin sync the log before it returns: a power cut
    // then keeps it, at one sync (the setting can only change between transactions). Returns
    // whether commits now sync.
    bool syncCommitsOfTheBatch() {
        if (!persistent || !db) return false;
        int current = -1;
        {
            Statement level(db, "PRAGMA synchronous");
            if (level && sqlite3_step(level.get()) == SQLITE_ROW) current = sqlite3_column_int(level.get(), 0);
        }
        if (current >= 2) return true;  // full already (the rollback journal)
        if (current < 0 || !execute(db, "PRAGMA synchronous=FULL")) return false;
        restoreSynchronous = current;
        return true;
    }

    // Back to normal syncs after a batch that synced its commit.
    void restoreSyncLevel() {
        if (restoreSynchronous < 0) return;
        execute(db, ("PRAGMA synchronous=" + std::to_string(restoreSynchronous)).c_str());
        restoreSynchronous = -1;
    }

    // For a batch whose commit did not sync (an inner scope asked for it): the checkpoint syncs
    // the log, folds it into the file and syncs the file.
    void syncByCheckpoint() {
        if (!persistent || !db) return;
        int logFrames = 0, folded = 0;
        const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &folded);
        if (rc == SQLITE_OK) return;
        const std::string error = sqlite3_errmsg(db);
        TW_LOGE(kTag, "cannot bring the latest batch on \"%s\" to disk: %s; a power cut may lose it", path.c_str(),
                error.c_str());
        lost("cannot bring the latest batch on \"" + path + "\" to disk: " + error);
    }

    // Forgets the batch that has just ended.
    void endBatch() {
        batchOpen = false;
        batchDoomed = false;
        batchSynced = false;
        commitSyncs = false;
        batchFailure.clear();
        batchChanges.clear();
        restoreSyncLevel();
    }

    // Ends the open batch: commits it when it is sound, otherwise makes sure nothing of it
    // stays. Returns whether the batch is saved.
    bool finishBatch() {
        bool saved = false;
        if (batchDoomed) {
            TW_LOGW(kTag, "batch on \"%s\" rolled back: an inner scope ended without committing", path.c_str());
            std::string rollbackError = rollbackIfOpen();
            if (!rollbackError.empty()) {
                TW_LOGE(kTag, "cannot roll back a batch on \"%s\": %s", path.c_str(), rollbackError.c_str());
            }
        } else if (!batchFailure.empty()) {
            TW_LOGE(kTag, "batch on \"%s\" not saved (%s); the store keeps its previous values", path.c_str(),
                    batchFailure.c_str());
        } else if (!db || sqlite3_get_autocommit(db)) {
            TW_LOGE(kTag,
                    "batch on \"%s\" not saved: the database ended its transaction after an error; the "
                    "store keeps its previous values",
                    path.c_str());
            lost("a batch on \"" + path + "\" was ended by the database after an error");
        } else {
            std::string error;
            bool committed = execute(db, "COMMIT", &error);
            if (!committed && (sqlite3_errcode(db) & 0xff) == SQLITE_FULL && writeBatchAgain())
                committed = execute(db, "COMMIT", &error);
            if (committed) {
                saved = true;
                lastWriteFailed = false;
                if (batchSynced && !commitSyncs) syncByCheckpoint();
            } else {
                std::string rollbackError = rollbackIfOpen();
                if (rollbackError.empty()) {
                    TW_LOGE(kTag, "cannot commit a batch to \"%s\" (%s); nothing of it was saved", path.c_str(),
                            error.c_str());
                } else {
                    TW_LOGE(kTag, "cannot commit a batch to \"%s\" (%s), and rolling it back failed too (%s)",
                            path.c_str(), error.c_str(), rollbackError.c_str());
                }
                lost("cannot commit a batch to \"" + path + "\": " + error);
            }
        }
        endBatch();
        return saved;
    }
};

void KeyValueStore::setStoreFile(const std::string& fullPath) { configuredFile() = fullPath; }

const std::string& KeyValueStore::getStoreFile() {
    if (!configuredFile().empty()) return configuredFile();
    static std::string defaultFile;
    const FileUtils& files = FileUtils::instance();
    const std::string& name = files.getApplicationName();
    defaultFile = files.getWritablePath() + (name.empty() ? std::string("store") : name) + ".sqlite";
    return defaultFile;
}

KeyValueStore* KeyValueStore::instance() {
    auto& slot = instanceSlot();
    if (!slot) {
        auto& parked = parkedSlot();
        if (parked && parked->impl_->path == getStoreFile()) {
            slot = std::move(parked);
            return slot.get();
        }
        parked.reset();
        slot.reset(new KeyValueStore());
        slot->impl_->open(getStoreFile());
    }
    return slot.get();
}

void KeyValueStore::destroyInstance() {
    auto& slot = instanceSlot();
    if (slot && slot->impl_->batchOpen) {
        closeWhenBatchEnds() = true;
        return;
    }
    if (slot && slot->impl_->keptOpen) {
        parkedSlot() = std::move(slot);
        return;
    }
    slot.reset();
}

KeyValueStore::KeyValueStore() : impl_(std::make_unique<Impl>()) {}
KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    auto stored = impl_->read(key);
    if (!stored) return defaultValue;
    if (auto real = stored->asReal()) return *real != 0.0;
    return defaultValue;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    auto stored = impl_->read(key);
    if (!stored) return defaultValue;
    auto value = stored->asInteger();
    if (!value) return defaultValue;
    if (*value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (*value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(*value);
}

float KeyValueStore::getFloatForKey(const std::string& key, float defaultValue) {
    auto stored = impl_->read(key);
    if (!stored) return defaultValue;
    auto value = stored->asReal();
    return value ? static_cast<float>(*value) : defaultValue;
}

double KeyValueStore::getDoubleForKey(const std::string& key, double defaultValue) {
    auto stored = impl_->read(key);
    if (!stored) return defaultValue;
    return stored->asReal().value_or(defaultValue);
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    auto stored = impl_->read(key);
    if (!stored) return defaultValue;
    return stored->asText().value_or(defaultValue);
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    impl_->write(key, "bool", [value](sqlite3_stmt* s, int i) { sqlite3_bind_int(s, i, value ? 1 : 0); });
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    impl_->write(key, "int", [value](sqlite3_stmt* s, int i) { sqlite3_bind_int64(s, i, value); });
}

void KeyValueStore::setFloatForKey(const std::string& key, float value) {
    impl_->write(key, "float", [value](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, value); });
}

void KeyValueStore::setDoubleForKey(const std::string& key, double value) {
    impl_->write(key, "double", [value](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, value); });
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    // The value is kept by copy: a batch may write it again after the call returns.
    impl_->write(key, "string", [value](sqlite3_stmt* s, int i) { bindText(s, i, value); });
}

bool KeyValueStore::isPersistent() const { return impl_->persistent; }

bool KeyValueStore::lastWriteFailed() const { return impl_->lastWriteFailed; }

void KeyValueStore::setFailureListener(FailureListener listener) { failureListener() = std::move(listener); }

bool KeyValueStore::hasKey(const std::string& key) { return impl_->read(key).has_value(); }

void KeyValueStore::deleteValueForKey(const std::string& key) { impl_->remove(key); }

std::vector<KeyValueStore::Entry> KeyValueStore::allEntries() {
    std::vector<Entry> entries;
    if (!impl_->db) return entries;
    Statement select(impl_->db, "SELECT key, type, value FROM entries ORDER BY key");
    if (!select) return entries;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        StoredValue value;
        value.type = columnText(select.get(), 1);
        value.storage = sqlite3_column_type(select.get(), 2);
        if (value.storage == SQLITE_INTEGER) value.integer = sqlite3_column_int64(select.get(), 2);
        if (value.storage == SQLITE_FLOAT) value.real = sqlite3_column_double(select.get(), 2);
        if (value.storage == SQLITE_TEXT) value.text = columnText(select.get(), 2);
        entries.push_back({columnText(select.get(), 0), value.type, value.asText().value_or("")});
    }
    return entries;
}

KeyValueStore::Transaction::Transaction(Durability durability) {
    Impl& store = *instance()->impl_;
    if (store.batchOpen) {
        // Joins the scope already open.
        if (durability == Durability::Synced) store.batchSynced = true;
        return;
    }
    store.batchOpen = true;
    store.batchDoomed = false;
    store.batchSynced = durability == Durability::Synced;
    store.batchFailure.clear();
    store.batchChanges.clear();
    outermost_ = true;
    if (store.batchSynced) store.commitSyncs = store.syncCommitsOfTheBatch();
    std::string error;
    if (!execute(store.db, "BEGIN IMMEDIATE", &error)) {
        // Writing one by one would break the all-or-nothing promise, so the batch fails whole.
        store.failBatch("cannot start it: " + error);
    }
}

KeyValueStore::Transaction::~Transaction() {
    if (committed_) return;
    Impl& store = *instance()->impl_;
    if (!outermost_) {
        // An inner scope cannot undo only its own part of a joined batch, so it spoils the whole.
        if (store.batchOpen) store.batchDoomed = true;
        return;
    }
    std::string rollbackError = store.rollbackIfOpen();
    if (!rollbackError.empty()) {
        TW_LOGE(kTag, "cannot roll back a batch on \"%s\": %s", store.path.c_str(), rollbackError.c_str());
    }
    store.endBatch();
    if (closeWhenBatchEnds()) {
        closeWhenBatchEnds() = false;
        destroyInstance();
    }
}

bool KeyValueStore::Transaction::commit() {
    if (committed_) return saved_;
    committed_ = true;
    Impl& store = *instance()->impl_;
    if (!outermost_) {
        saved_ = store.batchFailure.empty() && !store.batchDoomed;
        return saved_;
    }
    saved_ = store.finishBatch();
    if (closeWhenBatchEnds()) {
        closeWhenBatchEnds() = false;
        destroyInstance();
    }
    return saved_;
}

}  // namespace tw
