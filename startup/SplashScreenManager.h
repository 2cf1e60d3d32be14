#pragma once
// The start-up loading overlay: on a first-time load it draws on top and
// fills its bar, then raises `onSplashScreenEnded` and destroys itself; on a
// later load it ends at once (raising the event only when
// `invokeSplashScreenEndedOnSceneLoad` is set). The ads manager may ask it
// to finish quickly (FillImmediately) when it shows the app-open ad at start;
// ConnectToAdsManager gives the ads manager that hook and `isLoading`.
#include "monetization/ads/AdsManager.h"
#include "startup/LoadingOverlay.h"

namespace startup {

class SplashScreenManager : public LoadingOverlayKind<SplashScreenManager> {
public:
    bool invokeSplashScreenEndedOnSceneLoad = false;
    monetization::AdsEvent onSplashScreenEnded;

    static void FillImmediately();
    // A listener to wire to the event while testing a scene.
    void SplashScreenEndedExample();
    static void ConnectToAdsManager();

    const char* ClassName() const override { return "SplashScreenManager"; }
    const engine::OperationTable* Operations() const override;
    // The same table, reachable without an instance (registered by class name).
    static const engine::OperationTable& OperationsTable();
    bool Describe(nlohmann::ordered_json& out) const override;
    void Start() override;

protected:
    void End() override;

private:
    void FillImmediatelyOperation() { FillImmediately(); }
};

}  // namespace startup
