// `dragonbow report` over a large store: 100,000 events in 40 sessions, the
// mix a long soak sends (both tracker channels, ad impressions and their
// paid reports, load failures), from reading the store to the page's text
// as the command writes it. The goal is under 1 s for the whole.
//
// With DRAGONBOW_BENCH_PAGE=FILE the page is also written there, for
// bench/MeasurePageDraw.mjs to time its opening and drawing in Chromium.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/EventReport.h"
#include "engine/core/Log.h"
#include "pages/ChartLibrary.h"
#include "platform/analytics/EventLogReader.h"
#include "platform/analytics/EventStore.h"

namespace {
// Has to be a multiple of kSessions: each session writes kEvents / kSessions events, here 100000 /
// 40 = 2500, and a remainder would leave the store short of the count the benchmark checks after
// reading.
constexpr int kEvents = 100000;
constexpr int kSessions = 40;

struct LargeStore {
    std::filesystem::path folder;
    std::filesystem::path file;
    LargeStore() {
        // mkdtemp overwrites the six X characters in place, so the path has to be a mutable
        // string; the result is a folder no other run shares.
        std::string pattern = (std::filesystem::temp_directory_path() / "dragonbow-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder = pattern;
        file = folder / platform::EventStore::kFileName;
        int written = 0;
        for (int session = 0; session < kSessions && written < kEvents; ++session) {
            // Each opening of the store is a session.
            platform::EventStore store(file);
            const int perSession = kEvents / kSessions;
            for (int i = 0; i < perSession; ++i, ++written) {
                platform::StoredEvent e;
                e.gameTime = i * 0.9;
                // Sixty events share a level, so a session runs from level 1 to 1 + 2499 / 60 =
                // 42.
                const int level = 1 + i / 60;
                const char* service = i % 2 ? "bytebrew" : "firebase";
                e.service = service;
                // The last digit of i picks the kind of event and its parity the service set
                // above, so paired cases such as 0 and 1 put the same event on both channels,
                // while 6 and 7 name their own service.
                switch (i % 10) {
                case 0: case 1: e.name = "levelStarted"; e.params = {{"levNum", std::to_string(level)}}; break;
                // One in seven fails: i = 42 and 63 give levelFailed, i = 2 and 3 levelCompleted.
                case 2: case 3: e.name = i % 7 ? "levelCompleted" : "levelFailed"; e.params = {{"levNum", std::to_string(level)}}; break;
                case 4: case 5:
                    e.name = "adImpressionCompleted";
                    e.params = {{"adType ", i % 3 ? "Interstitial" : "Rewarded"}, {"mainNetwork", i % 4 ? "AdMob" : "AppLovin"},
                                {"subNetwork", "sandbox"}, {"adCountInSession", std::to_string(i)}};
                    break;
                case 6:
                    e.service = "firebase";
                    e.name = "ad_impression";
                    e.params = {{"ad_platform", i % 4 ? "Admob" : "AppLovin"}, {"ad_source", "Simple Admob"},
                                {"ad_unit_name", "unit"}, {"ad_format", "Admob_Interstitial"}, {"value", 0.0025}, {"currency", "USD"}};
                    break;
                case 7: e.service = "solarengine"; e.name = "ad_impression"; e.params = {{"ad_ecpm", 2.5}}; break;
                case 8: e.name = "failToload"; e.params = {{"adNetwork", "AdMob"}, {"adType", "Banner"}, {"reason", i % 3 ? "No fill" : "Timeout"}}; break;
                // i ends in 9 here, so i % 40 is 9, 19, 29 or 39 and just four names come out,
                // with the numbers 12, 22, 32 and 42.
                default: e.name = "AdmobInterShown" + std::to_string(3 + i % 40); break;
                }
                store.Append(std::move(e));
            }
            store.Flush();
        }
    }
    ~LargeStore() {
        // The error_code overload reports a failed removal instead of throwing, which in a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

void BM_ReportPageOf100kEvents(benchmark::State& state) {
    engine::Log::SetEcho(false);
    // Built on the first call, before the timed loop, and kept until the program exits, so
    // repetitions reuse it and writing the events is not in the figure.
    static const LargeStore store;
    std::string error;
    const auto library = pages::ChartLibrary::Find(error);
    if (!library) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto counts = platform::EventLogReader::Summary(store.file, {}, error);
        const auto events = platform::EventLogReader::Read(store.file, {}, error);
        const app::EventReport report = app::EventReport::Of(events, std::move(counts));
        const std::string html = report.Page(store.file.string()).Html(*library);
        bytes = html.size();
        benchmark::DoNotOptimize(html.data());
        if (events.size() != static_cast<std::size_t>(kEvents)) state.SkipWithError("the store lost events");
    }
    state.counters["page_KiB"] = static_cast<double>(bytes) / 1024.0;
    // Runs after the timed loop, so writing the page does not count; the report is built again
    // because the loop's own ended with its iteration.
    if (const char* out = std::getenv("DRAGONBOW_BENCH_PAGE")) {
        auto counts = platform::EventLogReader::Summary(store.file, {}, error);
        const auto report = app::EventReport::Of(platform::EventLogReader::Read(store.file, {}, error), std::move(counts));
        if (!report.Page(store.file.string()).Write(out, *library, error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_ReportPageOf100kEvents)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace
