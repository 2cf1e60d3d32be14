/*
 * Forwards each test operation to the live AdsManager and reports the state of both networks for
 * the snapshot. An operation looks the manager up through AdsManager::Instance at the moment it is
 * called, so the component keeps no pointer of its own, and with no manager alive the call changes
 * nothing in the ads. The same methods are registered by name in an operation table, so a script's
 * call and a button of the panel end in the same code.
 */
#include "monetization/ads/AdTesting.h"

#include "engine/core/OperationTable.h"
#include "monetization/ads/AdNetworkAdmob.h"
#include "monetization/ads/AdNetworkAppLovin.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/ads/AdsSetting.h"
#include "monetization/ads/KQ_Extensions.h"

namespace monetization {

namespace {
// Null while no manager is registered, so each caller tests the result before using it.
AdsManager* Manager() { return AdsManager::Instance.Get(); }

// One callback object serves every press.
const std::function<void(bool)>& RewardedToast() {
    // Captures nothing, so it still works when the ad's answer comes after this component has
    // gone.
    static const std::function<void(bool)> callback = [](bool completed) {
        KQ_Extensions::ShowAndroidToast(completed ? "Rewarded Ad Completed" : "Rewarded Ad NOT Completed");
    };
    return callback;
}
}  // namespace

namespace {
// Registered by class name so that scripts can be checked before an instance exists.
const engine::OperationTable& AdTestingOperations() {
    // Built on the first call and shared from then on; Operations() and the registration below
    // both lead to this one table.
    static const engine::OperationTable table = engine::OperationTable::For<AdTesting>()
                                                    .Add("ShowBanner", &AdTesting::ShowBanner)
                                                    .Add("Hide", &AdTesting::Hide)
                                                    .Add("DestroyBanner", &AdTesting::DestroyBanner)
                                                    .Add("ShowInterstitial", &AdTesting::ShowInterstitial)
                                                    .Add("ShowRewarded", &AdTesting::ShowRewarded)
                                                    .Add("HideMrec", &AdTesting::HideMrec)
                                                    .Add("DestroyMrec", &AdTesting::DestroyMrec)
                                                    .Add("SwitchToAdmob", &AdTesting::SwitchToAdmob)
                                                    .Add("SwitchToApplovin", &AdTesting::SwitchToApplovin);
    return table;
}
const engine::OperationTable::Registration kAdTestingOperations("AdTesting", &AdTestingOperations);
}  // namespace

const engine::OperationTable* AdTesting::Operations() const { return &AdTestingOperations(); }

void AdTesting::ShowBanner() {
    if (AdsManager* m = Manager()) m->ShowBanner();
}
void AdTesting::Hide() {
    if (AdsManager* m = Manager()) m->HideBanner();
}
void AdTesting::DestroyBanner() {
    if (AdsManager* m = Manager()) m->DestroyBanner();
}
void AdTesting::ShowInterstitial() {
    if (AdsManager* m = Manager()) m->PlayInterstitialAd("Testing");
}
void AdTesting::ShowRewarded() {
    if (AdsManager* m = Manager()) m->PlayRewardedAd(RewardedToast(), "Testing");
}
void AdTesting::HideMrec() {
    if (AdsManager* m = Manager()) m->HideMrec();
}
void AdTesting::DestroyMrec() {
    if (AdsManager* m = Manager()) m->DestroyMrec();
}
void AdTesting::SwitchToAdmob() {
    KQ_Extensions::LogDebug("Switching to Admob");
    // The settings can be missing although the manager exists, so both are tested. The log line
    // above is written in either case.
    if (AdsManager* m = Manager(); m && m->adsSettings) m->adsSettings->OverrideAllPrioritiesTo(AdSdkType::Admob);
}
void AdTesting::SwitchToApplovin() {
    KQ_Extensions::LogDebug("Switching to Applovin");
    if (AdsManager* m = Manager(); m && m->adsSettings) m->adsSettings->OverrideAllPrioritiesTo(AdSdkType::Applovin);
}

bool AdTesting::Describe(nlohmann::ordered_json& out) const {
    AdsManager* m = Manager();
    // A missing network gives JSON null, so the key is there in each snapshot. The explicit
    // ordered_json(nullptr) gives both branches of the conditional the same type.
    out["admob"] = m && m->admob ? m->admob->DescribeStates() : nlohmann::ordered_json(nullptr);
    out["applovin"] = m && m->applovin ? m->applovin->DescribeStates() : nlohmann::ordered_json(nullptr);
    // False covers both a network that is missing and one that has not started; the null above
    // tells the two apart.
    out["admobInitialized"] = m && m->admob && m->admob->isInitialized;
    out["applovinInitialized"] = m && m->applovin && m->applovin->isInitialized;
    return true;
}

}  // namespace monetization
