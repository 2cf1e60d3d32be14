/*
 * Puts events into an SQLite file through EventStore and reads them back through EventLogReader,
 * which is given only the file's path. Appended events are queued, so they are sure to be readable
 * only after a Flush or once the store is destroyed; that is why many stores sit in a block of
 * their own. Opening a file again starts its next session, while sequence numbers run on. Further
 * tests meet the store with a corrupt file, another program's database, a full disk or an
 * impossible path, and judge it by the file and the log. The log is shared by the process, so
 * those tests clear it first.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"
#include "platform/analytics/EventLogReader.h"
#include "platform/analytics/EventStore.h"

#include <sqlite3.h>
#include "tests/app/SmallDisk.h"
#include "tests/engine/storage/StorageTestDir.h"

namespace {
using engine::storage_test::ReadBytes;
using engine::storage_test::TempDir;
using engine::storage_test::WriteBytes;
using platform::EventFilter;
using platform::EventLogReader;
using platform::EventStore;
using platform::StoredEvent;

// Parameters left out are JSON null, not an empty object, and must read back as null. Sequence and
// session are not set here: the store assigns them.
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
        // Appends run on two threads at once, so how the two services interleave differs from run
        // to run.
        std::thread other([&] {
            for (int i = 0; i < 500; ++i) store.Append(Event("bytebrew", "b" + std::to_string(i)));
        });
        for (int i = 0; i < 500; ++i) store.Append(Event("firebase", "f" + std::to_string(i), {{"i", i}}));
        // The thread must be finished before the block ends, because it holds a reference to the
        // store.
        other.join();
        // No Flush: the destructor writes out what is queued.
    }
    std::string error;
    auto events = EventLogReader::Read(file, {}, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(events.size(), 1000u);
    // Order is promised within each appending thread, not between them. So each service has its
    // own counter, while the sequence must run from 1 to 1000 over both without a gap.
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
        // The session number comes from what the file already holds: session 1 is stored, so this
        // opening is session 2.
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
    // An SQLite database starts with a fixed header text, so 8192 bytes of 'x' cannot be taken for
    // one.
    const std::string garbage(8192, 'x');
    WriteBytes(file, garbage);
    std::string error;
    // The reader meets the bad file before any store does. It only reports it; the bytes compared
    // further down show that it left them alone.
    EventLogReader::Read(file, {}, error);
    EXPECT_NE(error.find("is not a readable analytics store"), std::string::npos) << error;
    engine::Log::Clear();
    {
        EventStore store(file);
        EXPECT_TRUE(store.IsOpen());
        // The fresh file has no earlier sessions, so counting starts over at 1.
        EXPECT_EQ(store.Session(), 1);
        store.Append(Event("firebase", "after"));
    }
    EXPECT_EQ(ReadBytes(dir / "analytics.db.corrupt-1"), garbage);
    EXPECT_TRUE(engine::Log::Contains("moved it to"));
    // The string still holds the message from the first read, so the check for "" also shows that
    // a successful read clears it.
    EXPECT_EQ(EventLogReader::Read(file, {}, error).size(), 1u);
    EXPECT_EQ(error, "");
}

TEST(EventStoreTest, SomeOtherProgramsFileOfThatNameIsLeftExactlyAsItIs) {
    // Three ways a valid database can belong to someone else: no events table, an events table
    // with other columns, and the store's own table next to a foreign one. In the last, the notes
    // table alone is reason enough to refuse.
    const struct {
        const char* name;
        const char* schema;
    } cases[] = {
        {"other tables", "CREATE TABLE accounts (id INTEGER, owner TEXT); INSERT INTO accounts VALUES (1, 'x');"},
        {"an events table of another shape", "CREATE TABLE events (id INTEGER, what TEXT); INSERT INTO events VALUES (1, 'x');"},
        {"our table beside others", "CREATE TABLE events (seq INTEGER PRIMARY KEY AUTOINCREMENT, wall_time INTEGER NOT NULL,"
                                    " game_time REAL NOT NULL, service TEXT NOT NULL, name TEXT NOT NULL, params TEXT,"
                                    " session INTEGER NOT NULL); CREATE TABLE notes (t TEXT);"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir / EventStore::kFileName;
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &handle), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(handle, c.schema, nullptr, nullptr, nullptr), SQLITE_OK);
        // Closing the handle finishes SQLite's work on the file, so the bytes taken next are a
        // stable reference.
        sqlite3_close(handle);
        const std::string before = ReadBytes(file);
        engine::Log::Clear();
        {
            EventStore store(file);
            EXPECT_FALSE(store.IsOpen());
            // Appending to a store that did not open is allowed and has no effect on the file; the
            // loss shows in Flush returning false.
            store.Append(Event("firebase", "levelStarted"));
            EXPECT_FALSE(store.Flush());
        }
        // Compared inside EXPECT_TRUE so that a failure prints the short message and not two whole
        // databases.
        EXPECT_TRUE(ReadBytes(file) == before) << "the file was changed";
        EXPECT_FALSE(std::filesystem::exists(dir / "analytics.db-wal")) << "its journal mode was changed";
        EXPECT_FALSE(std::filesystem::exists(dir / "analytics.db.corrupt-1"));
        EXPECT_TRUE(engine::Log::Contains("is not an analytics store")) << "no line says why";
    }
}

// Counts lines, not occurrences: a line holding the fragment twice adds one. The number must match
// exactly, so a message repeated too often fails as well as a missing one.
bool LogHas(const std::string& fragment, int times) {
    int n = 0;
    for (const auto& line : engine::Log::Lines()) n += line.text.find(fragment) != std::string::npos;
    return n == times;
}

// The reader's error is dropped, and a missing store reads as empty too, so false means "not
// found" for whatever reason.
bool Kept(const std::filesystem::path& file, const std::string& name) {
    std::string error;
    platform::EventFilter filter;
    filter.name = name;
    return !EventLogReader::Read(file, filter, error).empty();
}

// The save needs room on a nearly full disk: the store keeps its reserve
// free by dropping its oldest events, says so once, and keeps the newest.
// The room a batch itself takes (its rows, the log's growth to hold them)
// counts, so the reserve holds whether events come one at a time or in
// batches as a run makes them.
TEST(EventStoreTest, OnANearlyFullDiskTheStoreStopsGrowingAndKeepsTheNewestEvents) {
    // Each size divides 3000 (3000, 60 and 25 flushes), so the loop's last flush falls on the last
    // event and the Flush after the loop answers for the run as a whole.
    for (const int batch : {1, 50, 120}) {
        SCOPED_TRACE("flushed every " + std::to_string(batch) + " event(s)");
        apptest::SmallDisk disk("events", 512);
        if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small disk here: " << disk.WhyNot();
        const auto file = disk.Path() / EventStore::kFileName;
        // 3000 events with 300 bytes each make 900,000 bytes of padding alone, which forces the
        // store to drop old events on this disk.
        const std::string padding(300, 'p');
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        // Holds the lowest free space seen, starting from the empty disk. It is sampled after each
        // flush, when the batch and the log's growth are on the disk.
        std::uintmax_t leastFree = disk.Free();
        {
            EventStore store(file);
            ASSERT_TRUE(store.IsOpen());
            for (int i = 0; i < 3000; ++i) {
                store.Append(Event("firebase", "e" + std::to_string(i), {{"pad", padding}}));
                if (i % batch == batch - 1) {
                    store.Flush();
                    leastFree = std::min(leastFree, disk.Free());
                }
            }
            EXPECT_TRUE(store.Flush());
            leastFree = std::min(leastFree, disk.Free());
        }
        engine::Log::SetEcho(true);
        EXPECT_GE(leastFree, EventStore::kReserveBytes) << "the store ate into the room kept for saves";
        // Old events are dropped over and over during the run, yet the line may appear only once.
        EXPECT_TRUE(LogHas("the disk is nearly full", 1));
        EXPECT_TRUE(Kept(file, "e2999"));
        EXPECT_FALSE(Kept(file, "e0")) << "the oldest made room";
    }
}

TEST(EventStoreTest, AFullDiskCostsTheEventsOfTheMomentAndWritingResumesWithRoom) {
    // The disk is filled either before the store is constructed, so that opening meets the full
    // disk, or just after, so that only the writing does. Both must end the same way.
    for (const bool fullAtOpen : {false, true}) {
        SCOPED_TRACE(fullAtOpen ? "full when the store opens" : "full while it runs");
        apptest::SmallDisk disk("full", 512);
        if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small disk here: " << disk.WhyNot();
        const auto file = disk.Path() / EventStore::kFileName;
        { EventStore(file).Append(Event("firebase", "earlier")); }
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        {
            if (fullAtOpen) disk.Fill("filler");
            EventStore store(file);
            if (!fullAtOpen) disk.Fill("filler");
            // 20 events of 2000 bytes make 40,000 bytes of padding, too much to slip into space
            // left within the existing file.
            for (int i = 0; i < 20; ++i) store.Append(Event("firebase", "during", {{"pad", std::string(2000, 'd')}}));
            EXPECT_FALSE(store.Flush());
            std::filesystem::remove(disk.Path() / "filler");
            // A store that could not open tries again after a pause (its
            // file is not read meanwhile: a store open for this process
            // alone keeps other readers out).
            for (int i = 0; i < 30; ++i) {
                // 30 rounds with a pause of 100 ms give the store at least 3 s to try again. The
                // result of Flush is ignored here, since a batch already lost keeps it false.
                store.Append(Event("firebase", "after"));
                store.Flush();
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        engine::Log::SetEcho(true);
        EXPECT_TRUE(Kept(file, "earlier"));
        EXPECT_TRUE(Kept(file, "after")) << "writing did not resume once there was room";
        // The two ways of running into the full disk may be worded differently, so either line
        // will do.
        EXPECT_TRUE(engine::Log::Contains("the disk is full") || engine::Log::Contains("is the disk full"));
        // SQLite may roll a transaction back by itself when the disk is full, and a ROLLBACK sent
        // after that fails with this text. Logging it would replace the real reason.
        EXPECT_FALSE(engine::Log::Contains("no transaction is active")) << "the message hides the cause";
    }
}

TEST(EventStoreTest, TheReaderFiltersByBoundValuesAndReportsAMissingStore) {
    TempDir dir;
    const auto file = dir / EventStore::kFileName;
    std::string error;
    EXPECT_TRUE(EventLogReader::Read(file, {}, error).empty());
    EXPECT_NE(error.find("no analytics store at"), std::string::npos);
    {
        // The first store is closed before the second opens, which gives sequences 1 to 3 to
        // session 1 and 4 to 5 to session 2. The expected lists below rest on this.
        EventStore first(file);
        first.Append(Event("firebase", "levelStarted"));
        first.Append(Event("bytebrew", "levelStarted"));
        first.Append(Event("firebase", "levelCompleted"));
    }
    {
        EventStore second(file);
        second.Append(Event("firebase", "levelStarted"));
        // The quotes belong to the name, and it must be stored as it stands.
        second.Append(Event("firebase", "x' OR '1'='1"));
    }
    // Fields left out do not filter, and those given must all match: in "combined", 2 is another
    // service, 3 another name and 4 another session, so only 1 is left. Pasted into the SQL text,
    // the quoted name would make the condition true for all five rows; bound as a value it matches
    // none. A tail of 0 means no events, unlike a tail left out.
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
    // Firebase has three distinct names over both sessions. levelStarted lies between
    // levelCompleted and the name starting with x, hence index 1, and its 2 are events 1 and 4;
    // the ByteBrew one is filtered out.
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[1].name, "levelStarted");
    EXPECT_EQ(counts[1].count, 2);
}

TEST(EventStoreTest, AStoreThatCannotBeOpenedKeepsNothingAndSaysWhy) {
    engine::Log::Clear();
    // Nobody, not even root, can create a folder under /proc, so the open fails whoever runs the
    // test.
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
        // 20000 events with 200 bytes of padding come to 4,000,000 bytes, safely above the
        // 3,145,728 (3 << 20) that the size check asks for.
        for (int i = 0; i < 20000; ++i) store.Append(Event("firebase", "e" + std::to_string(i), {{"pad", padding}}));
        ASSERT_TRUE(store.Flush());
    }
    ASSERT_GT(std::filesystem::file_size(file), 3u << 20);
    // SQLite counts its memory for the whole process. The first store is closed by now, so this
    // figure has no share of its cache in it.
    const sqlite3_int64 before = sqlite3_memory_used();
    EventStore store(file);
    ASSERT_TRUE(store.IsOpen());
    for (int i = 0; i < 2000; ++i) store.Append(Event("firebase", "more" + std::to_string(i), {{"pad", padding}}));
    ASSERT_TRUE(store.Flush());
    // Measured while the store is still open, as closing would release the cache. The limit is the
    // cache size plus 256 KiB for the connection's other needs, turned into bytes.
    EXPECT_LT(sqlite3_memory_used() - before, (EventStore::kCacheKiB + 256) * 1024);
}
