// The in-memory half both preferences backends (SQLite natively, the
// browser's file) are built on: what a flush is told to write decides what
// survives a failed flush, a delete-all and a fresh file.
#include "engine/storage/PreferenceTable.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Changes = PreferenceTable::Changes;
using Value = PreferenceTable::Value;

TEST(PreferenceTableTest, EveryChangeIsPendingUntilFlushedAndTheLatestChangeOfAKeyWins) {
    PreferenceTable table;
    EXPECT_FALSE(table.HasUnsavedChanges());
    table.Set("coins", 5);
    table.Set("coins", 7);
    table.Set("name", std::string("ada"));
    table.Set("gone", 1.5f);
    table.DeleteKey("gone");
    // A key deleted before any flush is still written as a deletion: the disk may hold it from an earlier run.
    EXPECT_EQ(table.Pending(), (Changes{{"coins", Value(7)}, {"gone", std::nullopt}, {"name", Value(std::string("ada"))}}));
    EXPECT_FALSE(table.ClearsAll());
    EXPECT_EQ(table.Values().size(), 2u);
    EXPECT_FALSE(table.HasKey("gone"));
    table.Flushed();
    EXPECT_FALSE(table.HasUnsavedChanges());
    EXPECT_EQ(table.GetInt("coins", 0), 7) << "a flush changes what is pending, never what is held";
}

TEST(PreferenceTableTest, AFlushThatWroteOnlyPartKeepsTheRestPending) {
    PreferenceTable table;
    table.Set("a", 1);
    table.Set("b", 2);
    table.DeleteAll();
    table.Set("c", 3);
    table.Set("d", 4);
    EXPECT_TRUE(table.ClearsAll());
    EXPECT_EQ(table.Pending(), (Changes{{"c", Value(3)}, {"d", Value(4)}})) << "a delete-all drops what was pending";

    table.ClearFlushed();
    table.ChangeFlushed("c");
    EXPECT_FALSE(table.ClearsAll());
    EXPECT_EQ(table.Pending(), (Changes{{"d", Value(4)}}));
    EXPECT_TRUE(table.HasUnsavedChanges());
    table.Set("c", 5);  // changed again after its flush: pending again
    EXPECT_EQ(table.Pending(), (Changes{{"c", Value(5)}, {"d", Value(4)}}));
}

TEST(PreferenceTableTest, LoadingReplacesTheTableAndAFreshFileGetsEverythingHeld) {
    PreferenceTable table;
    table.Set("left over", 9);
    table.Load({{"level", Value(3)}, {"volume", Value(0.5f)}});
    EXPECT_FALSE(table.HasUnsavedChanges()) << "what was read from disk is not written back";
    EXPECT_FALSE(table.HasKey("left over"));
    EXPECT_EQ(table.GetInt("level", 0), 3);

    // A damaged file moved aside: the fresh one must get every value held
    // now, and a delete-all pending for the old file means nothing to it.
    table.DeleteAll();
    table.Set("level", 4);
    table.Set("sound", std::string("on"));
    table.PendEverything();
    EXPECT_FALSE(table.ClearsAll());
    EXPECT_EQ(table.Pending(), (Changes{{"level", Value(4)}, {"sound", Value(std::string("on"))}}));
}

}  // namespace
}  // namespace engine
