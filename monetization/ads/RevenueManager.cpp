/*
 * Builds and sends the revenue reports of AdMob and MAX paid events. Each Report method first asks
 * whether its service is ready, then has a builder turn the network's data into parameters or a
 * record, and passes the result to AdServices. The Firebase pair also writes a log line after
 * sending; the SolarEngine pair does not. The builders depend on their arguments alone, so they
 * can be called without any service running.
 */
#include "monetization/ads/RevenueManager.h"

#include "monetization/ads/KQ_Extensions.h"

namespace monetization {

namespace {
// The log line names the format and network only: unit identifiers stay out
// of every log.
void LogSent(const std::vector<RevenueParameter>& parameters) {
    // A line reads like "Ad ad_platform=Admob ... value=0.012300 currency=USD", since
    // std::to_string prints a double with six decimals. A value that is not a string must be a
    // double, or std::get throws.
    std::string text = "Ad";
    for (const auto& p : parameters) {
        if (p.name == "ad_unit_name") continue;
        text += " " + p.name + "=";
        if (auto* s = std::get_if<std::string>(&p.value)) {
            text += *s;
        } else {
            text += std::to_string(std::get<double>(p.value));
        }
    }
    KQ_Extensions::LogDebug(text);
}
}  // namespace

// The platform is asked on each call; with no current engine the answer is "ad_impression".
const char* RevenueManager::EventName() { return KQ_Extensions::IOSPlatform() ? "paid_ad_impression" : "ad_impression"; }

std::vector<RevenueParameter> RevenueManager::AdmobParameters(const platform::ads::admob::AdValue& admobAd,
                                                              const AdmobImpressionData& data) {
    // A Value of 12300 micro-units becomes 0.0123. It is widened to double further down, which
    // keeps the single-precision rounding.
    const float value = static_cast<float>(admobAd.Value) / 1000000.0f;
    return {{"ad_platform", std::string("Admob")},
            {"ad_source", std::string("Simple Admob")},
            {"ad_unit_name", data.adUnit()},
            {"ad_format", "Admob_" + EnumName(data.adType())},
            {"value", static_cast<double>(value)},
            {"currency", admobAd.CurrencyCode}};
}

std::vector<RevenueParameter> RevenueManager::ApplovinParameters(const platform::ads::max::AdInfo& maxAd,
                                                                 AdType adType) {
    // MAX reports revenue in US dollars, so the currency is fixed. The source is the network that
    // filled the ad, not MAX itself.
    return {{"ad_platform", std::string("AppLovin")},
            {"ad_source", maxAd.NetworkName},
            {"ad_unit_name", maxAd.AdUnitIdentifier},
            {"ad_format", "Applovin_" + EnumName(adType)},
            {"value", maxAd.Revenue},
            {"currency", std::string("USD")}};
}

AdImpressionRecord RevenueManager::AdmobRecord(const platform::ads::admob::AdValue& admobAd, SEAdType format,
                                               const AdmobImpressionData& data) {
    AdImpressionRecord r;
    r.ad_platform = "admob";
    r.mediation_platform = "admob";
    r.ad_id = data.adUnit();
    r.ad_type = static_cast<std::int32_t>(format);
    // eCPM is revenue per thousand impressions: 12300 micro-units are 0.0123, times 1000 is 12.3,
    // the same as 12300 / 1000.
    r.ad_ecpm = static_cast<double>(admobAd.Value) / 1000.0;
    r.currency_type = admobAd.CurrencyCode;
    r.is_rendered = true;
    return r;
}

AdImpressionRecord RevenueManager::ApplovinRecord(const platform::ads::max::AdInfo& maxAd, SEAdType format) {
    AdImpressionRecord r;
    // The filling network and the mediator are separate fields here, whereas AdmobRecord puts
    // "admob" in both.
    r.ad_platform = maxAd.NetworkName;
    r.mediation_platform = "max";
    r.ad_id = maxAd.AdUnitIdentifier;
    r.ad_type = static_cast<std::int32_t>(format);
    // Revenue is already in whole dollars, so 0.0123 becomes 12.3.
    r.ad_ecpm = maxAd.Revenue * 1000.0;
    r.currency_type = "USD";
    r.is_rendered = true;
    return r;
}

void RevenueManager::ReportRevenue_Admob(const platform::ads::admob::AdValue& admobAd, const AdmobImpressionData& data) {
    if (!AdServices::FirebaseReady()) return;
    const auto parameters = AdmobParameters(admobAd, data);
    AdServices::SendFirebaseEvent(EventName(), parameters);
    LogSent(parameters);
}

void RevenueManager::ReportRevenue_Applovin(const platform::ads::max::AdInfo& maxAd, AdType adType) {
    if (!AdServices::FirebaseReady()) return;
    const auto parameters = ApplovinParameters(maxAd, adType);
    AdServices::SendFirebaseEvent(EventName(), parameters);
    LogSent(parameters);
}

// The caller picks the SolarEngine format; it is not derived from the AdType inside the impression
// data.
void RevenueManager::ReportRevenue_AdMob_SE(const platform::ads::admob::AdValue& admobAd, SEAdType format,
                                            const AdmobImpressionData& data) {
    if (!AdServices::SolarEngineReady()) return;
    AdServices::SendSolarEngineImpression(AdmobRecord(admobAd, format, data));
}

void RevenueManager::ReportRevenue_Applovin_SE(const platform::ads::max::AdInfo& maxAd, SEAdType format) {
    if (!AdServices::SolarEngineReady()) return;
    AdServices::SendSolarEngineImpression(ApplovinRecord(maxAd, format));
}

}  // namespace monetization
