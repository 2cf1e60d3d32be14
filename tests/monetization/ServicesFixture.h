#pragma once
// A device with the stand-in services and the library's start-up objects, as
// the start-up scene carries them: the ads settings with the services
// start-up, the events tracker, the Firebase object. Preferences live in a
// fresh folder per fixture, so a second "process" (Restart) sees what the
// first one stored, event store included.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/storage/PreferencesStore.h"
#include "monetization/ads/AdsSetting.h"
#include "monetization/ads/KQ_Extensions.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/tracking/EventsTracker.h"
#include "monetization/tracking/FirebaseManager.h"
#include "platform/common/DeviceSession.h"

namespace monetization_test {

class ServicesFixture : public ::testing::Test {
protected:
    ServicesFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dragonbow-services-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        dir = pattern;
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        Launch();
    }
    ~ServicesFixture() override {
        Quit();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        engine::Log::SetEcho(true);
    }

    // A new process on the same data folder.
    void Launch(const std::function<void(platform::ServiceSettings&)>& configure = {}) {
        engine::EngineOptions o;
        o.dataDir = dir;
        o.fps = 60;
        eng = std::make_unique<engine::Engine>(o);
        platform::DeviceSession::Open(*eng);
        monetization::FirebaseManager::ResetProcessState();
        monetization::KQ_Extensions::UseSettings(nullptr);
        if (configure) configure(platform::DeviceSession::Current()->Settings());
    }
    void Quit() {
        if (!eng) return;
        eng->Shutdown();
        eng.reset();
    }
    void Restart(const std::function<void(platform::ServiceSettings&)>& configure = {}) {
        Quit();
        Launch(configure);
    }

    // The start-up objects. `useSolarEngine` and the authored gap as given.
    void CreateObjects(bool useSolarEngine = true, int authoredGap = 30) {
        engine::Node* ads = eng->CreateNode("AdsManager");
        settings = ads->AddComponent<monetization::AdsSetting>();
        settings->interstitialGap = authoredGap;
        settings->UseSolarEngine = useSolarEngine;
        settings->SolorEnginAppKey = "test-key";
        settings->debugLogs = true;
        ads->AddComponent<monetization::AdsManager>(settings);
        engine::Node* node = eng->CreateNode("EventsTracker");
        tracker = node->AddComponent<monetization::EventsTracker>();
        tracker->showLogsOnDevice = true;
        tracker->LogOnGameAnalytics = true;
        tracker->LogOnGoogleAnalytics = true;
        eng->CreateNode("FirebaseManager")->AddComponent<monetization::FirebaseManager>();
    }

    // Both channels ready: the start-up has run its course.
    void StartAll() {
        CreateObjects();
        for (int i = 0; i < 600 && !tracker->Ready(); ++i) eng->Step();
        ASSERT_TRUE(tracker->Ready());
    }

    nlohmann::ordered_json Analytics() { return platform::DeviceSession::Current()->Ledger().Describe(); }
    static bool Logged(const std::string& formatted) {
        for (const auto& line : engine::Log::Lines(5000)) {
            if (line.Formatted() == formatted) return true;
        }
        return false;
    }
    static int CountLogged(const std::string& formatted) {
        int n = 0;
        for (const auto& line : engine::Log::Lines(5000)) n += line.Formatted() == formatted;
        return n;
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> eng;
    monetization::AdsSetting* settings = nullptr;
    monetization::EventsTracker* tracker = nullptr;
};

}  // namespace monetization_test
