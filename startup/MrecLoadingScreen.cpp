/*
 * Ends the overlay in a fixed order: stop, event, MREC hide, destroy. Start either ends it at once
 * or sets `_mrecShown`, the flag End reads before hiding.
 */
#include "startup/MrecLoadingScreen.h"

namespace startup {

void MrecLoadingScreen::Start() {
    _mrecShown = false;
    if (_firstTimeLoad) {
        End();
        return;
    }
    MoveToFront();
    // Set after the first-load return, so an End on that path leaves the MREC alone.
    if (showMrec) _mrecShown = true;
}

void MrecLoadingScreen::End() {
    Stopped();
    if (!_firstTimeLoad || invokeScreenEndFirstTime) onLoadingScreenEnded.Invoke();
    if (_mrecShown) {
        if (monetization::AdsManager* ads = monetization::AdsManager::Instance.Get()) ads->HideMrec();
    }
    DestroySelf();
}

bool MrecLoadingScreen::Describe(nlohmann::ordered_json& out) const {
    DescribeFill(out);
    out["invokeScreenEndFirstTime"] = invokeScreenEndFirstTime;
    out["showMrec"] = showMrec;
    out["_mrecShown"] = _mrecShown;
    out["onLoadingScreenEnded"] = onLoadingScreenEnded.Count();
    DescribeStatics(out);
    return true;
}

}  // namespace startup
