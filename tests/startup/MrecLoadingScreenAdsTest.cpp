// The MREC loading screen with the real ads manager: the MREC the scene
// shows during a later load is hidden when the screen ends.
#include "startup/MrecLoadingScreen.h"
#include "tests/monetization/ads/AdsFixture.h"

namespace monetization_test {
namespace {

class MrecLoadingScreenAdsTest : public AdsFixture, public ::testing::WithParamInterface<bool> {};

// With MAX filling too, its MREC load replaces the AdMob one shown while the
// screen runs, so the screen keeps an MREC; either way nothing is left marked
// visible when it ends.
TEST_P(MrecLoadingScreenAdsTest, TheScreenHidesTheMrecItWasInChargeOf) {
    const bool maxFills = GetParam();
    sandbox.SetFill(SdkNetwork::Max, SdkFormat::Mrec, maxFills);
    StartAll();
    manager->ShowMrec("LoadingPanel");
    ASSERT_TRUE(monetization::AdsManager::MrecIsVisible);
    engine::Node* node = eng->CreateNode("LoadingPanel");
    node->SetActive(false);
    auto* screen = node->AddComponent<startup::MrecLoadingScreen>();
    screen->showMrec = true;
    int ended = 0;
    screen->onLoadingScreenEnded.AddListener([&] { ++ended; });
    node->SetActive(true);
    Frames(1);
    EXPECT_TRUE(screen->_mrecShown);
    Run(6.0);
    EXPECT_TRUE(monetization::AdsManager::MrecIsVisible);
    ASSERT_TRUE(sandbox.OnScreen(SdkFormat::Mrec));
    EXPECT_EQ(sandbox.OnScreen(SdkFormat::Mrec)->network, maxFills ? SdkNetwork::Max : SdkNetwork::Admob);
    Run(1.0);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(monetization::AdsManager::MrecIsVisible);
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Mrec));
}

INSTANTIATE_TEST_SUITE_P(MaxFills, MrecLoadingScreenAdsTest, ::testing::Bool());

}  // namespace
}  // namespace monetization_test
