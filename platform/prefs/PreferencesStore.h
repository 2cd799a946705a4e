#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace bc {

// The player's settings: ints and floats by case-sensitive key, bools stored as the ints 1 and 0.
//
// Reads come from memory (everything is loaded at open). Every write is one autocommit upsert, so a value
// is on disk when the setter returns and a killed process loses nothing it already wrote. A file that
// cannot be used is moved aside and replaced by a fresh one; when not even that works the store keeps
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

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setBool(std::string_view key, bool value) { setInt(key, value ? 1 : 0); }

    // False when writes only live until the game quits.
    bool persistent() const { return db_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }

  private:
    enum class Type : std::uint8_t { Int = 0, Float = 1 };
    struct Entry {
        Type type;
        std::uint32_t bits;  // the int, or the float's bit pattern
        bool onDisk;         // false after a failed write, so the same value is written again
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
    Attempt load();
    Attempt readValues(sqlite3_stmt* select);
    Attempt fail(int rc) const;
    void disconnect();
    const Entry* find(std::string_view key, Type type) const;
    void set(std::string_view key, Type type, std::uint32_t bits);
    bool write(std::string_view key, Type type, std::uint32_t bits);

    std::filesystem::path file_;
    // Declared before the statement so the statement is finalized first.
    std::unique_ptr<sqlite3, DbCloser> db_;
    Statement upsert_;
    std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> values_;
    bool writeErrorLogged_ = false;
};

}  // namespace bc
