/*
 * Forwards ad and start-up reports to the analytics services, converting the ads library's own
 * types on the way so that its callers need not include the services' headers. Calls that go
 * through the events tracker look up its instance each time and do nothing while there is none.
 * Firebase events and SolarEngine impressions bypass the tracker and go straight to the platform
 * classes. No state is kept here; the two readiness queries read flags owned by FirebaseManager
 * and the tracker.
 */
#include "monetization/ads/AdServices.h"

#include "monetization/tracking/EventsTracker.h"
#include "monetization/tracking/FirebaseManager.h"
#include "platform/analytics/SolarEngine.h"
#include "platform/firebase/FirebaseAnalytics.h"

namespace monetization {

namespace {
EventsTracker* Tracker() { return EventsTracker::Instance.Get(); }

// Failed maps to the tracker's Load status, as a failure to load; the other three map to their
// namesakes.
AdsImpressionStatusType TrackerStatus(AdImpressionStatus status) {
    switch (status) {
        case AdImpressionStatus::Show: return AdsImpressionStatusType::Show;
        case AdImpressionStatus::Close: return AdsImpressionStatusType::Close;
        case AdImpressionStatus::Clicked: return AdsImpressionStatusType::Click;
        case AdImpressionStatus::Failed: return AdsImpressionStatusType::Load;
    }
    // Reached only by a value outside the enum, which is then counted as Show.
    return AdsImpressionStatusType::Show;
}
}  // namespace

void AdServices::TrackAdImpressionStatus(AdImpressionStatus status, AdType type, int value, const std::string& network,
                                         const std::string& subNetwork, const std::string& placement) {
    if (EventsTracker* t = Tracker()) {
        // The tracker takes the value as text, so 0 arrives as "0".
        t->TrackAdImpressionStatus(TrackerStatus(status), type, std::to_string(value), network, subNetwork, placement);
    }
}

void AdServices::FailtoLoad(const std::string& network, AdType type, const std::string& reason) {
    if (EventsTracker* t = Tracker()) t->FailtoLoad(network, type, reason);
}

void AdServices::TrackEvent(const std::string& name) {
    if (EventsTracker* t = Tracker()) t->TrackEvent(name);
}

void AdServices::StartFirebase() { FirebaseManager::Initialize(); }

void AdServices::StartSolarEngine() {
    if (EventsTracker* t = Tracker()) t->InitSolarEngine();
}

void AdServices::ReportRamSize(int ramSize) {
    if (EventsTracker* t = Tracker()) t->userRamSize(ramSize);
}

bool AdServices::FirebaseReady() { return FirebaseManager::hasInitialized; }

bool AdServices::SolarEngineReady() {
    const EventsTracker* t = Tracker();
    // With no tracker the answer is false, the same as not yet started.
    return t && t->SolarEngineInitialized;
}

void AdServices::SendFirebaseEvent(const std::string& name, const std::vector<RevenueParameter>& parameters) {
    std::vector<platform::FirebaseParameter> converted;
    converted.reserve(parameters.size());
    for (const auto& p : parameters) {
        // The variant holds either a string or a double, so when this test fails the std::get
        // below cannot throw.
        if (auto* s = std::get_if<std::string>(&p.value)) {
            converted.push_back({p.name, *s});
        } else {
            converted.push_back({p.name, std::get<double>(p.value)});
        }
    }
    platform::FirebaseAnalytics::LogEvent(name, converted);
}

void AdServices::SendSolarEngineImpression(const AdImpressionRecord& r) {
    platform::SolarEngineImpression record;
    record.ad_platform = r.ad_platform;
    record.mediation_platform = r.mediation_platform;
    record.ad_id = r.ad_id;
    record.ad_type = r.ad_type;
    record.ad_ecpm = r.ad_ecpm;
    record.currency_type = r.currency_type;
    record.is_rendered = r.is_rendered;
    platform::SolarEngine::TrackAdImpression(record);
}

}  // namespace monetization
