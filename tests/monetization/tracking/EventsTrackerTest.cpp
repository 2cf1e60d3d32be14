/*
 * Drives a live tracker and checks what reaches the analytics channels, the log, the toasts and
 * the stored preferences. A test first creates the objects and lets enough engine time pass for
 * the services it needs, then calls the tracker and reads back the device's record through
 * Analytics(). Counters on the tracker build up within a test, and preferences outlive Restart, so
 * the order of cases and restarts is part of what is expected.
 */
#include <gtest/gtest.h>

#include "monetization/tracking/EventsTracker.h"
#include "tests/monetization/ServicesFixture.h"

namespace {
using namespace monetization;
using monetization_test::ServicesFixture;
using Json = nlohmann::ordered_json;

class EventsTrackerTest : public ServicesFixture {
protected:
    // The last event each channel accepted.
    Json Last(const char* service) {
        // A channel that accepted nothing gives null, so a lost event shows up as a failed
        // comparison; calling back() on an empty array would be undefined. The array is const, so
        // the service name must be a key that Analytics() holds.
        const Json a = Analytics();
        return a[service].empty() ? Json(nullptr) : a[service].back();
    }
};

// The cases run in order on one tracker and depend on each other: the ad count goes 1, 2 and the
// transaction count 1, 2. Inserting or moving a case that counts something changes the numbers
// expected after it.
TEST_F(EventsTrackerTest, EveryCatalogueEventHasItsNameAndParametersInOrder) {
    StartAll();
    // Level and cash are read from the preferences when an event is built, which is why 7 and 120
    // come back in many cases below. The tutorial case is different: its level 1 is the one passed
    // in the call. MusicToggle 0 makes music "off", while sounds and haptics have no entry set
    // here and read "on".
    eng->Prefs().SetInt("Level", 7);
    eng->Prefs().SetInt("UserCash", 120);
    eng->Prefs().SetInt("MusicToggle", 0);
    tracker->_totalPlayTime = 42;
    eng->StepSeconds(2.1);  // past the settings event's 2 s after the scene load
    // Set a second time because the steps above count as play time and would have moved the total
    // past the 42 that the events must carry.
    tracker->_totalPlayTime = 42;
    const struct {
        const char* what;
        std::function<void(EventsTracker&)> send;
        const char* name;
        Json params;
    } cases[] = {
        {"level won", [](EventsTracker& t) { t.TrackLevelProgressionStatus(ByteBrewProgressionTypes::Completed, 7); },
         "levelCompleted", {{"levNum", "7"}}},
        {"level started", [](EventsTracker& t) { t.TrackLevelProgressionStatus(ByteBrewProgressionTypes::Started, 7); },
         "levelStarted", {{"levNum", "7"}}},
        {"level failed", [](EventsTracker& t) { t.TrackLevelProgressionStatus(ByteBrewProgressionTypes::Failed, 3); },
         "levelFailed", {{"levNum", "3"}}},
        {"rare", [](EventsTracker& t) { t.SelectedRareCharacter("Archer"); }, "RareSelection",
         {{"selectedRareCharacter", "Archer"}}},
        {"rewarded", [](EventsTracker& t) { t.RewardedCharacter("Dragon"); }, "RewardedCharacter",
         {{"simpleRewardedCharacter", "Dragon"}}},
        {"hot", [](EventsTracker& t) { t.HotRewardedCharacter("Dragon"); }, "HotRewardCharacter",
         {{"hotRewardedCharacter", "Dragon"}}},
        {"multiplier", [](EventsTracker& t) { t.MultiplyLvlCoins(true); }, "LevelsCoinsMultiply",
         {{"multiplyLvlcoins", "True"}}},
        {"impression", [](EventsTracker& t) { t.TrackAdImpressionCompleted(AdType::Rewarded, "Admob", "Simple", "P"); },
         "adImpressionCompleted",
         {{"adType ", "Rewarded"}, {"mainNetwork", "Admob"}, {"subNetwork", "Simple"}, {"adCountInSession", "1"}}},
        {"second impression (MAX show)",
         [](EventsTracker& t) {
             // A Show status ends in the same event as TrackAdImpressionCompleted and shares its
             // counter, hence adCountInSession 2. The "x" and "P" arguments do not appear in the
             // parameters.
             t.TrackAdImpressionStatus(AdsImpressionStatusType::Show, AdType::Interstitial, "x", "Applovin", "Meta", "P");
         },
         "adImpressionCompleted",
         {{"adType ", "Interstitial"}, {"mainNetwork", "Applovin"}, {"subNetwork", "Meta"}, {"adCountInSession", "2"}}},
        {"fail to load", [](EventsTracker& t) { t.FailtoLoad("Admob", AdType::Banner, "No fill"); }, "failToload",
         {{"adNetwork", "Admob"}, {"adType", "Banner"}, {"reason", "No fill"}}},
        {"ram", [](EventsTracker& t) { t.userRamSize(3); }, "userRamSize", {{"ramSize", "3"}}},
        {"offer shown",
         [](EventsTracker& t) {
             // Showing the offer raises its counter first, so the event already carries 1 and not
             // 0.
             t.TrackOfferInteractionStatus(InteractionStatusType::Shown, PurchasableGameItemType::CashMultiplier, "s1");
         },
         "offerInteractionShown",
         {{"level", "7"}, {"stageID", "s1"}, {"currencyBalanceCash", "120"}, {"playtime", "42"},
          {"interactionSTATUS", "shown"}, {"interactionCount", "1"}, {"offerCount", "1"}, {"offerID", "cashMultiplier"}}},
        {"offer clicked reads the counters",
         [](EventsTracker& t) {
             // A click sends the counters as they stand. Both stay at 1 here; counting the click
             // as another showing would send 2 and also break the check on
             // _purchasableOfferShownCounts below.
             t.TrackOfferInteractionStatus(InteractionStatusType::Clicked, PurchasableGameItemType::CashMultiplier, "s1");
         },
         "offerInteractionClicked",
         {{"level", "7"}, {"stageID", "s1"}, {"currencyBalanceCash", "120"}, {"playtime", "42"},
          {"interactionSTATUS", "clicked"}, {"interactionCount", "1"}, {"offerCount", "1"}, {"offerID", "cashMultiplier"}}},
        {"settings", [](EventsTracker& t) { t.TrackSettingChanges("menu"); }, "settingsChanged",
         {{"level", "7"}, {"currencyBalanceCash", "120"}, {"playtime", "42"}, {"stageID", "menu"},
          {"music", "off"}, {"sounds", "on"}, {"haptics", "on"}}},
        {"item bought with cash",
         [](EventsTracker& t) {
             // The event only reports the purchase: the balance stays at the stored 120 and is not
             // reduced by the cost of 50.
             t.TrackGameItemPurchased("s2", PurchasableGameItemType::VehicleUpgrade, "bow", 3, 50,
                                      GameItemPurchaseSources::Cash);
         },
         "itemPurchased",
         {{"level", "7"}, {"stageID", "s2"}, {"currencyBalanceCash", "120"}, {"playtime", "42"},
          {"itemType", "vehicleUpgrade"}, {"itemID", "bow"}, {"itemLevel", "3"}, {"itemSystem", "cash"},
          {"itemCost", "50"}}},
        {"item bought through an ad costs nothing",
         [](EventsTracker& t) {
             // The same call as above with only the source changed. The passed cost of 50 is
             // replaced by 0 and an error is logged, which the count after the loop relies on.
             t.TrackGameItemPurchased("s2", PurchasableGameItemType::VehicleUpgrade, "bow", 3, 50,
                                      GameItemPurchaseSources::RewardedAd);
         },
         "itemPurchased",
         {{"level", "7"}, {"stageID", "s2"}, {"currencyBalanceCash", "120"}, {"playtime", "42"},
          {"itemType", "vehicleUpgrade"}, {"itemID", "bow"}, {"itemLevel", "3"}, {"itemSystem", "rewardedAd"},
          {"itemCost", "0"}}},
        {"unlock",
         [](EventsTracker& t) {
             // The category becomes upgradeType and the item type becomes upgradeID. The passed
             // cost of 10 is again sent as 0 because the source is a rewarded ad, with the second
             // of the two logged errors.
             t.TrackItemUnlocking("s3", PurchasableGameItemCategory::Weapon, PurchasableGameItemType::VehicleUnlock, 2,
                                  10, GameItemPurchaseSources::RewardedAd);
         },
         "itemUnlocked",
         {{"level", "7"}, {"stageID", "s3"}, {"currencyBalanceCash", "120"}, {"playtime", "42"},
          {"upgradeType", "weapon"}, {"upgradeID", "vehicleUnlock"}, {"upgradeLevel", "2"},
          {"upgradeSystem", "rewardedAd"}, {"upgradeCost", "0"}}},
        {"tutorial",
         [](EventsTracker& t) { t.TrackTutorialStepStatus("t", TutorialStepType::AdRewardedShownEarlyDino, 1); },
         "tutorialInProgress",
         {{"level", "1"}, {"currencyBalanceCash", "120"}, {"playtime", "42"}, {"stageID", "t"}, {"stepID", "5"},
          {"stepName", "adRewardedShownEarlyDino"}}},
        {"spending",
         [](EventsTracker& t) {
             // The balance sent is the 95 passed by the caller, not the stored cash, and its key
             // ends in the currency's name: CurrencyBalanceDiamonds here, CurrencyBalanceCash in
             // the earning case.
             t.TrackSpendingTransaction(GameItemPurchaseSources::Diamonds, 5, 95, PurchasableGameItemType::PowerUpExample,
                                        "shop");
         },
         "transactionSink",
         {{"currencySpentID", "2"}, {"currencySpentAmount", "5"}, {"currencyName", "diamonds"},
          {"offerID", "powerUpExample"}, {"currencySource", "none"}, {"CurrencyBalanceDiamonds", "95"},
          {"level", "7"}, {"stageID", "shop"}, {"Playtime", "42"}, {"transactionCount", "1"},
          {"transactionStatus", "Sink"}}},
        {"earning",
         [](EventsTracker& t) {
             // Earnings reuse the spending event's keys, so the 30 earned travels as
             // currencySpentAmount. The side that does not apply is filled in: a spending has
             // currencySource "none", an earning has offerID "undefined". Both kinds share one
             // transaction counter, so this one is number 2.
             t.TrackEarningTransaction(GameItemPurchaseSources::Cash, 30, 150, GameEarningSource::CashMultiplier, "end");
         },
         "transactionSource",
         {{"currencySpentID", "1"}, {"currencySpentAmount", "30"}, {"currencyName", "cash"}, {"offerID", "undefined"},
          {"currencySource", "cashMultiplier"}, {"CurrencyBalanceCash", "150"}, {"level", "7"}, {"stageID", "end"},
          {"Playtime", "42"}, {"transactionCount", "2"}, {"transactionStatus", "Source"}}},
        {"game started", [](EventsTracker& t) { t.GameStarted("dragonbow"); }, "gamePlayed", {{"gameName", "dragonbow"}}},
        {"ad shown", [](EventsTracker& t) { t.AdShown(AdType::Mrec, "unit-1", "Admob"); }, "adShown",
         {{"type", "Mrec"}, {"adUnitId", "unit-1"}, {"network", "Admob"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.send(*tracker);
        // An ordered_json object compares its entries in sequence, so a parameter sent in another
        // position fails as surely as a wrong value. The numbers are expected as strings, as in
        // "levNum" "7", because the type is compared as well.
        const Json expected = {{"name", c.name}, {"params", c.params}};
        EXPECT_EQ(Last("bytebrew"), expected);
        EXPECT_EQ(Last("firebase"), expected);
    }
    // The total reaches 3 while the per-type slots add up to only 1, so the two are not kept in
    // step and neither can be worked out from the other.
    EXPECT_EQ(tracker->_adCount, 3);
    EXPECT_EQ(tracker->_adCountsPerType, (std::vector<std::int32_t>{0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(tracker->_purchasableOfferShownCounts, (std::vector<std::int32_t>{0, 0, 0, 0, 1}));
    EXPECT_EQ(tracker->_userTransactionCountSoFar, 2);
    // One error comes from the item bought through an ad and one from the unlock, the two cases
    // that pass a cost above 0 with the RewardedAd source. The cash purchase must not add a third.
    EXPECT_EQ(CountLogged("error: Event Tracker: Error: no need to spend coins if user watching rewarded ad"), 2);
    EXPECT_TRUE(Logged("info: EventsTracker: EventLogged(GoogleAnalytics):RareSelection with properties: "
                       "{selectedRareCharacter : Archer}"));
}

// Show is the status that counts an impression. Complete does not, although the event that Show
// sends is named adImpressionCompleted.
TEST_F(EventsTrackerTest, StatusesOtherThanShowAndEarlySettingsSendNothing) {
    StartAll();
    for (auto status : {AdsImpressionStatusType::Load, AdsImpressionStatusType::Click, AdsImpressionStatusType::Close,
                        AdsImpressionStatusType::Complete})
        tracker->TrackAdImpressionStatus(status, AdType::Rewarded, "", "Applovin", "x", "p");
    EXPECT_EQ(tracker->_adCount, 0);
    // A new scene: the settings event waits 2 s from its load.
    eng->Scenes().Register({3, "Other", [](engine::Engine& e) { e.CreateNode("Root"); }, 0.1f});
    eng->Scenes().LoadScene(3);
    eng->StepSeconds(1.0);
    // Starting the services may already have sent events, so the check compares the size before
    // and after instead of expecting an empty channel.
    const std::size_t before = Analytics()["bytebrew"].size();
    tracker->TrackSettingChanges("early");
    EXPECT_EQ(Analytics()["bytebrew"].size(), before);
    // 1.0 + 1.1 = 2.1 s after the load request, just past the wait of 2 s. The first call came at
    // 1.0 s, well inside it.
    eng->StepSeconds(1.1);
    tracker->TrackSettingChanges("later");
    EXPECT_EQ(Last("bytebrew")["name"], "settingsChanged");
}

TEST_F(EventsTrackerTest, EachChannelSendsOnlyWhileItsServiceIsReadyAndNeverQueues) {
    // Firebase never becomes available and ByteBrew needs a second, so one test sees both channels
    // closed and then only one of them open.
    Restart([](platform::ServiceSettings& s) {
        s.firebaseStatus = platform::DependencyStatus::UnavailableOther;
        s.byteBrewLatency = 1.0;
    });
    CreateObjects();
    // A single step keeps the clock far below ByteBrew's latency of 1.0 s, so the next call finds
    // neither service ready.
    eng->Step();
    tracker->SelectedRareCharacter("Dragon");  // neither ready
    EXPECT_TRUE(Logged("error: Event Tracker: Error: LogEvent: Byte Brew Not Initialized"));
    EXPECT_TRUE(Logged("error: Event Tracker: Error: LogEvent: Firebase Not Initialized"));
    eng->StepSeconds(1.1);
    tracker->TrackEvent("plain");  // ByteBrew ready now, without parameters
    EXPECT_TRUE(Logged("info: EventsTracker: EventLogged(GameAnalytics):plain"));
    const Json a = Analytics();
    // The exact list matters: "plain" is the only entry, so the "Dragon" event sent before
    // ByteBrew was ready was dropped and not held back for later. An event without parameters
    // carries null, not an empty object.
    EXPECT_EQ(a["bytebrew"], Json::parse(R"([{"name":"plain","params":null}])"));
    EXPECT_TRUE(a["firebase"].empty());
    // Channel flags off: nothing leaves the device, and nothing is logged as an error.
    tracker->LogOnGameAnalytics = false;
    tracker->LogOnGoogleAnalytics = false;
    // Removes the "Not Initialized" errors logged above; otherwise the check for an empty log
    // could not pass.
    engine::Log::Clear();
    tracker->TrackEvent("quiet");
    EXPECT_EQ(Analytics()["bytebrew"].size(), 1u);
    EXPECT_TRUE(engine::Log::Lines().empty());
}

// Each switch opens one outlet by itself. The editor outlet prints only the plain message here, in
// colour, and leaves out the error and the event line. The device outlet prints all three without
// colour. The toast outlet shows all three and writes nothing to the log.
TEST_F(EventsTrackerTest, LogOutletsFollowTheThreeSwitches) {
    StartAll();
    const struct {
        bool editor, device, toast;
        std::vector<std::string> lines;
        std::size_t toasts;
    } cases[] = {
        {false, false, false, {}, 0},
        {true, false, false, {"info: <color=#00FFF8>EventsTracker: Log: hello</color>"}, 0},
        {false, true, false,
         {"info: EventsTracker: Log: hello", "error: Event Tracker: Error: oops", "info: EventsTracker: EventLogged(GoogleAnalytics):k"},
         0},
        {false, false, true, {}, 3},
    };
    for (const auto& c : cases) {
        tracker->showLogsOnEditor = c.editor;
        tracker->showLogsOnDevice = c.device;
        tracker->showLogsOnAndroidToast = c.toast;
        engine::Log::Clear();
        // Toasts pile up on the device over the cases, so each case counts only the ones it added.
        const std::size_t toastsBefore = platform::DeviceSession::Current()->Toasts().size();
        tracker->DebugLog("hello");
        tracker->DebugLogError("oops");
        tracker->DebugLogEvent(EventsTracker::SDKType::GoogleAnalytics, "k");
        std::vector<std::string> lines;
        for (const auto& l : engine::Log::Lines()) lines.push_back(l.Formatted());
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(platform::DeviceSession::Current()->Toasts().size() - toastsBefore, c.toasts);
    }
    // Only the last case shows toasts, and DebugLogEvent is its last call. The toast has the
    // message without the "info: " that the formatted log line puts in front.
    EXPECT_EQ(platform::DeviceSession::Current()->Toasts().back(), "EventsTracker: EventLogged(GoogleAnalytics):k");
}

// The user properties are sent in a fixed order: InstallDate on the first launch only, then
// Network, then Sessions. The first process has all three, while the second starts directly with
// Network.
TEST_F(EventsTrackerTest, SessionsFirstLaunchAndPlayTimeAcrossTwoProcesses) {
    StartAll();
    EXPECT_EQ(tracker->_sessionCount, 1);
    EXPECT_EQ(eng->Prefs().GetInt("FirstTime_PS_EventsTrackerRun"), 1);
    Json props = Analytics()["firebase"];
    ASSERT_GE(props.size(), 3u);
    EXPECT_EQ(props[0]["params"]["name"], "InstallDate");
    EXPECT_EQ(props[1]["params"], (Json{{"name", "Network"}, {"value", "undefined"}}));
    EXPECT_EQ(props[2]["params"], (Json{{"name", "Sessions"}, {"value", "1"}}));
    eng->StepSeconds(3.0);  // whole seconds of play
    eng->SetPaused(true);
    // If this pause counted, the total would be at least 3 + 5 = 8 and break the upper bound of 5
    // below. The lower bound of 4 is above the 3 s stepped here because the wait inside StartAll
    // is play time too.
    eng->StepSeconds(5.0);  // paused: not counted
    eng->SetPaused(false);
    // The stored total must match the running one after the pause and resume, since a paused app
    // may be ended without another chance to save.
    EXPECT_EQ(eng->Prefs().GetInt("TotalPlayTime"), tracker->_totalPlayTime);
    const int played = tracker->_totalPlayTime;
    EXPECT_GE(played, 4);
    EXPECT_LE(played, 5);

    // The first launch stores 1, so a 7 that survives the restart shows that the second launch did
    // not write the key again.
    eng->Prefs().SetInt("FirstTime_PS_EventsTrackerRun", 7);  // to see that it is left alone
    Restart();
    StartAll();
    EXPECT_EQ(tracker->_sessionCount, 2);
    // Carried on from the stored total (the wait for the services counts too).
    EXPECT_GE(tracker->_totalPlayTime, played);
    // Allows up to 2 s for the start of the services in the second process. A total that began
    // again from 0 would fail the lower bound above.
    EXPECT_LE(tracker->_totalPlayTime, played + 2);
    EXPECT_EQ(eng->Prefs().GetInt("FirstTime_PS_EventsTrackerRun"), 7);
    props = Analytics()["firebase"];
    EXPECT_EQ(props[0]["params"]["name"], "Network");
    EXPECT_EQ(props[1]["params"], (Json{{"name", "Sessions"}, {"value", "2"}}));
    // A resume is no new session.
    eng->SetPaused(true);
    eng->SetPaused(false);
    EXPECT_EQ(tracker->_sessionCount, 2);
}

// Cutting off each session's fraction would give 3 * 5 = 15 instead of 16, so the part second has
// to be stored along with the whole ones.
TEST_F(EventsTrackerTest, PlayTimeKeepsEachSessionsPartSecond) {
    // Three sessions of 5.5 s play 16.5 s: 16 whole seconds, half a second carried on.
    CreateObjects();
    const int before = tracker->_totalPlayTime;
    for (int session = 0; session < 3; ++session) {
        if (session > 0) {
            Restart();
            CreateObjects();
        }
        eng->StepSeconds(5.5);
    }
    EXPECT_EQ(tracker->_totalPlayTime - before, 16);
    // The carried half makes a 0.75-s session count a second.
    Restart();
    CreateObjects();
    // Half a second is left over from the 16.5 s. With 0.75 s more it makes 1.25, which adds one
    // whole second; without the carried half, 0.75 s would add none.
    const int saved = eng->Prefs().GetInt("TotalPlayTime");
    eng->StepSeconds(0.75);
    EXPECT_EQ(tracker->_totalPlayTime, saved + 1);
}

TEST_F(EventsTrackerTest, ASecondTrackerDestroysItselfAndLeavesTheCountersAlone) {
    StartAll();
    tracker->_userTransactionCountSoFar = 9;
    // Puts a recognisable 9 into the preferences. A second tracker that saved counters of its own
    // would overwrite it.
    tracker->SavePrefs();
    auto* second = eng->CreateNode("EventsTracker")->AddComponent<EventsTracker>();
    // The Ref turns false once the component is destroyed. The raw pointer cannot tell and must
    // not be used after the step.
    engine::Ref<EventsTracker> secondRef(second);
    eng->Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(EventsTracker::Instance.Get(), tracker);
    EXPECT_EQ(eng->Prefs().GetInt("UserTransactionCountSoFar"), 9);
    // The duplicate must go before it counts a session, otherwise this would read 2.
    EXPECT_EQ(eng->Prefs().GetInt("SessionCount"), 1);
}

// Without a connection the routine tries again every second. Until it gets through, the tracker is
// not ready and the first-launch key is not written, so an offline start does not use up the first
// launch.
TEST_F(EventsTrackerTest, TheReadinessRoutineWaitsForEachServiceInTurn) {
    Restart();
    eng->Device().internetReachability = engine::NetworkReachability::NotReachable;
    CreateObjects(false);
    // The extra 0.05 s lets the attempt at 3 s happen, while the one at 4 s stays out of the
    // count.
    eng->StepSeconds(3.05);
    EXPECT_EQ(CountLogged("info: EventsTracker: Log: No Internet Re-Running Initialization"), 4);  // 0, 1, 2, 3 s
    EXPECT_FALSE(tracker->Ready());
    EXPECT_FALSE(eng->Prefs().HasKey("FirstTime_PS_EventsTrackerRun"));
    eng->Device().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    eng->StepSeconds(4.0);
    // Without SolarEngine in the settings the routine does not wait for it.
    EXPECT_TRUE(tracker->Ready());
    EXPECT_FALSE(tracker->SolarEngineInitialized);
    EXPECT_FALSE(Logged("info: EventsTracker: Log: SolarEngine not Initialized, waiting for Initialization"));
    EXPECT_TRUE(Logged("info: EventsTracker: Log: Events SDKs Initialized"));
}

}  // namespace
