/*
 * Adds up frame time in Update and loads the game scene the first time the sum passes
 * `splashTime`. Start tells a first pass from a later one by the static `ShowSplashImage`, which
 * LoadGameplay sets, so the flag outlives this component and reaches the next one. Calls to the
 * ads manager are skipped when there is none, and the bar and the load run on without it.
 */
#include "startup/SplashManager_old.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/OperationTable.h"
#include "engine/core/Time.h"
#include "monetization/ads/AdsManager.h"

namespace startup {
namespace {
monetization::AdsManager* Ads() { return monetization::AdsManager::Instance.Get(); }

void BannerToBottom(monetization::AdsManager& ads) {
    ads.RepositionBanner(monetization::AdPosition::Bottom, monetization::MaxAdViewPosition::BottomCenter);
}
}  // namespace

const engine::OperationTable* SplashManager_old::Operations() const {
    // The "ShowAd" entry is the name Start passes to Invoke, so rename the two together.
    static const engine::OperationTable table = engine::OperationTable::For<SplashManager_old>()
                                                    .Add("ShowAd", &SplashManager_old::ShowAd)
                                                    .Add("ShowBigBanner", &SplashManager_old::ShowBigBanner)
                                                    .Add("LoadGameplay", &SplashManager_old::LoadGameplay);
    return &table;
}

void SplashManager_old::Start() {
    SetFill(0.0f);
    Invoke("ShowAd", kShowAdDelay);
    if (ShowSplashImage) {
        if (firstSplash) firstSplash->SetActive(false);
        if (loadingSplash) loadingSplash->SetActive(true);
        if (fillbar) fillbar->SetActive(true);
        // Replaces the authored time, so it has to be set before Update compares `timer` with it.
        splashTime = kLaterSplashSeconds;
        ShowBigBanner();
    }
}

void SplashManager_old::Update() {
    timer += engine::Time::DeltaTime();
    // A time of zero cannot be divided by, so the bar stays empty; the load below still comes as
    // soon as `timer` is above 0.
    SetFill(splashTime == 0.0f ? 0.0f : timer / splashTime);
    // The flag keeps later frames from asking for the load again while this component is still
    // updating.
    if (timer > splashTime && !callOnce) {
        callOnce = true;
        LoadGameplay();
    }
}

void SplashManager_old::OnDisable() {
    if (monetization::AdsManager* ads = Ads()) BannerToBottom(*ads);
}

void SplashManager_old::ShowBigBanner() {
    monetization::AdsManager* ads = Ads();
    if (!ads) return;
    ads->ShowMrec(kMrecPlacement);
    ads->RepositionMrec(monetization::AdPosition::Top, monetization::MaxAdViewPosition::TopCenter);
}

void SplashManager_old::ShowAd() {
    monetization::AdsManager* ads = Ads();
    if (!ads) return;
    ads->ShowBanner();
    BannerToBottom(*ads);
}

void SplashManager_old::LoadGameplay() {
    // Here the flag still has the value Start saw: set means this pass showed the MREC. It must be
    // read before it is set below, or a first pass would ask for the hide too.
    if (ShowSplashImage) {
        if (monetization::AdsManager* ads = Ads()) ads->HideMrec();
    }
    ShowSplashImage = true;
    engine::Engine::Current().Scenes().LoadScene(kGameSceneIndex);
}

void SplashManager_old::SetFill(float share) {
    if (fill) fill->SetFillAmount(std::clamp(share, 0.0f, 1.0f));
}

bool SplashManager_old::Describe(nlohmann::ordered_json& out) const {
    const auto name = [](const auto& ref) {
        return ref ? nlohmann::ordered_json(ref->GetNode().Name()) : nlohmann::ordered_json(nullptr);
    };
    out["splashTime"] = splashTime;
    out["fill"] = name(fill);
    out["firstSplash"] = firstSplash ? nlohmann::ordered_json(firstSplash->Name()) : nlohmann::ordered_json(nullptr);
    out["loadingSplash"] = loadingSplash ? nlohmann::ordered_json(loadingSplash->Name()) : nlohmann::ordered_json(nullptr);
    out["fillbar"] = fillbar ? nlohmann::ordered_json(fillbar->Name()) : nlohmann::ordered_json(nullptr);
    out["timer"] = timer;
    out["callOnce"] = callOnce;
    out["ShowSplashImage"] = ShowSplashImage;
    return true;
}

}  // namespace startup
