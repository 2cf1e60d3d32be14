#include "startup/MrecLoadingScreen.h"

namespace startup {

engine::Ref<MrecLoadingScreen> MrecLoadingScreen::_instance;
bool MrecLoadingScreen::isLoading = false;

void MrecLoadingScreen::Awake() {
    Created();
    _instance = engine::Ref<MrecLoadingScreen>(this);
    isLoading = true;
}

void MrecLoadingScreen::Start() {
    _mrecShown = false;
    if (_firstTimeLoad) {
        End();
        return;
    }
    MoveToFront();
    if (showMrec) _mrecShown = true;
}

void MrecLoadingScreen::End() {
    isLoading = false;
    _instance = nullptr;
    if (!_firstTimeLoad || invokeScreenEndFirstTime) onLoadingScreenEnded.Invoke();
    if (_mrecShown) {
        if (monetization::AdsManager* ads = monetization::AdsManager::Instance.Get()) ads->HideMrec();
    }
    DestroySelf();
}

// An overlay that goes with its scene before it ends leaves nothing running
// (the reference to it already reads as empty here).
void MrecLoadingScreen::OnDestroy() {
    if (!_instance) isLoading = false;
}

bool MrecLoadingScreen::Describe(nlohmann::ordered_json& out) const {
    DescribeFill(out);
    out["invokeScreenEndFirstTime"] = invokeScreenEndFirstTime;
    out["showMrec"] = showMrec;
    out["_mrecShown"] = _mrecShown;
    out["onLoadingScreenEnded"] = onLoadingScreenEnded.Count();
    out["_instance"] = _instance ? nlohmann::ordered_json(_instance->GetNode().Name()) : nlohmann::ordered_json(nullptr);
    out["isLoading"] = isLoading;
    return true;
}

}  // namespace startup
