// Paid events become the Firebase ad-revenue event and the SolarEngine
// impression record with each SDK's units, and only for started services.
#include "tests/monetization/ads/AdsFixture.h"

#include "monetization/ads/RevenueManager.h"

namespace monetization_test {
namespace {

using monetization::AdType;
using monetization::RevenueManager;
using monetization::SEAdType;

// Returns the number in the first entry with this name. An entry holding another type makes
// std::get throw, so a wrong type fails the test too. A missing name gives -1, which matches none
// of the expected values.
double Value(const std::vector<monetization::RevenueParameter>& p, const std::string& name) {
    for (const auto& e : p) {
        if (e.name == name) return std::get<double>(e.value);
    }
    return -1;
}
std::string Text(const std::vector<monetization::RevenueParameter>& p, const std::string& name) {
    for (const auto& e : p) {
        if (e.name == name) return std::get<std::string>(e.value);
    }
    return "";
}

// The Firebase value goes through a float and back: 1234567 micros become 1.2345670461654663, the
// float nearest to 1.234567. EXPECT_EQ compares exactly, so a division in double would fail here.
// The eCPM is revenue per thousand impressions, 1234567 / 1000000 * 1000 = 1234.567, and a float
// step on that path would miss it.
TEST(RevenueManagerTest, AdmobMicroUnitsAreDividedInSinglePrecisionForFirebaseAndInDoubleForTheEcpm) {
    struct Case {
        std::int64_t micros;
        double value;
        double ecpm;
    };
    const Case cases[] = {{1234567, 1.2345670461654663, 1234.567}, {2500, 0.0024999999441206455, 2.5}};
    const monetization::AdmobImpressionData banner("unit-b", AdType::Banner);
    for (const Case& c : cases) {
        const platform::ads::admob::AdValue v{c.micros, "EUR"};
        const auto p = RevenueManager::AdmobParameters(v, banner);
        ASSERT_EQ(p.size(), 6u);
        EXPECT_EQ(p[0].name, "ad_platform");
        EXPECT_EQ(Text(p, "ad_platform"), "Admob");
        EXPECT_EQ(Text(p, "ad_source"), "Simple Admob");
        EXPECT_EQ(Text(p, "ad_unit_name"), "unit-b");
        EXPECT_EQ(Text(p, "ad_format"), "Admob_Banner");
        EXPECT_EQ(Value(p, "value"), c.value);
        EXPECT_EQ(Text(p, "currency"), "EUR");
        const auto r = RevenueManager::AdmobRecord(v, SEAdType::Banner_Ads, banner);
        EXPECT_DOUBLE_EQ(r.ad_ecpm, c.ecpm);
        EXPECT_EQ(r.ad_type, 5);
        EXPECT_EQ(r.ad_platform, "admob");
        EXPECT_EQ(r.mediation_platform, "admob");
        EXPECT_TRUE(r.is_rendered);
    }
}

// MAX already reports dollars, so the value must come through bit for bit. The eCPM is 0.0031 *
// 1000 = 3.1, with a small tolerance because the product is rounded in double.
TEST(RevenueManagerTest, MaxDollarsPassUnchangedAndAppOpenIsOther) {
    platform::ads::max::AdInfo info;
    info.AdUnitIdentifier = "max-unit";
    info.NetworkName = "AppLovin";
    info.Revenue = 0.0031;
    const auto p = RevenueManager::ApplovinParameters(info, AdType::AppOpen);
    EXPECT_EQ(Value(p, "value"), 0.0031);
    EXPECT_EQ(Text(p, "currency"), "USD");
    EXPECT_EQ(Text(p, "ad_format"), "Applovin_AppOpen");
    EXPECT_EQ(Text(p, "ad_source"), "AppLovin");
    const auto r = RevenueManager::ApplovinRecord(info, SEAdType::Other);
    EXPECT_NEAR(r.ad_ecpm, 3.1, 1e-12);
    EXPECT_EQ(r.ad_type, 0);
    EXPECT_EQ(r.mediation_platform, "max");
    EXPECT_EQ(r.currency_type, "USD");
}

class RevenueReportingTest : public AdsFixture {};

TEST_F(RevenueReportingTest, WithoutStartedServicesPaidEventsAreDroppedQuietly) {
    StartAll();
    manager->ShowBanner();
    Run(1);
    EXPECT_FALSE(LogHas("Ad ad_platform")) << "no Firebase in this fixture: nothing sent, nothing logged";
    // Proves that an ad was really shown. Without it the missing log line above would also pass
    // when no banner came up at all.
    EXPECT_FALSE(sandbox.Shows().empty());
}

}  // namespace
}  // namespace monetization_test
