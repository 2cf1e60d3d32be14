#pragma once
// Turns each paid event of an ad network into two reports: the ad-revenue
// event for Firebase Analytics ("ad_impression", "paid_ad_impression" on
// iOS) and the impression record for SolarEngine. Each is sent only while
// its service has started; paid events before that are dropped, not queued.
// Stateless. The values follow each SDK's units: AdMob's micro-units are
// divided in single precision for Firebase (the SDK plugin's own rounding),
// in double precision for the eCPM; MAX's dollars pass unchanged.
#include <vector>

#include "monetization/ads/AdServices.h"
#include "monetization/ads/AdmobImpressionData.h"
#include "monetization/ads/SEAdType.h"
#include "platform/ads/admob/MobileAds.h"
#include "platform/ads/max/MaxSdk.h"

namespace monetization {

class RevenueManager {
public:
    static void ReportRevenue_Admob(const platform::ads::admob::AdValue& admobAd, const AdmobImpressionData& data);
    static void ReportRevenue_Applovin(const platform::ads::max::AdInfo& maxAd, AdType adType);
    static void ReportRevenue_AdMob_SE(const platform::ads::admob::AdValue& admobAd, SEAdType format,
                                       const AdmobImpressionData& data);
    static void ReportRevenue_Applovin_SE(const platform::ads::max::AdInfo& maxAd, SEAdType format);

    // The reports themselves, for the senders above and for tests.
    static const char* EventName();
    static std::vector<RevenueParameter> AdmobParameters(const platform::ads::admob::AdValue& admobAd,
                                                         const AdmobImpressionData& data);
    static std::vector<RevenueParameter> ApplovinParameters(const platform::ads::max::AdInfo& maxAd, AdType adType);
    static AdImpressionRecord AdmobRecord(const platform::ads::admob::AdValue& admobAd, SEAdType format,
                                          const AdmobImpressionData& data);
    static AdImpressionRecord ApplovinRecord(const platform::ads::max::AdInfo& maxAd, SEAdType format);
};

}  // namespace monetization
