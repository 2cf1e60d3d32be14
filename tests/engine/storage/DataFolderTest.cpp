/*
 * Exercises choosing the data directory from an override and the environment, creating it with
 * owner-only permissions, and replacing and reading whole text files in it. The fixture gives each
 * test a TempDir and an emptied log, and LoggedError turns a reported failure into something a
 * test can assert. The log, the environment and the umask are shared by the whole process, so
 * whatever changes them here puts them back.
 */
#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"
#include "tests/engine/storage/StorageTestDir.h"

namespace engine {
namespace {

using storage_test::ModeOf;
using storage_test::ReadBytes;
using storage_test::TempDir;
using storage_test::WriteBytes;

// Sets environment variables for one test and restores them afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer be valid after the environment changes.
        if (const char* old = std::getenv(name)) previous = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        // A variable that was unset before is removed again, not set to an empty string.
        if (previous) ::setenv(name, previous->c_str(), 1);
        else ::unsetenv(name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the callers pass string
    // literals.
    const char* name;
    std::optional<std::string> previous;
};

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Several tests provoke errors on purpose, and their messages would clutter the test
        // output.
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override { Log::SetEcho(true); }

    // Sees only what was logged since the last Clear, so a loop expecting an error from each
    // target has to clear the log every time round.
    static bool LoggedError() {
        for (const auto& line : Log::Lines()) {
            if (line.level == LogLevel::Error) return true;
        }
        return false;
    }

    TempDir dir;
};

// A relative path is kept when it comes from the override but ignored when it comes from
// XDG_DATA_HOME, which then falls through to HOME.
TEST_F(DataFolderTest, ResolveChoosesOverrideThenXdgThenHome) {
    struct Case {
        const char* name;
        const char* overrideDir;
        const char* xdg;  // nullptr: unset
        const char* home;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"override wins", "/custom/data", "/xdg", "/home/u", "/custom/data"},
        {"relative override kept", "rel/data", "/xdg", "/home/u", "rel/data"},
        {"xdg", "", "/xdg", "/home/u", "/xdg/dragonbow"},
        {"xdg unset", "", nullptr, "/home/u", "/home/u/.local/share/dragonbow"},
        {"xdg empty", "", "", "/home/u", "/home/u/.local/share/dragonbow"},
        {"xdg relative is ignored", "", "relative/xdg", "/home/u", "/home/u/.local/share/dragonbow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Scoped to one pass of the loop, so each case's variables are undone before the next case
        // sets its own.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataFolder::Resolve(c.overrideDir), c.expected);
    }
}

TEST_F(DataFolderTest, EnsureCreatesMissingParentsPrivately) {
    // With no umask, the modes checked below come from Ensure alone. A umask of 077 would turn
    // even a 0777 request into 0700 and hide a mistake.
    const mode_t old = ::umask(0);
    const auto target = dir / "a" / "b" / "dragonbow";
    EXPECT_TRUE(DataFolder::Ensure(target));
    ::umask(old);
    EXPECT_TRUE(std::filesystem::is_directory(target));
    for (const auto& p : {dir / "a", dir / "a" / "b", target}) EXPECT_EQ(ModeOf(p), 0700u) << p;
    EXPECT_FALSE(LoggedError());
}

TEST_F(DataFolderTest, EnsureLeavesAnExistingFolderAsItIs) {
    ::chmod(dir.Path().c_str(), 0755);
    EXPECT_TRUE(DataFolder::Ensure(dir.Path()));
    // A trailing slash gives the path an empty last component, which must still count as the
    // existing folder.
    EXPECT_TRUE(DataFolder::Ensure(dir.Path().string() + "/"));
    EXPECT_EQ(ModeOf(dir.Path()), 0755u);
}

TEST_F(DataFolderTest, EnsureFailsWithALogWhenAFileIsInTheWay) {
    WriteBytes(dir / "file", "x");
    // The target is a file, lies beneath a file, or is empty; each must fail and log.
    for (const auto& target : {dir / "file", dir / "file" / "sub", std::filesystem::path()}) {
        SCOPED_TRACE(target.string());
        Log::Clear();
        EXPECT_FALSE(DataFolder::Ensure(target));
        EXPECT_TRUE(LoggedError());
    }
    EXPECT_EQ(ReadBytes(dir / "file"), "x");
}

TEST_F(DataFolderTest, WriteTextFileReplacesWholeFilePrivatelyWithoutLeftovers) {
    const auto file = dir / "save.txt";
    // The explicit length keeps the nul and what follows it; without it the string would end after
    // five characters.
    const std::string binary("line\n\0with nul", 14);
    EXPECT_TRUE(DataFolder::WriteTextFile(file, "first, longer content"));
    // The new content is shorter than the old, so a leftover tail would show in the comparison.
    EXPECT_TRUE(DataFolder::WriteTextFile(file, binary));
    EXPECT_EQ(DataFolder::ReadTextFile(file), binary);
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_TRUE(DataFolder::WriteTextFile(file, ""));
    // An existing empty file reads as an empty string, distinct from the nullopt of a missing one.
    EXPECT_EQ(DataFolder::ReadTextFile(file), "");

    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        ++entries;
        EXPECT_EQ(entry.path().filename(), "save.txt");
    }
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(LoggedError());
}

TEST_F(DataFolderTest, FailedWriteLogsAndKeepsWhatWasThere) {
    std::filesystem::create_directory(dir / "folder");
    WriteBytes(dir / "folder" / "inside", "kept");
    // A missing folder, and a target that is a folder so the rename fails.
    for (const auto& target : {dir / "missing" / "save.txt", dir / "folder"}) {
        SCOPED_TRACE(target.string());
        Log::Clear();
        EXPECT_FALSE(DataFolder::WriteTextFile(target, "new"));
        EXPECT_TRUE(LoggedError());
    }
    EXPECT_EQ(ReadBytes(dir / "folder" / "inside"), "kept");
    int entries = 0;
    // The listing does not descend, so only "folder" itself is counted and "inside" is not.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++entries;
    EXPECT_EQ(entries, 1) << "a temp file was left behind";
}

TEST_F(DataFolderTest, ReadTextFileIsQuietOnlyForAMissingFile) {
    EXPECT_EQ(DataFolder::ReadTextFile(dir / "absent"), std::nullopt);
    // This must come before the folder is read, since the log is not cleared in between.
    EXPECT_FALSE(LoggedError());
    EXPECT_EQ(DataFolder::ReadTextFile(dir.Path()), std::nullopt);
    EXPECT_TRUE(LoggedError());
}

}  // namespace
}  // namespace engine
