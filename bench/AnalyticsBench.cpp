// Cost of the analytics send path on the main thread: one event with five
// parameters through the events tracker to both channels (ByteBrew and
// Firebase Analytics, both ready), their log lines, the run's record and the
// hand-over to the local event store, whose writer thread commits in batches.
// The store's writes are not on this path; BM_StoreFlush shows what a batch
// of them costs on the writer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "monetization/ads/AdsSetting.h"
#include "monetization/ads/KQ_Extensions.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/tracking/EventsTracker.h"
#include "monetization/tracking/FirebaseManager.h"
#include "platform/analytics/EventStore.h"
#include "platform/common/DeviceSession.h"

namespace {

struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dragonbow-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void BM_TrackEventFiveParameters(benchmark::State& state) {
    TempFolder folder;
    engine::Log::SetEcho(false);
    engine::EngineOptions o;
    o.dataDir = folder.path;
    auto eng = std::make_unique<engine::Engine>(o);
    platform::DeviceSession::Open(*eng);
    monetization::FirebaseManager::ResetProcessState();
    engine::Node* ads = eng->CreateNode("AdsManager");
    auto* settings = ads->AddComponent<monetization::AdsSetting>();
    ads->AddComponent<monetization::AdsManager>(settings);
    auto* tracker = eng->CreateNode("EventsTracker")->AddComponent<monetization::EventsTracker>();
    tracker->showLogsOnDevice = true;
    tracker->LogOnGameAnalytics = true;
    tracker->LogOnGoogleAnalytics = true;
    eng->CreateNode("FirebaseManager")->AddComponent<monetization::FirebaseManager>();
    for (int i = 0; i < 600 && !tracker->Ready(); ++i) eng->Step();
    if (!tracker->Ready()) state.SkipWithError("the services did not start");
    const monetization::StringDictionary params{
        {"level", "12"}, {"stageID", "shop"}, {"currencyBalanceCash", "1450"}, {"playtime", "321"}, {"itemID", "bow"}};
    for (auto _ : state) tracker->TrackEvent("itemPurchased", params);
    state.SetItemsProcessed(state.iterations());
    eng->Shutdown();  // writes out everything accepted
    eng.reset();
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_TrackEventFiveParameters);

void BM_StoreFlush(benchmark::State& state) {
    TempFolder folder;
    engine::Log::SetEcho(false);
    platform::EventStore store(folder.path / platform::EventStore::kFileName);
    platform::StoredEvent event;
    event.service = "firebase";
    event.name = "itemPurchased";
    event.params = {{"level", "12"}, {"stageID", "shop"}, {"currencyBalanceCash", "1450"}, {"playtime", "321"}, {"itemID", "bow"}};
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) store.Append(event);
        store.Flush();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_StoreFlush)->Arg(1)->Arg(64);

}  // namespace
