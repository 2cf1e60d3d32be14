/*
 * Puts the MAX, AdMob and consent state back first, then resets the shared sandbox, all in
 * sequence on the calling thread.
 */
#include "platform/ads/SandboxSdks.h"

#include "platform/ads/SandboxAds.h"
#include "platform/ads/admob/Consent.h"
#include "platform/ads/admob/MobileAds.h"
#include "platform/ads/max/MaxSdk.h"

namespace platform::ads {

void ResetSandboxSdks() {
    max::MaxSdk::ResetSandbox();
    admob::MobileAds::ResetSandbox();
    ump::ConsentInformation::ResetSandbox();
    SandboxAds::Instance().Reset();
}

}  // namespace platform::ads
