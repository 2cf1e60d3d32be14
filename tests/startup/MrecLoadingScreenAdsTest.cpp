// The MREC loading screen with the real ads manager: the MREC the scene
// shows during a later load is hidden when the screen ends.
#include "startup/MrecLoadingScreen.h"
#include "tests/monetization/ads/AdsFixture.h"

namespace monetization_test {
namespace {

class MrecLoadingScreenAdsTest : public AdsFixture {};

TEST_F(MrecLoadingScreenAdsTest, TheScreenHidesTheMrecItWasInChargeOf) {
    // Only AdMob fills MRECs here, so the one shown stays the one on screen.
    sandbox.SetFill(SdkNetwork::Max, SdkFormat::Mrec, false);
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
    Run(1.0);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(monetization::AdsManager::MrecIsVisible);
}

}  // namespace
}  // namespace monetization_test
