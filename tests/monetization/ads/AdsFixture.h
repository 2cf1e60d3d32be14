#pragma once
// The ads manager with both adapters and the sandbox SDKs on a fresh engine,
// as the start-up scene carries them, with settings authored for tests
// (sandbox unit identifiers, debug logs on). Time advances frame by frame at
// 60 fps; the device and the sandbox are set through the members.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/storage/PreferencesStore.h"
#include "monetization/ads/AdNetworkAdmob.h"
#include "monetization/ads/AdNetworkAppLovin.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/ads/AdsSetting.h"
#include "monetization/ads/KQ_Extensions.h"
#include "platform/ads/AdSdkHost.h"
#include "platform/ads/SandboxAds.h"
#include "platform/ads/SandboxSdks.h"
#include "platform/common/DeviceSession.h"

namespace monetization_test {

class AdsFixture : public ::testing::Test {
protected:
    using SdkNetwork = platform::ads::SdkNetwork;
    using SdkFormat = platform::ads::SdkFormat;

    std::unique_ptr<engine::Engine> eng;
    monetization::AdsManager* manager = nullptr;
    monetization::AdsSetting* settings = nullptr;
    monetization::AdNetworkAdmob* admob = nullptr;
    monetization::AdNetworkAppLovin* applovin = nullptr;
    platform::ads::SandboxAds& sandbox = platform::ads::SandboxAds::Instance();

    AdsFixture() {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        platform::ads::ResetSandboxSdks();
        monetization::AdsManager::ClearRewardOutcomes();
        monetization::AdsManager::CantShowAppOpen = false;
        MakeEngine();
    }
    ~AdsFixture() override {
        eng->Shutdown();
        eng.reset();
        platform::ads::ResetSandboxSdks();
        engine::Log::SetEcho(true);
    }
    // A fresh process (engine, device, sandbox) within one test.
    void TearDownEngine() {
        eng->Shutdown();
        eng.reset();
        platform::ads::ResetSandboxSdks();
        engine::Log::Clear();
        MakeEngine();
    }
    void MakeEngine() {
        engine::EngineOptions o;
        o.persistentPreferences = false;
        o.fps = 60;
        eng = std::make_unique<engine::Engine>(o);
        platform::DeviceSession::Open(*eng);
        monetization::KQ_Extensions::UseSettings(nullptr);
        // Not the first run: the first app-open chance is not swallowed.
        eng->Prefs().SetInt("ShowAppOpenAfterwards", 1);
    }

    // The settings the tests start from; `author` changes them before the
    // manager wakes up.
    static void AuthorForTests(monetization::AdsSetting& s) {
        s.bannerIds = {"sandbox-admob-banner-1", "sandbox-admob-banner-2"};
        s.mrecIds = {"sandbox-admob-mrec-1"};
        s.interstitialIds = {"sandbox-admob-inter-1", "sandbox-admob-inter-2", "sandbox-admob-inter-3"};
        s.rewardedIds = {"sandbox-admob-rewarded-1", "sandbox-admob-rewarded-2"};
        s.appOpenIds = {"sandbox-admob-appopen-1", "sandbox-admob-appopen-2"};
        s.maxSDKKey = "sandbox-max-sdk-key";
        s.maxBanner = "sandbox-max-banner";
        s.maxInterstitial = "sandbox-max-inter";
        s.maxRewarded = "sandbox-max-rewarded";
        s.maxMrecId = "sandbox-max-mrec";
        s.debugLogs = true;
        s.interstitialGap = 20;
    }

    // Creates the manager's node (inactive while it is assembled, so the
    // manager wakes up with its references set) and runs one frame.
    void CreateManager(const std::function<void(monetization::AdsSetting&)>& author = {}) {
        engine::Node* node = eng->CreateNode("AdsManager");
        node->SetActive(false);
        node->AddComponent<platform::ads::AdSdkHost>();
        settings = node->AddComponent<monetization::AdsSetting>();
        AuthorForTests(*settings);
        if (author) author(*settings);
        admob = node->AddComponent<monetization::AdNetworkAdmob>();
        applovin = node->AddComponent<monetization::AdNetworkAppLovin>();
        manager = node->AddComponent<monetization::AdsManager>();
        manager->admob = engine::Ref<monetization::AdNetworkAdmob>(admob);
        manager->applovin = engine::Ref<monetization::AdNetworkAppLovin>(applovin);
        manager->adsSettings = engine::Ref<monetization::AdsSetting>(settings);
        node->SetActive(true);
        eng->Step();
    }
    // Manager created and both networks started with their first loads in.
    void StartAll(const std::function<void(monetization::AdsSetting&)>& author = {}) {
        CreateManager(author);
        Run(4.0);
        ASSERT_TRUE(admob->isInitialized);
        ASSERT_TRUE(applovin->isInitialized);
    }

    void Run(double seconds) { eng->StepSeconds(seconds); }
    void Frames(int n) { eng->StepFrames(n); }
    double Now() const { return engine::Time::UnscaledTime(); }
    void Internet(bool on) {
        eng->Device().internetReachability =
            on ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
    }
    bool LogHas(const std::string& text) const { return engine::Log::Contains(text); }
    int LogCount(const std::string& text) const {
        int n = 0;
        for (const auto& line : engine::Log::Lines(100000)) n += line.text.find(text) != std::string::npos;
        return n;
    }
    std::vector<std::string> Toasts() const { return platform::DeviceSession::Current()->Toasts(); }
    std::vector<std::string> ShownPlacements(SdkFormat format) const {
        std::vector<std::string> out;
        for (const auto& s : sandbox.Shows()) {
            if (s.format == format) out.push_back(s.placement);
        }
        return out;
    }
    // A rewarded request whose outcomes are collected.
    std::vector<bool> outcomes;
    void RequestRewarded(const std::string& placement = "Test") {
        manager->PlayRewardedAd([this](bool v) { outcomes.push_back(v); }, placement);
    }
};

}  // namespace monetization_test
