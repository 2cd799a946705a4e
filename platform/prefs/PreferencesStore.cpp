#include "platform/prefs/PreferencesStore.h"

#include <sqlite3.h>

#include <bit>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include <fmt/chrono.h>
#include <spdlog/spdlog.h>

namespace bc {

namespace fs = std::filesystem;

static_assert(sizeof(int) == 4 && sizeof(float) == 4, "preferences hold 32-bit ints and floats");

// The file holds one table:
//   prefs(key TEXT PRIMARY KEY, type INTEGER, value)
// type 0 is an int with an INTEGER value; type 1 is a float with a REAL value, or NULL for NaN because
// SQLite cannot store a NaN REAL. `value` has no declared type so SQLite never converts what is bound.
// user_version tells our layout from any other database that might sit at the same path.
namespace {

constexpr int kLayoutVersion = 1;

// {} is the layout version.
constexpr const char* kCreateSql =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type INTEGER NOT NULL CHECK (type IN (0, 1)),"
    "  value CHECK (CASE type WHEN 0 THEN typeof(value) = 'integer'"
    "               ELSE typeof(value) IN ('real', 'null') END)"
    ") WITHOUT ROWID;"
    "PRAGMA user_version = {};"
    "COMMIT;";

constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

constexpr const char* kSelectSql = "SELECT key, type, value FROM prefs";

// Whether an error means the file itself is bad, so that moving it aside helps: SQLite says it is not a
// database, or that it is corrupt, or there is a folder where the file should be. A file that cannot be
// opened, read or written for now (no permission, read-only, a full disk, an I/O error, busy) is good
// data behind a passing condition, and is never thrown away.
bool isDamage(int rc, const fs::path& file) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return true;
        case SQLITE_CANTOPEN: {
            std::error_code ec;
            return fs::is_directory(fs::symlink_status(file, ec));
        }
        default:
            return false;
    }
}

// A path as a URI's path: every byte but the unreserved ones and '/' percent-encoded, so no '?', '#' or
// '%' in a folder's name can read as a URI parameter.
std::string uriPath(const fs::path& p) {
    std::string out;
    for (const unsigned char c : p.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~')
            out += static_cast<char>(c);
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

// How many sets go by, while the file cannot be written, before it is opened for writing again.
constexpr std::uint32_t kReopenEvery = 64;

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

// Renames the file (and SQLite's side files, so a stale log is never replayed into the fresh file) to
// <file>.damaged-<UTC time>, adding a counter when that name is taken. Returns the new name.
fs::path moveAside(const fs::path& file, std::error_code& ec) {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::string stamp = fmt::format(".damaged-{:%Y%m%d-%H%M%S}", now);
    fs::path target;
    for (int n = 1;; ++n) {
        if (n > 1000) {
            ec = std::make_error_code(std::errc::file_exists);
            return {};
        }
        target = withSuffix(file, n == 1 ? stamp : fmt::format("{}-{}", stamp, n));
        std::error_code probe;
        if (!fs::exists(fs::symlink_status(target, probe)) &&
            !fs::exists(fs::symlink_status(withSuffix(target, "-wal"), probe)))
            break;
    }
    fs::rename(file, target, ec);
    if (ec) return {};
    for (const char* side : {"-wal", "-shm"}) {
        const fs::path from = withSuffix(file, side);
        std::error_code sideEc;
        if (!fs::exists(fs::symlink_status(from, sideEc))) continue;
        fs::rename(from, withSuffix(target, side), sideEc);
        if (sideEc) fs::remove(from, sideEc);
    }
    return target;
}

std::string envVar(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

struct PreferencesStore::Attempt {
    enum class Result { Ok, Damaged, Unusable };
    Result result = Result::Ok;
    std::string reason;

    bool ok() const { return result == Result::Ok; }
};

void PreferencesStore::DbCloser::operator()(sqlite3* db) const {
    // close_v2 waits for any statement still alive instead of failing with SQLITE_BUSY.
    sqlite3_close_v2(db);
}

void PreferencesStore::StatementFinalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

int PreferencesStore::prepare(sqlite3* db, const char* sql, Statement& out, unsigned flags) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, flags, &raw, nullptr);
    out.reset(raw);
    return rc;
}

// Runs a statement that yields one row and reads its first column as an integer.
int PreferencesStore::queryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    Statement st;
    int rc = prepare(db, sql, st);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    out = sqlite3_column_int64(st.get(), 0);
    return SQLITE_OK;
}

PreferencesStore::PreferencesStore(fs::path file) : file_(std::move(file)) {
    using Result = Attempt::Result;
    Attempt attempt = connect();
    if (attempt.ok()) return;
    if (attempt.result == Result::Damaged) {
        std::error_code ec;
        const fs::path aside = moveAside(file_, ec);
        if (ec) {
            spdlog::error(
                "Preferences file {} cannot be used ({}) and could not be moved aside ({}); settings are "
                "kept in memory only this session",
                file_.string(), attempt.reason, ec.message());
            return;
        }
        const Attempt fresh = connect();
        spdlog::warn(
            "Preferences file {} is damaged or unreadable ({}); moved it to {} and started with defaults",
            file_.string(), attempt.reason, aside.string());
        if (fresh.ok()) return;
        attempt = fresh;
    } else {
        std::error_code ec;
        if (fs::is_regular_file(file_, ec)) {
            if (const Attempt read = connectReadOnly(); read.ok()) {
                spdlog::warn(
                    "Preferences file {} cannot be written ({}); its saved values are used, and changes are "
                    "kept in memory until it can be written again",
                    file_.string(), attempt.reason);
                return;
            }
        }
    }
    spdlog::error("Preferences cannot be saved to {} ({}); settings are kept in memory only this session",
                  file_.string(), attempt.reason);
}

PreferencesStore::PreferencesStore(PreferencesStore&&) noexcept = default;
PreferencesStore& PreferencesStore::operator=(PreferencesStore&&) noexcept = default;
PreferencesStore::~PreferencesStore() = default;

fs::path PreferencesStore::defaultDataDir(const std::string& commandLineDir) {
    fs::path dir;
    if (!commandLineDir.empty()) {
        dir = commandLineDir;
    } else if (std::string env = envVar("BLADECITY_DATA_DIR"); !env.empty()) {
        dir = env;
    } else if (fs::path xdg = envVar("XDG_DATA_HOME"); xdg.is_absolute()) {
        // XDG says a relative value is to be ignored, as if unset.
        dir = xdg / "bladecity";
    } else if (std::string home = envVar("HOME"); !home.empty()) {
        dir = fs::path(home) / ".local" / "share" / "bladecity";
    } else {
        // No home at all (a bare service environment): keep the data next to where we run.
        dir = "bladecity-data";
    }
    std::error_code ec;
    fs::create_directories(dir, ec);  // a failure shows up, and is logged, when the store opens
    return dir;
}

PreferencesStore::Attempt PreferencesStore::connect() {
    disconnect();
    values_.clear();
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);

    sqlite3* raw = nullptr;
    // One thread owns the store, so SQLite's mutexes would only cost time on every write.
    const int rc = sqlite3_open_v2(file_.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    db_.reset(raw);  // a handle comes back even when opening fails, and must be closed
    Attempt attempt = rc == SQLITE_OK ? load() : fail(rc);
    if (!attempt.ok()) {
        disconnect();
        values_.clear();
    }
    return attempt;
}

// Reads the values of a good file that cannot be opened for writing. A plain read-only open sees what the
// write-ahead log holds; where even that needs a write (the log's index), the file alone is read.
PreferencesStore::Attempt PreferencesStore::connectReadOnly() {
    Attempt attempt{Attempt::Result::Unusable, "not opened"};
    const std::string base = "file:" + uriPath(fs::absolute(file_));
    for (const char* params : {"?mode=ro", "?immutable=1"}) {
        disconnect();
        values_.clear();
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2((base + params).c_str(), &raw,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        db_.reset(raw);
        bool fresh = false;
        attempt = rc == SQLITE_OK ? inspect(fresh) : fail(rc);
        if (attempt.ok() && !fresh) {
            Statement select;
            const int code = prepare(db_.get(), kSelectSql, select);
            attempt = code == SQLITE_OK ? readValues(select.get()) : fail(code);
        }
        if (attempt.ok()) break;
    }
    // The values are in memory; the file is opened for writing again when the game next tries.
    disconnect();
    if (!attempt.ok()) {
        values_.clear();
        return attempt;
    }
    readOnly_ = true;
    return attempt;
}

PreferencesStore::Attempt PreferencesStore::fail(int rc) const {
    const char* msg = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
    return {isDamage(rc, file_) ? Attempt::Result::Damaged : Attempt::Result::Unusable, msg};
}

// Whether the file is ours and whole; `fresh` tells an empty database. Only reads, so a file that turns
// out not to be ours is moved aside exactly as it was.
PreferencesStore::Attempt PreferencesStore::inspect(bool& fresh) {
    using Result = Attempt::Result;
    sqlite3* db = db_.get();
    sqlite3_busy_timeout(db, 250);
    int rc = SQLITE_OK;
    {
        Statement check;
        if ((rc = prepare(db, "PRAGMA quick_check", check)) != SQLITE_OK) return fail(rc);
        if ((rc = sqlite3_step(check.get())) != SQLITE_ROW) return fail(rc);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        const std::string verdict = text ? text : "";
        if (verdict != "ok") return {Result::Damaged, "integrity check: " + verdict};
    }
    std::int64_t objects = 0;
    std::int64_t version = 0;
    if ((rc = queryInt(db, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK) return fail(rc);
    if ((rc = queryInt(db, "PRAGMA user_version", version)) != SQLITE_OK) return fail(rc);
    fresh = objects == 0;
    if (!fresh && version != kLayoutVersion)
        return {Result::Damaged, fmt::format("not a preferences file (layout version {})", version)};
    return {};
}

PreferencesStore::Attempt PreferencesStore::load() {
    using Result = Attempt::Result;
    sqlite3* db = db_.get();
    // Opened read-only by SQLite because the file is write-protected: its values are read elsewhere.
    if (sqlite3_db_readonly(db, "main") == 1) return {Result::Unusable, "the file is read-only"};
    bool fresh = false;
    if (Attempt a = inspect(fresh); !a.ok()) return a;
    int rc = SQLITE_OK;

    // A plain error from preparing means our statements do not fit the tables in the file.
    const auto prepareOurs = [&](const char* sql, Statement& out, unsigned flags) -> Attempt {
        const int code = prepare(db, sql, out, flags);
        if (code == SQLITE_OK) return {};
        Attempt a = fail(code);
        if ((code & 0xff) == SQLITE_ERROR) a.result = Result::Damaged;
        return a;
    };
    Statement upsert;
    if (!fresh) {
        Statement select;
        if (Attempt a = prepareOurs(kUpsertSql, upsert, SQLITE_PREPARE_PERSISTENT); !a.ok()) return a;
        if (Attempt a = prepareOurs(kSelectSql, select, 0); !a.ok()) return a;
        if (Attempt a = readValues(select.get()); !a.ok()) return a;
    }

    // WAL makes a commit one append to the log; with synchronous=NORMAL it skips the fsync per commit,
    // which can only lose the last writes on power loss, never on a crash or a killed process.
    rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    if (fresh) {
        const std::string create = fmt::format(kCreateSql, kLayoutVersion);
        if ((rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
            Attempt failed = fail(rc);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return failed;
        }
        if (Attempt a = prepareOurs(kUpsertSql, upsert, SQLITE_PREPARE_PERSISTENT); !a.ok()) return a;
    }
    upsert_ = std::move(upsert);
    return {};
}

PreferencesStore::Attempt PreferencesStore::readValues(sqlite3_stmt* row) {
    using Result = Attempt::Result;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER)
            return {Result::Damaged, "a row that is not a preference"};
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        const std::int64_t type = sqlite3_column_int64(row, 1);
        const int valueType = sqlite3_column_type(row, 2);
        Entry entry{Type::Int, 0, true};
        if (type == static_cast<int>(Type::Int) && valueType == SQLITE_INTEGER) {
            const std::int64_t v = sqlite3_column_int64(row, 2);
            if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
                return {Result::Damaged, fmt::format("preference '{}' is out of range", key)};
            entry.bits = std::bit_cast<std::uint32_t>(static_cast<std::int32_t>(v));
        } else if (type == static_cast<int>(Type::Float) &&
                   (valueType == SQLITE_FLOAT || valueType == SQLITE_NULL)) {
            const float f = valueType == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                     : static_cast<float>(sqlite3_column_double(row, 2));
            entry = {Type::Float, std::bit_cast<std::uint32_t>(f), true};
        } else {
            return {Result::Damaged, fmt::format("preference '{}' has an unknown type", key)};
        }
        values_.insert_or_assign(std::move(key), entry);
    }
    return rc == SQLITE_DONE ? Attempt{} : fail(rc);
}

void PreferencesStore::disconnect() {
    upsert_.reset();
    db_.reset();
}

const PreferencesStore::Entry* PreferencesStore::find(std::string_view key, Type type) const {
    const auto it = values_.find(key);
    return it != values_.end() && it->second.type == type ? &it->second : nullptr;
}

int PreferencesStore::getInt(std::string_view key, int def) const {
    const Entry* e = find(key, Type::Int);
    return e ? std::bit_cast<std::int32_t>(e->bits) : def;
}

float PreferencesStore::getFloat(std::string_view key, float def) const {
    const Entry* e = find(key, Type::Float);
    return e ? std::bit_cast<float>(e->bits) : def;
}

bool PreferencesStore::getBool(std::string_view key, bool def) const {
    const Entry* e = find(key, Type::Int);
    return e ? e->bits == 1 : def;
}

bool PreferencesStore::hasKey(std::string_view key) const {
    return values_.contains(key);
}

bool PreferencesStore::setInt(std::string_view key, int value) {
    return set(key, Type::Int, std::bit_cast<std::uint32_t>(value));
}

bool PreferencesStore::setFloat(std::string_view key, float value) {
    return set(key, Type::Float, std::bit_cast<std::uint32_t>(value));
}

bool PreferencesStore::set(std::string_view key, Type type, std::uint32_t bits) {
    // Reopening replaces the map, so it comes before any entry is held.
    if (!upsert_ && ++setsSinceReopen_ >= kReopenEvery) retryWrites();
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Entry{type, bits, false}).first;
    } else {
        Entry& e = it->second;
        // Settings screens re-apply unchanged values every frame; those need no disk write.
        if (e.type == type && e.bits == bits && e.onDisk) return true;
        e.type = type;
        e.bits = bits;
        e.onDisk = false;
    }
    Entry& e = it->second;
    // Values left behind earlier go first; while they cannot be written, neither can this one.
    if (upsert_ && flushPending() && (e.onDisk || write(key, type, bits))) {
        e.onDisk = true;
        return true;
    }
    if (!e.queued) {
        e.queued = true;
        pending_.emplace_back(key);
    }
    return false;
}

bool PreferencesStore::retryWrites() {
    setsSinceReopen_ = 0;
    if (!upsert_) {
        // The file's values come back with the connection; those set meanwhile are laid over them.
        auto kept = std::move(values_);
        if (!connect().ok()) {
            values_ = std::move(kept);
            return pending_.empty();
        }
        for (auto& [key, entry] : kept)
            if (!entry.onDisk) values_.insert_or_assign(key, entry);
        if (readOnly_) spdlog::info("Preferences file {} can be written again", file_.string());
        readOnly_ = false;
    }
    return flushPending();
}

bool PreferencesStore::flushPending() {
    std::size_t written = 0;
    for (; written < pending_.size(); ++written) {
        const auto it = values_.find(pending_[written]);
        if (it == values_.end()) continue;
        Entry& e = it->second;
        if (!e.onDisk && !write(it->first, e.type, e.bits)) break;
        e.onDisk = true;
        e.queued = false;
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(written));
    return pending_.empty();
}

bool PreferencesStore::write(std::string_view key, Type type, std::uint32_t bits) {
    sqlite3_stmt* st = upsert_.get();
    if (!st) return false;  // memory only; said so once when opening
    // The key is only read during the step below, so SQLite need not copy it.
    sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(st, 2, static_cast<int>(type));
    if (type == Type::Int) {
        sqlite3_bind_int(st, 3, std::bit_cast<std::int32_t>(bits));
    } else if (const float f = std::bit_cast<float>(bits); std::isnan(f)) {
        sqlite3_bind_null(st, 3);
    } else {
        sqlite3_bind_double(st, 3, f);
    }
    const int rc = sqlite3_step(st);
    const bool ok = rc == SQLITE_DONE;
    // Log the first failure of a run only: a full disk would otherwise log on every write.
    if (!ok && !writeErrorLogged_) {
        spdlog::error("Could not save preference '{}' to {}: {}; it is kept in memory only", key,
                      file_.string(), sqlite3_errmsg(db_.get()));
    }
    writeErrorLogged_ = !ok;
    sqlite3_reset(st);
    return ok;
}

}  // namespace bc
