/*
 * Checks a preferences store that keeps typed int, float and bool values under string keys in an
 * SQLite file. The fixture gives a test a temporary folder and a capturing logger. Tests write
 * through one store, close it, then open a second on the same path, so that what is read back must
 * have come from disk. Crashes and a full disk are acted out in forked children, because the kill
 * and the file size limit must not hit the test runner. Damaged files come from a table of makers,
 * run through a single parameterised test.
 */
#include "platform/prefs/PreferencesStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

namespace {

namespace fs = std::filesystem;
using bc::PreferencesStore;

// A file that cannot be opened gives an empty string, the same as an empty file, so callers that
// care test for existence first.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that dies at the end of the statement, which flushes and closes it:
// the bytes can be read by others as soon as this returns. Truncating matters when the new content
// is shorter than the old.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs all the statements in `sql` on a connection of its own, bypassing the store. It returns
// void because the ASSERT macros can only be used in such functions.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    // Closed before the result is checked, since a failing ASSERT returns at once and would leave
    // the handle open.
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << sql;
}

// Each test gets its own folder and sees only the log lines it caused.
class PreferencesStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "bc-prefs-XXXXXX").string();
        // mkdtemp replaces the six X's in the string itself, so `pattern` must be writable and is
        // copied to dir_ only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        previousLogger_ = spdlog::default_logger();
        // The ring holds the last 64 messages and drops older ones, so a test that counts log
        // lines must stay below that.
        sink_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("prefs-test", sink_));
    }
    // The logger is process-wide and has to be put back, or later tests would log into this test's
    // sink. The error code overload keeps a failed removal from throwing out of the teardown.
    void TearDown() override {
        spdlog::set_default_logger(previousLogger_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path file() const { return dir_ / PreferencesStore::kFileName; }

    // Matches the level exactly: asking for warnings does not return errors as well. Payloads are
    // views without a terminator, hence the copy by pointer and size.
    std::vector<std::string> logged(spdlog::level::level_enum level) const {
        std::vector<std::string> out;
        for (const auto& m : sink_->last_raw())
            if (m.level == level) out.emplace_back(m.payload.data(), m.payload.size());
        return out;
    }

    // The copies moved aside, without their -wal/-shm companions.
    std::vector<fs::path> damagedCopies() const {
        std::vector<fs::path> out;
        const std::string prefix = std::string(PreferencesStore::kFileName) + ".damaged-";
        for (const auto& e : fs::directory_iterator(dir_)) {
            const std::string name = e.path().filename().string();
            const bool side = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.starts_with(prefix) && !side) out.push_back(e.path());
        }
        return out;
    }

    fs::path dir_;
    std::shared_ptr<spdlog::logger> previousLogger_;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

TEST_F(PreferencesStoreTest, AbsentKeyReadsAsEachCallersDefault) {
    PreferencesStore prefs(file());
    EXPECT_TRUE(prefs.persistent());
    EXPECT_EQ(prefs.getInt("missing"), 0);
    EXPECT_EQ(prefs.getInt("missing", 7), 7);
    EXPECT_EQ(prefs.getInt("missing", -3), -3);
    EXPECT_EQ(prefs.getFloat("missing"), 0.f);
    EXPECT_EQ(prefs.getFloat("missing", 2.5f), 2.5f);
    EXPECT_TRUE(prefs.getBool("missing", true));
    EXPECT_FALSE(prefs.getBool("missing", false));
    // Comes after the reads on purpose: asking with a default must not create the key.
    EXPECT_FALSE(prefs.hasKey("missing"));
}

TEST_F(PreferencesStoreTest, KeyOfTheOtherTypeReadsAsDefault) {
    PreferencesStore prefs(file());
    prefs.setFloat("gamma", 1.5f);
    prefs.setInt("level", 3);
    EXPECT_EQ(prefs.getInt("gamma", 42), 42);
    // Both defaults are tried, because a single one could match a fixed answer by chance. hasKey,
    // by contrast, ignores the type and finds both keys.
    EXPECT_TRUE(prefs.getBool("gamma", true));
    EXPECT_FALSE(prefs.getBool("gamma", false));
    EXPECT_EQ(prefs.getFloat("level", 9.5f), 9.5f);
    EXPECT_TRUE(prefs.hasKey("gamma"));
    EXPECT_TRUE(prefs.hasKey("level"));

    // The last write decides the type.
    prefs.setInt("gamma", 2);
    EXPECT_EQ(prefs.getInt("gamma", -1), 2);
    EXPECT_EQ(prefs.getFloat("gamma", -1.f), -1.f);
}

TEST_F(PreferencesStoreTest, BoolIsTrueExactlyWhenTheIntIsOne) {
    struct Case {
        int stored;
        bool expected;
    };
    // 2 and -1 are the telling rows: C++ would convert them to true, but the store reads them as
    // false. Since both defaults are tried below, the false cannot be the caller's default either.
    const Case cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    PreferencesStore prefs(file());
    for (const Case& c : cases) {
        prefs.setInt("subtitles", c.stored);
        EXPECT_EQ(prefs.getBool("subtitles", true), c.expected) << c.stored;
        EXPECT_EQ(prefs.getBool("subtitles", false), c.expected) << c.stored;
    }
    prefs.setBool("subtitles", true);
    EXPECT_EQ(prefs.getInt("subtitles", -1), 1);
    prefs.setBool("subtitles", false);
    EXPECT_EQ(prefs.getInt("subtitles", -1), 0);
}

TEST_F(PreferencesStoreTest, KeysAreCaseSensitive) {
    {
        PreferencesStore prefs(file());
        prefs.setInt("Volume", 1);
        prefs.setInt("volume", 2);
        // Checked here against the open store and again after reopening, so that neither the
        // values in memory nor the table on disk may fold case.
        EXPECT_FALSE(prefs.hasKey("VOLUME"));
    }
    PreferencesStore reopened(file());
    EXPECT_EQ(reopened.getInt("Volume", -1), 1);
    EXPECT_EQ(reopened.getInt("volume", -1), 2);
    EXPECT_EQ(reopened.getInt("VOLUME", -1), -1);
}

TEST_F(PreferencesStoreTest, ValuesSurviveReopening) {
    struct Case {
        std::string key;
        std::optional<int> i;  // otherwise the float
        float f;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The keys include an empty one, a non-ASCII one and one with a NUL in the middle. The last
    // needs its length given (3 + 1 + 6 = 10), as a plain literal would end at the NUL and become
    // "nul".
    const std::vector<Case> cases = {
        {"zero", 0, 0.f},
        {"intMax", std::numeric_limits<int>::max(), 0.f},
        {"intMin", std::numeric_limits<int>::min(), 0.f},
        {"sensitivity", std::nullopt, 0.1f},
        {"negative", std::nullopt, -1234.5678f},
        {"tiny", std::nullopt, std::numeric_limits<float>::denorm_min()},
        {"large", std::nullopt, std::numeric_limits<float>::max()},
        {"infinite", std::nullopt, -inf},
        {"", 5, 0.f},
        {"with space and ünïcode", 6, 0.f},
        {std::string("nul\0inside", 10), 7, 0.f},
    };
    // Runs on the store that did the writing and again on the reopened one, so both must give the
    // same answers. Floats are compared exactly: 0.1f has to come back as the same float, not a
    // rounded neighbour.
    const auto expectAll = [&](const PreferencesStore& prefs) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            if (c.i) {
                EXPECT_EQ(prefs.getInt(c.key, -99), *c.i);
                // The -99 defaults match no stored value, so getting one back proves that the key
                // was refused for its type.
                EXPECT_EQ(prefs.getFloat(c.key, -99.f), -99.f);
            } else {
                EXPECT_EQ(prefs.getFloat(c.key, -99.f), c.f);
                EXPECT_EQ(prefs.getInt(c.key, -99), -99);
            }
        }
        EXPECT_EQ(prefs.getInt("overwritten", -1), 3);
        // NaN compares unequal even to itself, so it cannot be a row in `cases` and is tested with
        // isnan.
        EXPECT_TRUE(std::isnan(prefs.getFloat("nan", 0.f)));
    };
    {
        PreferencesStore prefs(file());
        for (const Case& c : cases)
            c.i ? prefs.setInt(c.key, *c.i) : prefs.setFloat(c.key, c.f);
        // The same key is written as a float and then as an int; only the int may remain, also
        // after reopening.
        prefs.setFloat("overwritten", 1.f);
        prefs.setInt("overwritten", 3);
        prefs.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        expectAll(prefs);
    }
    PreferencesStore reopened(file());
    EXPECT_TRUE(reopened.persistent());
    expectAll(reopened);
    EXPECT_TRUE(logged(spdlog::level::warn).empty());
    EXPECT_TRUE(logged(spdlog::level::err).empty());
}

TEST_F(PreferencesStoreTest, KilledProcessLosesNothingWritten) {
    // The fork comes before any store is opened, because an SQLite connection must not be carried
    // across a fork. The child opens its own, and the parent opens one once the child is dead.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PreferencesStore prefs(file());
        prefs.setInt("checkpoint", 12);
        prefs.setFloat("fov", 75.5f);
        prefs.setInt("checkpoint", 13);
        raise(SIGKILL);  // no destructor, no clean close
    }
    int status = 0;
    // Waiting first makes sure that the child has gone, and its file locks with it, before the
    // parent opens the file. WIFSIGNALED then confirms that it died by a signal and did not exit
    // normally.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The writes are still in the log, not yet folded into the main file.
    EXPECT_TRUE(fs::exists(fs::path(file()) += "-wal"));

    PreferencesStore prefs(file());
    // Of the two writes to "checkpoint", 12 and then 13, the later one must win when the log is
    // read back.
    EXPECT_EQ(prefs.getInt("checkpoint", -1), 13);
    EXPECT_EQ(prefs.getFloat("fov", -1.f), 75.5f);
}

// A disk that is full for this process: no file may grow past `bytes` (the hard limit stays, so the
// space can come back).
void limitFileSize(rlim_t bytes) {
    // The current limits are read first so that only the soft one changes; a process without
    // privileges could not raise a lowered hard limit again.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Runs `body` in a child process and returns its exit code: 0 when every check there held, else the
// number of the first that failed.
int inChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing the process
        // _exit skips the exit handlers and stream buffers inherited from the parent, which would
        // otherwise run or print twice. A failed EXPECT in the child would not reach the parent,
        // so `body` reports by number.
        _exit(body());
    }
    int status = 0;
    // -1 stands for a child that could not be started, could not be waited for or was killed by a
    // signal. It cannot be mistaken for an exit code, as those run from 0 to 255.
    if (child == -1 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST_F(PreferencesStoreTest, FullDiskAtStartKeepsTheSavesAndWritesThemWhenSpaceComesBack) {
    {
        PreferencesStore prefs(file());
        prefs.setInt("level", 4);
        prefs.setFloat("volume", 0.5f);
    }
    const std::string before = readBytes(file());
    const int failed = inChild([&] {
        // With a limit of 0 no file can grow, but reading still works, so the saved 4 and 0.5 must
        // be there while persistent() is false.
        limitFileSize(0);
        PreferencesStore prefs(file());
        if (prefs.getInt("level", -1) != 4 || prefs.getFloat("volume", -1.f) != 0.5f) return 1;
        if (prefs.persistent()) return 5;
        // A set that cannot reach the disk returns false, yet the new value is what getInt gives
        // from then on and writesPending() reports it as waiting.
        if (prefs.setInt("level", 5)) return 2;
        if (!prefs.writesPending() || prefs.getInt("level", -1) != 5) return 3;
        limitFileSize(RLIM_INFINITY);
        if (!prefs.retryWrites() || prefs.writesPending()) return 4;
        return 0;
    });
    EXPECT_EQ(failed, 0);
    // A full disk must not be taken for a damaged file, which would move the good saves aside.
    EXPECT_TRUE(damagedCopies().empty());
    PreferencesStore reopened(file());
    EXPECT_EQ(reopened.getInt("level", -1), 5);
    EXPECT_EQ(reopened.getFloat("volume", -1.f), 0.5f);
    // The child logs into its own copy of the sink, so this covers the lines logged in the parent.
    EXPECT_TRUE(logged(spdlog::level::warn).empty());
}

// "k0", "k1", ...: built by appending, which g++ 12's overlap warning does not misread at -O3.
std::string numbered(int i) {
    std::string key = "k";
    key += std::to_string(i);
    return key;
}

TEST_F(PreferencesStoreTest, FullDiskWhileRunningKeepsEveryValueAndWritesThemLater) {
    const fs::path log = fs::path(file()) += "-wal";
    const int failed = inChild([&] {
        PreferencesStore prefs(file());
        if (!prefs.setInt("first", 1)) return 1;
        // The limit is the log's present size: what "first" wrote stays, but nothing can be
        // appended. The log exists by now because that set has succeeded.
        limitFileSize(fs::file_size(log));
        // Counts the sets that returned true, each adding 1. It must end at 0 while all hundred
        // values stay readable, "k42" standing for the rest.
        int stored = 0;
        for (int i = 0; i < 100; ++i)
            stored += prefs.setInt(numbered(i), i);
        if (stored != 0 || !prefs.writesPending()) return 2;
        if (prefs.getInt("k42", -1) != 42) return 3;
        // Space comes back: the next set writes what waited, then itself.
        limitFileSize(RLIM_INFINITY);
        if (!prefs.setInt("after", 7) || prefs.writesPending()) return 4;
        return 0;
    });
    EXPECT_EQ(failed, 0);
    PreferencesStore reopened(file());
    EXPECT_EQ(reopened.getInt("first", -1), 1);
    // One successful set of "after" has to carry the whole backlog to disk, so all hundred keys
    // are looked up, not a sample.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(reopened.getInt(numbered(i), -1), i) << i;
    EXPECT_EQ(reopened.getInt("after", -1), 7);
    EXPECT_TRUE(damagedCopies().empty());
}

TEST_F(PreferencesStoreTest, MovedStoreKeepsWriting) {
    const fs::path other = dir_ / "other.sqlite";
    {
        PreferencesStore first(file());
        first.setInt("a", 1);
        PreferencesStore second(std::move(first));
        second.setInt("b", 2);
        PreferencesStore third(other);
        // `third` already has other.sqlite open when it takes over `second`. From here on it must
        // write to the first file; "c" is looked up in both files below to show that it went to
        // the right one.
        third = std::move(second);
        third.setInt("c", 3);
        EXPECT_EQ(third.file(), file());
    }
    PreferencesStore reopened(file());
    EXPECT_EQ(reopened.getInt("a", -1), 1);
    EXPECT_EQ(reopened.getInt("b", -1), 2);
    EXPECT_EQ(reopened.getInt("c", -1), 3);
    EXPECT_FALSE(PreferencesStore(other).hasKey("c"));
}

struct DamageCase {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

// Joins the fixture's folder and log capture with a DamageCase parameter, so the same test body
// runs once for each kind of damage.
class DamagedFileTest : public PreferencesStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, IsMovedAsideAndAFreshFileTakesTheWrites) {
    // The damage is made first and its bytes noted before the store opens the path, since opening
    // it is what moves the file away. A directory has no bytes to compare, so only its kind is
    // remembered.
    GetParam().make(file());
    const bool wasDirectory = fs::is_directory(file());
    const std::string before = wasDirectory ? "" : readBytes(file());
    const fs::path log = fs::path(file()) += "-wal";
    const std::string logBefore = fs::exists(log) ? readBytes(log) : "";
    {
        PreferencesStore prefs(file());
        EXPECT_TRUE(prefs.persistent());
        // Some makers do store a "volume", such as the 1 in CorruptPages. It must still be
        // missing, as a rejected file is set aside whole and nothing is salvaged from it.
        EXPECT_FALSE(prefs.hasKey("volume"));
        EXPECT_EQ(prefs.getInt("volume", 5), 5);

        const auto copies = damagedCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(fs::is_directory(copies[0]), wasDirectory);
        if (!wasDirectory) {
            EXPECT_EQ(readBytes(copies[0]), before);
        }
        // The old file's log never stays beside the new file, where it could be replayed into it.
        if (!logBefore.empty()) {
            // The new file may have a log of its own at the same path, so its existence proves
            // nothing; the contents must differ. With no log there, the empty string differs from
            // the old bytes too.
            EXPECT_NE(fs::exists(log) ? readBytes(log) : "", logBefore);
        }
        const auto warnings = logged(spdlog::level::warn);
        ASSERT_EQ(warnings.size(), 1u);
        // The warning has to name the copy's full path, so that the user can find the old file.
        EXPECT_NE(warnings[0].find(copies[0].string()), std::string::npos) << warnings[0];
        EXPECT_TRUE(logged(spdlog::level::err).empty());

        prefs.setInt("volume", 9);
    }
    PreferencesStore reopened(file());
    EXPECT_EQ(reopened.getInt("volume", 5), 9);
    // Still one copy and one warning after the second opening: the replacement file is accepted as
    // it is.
    EXPECT_EQ(damagedCopies().size(), 1u);
    EXPECT_EQ(logged(spdlog::level::warn).size(), 1u);
}

// A xorshift generator with a fixed seed, so that a failure repeats with the same bytes on every
// run. The seed must not be 0, because the shifts and xors would then give zeros for ever.
std::string garbage(std::size_t n) {
    std::string s(n, '\0');
    std::uint32_t x = 2463534242u;
    for (char& c : s) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        c = static_cast<char>(x);
    }
    return s;
}

const DamageCase kDamageCases[] = {
    {"GarbageBytes", [](const fs::path& f) { writeBytes(f, garbage(10000)); }},
    {"GarbageWithStaleLog",
     [](const fs::path& f) {
         writeBytes(f, garbage(4096));
         writeBytes(fs::path(f) += "-wal", garbage(4096 + 32));
     }},
    {"CorruptPages",
     [](const fs::path& f) {
         {
             // The inner block closes the store before the bytes are read. SQLite folds the log
             // into the main file when the last connection closes, so the pages to scramble are
             // there.
             PreferencesStore prefs(f);
             for (int i = 0; i < 500; ++i)
                 prefs.setInt("key" + std::to_string(i), i);
             prefs.setInt("volume", 1);
         }
         // Keep the header page, scramble the rest.
         std::string bytes = readBytes(f);
         // Makes sure that there are pages behind the first 4096 bytes to scramble; without this
         // check a small file would leave the case testing little.
         ASSERT_GT(bytes.size(), 3 * 4096u);
         bytes.replace(4096, bytes.size() - 4096, garbage(bytes.size() - 4096));
         writeBytes(f, bytes);
     }},
    {"AnotherGamesDatabase",
     [](const fs::path& f) {
         // A sound SQLite file that holds somebody else's table: being readable is not enough to
         // be accepted.
         runSql(f, "CREATE TABLE settings(volume INTEGER); INSERT INTO settings VALUES (3);");
     }},
    {"WrongColumns",
     [](const fs::path& f) {
         // The table name fits and a version is set, but the columns do not match, so neither may
         // be taken as proof of the layout.
         runSql(f,
                "CREATE TABLE prefs(name TEXT, number REAL); PRAGMA user_version = 1;"
                "INSERT INTO prefs VALUES ('volume', 3);");
     }},
    {"RowOfUnknownType",
     [](const fs::path& f) {
         // The columns carry the expected names and a single row has type 7. That one row rejects
         // the file, and the "volume" row next to it goes with it.
         runSql(f,
                "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value) WITHOUT ROWID;"
                "PRAGMA user_version = 1; INSERT INTO prefs VALUES ('volume', 0, 3), ('name', 7, 'x');");
     }},
    {"DirectoryInItsPlace", [](const fs::path& f) { fs::create_directory(f); }},
};

// The names become part of the test names, where GoogleTest allows only letters, digits and
// underscores and needs each to be unique; a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(Prefs, DamagedFileTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesStoreTest, UnwritableLocationKeepsValuesForTheSession) {
    // A plain file where the folder should be: nothing can be created below it, even as root.
    writeBytes(dir_ / "blocker", "x");
    const fs::path unwritable = dir_ / "blocker" / "data" / PreferencesStore::kFileName;
    {
        PreferencesStore prefs(unwritable);
        EXPECT_FALSE(prefs.persistent());
        // Opening logs one error. The count is taken again after two sets and must still be 1, so
        // a session without a file does not fill the log.
        EXPECT_EQ(logged(spdlog::level::err).size(), 1u);
        prefs.setInt("volume", 4);
        prefs.setFloat("gamma", 2.2f);
        EXPECT_EQ(prefs.getInt("volume"), 4);
        EXPECT_EQ(prefs.getFloat("gamma"), 2.2f);
        EXPECT_EQ(logged(spdlog::level::err).size(), 1u);
    }
    // A second store on the same path starts empty, which shows that the values lived only in the
    // first one's memory.
    PreferencesStore reopened(unwritable);
    EXPECT_FALSE(reopened.hasKey("volume"));
}

// Restores the variables the data folder depends on when it goes out of scope.
class ScopedEnv {
  public:
    static constexpr const char* kNames[] = {"BLADECITY_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    ScopedEnv() {
        for (const char* n : kNames) {
            const char* v = std::getenv(n);
            // An unset variable is kept apart from an empty one, so that it is unset again and not
            // restored as "". saved_ runs parallel to kNames, and the destructor relies on the
            // equal order.
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    ~ScopedEnv() {
        for (std::size_t i = 0; i < saved_.size(); ++i)
            set(kNames[i], saved_[i]);
    }
    static void set(const char* name, const std::optional<std::string>& value) {
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }

  private:
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(PreferencesStoreTest, DataDirPrefersCommandLineThenEnvironmentThenXdgThenHome) {
    const std::string root = dir_.string();
    struct Case {
        std::string commandLine;
        std::optional<std::string> env, xdg, home;
        fs::path expected;
    };
    // The command line and BLADECITY_DATA_DIR are used as given, while the other two get a
    // subfolder added. An empty variable counts as unset (third row), and a relative XDG path is
    // passed over for HOME (fifth row).
    const std::vector<Case> cases = {
        {root + "/cli", root + "/env", root + "/xdg", root + "/home", root + "/cli"},
        {"", root + "/env", root + "/xdg", root + "/home", root + "/env"},
        {"", "", root + "/xdg", root + "/home", root + "/xdg/bladecity"},
        {"", std::nullopt, root + "/xdg2", root + "/home", root + "/xdg2/bladecity"},
        {"", std::nullopt, "relative/xdg", root + "/home", root + "/home/.local/share/bladecity"},
        {"", std::nullopt, std::nullopt, root + "/home2", root + "/home2/.local/share/bladecity"},
    };
    ScopedEnv restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.string());
        // All three variables are set or cleared on every pass, so no row sees what the row before
        // it left behind.
        ScopedEnv::set("BLADECITY_DATA_DIR", c.env);
        ScopedEnv::set("XDG_DATA_HOME", c.xdg);
        ScopedEnv::set("HOME", c.home);
        const fs::path dir = PreferencesStore::defaultDataDir(c.commandLine);
        EXPECT_EQ(dir, c.expected);
        // Nothing in the test creates these folders, so the call itself must. Names such as xdg2
        // and home2 keep a row from passing on a folder made by an earlier one.
        EXPECT_TRUE(fs::is_directory(dir));
    }
}

}  // namespace
