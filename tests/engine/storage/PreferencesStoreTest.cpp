/*
 * Checks a store that keeps typed values in memory and writes them to a SQLite file. The usual
 * path is to set values, save or let the store go out of scope, then open a second store on the
 * same path, so what is read back came from the file. Other tests first put garbage, a damaged
 * index, a foreign table or hand-written rows into the file, then look at the log, the return
 * values and the folder. A damaged file has to move to a numbered copy beside the store, while a
 * foreign database has to stay in place.
 */
#include "engine/storage/PreferencesStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "tests/engine/storage/DamagedStore.h"
#include "tests/engine/storage/StorageTestDir.h"

namespace engine {
namespace {

using storage_test::DamageIndexEntryOfFirstRow;
using storage_test::IntegrityOk;
using storage_test::ModeOf;
using storage_test::ReadBytes;
using storage_test::TempDir;
using storage_test::WriteBytes;

class PreferencesStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is shared by the whole process, so lines left by an earlier test could satisfy
        // or break the checks below.
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override { Log::SetEcho(true); }

    // Matches a fragment anywhere in the text, but only in error lines; the same words logged at
    // another level do not count.
    bool LoggedError(const std::string& fragment) const {
        for (const auto& line : Log::Lines()) {
            if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
    bool LoggedAnyError() const {
        for (const auto& line : Log::Lines()) {
            if (line.level == LogLevel::Error) return true;
        }
        return false;
    }

    TempDir dir;
    // Built from dir, so dir has to be declared first. Only the path is made here; no file exists
    // until a test or a store creates it.
    std::filesystem::path file = dir / "prefs.sqlite";
};

// A store without a path lives in memory only. Getters do not convert between types: "f" holds
// 2.5f, and GetInt("f", 9) gives the default 9, not 2.
TEST_F(PreferencesStoreTest, TypedGettersGiveDefaultsForAbsentOrOtherTypedKeys) {
    PreferencesStore store;
    store.SetInt("i", 7);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "text");

    EXPECT_EQ(store.GetInt("i"), 7);
    EXPECT_EQ(store.GetFloat("f"), 2.5f);
    EXPECT_EQ(store.GetString("s"), "text");
    EXPECT_EQ(store.GetInt("missing", -4), -4);
    EXPECT_EQ(store.GetInt("f", 9), 9);
    EXPECT_EQ(store.GetFloat("s", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("i", "dflt"), "dflt");

    // A new type replaces the old value under the same key.
    store.SetString("i", "now a string");
    EXPECT_EQ(store.GetInt("i", -1), -1);
    EXPECT_EQ(store.GetString("i"), "now a string");
}

TEST_F(PreferencesStoreTest, MemoryStoreSavesNothingAndSucceeds) {
    PreferencesStore store;
    store.SetInt("a", 1);
    EXPECT_FALSE(store.IsPersistent());
    // With no file to write, Save still reports success. A store that was given a path it cannot
    // open reports failure instead.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_FALSE(LoggedAnyError());
}

TEST_F(PreferencesStoreTest, ValuesSurviveReopenExactly) {
    // The length is passed because the text has a NUL after three bytes, where the plain
    // constructor would stop. The 15 bytes also include one that is not valid UTF-8.
    const std::string binary("nul\0inside \xc3\xa9 \xff", 15);
    const float tiny = std::numeric_limits<float>::denorm_min();
    {
        PreferencesStore store(file);
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("min", std::numeric_limits<std::int32_t>::min());
        store.SetInt("max", std::numeric_limits<std::int32_t>::max());
        store.SetFloat("tenth", 0.1f);
        store.SetFloat("negzero", -0.0f);
        store.SetFloat("tiny", tiny);
        store.SetFloat("big", std::numeric_limits<float>::max());
        store.SetString("empty", "");
        store.SetString("binary", binary);
        store.SetString("key with 'quotes' and spaces", "v");
        ASSERT_TRUE(store.Save());
    }
    PreferencesStore store(file);
    EXPECT_EQ(store.Entries().size(), 9u);
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.GetFloat("tenth"), 0.1f);
    // -0.0f == 0.0f, so an equality check would miss a lost sign. The default of 1.0f makes an
    // absent key fail here too.
    EXPECT_TRUE(std::signbit(store.GetFloat("negzero", 1.0f)));
    EXPECT_EQ(store.GetFloat("tiny"), tiny);
    EXPECT_EQ(store.GetFloat("big"), std::numeric_limits<float>::max());
    // An empty string must come back as a stored value, not as an absent key; HasKey and the
    // default "x" tell the two apart.
    ASSERT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "x"), "");
    EXPECT_EQ(store.GetString("binary"), binary);
    EXPECT_EQ(store.GetString("key with 'quotes' and spaces"), "v");
    EXPECT_FALSE(LoggedAnyError());
}

TEST_F(PreferencesStoreTest, TypeChangeAndDeletePersist) {
    {
        PreferencesStore store(file);
        store.SetInt("changes", 1);
        store.SetInt("goes", 2);
        store.SetInt("stays", 3);
        ASSERT_TRUE(store.Save());
        // The row for this key is already on disk as an int, so the second save has to replace
        // both its type and its value.
        store.SetFloat("changes", 1.25f);
        store.DeleteKey("goes");
        ASSERT_TRUE(store.Save());
    }
    PreferencesStore store(file);
    // Comparing the whole optional variant checks presence, type and value at once.
    EXPECT_EQ(store.Get("changes"), std::optional<PreferencesStore::Value>(1.25f));
    EXPECT_FALSE(store.HasKey("goes"));
    EXPECT_EQ(store.GetInt("stays"), 3);
}

TEST_F(PreferencesStoreTest, DeleteAllThenSetKeepsOnlyTheNewKeys) {
    {
        PreferencesStore store(file);
        store.SetInt("old1", 1);
        store.SetInt("old2", 2);
        ASSERT_TRUE(store.Save());
        // The clear is still pending when the next two values are set, so the save has to apply it
        // before them. In the other order "new" and "old2" would be wiped as well.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("old1"));
        store.SetInt("new", 3);
        store.SetInt("old2", 20);  // re-set after the clear: must survive it
        ASSERT_TRUE(store.Save());
    }
    PreferencesStore store(file);
    EXPECT_FALSE(store.HasKey("old1"));
    EXPECT_EQ(store.GetInt("old2"), 20);
    EXPECT_EQ(store.GetInt("new"), 3);
    EXPECT_EQ(store.Entries().size(), 2u);
}

TEST_F(PreferencesStoreTest, SetThenDeleteBeforeFlushLeavesNothing) {
    {
        PreferencesStore store(file);
        store.SetInt("kept", 1);
        ASSERT_TRUE(store.Save());
        // "kept" is already in the file, so its deletion has to reach the disk even though a newer
        // set was pending. "brief" was never written, and its set and delete have to leave no row.
        store.SetInt("kept", 2);
        store.DeleteKey("kept");
        store.SetInt("brief", 5);
        store.DeleteKey("brief");
        ASSERT_TRUE(store.Save());
    }
    PreferencesStore store(file);
    EXPECT_TRUE(store.Entries().empty());
}

// There is no Save in the first scope; the destructor alone has to write the pending value before
// the second store opens the file.
TEST_F(PreferencesStoreTest, DestructorFlushesPendingChanges) {
    {
        PreferencesStore store(file);
        store.SetString("unsaved", "but flushed on close");
    }
    PreferencesStore store(file);
    EXPECT_EQ(store.GetString("unsaved"), "but flushed on close");
}

TEST_F(PreferencesStoreTest, FileAndSidecarsArePrivateWhateverTheUmask) {
    // A mask of 0 removes no permission bits, so a mode of 0600 can only come from the store
    // itself. The old mask is put back at the end because it belongs to the whole process.
    const mode_t old = ::umask(0);
    {
        PreferencesStore store(file);
        store.SetInt("a", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(ModeOf(file), 0600u);
        // Looked at while the store is open, since SQLite normally removes these files when the
        // last connection closes. Either may be absent, hence the exists check.
        for (const char* suffix : {"-wal", "-shm"}) {
            auto sidecar = file;
            sidecar += suffix;
            if (std::filesystem::exists(sidecar)) {
                EXPECT_EQ(ModeOf(sidecar), 0600u) << suffix;
            }
        }
    }
    ::umask(old);
}

TEST_F(PreferencesStoreTest, UnopenablePathWorksInMemoryAndTouchesNothing) {
    std::filesystem::create_directory(dir / "a-folder");
    // One path lacks its parent folders, the other names a folder where a file is expected.
    // Neither may be created, replaced or filled by the store.
    const std::filesystem::path cases[] = {dir / "no" / "such" / "folder" / "prefs.sqlite", dir / "a-folder"};
    for (const auto& path : cases) {
        SCOPED_TRACE(path.string());
        Log::Clear();
        {
            PreferencesStore store(path);
            EXPECT_FALSE(store.IsPersistent());
            EXPECT_TRUE(LoggedError("cannot open")) << "no error logged";
            store.SetInt("a", 4);
            EXPECT_EQ(store.GetInt("a"), 4);
            // Values still work in memory, but Save returns false because a file was asked for and
            // nothing reached it.
            EXPECT_FALSE(store.Save());
        }
        EXPECT_FALSE(std::filesystem::exists(dir / "no"));
        EXPECT_TRUE(std::filesystem::is_directory(dir / "a-folder"));
        EXPECT_TRUE(std::filesystem::is_empty(dir / "a-folder"));
    }
}

// Writes a store of `rows` values and closes it, so the file holds them.
void MakeStore(const std::filesystem::path& file, int rows) {
    PreferencesStore store(file);
    for (int i = 0; i < rows; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
    store.Save();
}

// The function takes its own copy of the bytes and returns the damaged version, so a case may edit
// the copy or ignore it altogether.
struct CorruptCase {
    const char* name;
    // Turns a healthy store of 200 rows into the damaged bytes.
    std::string (*damage)(std::string bytes);
};

// The lambdas capture nothing, which lets them convert to the plain function pointer. The loops
// index without a size check and rely on a large file: 200 rows of 200 characters are 40,000 bytes
// of values alone, well past offset 4096.
const CorruptCase kCorruptCases[] = {
    {"text instead of a database", [](std::string) { return std::string("this is not a database\n"); }},
    {"scrambled header", [](std::string b) { for (int i = 0; i < 100; ++i) b[i] = static_cast<char>(0x5a ^ i); return b; }},
    {"scrambled b-tree pages", [](std::string b) {
         // Page 1 (header and schema) stays; the table's pages are noise.
         for (std::size_t i = 4096; i < b.size(); ++i) b[i] = static_cast<char>((i * 2654435761u) >> 13);
         return b;
     }},
};

TEST_F(PreferencesStoreTest, CorruptFileIsMovedAsideAndAFreshStoreStarts) {
    for (const auto& c : kCorruptCases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so its moved file is number 1 and not a later number
        // after the previous case.
        TempDir caseDir;
        const auto path = caseDir / "prefs.sqlite";
        MakeStore(path, 200);
        // Kept in memory so the moved copy can be compared byte for byte after the store has
        // opened and written.
        const std::string damaged = c.damage(ReadBytes(path));
        WriteBytes(path, damaged);
        Log::Clear();
        {
            PreferencesStore store(path);
            EXPECT_TRUE(store.IsPersistent());
            // Whatever could still be read is one of the stored rows, unchanged.
            for (const auto& [key, value] : store.Entries()) {
                // rfind with position 0 looks only at the start of the key, which makes it a
                // prefix test.
                EXPECT_EQ(key.rfind("key", 0), 0u) << key;
                EXPECT_EQ(std::get<std::string>(value), std::string(200, 'v'));
            }
            EXPECT_TRUE(LoggedError("prefs.sqlite.corrupt-1")) << "the move is not logged";
            store.SetInt("fresh", 1);
            EXPECT_TRUE(store.Save());
        }
        // Compared inside EXPECT_TRUE so that a mismatch prints the short message and not two
        // whole binary files.
        EXPECT_TRUE(ReadBytes(caseDir / "prefs.sqlite.corrupt-1") == damaged) << "the user's file was changed";
        PreferencesStore reopened(path);
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
    }
}

// The values of a player's store; "GameData" is written first (rowid 1).
void WritePlayerStore(const std::filesystem::path& file) {
    PreferencesStore store(file);
    store.SetString("GameData", "{\"Level\":5}");
    store.SetInt("SessionCount", 3);
    store.SetFloat("Volume", 0.5f);
    ASSERT_TRUE(store.Save());
}

// The table rows are intact here and only an index entry is wrong, so every value can be rescued,
// unlike in the scrambled cases, where some may be lost.
TEST_F(PreferencesStoreTest, AnIndexThatNoLongerMatchesItsTableIsMovedAsideWithEveryValueKept) {
    WritePlayerStore(file);
    DamageIndexEntryOfFirstRow(file, "GameData");
    const std::string damaged = ReadBytes(file);
    {
        PreferencesStore store(file);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(LoggedError("prefs.sqlite.corrupt-1")) << "the full check did not find the damage";
        EXPECT_EQ(store.GetString("GameData"), "{\"Level\":5}");
        EXPECT_EQ(store.GetInt("SessionCount"), 3);
        // Rescued values must already be in the new file when the constructor returns; otherwise a
        // crash before the next save would lose them.
        EXPECT_FALSE(store.HasUnsavedChanges()) << "the readable values were not written to the fresh store";
        // Deleting and setting the key whose index entry was damaged shows that the new file's
        // index works for it.
        store.DeleteKey("GameData");
        store.SetString("GameData", "{\"Level\":6}");
        EXPECT_TRUE(store.Save());
    }
    EXPECT_TRUE(ReadBytes(dir / "prefs.sqlite.corrupt-1") == damaged) << "the user's file was changed";
    EXPECT_TRUE(IntegrityOk(file));
    PreferencesStore reopened(file);
    EXPECT_EQ(reopened.GetString("GameData"), "{\"Level\":6}");
    EXPECT_EQ(reopened.GetInt("SessionCount"), 3);
    EXPECT_EQ(reopened.GetFloat("Volume"), 0.5f);
}

// The damage happens while the store is open, so it is Save that has to notice it, move the file
// and write what memory holds.
TEST_F(PreferencesStoreTest, AWriteThatFindsTheFileDamagedStartsAFreshStoreWithEverythingInMemory) {
    PreferencesStore store(file);
    store.SetString("GameData", "{\"Level\":5}");
    store.SetInt("SessionCount", 3);
    ASSERT_TRUE(store.Save());
    // Damaged under the open store (a failing card, another writer): its
    // next transaction rereads the pages, since the log has changed.
    DamageIndexEntryOfFirstRow(file, "GameData");
    store.DeleteKey("GameData");
    store.SetInt("SessionCount", 4);
    EXPECT_TRUE(store.Save()) << "the save failed on the damaged file";
    EXPECT_TRUE(LoggedError("prefs.sqlite.corrupt-1"));
    EXPECT_TRUE(IntegrityOk(file));
    store.SetInt("later", 1);
    EXPECT_TRUE(store.Save());
    // Opened while the first store is still open, so it sees what Save committed and not what a
    // destructor flushed.
    PreferencesStore reopened(file);
    // The deletion was pending when the damage was found. Copying the old rows into the new file
    // without it would bring the key back.
    EXPECT_FALSE(reopened.HasKey("GameData"));
    EXPECT_EQ(reopened.GetInt("SessionCount"), 4);
    EXPECT_EQ(reopened.GetInt("later"), 1);
}

// Opening and closing a store is enough to move a bad file. With corrupt-1 already taken, the
// second one has to become corrupt-2.
TEST_F(PreferencesStoreTest, RepeatedCorruptionNeverOverwritesAnEarlierCopy) {
    WriteBytes(file, "garbage one");
    { PreferencesStore store(file); }
    WriteBytes(file, "garbage two");
    { PreferencesStore store(file); }
    EXPECT_EQ(ReadBytes(dir / "prefs.sqlite.corrupt-1"), "garbage one");
    EXPECT_EQ(ReadBytes(dir / "prefs.sqlite.corrupt-2"), "garbage two");
}

// A file of zero bytes counts as a new store, with no error in the log, unlike one that holds
// garbage.
TEST_F(PreferencesStoreTest, EmptyFileIsAnEmptyStore) {
    WriteBytes(file, "");
    PreferencesStore store(file);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_FALSE(LoggedAnyError());
}

TEST_F(PreferencesStoreTest, ForeignDatabaseIsLeftAloneAndTheStoreWorksInMemory) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &handle), SQLITE_OK);
    // A healthy database whose table has the same name but other columns, so finding a table
    // called prefs is not enough to accept the file.
    ASSERT_EQ(sqlite3_exec(handle, "CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('x');", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(handle);
    const std::string before = ReadBytes(file);

    {
        PreferencesStore store(file);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_TRUE(LoggedError("cannot open"));
        // Still pending when the scope ends, so the byte comparison below also covers the
        // destructor's flush.
        store.SetInt("a", 1);
    }
    EXPECT_TRUE(ReadBytes(file) == before) << "the foreign file was changed";
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite.corrupt-1"));
}

TEST_F(PreferencesStoreTest, RowsWithUnreadableValuesAreSkipped) {
    // Zero rows still create the table, which lets the SQL below insert rows that the setters
    // could not produce.
    MakeStore(file, 0);
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &handle), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(handle,
                           "INSERT INTO prefs VALUES ('good', 0, 5), ('text-as-int', 0, 'abc'), "
                           "('too-big', 0, 4294967296), ('unknown-type', 9, 1), ('float', 1, 2.5);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(handle);

    // Bad rows are dropped one by one and the good ones beside them still load. 4294967296 is 2 to
    // the power 32, above the int32 maximum of 2147483647; cut to 32 bits it would read as 0, so
    // it has to be refused.
    PreferencesStore store(file);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("good"), 5);
    EXPECT_EQ(store.GetFloat("float"), 2.5f);
    EXPECT_FALSE(store.HasKey("text-as-int"));
    EXPECT_FALSE(store.HasKey("too-big"));
    EXPECT_FALSE(store.HasKey("unknown-type"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {
// The file size limit stands in for a full disk: writes past it fail (EFBIG).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // The default action of SIGXFSZ ends the process. With the signal ignored, the write
        // returns an error that the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        // Only the soft limit is lowered. The hard limit stays as it was, so Lift can raise the
        // soft one again without extra rights.
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    // Lift may already have been called by hand; setting the same saved limit twice does no harm.
    ~FileSizeLimit() { Lift(); }
    void Lift() { ::setrlimit(RLIMIT_FSIZE, &old); }

private:
    rlimit old{};
};

// Each comparison adds 0 or 1, so the sum is the number of error lines.
int ErrorLines() {
    int n = 0;
    for (const auto& line : Log::Lines()) n += line.level == LogLevel::Error;
    return n;
}
}  // namespace

TEST_F(PreferencesStoreTest, AValueThatCannotFitKeepsNoOtherChangeFromTheDiskAndIsRetried) {
    PreferencesStore store(file);
    store.SetInt("before", 1);
    ASSERT_TRUE(store.Save());
    // 2 MiB against a limit of 512 KiB, so this value cannot fit, while the two small ones set
    // beside it can.
    const std::string huge(2 * 1024 * 1024, 'x');
    {
        FileSizeLimit limit(512 * 1024);
        store.SetString("huge", huge);
        store.SetString("GameData", "{\"Level\":2}");
        store.SetInt("level", 7);
        // False means that something is still unsaved, not that nothing was written: "GameData"
        // and "level" are found on disk below.
        EXPECT_FALSE(store.Save());
        const int logged = ErrorLines();
        EXPECT_GE(logged, 1);
        EXPECT_TRUE(LoggedError("saving 'huge'"));
        EXPECT_FALSE(store.Save()) << "still too large";
        EXPECT_EQ(ErrorLines(), logged) << "the same cause is logged once";
        EXPECT_TRUE(store.HasUnsavedChanges());
        // The limit covers the whole process, so it is lifted before a second store opens the same
        // file.
        limit.Lift();
        PreferencesStore other(file);
        EXPECT_EQ(other.GetString("GameData"), "{\"Level\":2}") << "the small changes reached the disk";
        EXPECT_EQ(other.GetInt("level"), 7);
        EXPECT_FALSE(other.HasKey("huge"));
    }
    // No value is set again; the store itself must have kept "huge" as pending through two failed
    // saves.
    EXPECT_TRUE(store.Save()) << "with room again, the retry writes the rest";
    EXPECT_FALSE(store.HasUnsavedChanges());
    PreferencesStore reopened(file);
    EXPECT_EQ(reopened.GetString("huge").size(), huge.size());
}

}  // namespace engine
