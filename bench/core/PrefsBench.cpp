/*
 * Times single-key integer writes through PreferencesStore, then the same writes as bare SQLite
 * upserts, so the difference shows what the store adds. Both cycle through the same keys and work
 * on a new database in their own scratch folder.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/prefs/PreferencesStore.h"

namespace {

namespace fs = std::filesystem;

// The keys a settings screen touches in turn.
constexpr const char* kKeys[] = {"volume", "sensitivity", "difficulty", "subtitles"};
// Must match the length of kKeys, which is indexed by i % kKeyCount: write 5 goes to
// "sensitivity".
constexpr int kKeyCount = 4;

// A scratch folder removed with everything in it when the benchmark ends.
class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "bc-prefs-bench-XXXXXX").string();
        // mkdtemp fills in the X's in place, hence the writable string. On failure path_ stays
        // empty and the destructor removes nothing.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

void BM_PrefsWrite(benchmark::State& state) {
    // Declared before the store, so it is destroyed after it and the folder goes last.
    ScratchDir dir;
    bc::PreferencesStore prefs(dir.path() / bc::PreferencesStore::kFileName);
    if (!prefs.persistent()) state.SkipWithError("the store fell back to memory");
    int i = 0;
    for (auto _ : state) {
        prefs.setInt(kKeys[i % kKeyCount], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsWrite)->UseRealTime();  // the cost is mostly file I/O, not CPU

// The floor: the same writes with nothing but SQLite in the same mode.
void BM_RawSqliteWrite(benchmark::State& state) {
    ScratchDir dir;
    const fs::path file = dir.path() / "raw.sqlite";
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value) WITHOUT ROWID;",
                     nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "INSERT INTO prefs(key, type, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &upsert, nullptr) != SQLITE_OK) {
        // Once skipped, the timed loop runs no passes, so a null statement is never bound.
        state.SkipWithError(sqlite3_errmsg(db));
    }
    int i = 0;
    for (auto _ : state) {
        // SQLITE_STATIC makes no copy, which holds because the keys are string literals.
        sqlite3_bind_text(upsert, 1, kKeys[i % kKeyCount], -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, 0);
        sqlite3_bind_int(upsert, 3, i);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        // A stepped statement must be reset before it can be bound again.
        sqlite3_reset(upsert);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    // The statement goes first, since sqlite3_close refuses while one is still open.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteWrite)->UseRealTime();

}  // namespace
