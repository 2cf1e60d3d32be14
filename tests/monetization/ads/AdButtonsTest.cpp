// The ad-aware buttons, the MREC caller and the test panel.
#include "tests/monetization/ads/AdsFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "monetization/ads/AdButton.h"
#include "engine/ui/Text.h"
#include "monetization/ads/AdTesting.h"
#include "monetization/ads/AdTestingPanel.h"
#include "monetization/ads/AddCaller.h"
#include "monetization/ads/RewardedAdButton.h"

namespace monetization_test {
namespace {

using monetization::AdsManager;

// Drives the ad buttons, the MREC caller and the test panel against the sandbox ad SDKs and checks
// what ends up on screen. A test sets which networks have fill first, then StartAll creates the
// manager and runs the first loads, and after that the component under test is attached and time
// is stepped by hand. The order matters because fill set after StartAll comes too late for those
// first loads. Results are read from the icon's look, the sandbox's screen, the shared settings,
// the toasts and the log.
class AdButtonsTest : public AdsFixture {
protected:
    // A button with an ad icon child; `T` is AdButton or RewardedAdButton.
    template <class T>
    T* MakeButton(engine::Image*& icon) {
        // The node stays inactive while it is put together, so the ad component wakes up with its
        // icon, loading colour and re-check time already set. `icon` is an out parameter: the
        // caller gets the child's image through it.
        engine::Node* node = eng->CreateNode("WatchAdButton");
        node->SetActive(false);
        auto* button = node->AddComponent<engine::Button>();
        button->colors.normalColor = engine::Color{1, 1, 1, 1};
        node->AddComponent<engine::Image>();
        engine::Node* iconNode = eng->CreateNode("AdIcon", node);
        icon = iconNode->AddComponent<engine::Image>();
        icon->spriteId = "ad-icon";
        // The icon's own colour differs from the loading colour in all three channels, so a test
        // can tell the two looks apart from a single one: green is 0.4 here and 0 while loading,
        // blue 0.6 and 0.
        icon->color = engine::Color{0.2f, 0.4f, 0.6f, 1};
        auto* ad = node->AddComponent<T>();
        ad->adIconImage = engine::Ref<engine::Image>(icon);
        ad->loadingIconColor = engine::Color{1, 0, 0, 1};
        ad->recheckingTime = 0.5f;
        node->SetActive(true);
        return ad;
    }
};

TEST_F(AdButtonsTest, TheIconSpinsWhileNoRewardedAdIsAvailableAndReturnsWhenOneIs) {
    // Both networks must lack a rewarded ad, since one loaded by either would make the button
    // available.
    sandbox.SetFill(SdkNetwork::Admob, SdkFormat::Rewarded, false);
    sandbox.SetFill(SdkNetwork::Max, SdkFormat::Rewarded, false);
    StartAll([](monetization::AdsSetting& s) { s.adLoadingIcon = "loading-icon"; });
    engine::Image* icon = nullptr;
    auto* button = MakeButton<monetization::AdButton>(icon);
    eng->Step();
    EXPECT_FALSE(button->_adAvailable);
    EXPECT_EQ(icon->spriteId, "loading-icon");
    // Zero green means the red loading colour is worn; the icon's own green is 0.4.
    EXPECT_EQ(icon->color.g, 0.0f);
    // The spin is measured between two neighbouring frames, so it does not matter how far the icon
    // has turned already.
    const float before = icon->GetNode().LocalEulerAngles().z;
    eng->Step();
    const float after = icon->GetNode().LocalEulerAngles().z;
    // Adding 360 before the modulo handles the wrap: from 355 to 5 degrees gives -350 + 360 = 10.
    // A turn the other way would give 350 and fail.
    EXPECT_NEAR(std::fmod(after - before + 360.0f, 360.0f), 10.0f, 0.01f) << "10 degrees a frame, counter-clockwise";
    // MakeButton sets just the normal colour, so this alpha does not come from the helper.
    EXPECT_FLOAT_EQ(button->_myButton->colors.pressedColor.a, 0.8f);

    // Fill on one network is enough to make the button available; AdMob still has none.
    sandbox.SetFill(SdkNetwork::Max, SdkFormat::Rewarded, true);
    manager->RewardedAdAvailableIfNotDoRequest();
    // A load that the manager's re-check started before the fill came back
    // may still be in flight (MAX ignores the request meanwhile): the next
    // re-check's load fills.
    Run(settings->AdsCheckingTime + 1.5);
    EXPECT_TRUE(button->_adAvailable);
    EXPECT_EQ(icon->spriteId, "ad-icon");
    EXPECT_FLOAT_EQ(icon->color.b, 0.6f);
    // The angle must be back at zero, or the ad icon would stay tilted at whatever angle the spin
    // had reached.
    EXPECT_NEAR(icon->GetNode().LocalEulerAngles().z, 0.0f, 0.01f);
}

TEST_F(AdButtonsTest, ARewardedButtonStaysDormantUntilItsFirstPress) {
    sandbox.SetFill(SdkNetwork::Admob, SdkFormat::Rewarded, false);
    sandbox.SetFill(SdkNetwork::Max, SdkFormat::Rewarded, false);
    StartAll([](monetization::AdsSetting& s) { s.adLoadingIcon = "loading-icon"; });
    engine::Image* icon = nullptr;
    auto* button = MakeButton<monetization::RewardedAdButton>(icon);
    // Two seconds is four times the button's re-check time of 0.5 s. An AdButton would have put on
    // the loading look by its first frame; this one must still wear its own.
    Run(2);
    EXPECT_EQ(icon->spriteId, "ad-icon");
    EXPECT_NEAR(icon->GetNode().LocalEulerAngles().z, 0.0f, 0.01f);
    // The press is what unlocks the loading look: with no ad to play, the button may show the
    // spinner from now on, and one frame is enough for it to appear.
    button->_myButton->Click();
    eng->Step();
    EXPECT_TRUE(button->_canShowLoadingIcon);
    EXPECT_EQ(icon->spriteId, "loading-icon");
}

// The menus swap the icon a buy button shows (the ad view's, the hot view's):
// each icon keeps its own picture and colour, whatever the other one wore.
TEST_F(AdButtonsTest, SwappedIconsKeepTheirOwnLook) {
    sandbox.SetFill(SdkNetwork::Admob, SdkFormat::Rewarded, false);
    sandbox.SetFill(SdkNetwork::Max, SdkFormat::Rewarded, false);
    StartAll([](monetization::AdsSetting& s) { s.adLoadingIcon = "loading-icon"; });
    engine::Image* plain = nullptr;
    auto* button = MakeButton<monetization::AdButton>(plain);
    // The second icon also sits under the button's node but is not assigned to it yet, so it keeps
    // its look until AdIconUpdate hands it over.
    auto* hot = eng->CreateNode("HotIcon", &button->GetNode())->AddComponent<engine::Image>();
    hot->spriteId = "hot-icon";
    hot->color = engine::Color{0.9f, 0.5f, 0.1f, 1};
    Frames(3);
    // Without the loading look on the first icon, the checks that it gets its own look back would
    // pass without proving anything.
    ASSERT_EQ(plain->spriteId, "loading-icon");

    // The restore is checked with no frame in between, so AdIconUpdate itself has to give the old
    // icon its picture, colour and angle back before it takes the new one.
    button->AdIconUpdate(hot);
    EXPECT_EQ(plain->spriteId, "ad-icon") << "the icon let go of has its own look back";
    EXPECT_FLOAT_EQ(plain->color.b, 0.6f);
    EXPECT_NEAR(plain->GetNode().LocalEulerAngles().z, 0.0f, 0.01f);
    Frames(2);
    EXPECT_EQ(hot->spriteId, "loading-icon");
    EXPECT_EQ(plain->spriteId, "ad-icon") << "only the icon in charge spins";

    // The same icon handed over again with a new picture while it spins.
    hot->spriteId = "hot-icon-2";
    // At this moment the icon carries a new picture but still the red loading colour. The button
    // has to take over the picture and keep the colour it remembered earlier; saving both as they
    // are now would leave the icon red for good.
    button->AdIconUpdate(hot);
    sandbox.SetFill(SdkNetwork::Max, SdkFormat::Rewarded, true);
    manager->RewardedAdAvailableIfNotDoRequest();
    // A load that the manager's re-check started before the fill came back
    // may still be in flight (MAX ignores the request meanwhile): the next
    // re-check's load fills.
    Run(settings->AdsCheckingTime + 1.5);
    ASSERT_TRUE(button->_adAvailable);
    EXPECT_EQ(hot->spriteId, "hot-icon-2");
    // Red is 0.9 in the icon's own colour and 1 in the loading colour, so this small difference is
    // what tells them apart.
    EXPECT_FLOAT_EQ(hot->color.r, 0.9f) << "not the loading colour it wore when handed over";
}

// Enabling the caller's node shows the MREC and hides the banner, and disabling it reverses both.
// The banner is brought up first so that there is something to hide and to bring back.
TEST_F(AdButtonsTest, TheMrecCallerShowsAtTheTopWhileEnabledAndUndoesItWhenDisabled) {
    StartAll();
    manager->ShowBanner();
    ASSERT_TRUE(AdsManager::BannerIsVisible);
    engine::Node* node = eng->CreateNode("LoadingPanel");
    // The caller's options are filled in while the node is inactive, because it acts on them when
    // it is enabled.
    node->SetActive(false);
    auto* caller = node->AddComponent<monetization::AddCaller>();
    caller->showBigBanner = true;
    caller->hideBanner = true;
    caller->bigBannerOnTop = true;
    caller->bigBannerPlacement = "LoadingPanel";
    node->SetActive(true);
    eng->Step();
    // The checks below read through this result, so the test has to stop here if no MREC is up.
    ASSERT_TRUE(sandbox.OnScreen(SdkFormat::Mrec));
    EXPECT_EQ(sandbox.OnScreen(SdkFormat::Mrec)->network, SdkNetwork::Admob);
    EXPECT_EQ(sandbox.OnScreen(SdkFormat::Mrec)->position, "Top") << "only the loaded MREC moves";
    EXPECT_EQ(settings->admobMrecPos, monetization::AdPosition::Top);
    // MAX has no MREC loaded yet, so its position setting must stay at the bottom although the
    // caller asked for the top.
    EXPECT_EQ(settings->applovinMrecPos, monetization::MaxAdViewPosition::BottomCenter);
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Banner));
    node->SetActive(false);
    eng->Step();
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Mrec));
    EXPECT_TRUE(sandbox.OnScreen(SdkFormat::Banner));
}

TEST_F(AdButtonsTest, TheTestPanelDrivesTheManagerAndShowsEachFormatsState) {
    // One format of one network fails, so the description has to show a failure with its reason
    // next to a loaded format.
    sandbox.SetFill(SdkNetwork::Admob, SdkFormat::Interstitial, false);
    StartAll();
    auto* panel = manager->GetNode().AddComponent<monetization::AdTesting>();
    nlohmann::ordered_json state;
    panel->Describe(state);
    // A key missing from the JSON object reads as null here, so a state that was not written fails
    // the comparison instead of throwing.
    EXPECT_EQ(state["admob"]["Interstitial"]["state"], "failed");
    EXPECT_EQ(state["admob"]["Interstitial"]["reason"], "No fill");
    EXPECT_EQ(state["applovin"]["Rewarded"]["state"], "loaded");
    // The same request is made twice with a different viewer: one who watches to the end and one
    // who skips. The pause after each lets the ad finish before the next starts.
    sandbox.SetViewer(platform::ads::ViewerMode::Watch, 1);
    panel->ShowRewarded();
    Run(3);
    sandbox.SetViewer(platform::ads::ViewerMode::Skip, 1);
    panel->ShowRewarded();
    Run(3);
    // The whole list is compared, so an extra, missing or swapped toast fails too.
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Rewarded Ad Completed", "Rewarded Ad NOT Completed"}));
    panel->SwitchToAdmob();
    EXPECT_EQ(settings->rewardedAdPriority, monetization::AdSdkType::Admob);
    EXPECT_TRUE(LogHas("Switching to Admob"));
    panel->ShowBanner();
    EXPECT_TRUE(sandbox.OnScreen(SdkFormat::Banner));
    panel->Hide();
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Banner));
}

// The panel on screen: its labels follow each network's state per format and
// its buttons drive the manager.
TEST_F(AdButtonsTest, TheTestPanelOnScreenShowsTheStatesAndItsButtonsDriveTheManager) {
    sandbox.SetFill(SdkNetwork::Admob, SdkFormat::Interstitial, false);
    StartAll();
    manager->GetNode().AddComponent<monetization::AdTesting>();
    auto* panel = manager->GetNode().AddComponent<monetization::AdTestingPanel>();
    ASSERT_EQ(monetization::AdTestingPanel::Instance.Get(), panel);
    EXPECT_FALSE(eng->FindNodeByName("adTestingPanel")) << "nothing is built before the first open";
    panel->Open();
    ASSERT_TRUE(panel->IsOpen());
    // A missing node or text component gives "(none)", so a wrong name shows up as a readable
    // mismatch rather than a null dereference.
    auto text = [&](const std::string& name) {
        engine::Node* n = eng->FindNodeByName(name);
        return n && n->GetComponent<engine::Text>() ? n->GetComponent<engine::Text>()->text : std::string("(none)");
    };
    // A failed assertion leaves just this lambda, not the test, so the name is printed to show
    // which button was missing. The frame after the click gives the panel time to update its
    // labels before they are read.
    auto click = [&](const std::string& name) {
        engine::Node* n = eng->FindNodeByName(name);
        ASSERT_TRUE(n && n->GetComponent<engine::Button>()) << name;
        n->GetComponent<engine::Button>()->Click();
        eng->Step();
    };
    EXPECT_EQ(text("adTestingAdmobInterstitial"), "failed: No fill");
    EXPECT_EQ(text("adTestingApplovinRewarded"), "loaded");
    EXPECT_EQ(text("adTestingAdmob"), "ADMOB (started)");
    click("adTestingShowBannerBtn");
    ASSERT_TRUE(sandbox.OnScreen(SdkFormat::Banner));
    // Either network may be the one showing the banner, so the label to read is chosen from what
    // is on screen.
    EXPECT_EQ(text(sandbox.OnScreen(SdkFormat::Banner)->network == SdkNetwork::Max ? "adTestingApplovinBanner"
                                                                                   : "adTestingAdmobBanner"),
              "shown");
    click("adTestingHideBtn");
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Banner));
    sandbox.SetViewer(platform::ads::ViewerMode::Watch, 1);
    click("adTestingShowRewardedBtn");
    Run(3);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Rewarded Ad Completed"}));
    click("adTestingCloseBtn");
    EXPECT_FALSE(panel->IsOpen());
}

}  // namespace
}  // namespace monetization_test
