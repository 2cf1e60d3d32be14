/*
 * Turns the enabling and disabling of a node into calls on the live AdsManager, and does nothing
 * while there is none.
 */
#include "monetization/ads/AddCaller.h"

#include "monetization/ads/AdsManager.h"

namespace monetization {

void AddCaller::OnEnable() {
    AdsManager* m = AdsManager::Instance.Get();
    if (!m) return;
    if (showBigBanner) {
        m->ShowMrec(bigBannerPlacement);
        // Both SDKs' positions are passed because the loaded MREC may belong to either network;
        // the manager uses the one that fits.
        if (bigBannerOnTop) {
            m->RepositionMrec(AdPosition::Top, MaxAdViewPosition::TopCenter);
        } else {
            m->RepositionMrec(AdPosition::Bottom, MaxAdViewPosition::BottomCenter);
        }
    }
    if (hideBanner) m->HideBanner();
}

void AddCaller::OnDisable() {
    AdsManager* m = AdsManager::Instance.Get();
    if (!m) return;
    if (showBigBanner) m->HideMrec();
    if (hideBanner) m->ShowBanner();
}

}  // namespace monetization
