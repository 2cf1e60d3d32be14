#include "monetization/ads/AdServices.h"

namespace monetization {

void AdServices::TrackAdImpressionStatus(AdImpressionStatus, AdType, int, const std::string&, const std::string&,
                                         const std::string&) {}
void AdServices::FailtoLoad(const std::string&, AdType, const std::string&) {}
void AdServices::TrackEvent(const std::string&) {}
void AdServices::StartFirebase() {}
void AdServices::StartSolarEngine() {}
void AdServices::ReportRamSize(int) {}
bool AdServices::FirebaseReady() { return false; }
bool AdServices::SolarEngineReady() { return false; }
void AdServices::SendFirebaseEvent(const std::string&, const std::vector<RevenueParameter>&) {}
void AdServices::SendSolarEngineImpression(const AdImpressionRecord&) {}
int AdServices::RemoteGap(const std::string&, int defaultValue) { return defaultValue; }

}  // namespace monetization
