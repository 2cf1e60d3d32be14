#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"
#include "platform/analytics/EventLogReader.h"
#include "platform/analytics/EventStore.h"

#include <sqlite3.h>
#include "tests/engine/storage/StorageTestDir.h"

namespace {
using engine::storage_test::ReadBytes;
using engine::storage_test::TempDir;
using engine::storage_test::WriteBytes;
using platform::EventFilter;
using platform::EventLogReader;
using platform::EventStore;
using platform::StoredEvent;

StoredEvent Event(const std::string& service, const std::string& name, nlohmann::ordered_json params = nullptr) {
    StoredEvent e;
    e.service = service;
    e.name = name;
    e.params = std::move(params);
    e.gameTime = 1.5;
    e.wallTimeMs = 1000;
    return e;
}

TEST(EventStoreTest, EverythingAppendedFromAnyThreadIsKeptInOrderAndSessionsCount) {
    TempDir dir;
    const auto file = dir / EventStore::kFileName;
    {
        EventStore store(file);
        ASSERT_TRUE(store.IsOpen());
        EXPECT_EQ(store.Session(), 1);
        std::thread other([&] {
            for (int i = 0; i < 500; ++i) store.Append(Event("bytebrew", "b" + std::to_string(i)));
        });
        for (int i = 0; i < 500; ++i) store.Append(Event("firebase", "f" + std::to_string(i), {{"i", i}}));
        other.join();
        // No Flush: the destructor writes out what is queued.
    }
    std::string error;
    auto events = EventLogReader::Read(file, {}, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(events.size(), 1000u);
    int f = 0, b = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].sequence, static_cast<std::int64_t>(i + 1));
        EXPECT_EQ(events[i].session, 1);
        if (events[i].service == "firebase") {
            EXPECT_EQ(events[i].name, "f" + std::to_string(f));
            EXPECT_EQ(events[i].params, (nlohmann::ordered_json{{"i", f}}));
            ++f;
        } else {
            EXPECT_EQ(events[i].name, "b" + std::to_string(b++));
            EXPECT_TRUE(events[i].params.is_null());
        }
    }
    {
        EventStore again(file);
        EXPECT_EQ(again.Session(), 2);
        again.Append(Event("solarengine", "ad_impression"));
        EXPECT_TRUE(again.Flush());
        // Flushed is readable while the store is still open.
        EXPECT_EQ(EventLogReader::Read(file, {}, error).back().session, 2);
    }
}

TEST(EventStoreTest, ACorruptStoreIsMovedAsideAndAFreshOneStarts) {
    TempDir dir;
    const auto file = dir / EventStore::kFileName;
    const std::string garbage(8192, 'x');
    WriteBytes(file, garbage);
    std::string error;
    EventLogReader::Read(file, {}, error);
    EXPECT_NE(error.find("is not a readable analytics store"), std::string::npos) << error;
    engine::Log::Clear();
    {
        EventStore store(file);
        EXPECT_TRUE(store.IsOpen());
        EXPECT_EQ(store.Session(), 1);
        store.Append(Event("firebase", "after"));
    }
    EXPECT_EQ(ReadBytes(dir / "analytics.db.corrupt-1"), garbage);
    EXPECT_TRUE(engine::Log::Contains("moved it to"));
    EXPECT_EQ(EventLogReader::Read(file, {}, error).size(), 1u);
    EXPECT_EQ(error, "");
}

TEST(EventStoreTest, TheReaderFiltersByBoundValuesAndReportsAMissingStore) {
    TempDir dir;
    const auto file = dir / EventStore::kFileName;
    std::string error;
    EXPECT_TRUE(EventLogReader::Read(file, {}, error).empty());
    EXPECT_NE(error.find("no analytics store at"), std::string::npos);
    {
        EventStore first(file);
        first.Append(Event("firebase", "levelStarted"));
        first.Append(Event("bytebrew", "levelStarted"));
        first.Append(Event("firebase", "levelCompleted"));
    }
    {
        EventStore second(file);
        second.Append(Event("firebase", "levelStarted"));
        second.Append(Event("firebase", "x' OR '1'='1"));
    }
    const struct {
        const char* what;
        EventFilter filter;
        std::vector<std::int64_t> seqs;
    } cases[] = {
        {"all", {}, {1, 2, 3, 4, 5}},
        {"service", {.service = "bytebrew"}, {2}},
        {"name", {.name = "levelStarted"}, {1, 2, 4}},
        {"session", {.session = 2}, {4, 5}},
        {"tail keeps the newest, oldest first", {.tail = 2}, {4, 5}},
        {"combined", {.service = "firebase", .name = "levelStarted", .session = 1}, {1}},
        {"a name is a value, not SQL", {.name = "levelStarted' OR '1'='1"}, {}},
        {"tail 0", {.tail = 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::int64_t> seqs;
        for (const auto& e : EventLogReader::Read(file, c.filter, error)) seqs.push_back(e.sequence);
        EXPECT_EQ(error, "");
        EXPECT_EQ(seqs, c.seqs);
    }
    const auto counts = EventLogReader::Summary(file, {.service = "firebase"}, error);
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[1].name, "levelStarted");
    EXPECT_EQ(counts[1].count, 2);
}

TEST(EventStoreTest, AStoreThatCannotBeOpenedKeepsNothingAndSaysWhy) {
    engine::Log::Clear();
    EventStore store("/proc/no-such-folder/analytics.db");
    EXPECT_FALSE(store.IsOpen());
    store.Append(Event("firebase", "lost"));
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(engine::Log::Contains("events are not kept"));
}

}  // namespace

// The store lives for the whole run and its file only grows: the connection's
// page cache must stay small however large the file is (its check at open
// reads every page, and each batch touches new ones).
TEST(EventStoreTest, ALargeStoreKeepsASmallCache) {
    TempDir dir;
    const auto file = dir / EventStore::kFileName;
    const std::string padding(200, 'x');
    {
        EventStore store(file);
        for (int i = 0; i < 20000; ++i) store.Append(Event("firebase", "e" + std::to_string(i), {{"pad", padding}}));
        ASSERT_TRUE(store.Flush());
    }
    ASSERT_GT(std::filesystem::file_size(file), 3u << 20);
    const sqlite3_int64 before = sqlite3_memory_used();
    EventStore store(file);
    ASSERT_TRUE(store.IsOpen());
    for (int i = 0; i < 2000; ++i) store.Append(Event("firebase", "more" + std::to_string(i), {{"pad", padding}}));
    ASSERT_TRUE(store.Flush());
    EXPECT_LT(sqlite3_memory_used() - before, (EventStore::kCacheKiB + 256) * 1024);
}
