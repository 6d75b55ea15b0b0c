#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tw {

// The persistent key-value store: one SQLite file in the save directory. Every set is written
// at once (its own transaction) unless a Transaction scope is open, in which case the whole
// scope is written all-or-nothing when it commits. Commits go to a write-ahead log beside the
// file that is synced only when it is folded back (and on close): a killed process keeps them,
// a power cut may lose the latest, unless the batch asked to be synced (Durability::Synced),
// whose commit syncs the log before it returns. A write or a batch that a full disk refuses
// is made once more after the log, folded back into the file, has given its room back (it
// keeps every commit until a thousand pages, which on a nearly full disk is all the room
// there is). The store keeps no copy of
// its own: every read asks the file (through the open batch, if any). A file that cannot be
// written but passes "PRAGMA integrity_check" (read-only, on a read-only file system) is never
// moved: its contents are read into memory and the run saves nothing (the log says so once;
// closing and reopening the same file keeps the run's values). A file that cannot be opened or
// is corrupt is moved aside to "<file>.corrupt-<n>" (the log names both files) and a fresh store
// starts; when even that fails (or the file or its folder cannot be made) the store lives in
// memory for this run, closing and reopening it keeps the run's values, and the log says so
// once. Only a file another process holds locked is tried again at the next open.
// A value read as another type than it was written with is converted: numbers between each
// other (towards zero into an int, clamped to its range), bools as 0/1, numeric text parsed,
// and anything as text; what cannot be converted reads as the caller's default.
class KeyValueStore {
public:
    // Where the store file lives; takes effect at the next open. Default: "<application
    // name>.sqlite" ("store.sqlite" without a name) in FileUtils' writable path. ":memory:"
    // keeps the store in memory, empty at each open (as SQLite's own name means).
    static void setStoreFile(const std::string& fullPath);
    static const std::string& getStoreFile();

    // Opens the store on first use.
    static KeyValueStore* instance();
    // Closes the store; the next instance() opens it again with everything kept. While a
    // Transaction is open the close waits until the outermost scope ends.
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue);
    int getIntegerForKey(const std::string& key, int defaultValue);
    float getFloatForKey(const std::string& key, float defaultValue);
    double getDoubleForKey(const std::string& key, double defaultValue);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue);

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // False when this run's values live in memory only and will not be saved.
    bool isPersistent() const;
    // True while the latest write to the file was lost (a set or delete that failed, a batch
    // that failed or could not commit); the next one that is saved clears it.
    bool lastWriteFailed() const;

    // Told on the main thread each time a write to the file is lost, with what failed (as the
    // log says it); once per batch. A store kept in memory for the run, which saves nothing by
    // design, and a batch rolled back on purpose tell nothing. The listener must not use the
    // store. nullptr stops the telling.
    using FailureListener = std::function<void(const std::string& what)>;
    static void setFailureListener(FailureListener listener);

    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);

    struct Entry {
        std::string key;
        std::string type;   // "bool", "int", "float", "double", "string"
        std::string value;  // text form ("true"/"false" for bools)
    };
    // Every key in byte order (for dumps and tests).
    std::vector<Entry> allEntries();

    // All-or-nothing batch. Nested scopes join the outer one: only the outermost commit writes,
    // and an inner scope destroyed uncommitted makes the whole batch roll back. Destroying an
    // uncommitted outermost scope rolls it back.
    // Any failed write or delete inside the batch (disk full, I/O error, a batch that cannot
    // start) fails the whole batch: it is rolled back at once, the rest of its writes are
    // dropped (reads meanwhile see the previous values, as the file holds them), and its
    // commit saves nothing and returns false. The log names the file and the first failure.
    // How far a batch's commit goes before it returns.
    enum class Durability {
        Normal,  // into the log: a killed process keeps it, a power cut may lose it
        Synced,  // and the log synced to disk (one sync): a power cut keeps it too
    };
    class Transaction {
    public:
        // An inner scope that asks for Synced makes the whole batch synced.
        explicit Transaction(Durability durability = Durability::Normal);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Returns whether the batch is saved. An inner scope's commit only joins the outer
        // batch; it returns false when that batch has already failed. A second call returns
        // the first one's answer.
        bool commit();

    private:
        bool committed_ = false;
        bool outermost_ = false;
        bool saved_ = false;
    };

    ~KeyValueStore();

private:
    KeyValueStore();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tw
