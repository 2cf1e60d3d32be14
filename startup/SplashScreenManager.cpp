/*
 * Runs the overlay in the opposite case to MrecLoadingScreen: a first-time load comes to the front
 * and stays, while a later one ends within Start. The ads manager reaches it through two static
 * callbacks that hold no instance, so they can be set before an overlay exists.
 */
#include "startup/SplashScreenManager.h"

#include "engine/core/Log.h"
#include "engine/core/OperationTable.h"

namespace startup {

void SplashScreenManager::Start() {
    if (_firstTimeLoad) {
        MoveToFront();
    } else {
        End();
    }
}

void SplashScreenManager::End() {
    Stopped();
    // Listeners are called before DestroySelf, so the overlay is still there while they handle the
    // event.
    if (_firstTimeLoad || invokeSplashScreenEndedOnSceneLoad) onSplashScreenEnded.Invoke();
    DestroySelf();
}

void SplashScreenManager::FillImmediately() {
    if (!_instance) {
        engine::Log::Error("Splash Screen Instance was not found");
        return;
    }
    // This only raises a flag on the current overlay; the call itself neither ends it nor raises
    // the event.
    _instance->_fillImmediately = true;
}

void SplashScreenManager::SplashScreenEndedExample() { engine::Log::Info("Splash Screen Ended"); }

void SplashScreenManager::ConnectToAdsManager() {
    monetization::AdsManager::SplashIsLoading = [] { return isLoading; };
    monetization::AdsManager::SplashFillImmediately = [] { FillImmediately(); };
}

// Registered by class name so that scripts can be checked before an instance exists.
const engine::OperationTable& SplashScreenManager::OperationsTable() {
    // Built on the first call, so it is ready for whoever asks first, whatever the order of static
    // initialisation.
    static const engine::OperationTable table =
        engine::OperationTable::For<SplashScreenManager>()
            .Add("FillImmediately", &SplashScreenManager::FillImmediatelyOperation)
            .Add("SplashScreenEndedExample", &SplashScreenManager::SplashScreenEndedExample);
    return table;
}
namespace {
const engine::OperationTable::Registration kSplashScreenManagerOperations("SplashScreenManager",
                                                                          &SplashScreenManager::OperationsTable);
}  // namespace

const engine::OperationTable* SplashScreenManager::Operations() const { return &OperationsTable(); }

bool SplashScreenManager::Describe(nlohmann::ordered_json& out) const {
    DescribeFill(out);
    out["invokeSplashScreenEndedOnSceneLoad"] = invokeSplashScreenEndedOnSceneLoad;
    out["onSplashScreenEnded"] = onSplashScreenEnded.Count();
    DescribeStatics(out);
    return true;
}

}  // namespace startup
