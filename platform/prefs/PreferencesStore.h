#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bc {

// The player's settings: ints and floats by case-sensitive key, bools stored as the ints 1 and 0.
//
// Reads come from memory (everything is loaded at open). Every write is one autocommit upsert, so a value
// is on disk when the setter returns and a killed process loses nothing it already wrote. Only a file
// that is not ours or fails its integrity check is moved aside and replaced by a fresh one. A good file
// that cannot be written (read-only, a full disk, no permission) is read and its values used; writes
// then live in memory and are tried again, with the ones that failed before, as the game goes on, so
// progress reaches the file once space comes back. When no file can be opened at all the store keeps
// values in memory for the session. Nothing here throws. Not thread-safe: the game's main thread owns it.
class PreferencesStore {
  public:
    static constexpr const char* kFileName = "prefs.sqlite";

    explicit PreferencesStore(std::filesystem::path file);
    PreferencesStore(PreferencesStore&&) noexcept;
    PreferencesStore& operator=(PreferencesStore&&) noexcept;
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;
    ~PreferencesStore();

    // Where the game keeps its data: the --data-dir value if given, else $BLADECITY_DATA_DIR, else
    // $XDG_DATA_HOME/bladecity, else $HOME/.local/share/bladecity. The folder is created if missing.
    static std::filesystem::path defaultDataDir(const std::string& commandLineDir);

    // A key that is absent, or holds the other type, reads as `def`.
    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0.f) const;
    // True exactly when the key holds the int 1.
    bool getBool(std::string_view key, bool def) const;
    bool hasKey(std::string_view key) const;

    // True when the value is on disk; false when it lives in memory only for now.
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setBool(std::string_view key, bool value) { return setInt(key, value ? 1 : 0); }

    // Opens the file for writing again if it could not be written, and writes every value that has not
    // reached it yet. True when nothing is left to write. The setters do this by themselves now and then.
    bool retryWrites();

    // False when writes only live until the game quits.
    bool persistent() const { return db_ != nullptr; }
    // True while some value has not reached the file (a read-only or full store): what the HUD can tell.
    bool writesPending() const { return !pending_.empty(); }
    const std::filesystem::path& file() const { return file_; }

  private:
    enum class Type : std::uint8_t { Int = 0, Float = 1 };
    struct Entry {
        Type type;
        std::uint32_t bits;   // the int, or the float's bit pattern
        bool onDisk;          // false after a failed write, so the same value is written again
        bool queued = false;  // its key stands in pending_
    };
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
    struct Attempt;

    static int prepare(sqlite3* db, const char* sql, Statement& out, unsigned flags = 0);
    static int queryInt(sqlite3* db, const char* sql, std::int64_t& out);
    Attempt connect();
    Attempt connectReadOnly();
    Attempt inspect(bool& fresh);
    Attempt load();
    Attempt readValues(sqlite3_stmt* select);
    Attempt fail(int rc) const;
    void disconnect();
    const Entry* find(std::string_view key, Type type) const;
    bool set(std::string_view key, Type type, std::uint32_t bits);
    bool write(std::string_view key, Type type, std::uint32_t bits);
    bool flushPending();

    std::filesystem::path file_;
    // Declared before the statement so the statement is finalized first.
    std::unique_ptr<sqlite3, DbCloser> db_;
    Statement upsert_;
    std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> values_;
    // Keys whose values have not reached the file, in the order they were first left behind.
    std::vector<std::string> pending_;
    // Sets made while the file could not be opened for writing, counted toward the next reopening.
    std::uint32_t setsSinceReopen_ = 0;
    bool readOnly_ = false;  // the values came from a file that could only be read
    bool writeErrorLogged_ = false;
};

}  // namespace bc
