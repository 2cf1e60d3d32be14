#include "startup/SplashScreenManager.h"

#include "engine/core/Log.h"
#include "engine/core/OperationTable.h"

namespace startup {

engine::Ref<SplashScreenManager> SplashScreenManager::_instance;
bool SplashScreenManager::isLoading = false;

void SplashScreenManager::Awake() {
    Created();
    _instance = engine::Ref<SplashScreenManager>(this);
    isLoading = true;
}

void SplashScreenManager::Start() {
    if (_firstTimeLoad) {
        MoveToFront();
    } else {
        End();
    }
}

void SplashScreenManager::End() {
    isLoading = false;
    _instance = nullptr;
    if (_firstTimeLoad || invokeSplashScreenEndedOnSceneLoad) onSplashScreenEnded.Invoke();
    DestroySelf();
}

// An overlay that goes with its scene before it ends leaves nothing running
// (the reference to it already reads as empty here).
void SplashScreenManager::OnDestroy() {
    if (!_instance) isLoading = false;
}

void SplashScreenManager::FillImmediately() {
    if (!_instance) {
        engine::Log::Error("Splash Screen Instance was not found");
        return;
    }
    _instance->_fillImmediately = true;
}

void SplashScreenManager::SplashScreenEndedExample() { engine::Log::Info("Splash Screen Ended"); }

void SplashScreenManager::ConnectToAdsManager() {
    monetization::AdsManager::SplashIsLoading = [] { return isLoading; };
    monetization::AdsManager::SplashFillImmediately = [] { FillImmediately(); };
}

const engine::OperationTable* SplashScreenManager::Operations() const {
    static const engine::OperationTable table =
        engine::OperationTable::For<SplashScreenManager>()
            .Add("FillImmediately", &SplashScreenManager::FillImmediatelyOperation)
            .Add("SplashScreenEndedExample", &SplashScreenManager::SplashScreenEndedExample);
    return &table;
}

bool SplashScreenManager::Describe(nlohmann::ordered_json& out) const {
    DescribeFill(out);
    out["invokeSplashScreenEndedOnSceneLoad"] = invokeSplashScreenEndedOnSceneLoad;
    out["onSplashScreenEnded"] = onSplashScreenEnded.Count();
    out["_instance"] = _instance ? nlohmann::ordered_json(_instance->GetNode().Name()) : nlohmann::ordered_json(nullptr);
    out["isLoading"] = isLoading;
    return true;
}

}  // namespace startup
