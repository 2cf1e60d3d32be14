/*
 * Counts sessions, play time, ads, offers and transactions, and turns the game's calls into named
 * analytics events with text parameters. Awake claims the single Instance and loads the stored
 * counters, Start launches the services and a routine that waits for them, Update adds play time,
 * and pausing or destruction writes the counters back. The event methods gather their parameters
 * in a fixed order and end in TrackEvent, which passes the event to ByteBrew and Firebase, each
 * behind its own switch and readiness test.
 */
#include "monetization/tracking/EventsTracker.h"

#include <chrono>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OperationTable.h"
#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "engine/storage/PreferencesStore.h"
#include "monetization/ads/AdsSetting.h"
#include "monetization/tracking/FirebaseManager.h"
#include "platform/analytics/ByteBrew.h"
#include "platform/analytics/SolarEngine.h"
#include "platform/firebase/FirebaseAnalytics.h"

namespace monetization {
namespace {
// The keys are the stored format: renaming one makes an existing install start again from that
// counter's default.
constexpr const char* kSessionCount = "SessionCount";
constexpr const char* kTotalPlayTime = "TotalPlayTime";
// The part second of play time not yet counted in "TotalPlayTime", so that a
// session's remainder is carried into the next one instead of dropped.
constexpr const char* kPlayTimeRemainder = "TotalPlayTimeRemainder";
constexpr const char* kTransactions = "UserTransactionCountSoFar";
constexpr const char* kFirstTime = "FirstTime_PS_EventsTrackerRun";
constexpr const char* kInstallSource = "InstallSource";

std::string Int(std::int64_t v) { return std::to_string(v); }
std::string Bool(bool v) { return v ? "True" : "False"; }
// Turns an enumerator into the spelling used in parameter values, such as RewardedAd into
// "rewardedAd". A value missing from its EnumInfo list gives an empty string.
template <class E>
std::string Small(E v) { return KQ_Extensions::FirstLetterSmall(EnumName(v)); }
template <class E>
std::string Capital(E v) { return KQ_Extensions::FirstLetterCapital(EnumName(v)); }

std::string Today() {
    // The date is the device's local calendar day, not UTC. localtime_r fills the caller's own
    // struct instead of the shared buffer that localtime uses.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Four digits for the year, two each for month and day, two dashes and the terminator take 11
    // characters, so 16 is enough.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}
}  // namespace

engine::Ref<EventsTracker> EventsTracker::Instance;

// --- object ---------------------------------------------------------------

void EventsTracker::Awake() {
    // A second tracker destroys its node and returns before it is registered or has loaded
    // anything. The registered flag is what its later callbacks test, so that it neither counts
    // time nor overwrites the stored counters.
    if (Instance) {
        engine::Engine::Current().Destroy(&GetNode());
        return;
    }
    Instance = engine::Ref<EventsTracker>(this);
    registered = true;
    // The node leaves its parent first, so that it does not go down with a parent that belongs to
    // the scene.
    if (GetNode().Parent()) GetNode().SetParent(nullptr);
    GetNode().DontDestroyOnLoad();

    _sessionPlayTime = 0;
    // This launch is counted straight away: a stored 4 becomes 5. It reaches the store at the next
    // SavePrefs.
    _sessionCount = engine::SaturatingAdd<std::int32_t>(engine::PlayerPrefs::GetInt(kSessionCount, 0), 1);
    _totalPlayTime = engine::PlayerPrefs::GetInt(kTotalPlayTime, 0);
    const float remainder = engine::PlayerPrefs::GetFloat(kPlayTimeRemainder, 0.0f);
    // A stored value outside [0, 1) (a damaged store) counts as none.
    _oneSecondTimer = remainder >= 0.0f && remainder < 1.0f ? remainder : 0.0f;
    _userTransactionCountSoFar = engine::PlayerPrefs::GetInt(kTransactions, 0);
    // One slot for each declared value, indexed by its position in the EnumInfo list and not by
    // its number. Sizing from that same list is what keeps every position from EnumIndex within
    // the vector.
    _adCountsPerType.assign(EnumCount<AdType>(), 0);
    _purchasableOfferShownCounts.assign(EnumCount<PurchasableGameItemType>(), 0);
}

void EventsTracker::Start() {
    // Start can still be called on a duplicate whose node is waiting to be destroyed.
    if (!registered) return;
    // The routine only polls for readiness, so it may be started ahead of the services it waits
    // for.
    StartRoutine(AdsInitializationRoutine());
    if (UsesSolarEngine()) {
        // Settings() cannot be null here, because UsesSolarEngine has just tested it. This is only
        // the preparation; the real start is InitSolarEngine, which ServicesStartup calls after
        // Firebase.
        platform::SolarEngine::PreInitSeSDK(KQ_Extensions::Settings()->SolorEnginAppKey);
    } else {
        SolarEngineInitialized = false;
    }
    platform::ByteBrew::InitializeByteBrew();
}

void EventsTracker::Update() {
    if (!registered) return;
    // Play time: whole seconds of unscaled time while the application runs.
    if (!paused) {
        _oneSecondTimer += engine::Time::UnscaledDeltaTime();
        // A loop rather than a single test, because one long frame can hold several seconds: 0.7
        // left over plus a frame of 2.5 makes 3.2, which counts 3 and keeps 0.2.
        while (_oneSecondTimer >= 1.0f) {
            _oneSecondTimer -= 1.0f;
            ++_sessionPlayTime;
            _totalPlayTime = engine::SaturatingAdd<std::int32_t>(_totalPlayTime, 1);
        }
    }
    // The settings event waits 2 s after a scene load.
    const engine::Scene* scene = engine::Engine::Current().ActiveScene();
    // Comparing addresses alone would miss a new scene allocated where the old one was. A
    // reference to the scene's first root serves as a second sign: once it turns empty, the scene
    // is taken as newly loaded. Destroying that root during play therefore restarts the clock as
    // well.
    if (scene != seenScene || (sceneHadRoots && !sceneMarker)) {
        seenScene = scene;
        // Remembers whether there was a root to watch. Without this, a scene with no roots would
        // look new on every frame and its load time would never age.
        sceneHadRoots = scene && !scene->Roots().empty();
        sceneMarker = sceneHadRoots ? engine::Ref<engine::Node>(scene->Roots().front().get()) : nullptr;
        sceneLoadedAt = engine::Time::GameTime();
    }
}

void EventsTracker::OnApplicationPause(bool isPaused) {
    // Update reads this flag, so time spent in the background is not play time.
    paused = isPaused;
    if (isPaused) {
        // A mobile system may end a paused application without any further callback, so the
        // counters are written and flushed now instead of waiting for OnDestroy.
        SavePrefs();
        engine::PlayerPrefs::Save();
    }
}

void EventsTracker::OnDestroy() {
    SavePrefs();
    // The second test covers a reference that already reads as empty while its object is being
    // destroyed. A duplicate meets neither condition while the first tracker lives, so it leaves
    // Instance alone.
    if (Instance.Get() == this || !Instance) Instance.Reset();
}

// Evaluated on each call, so it follows the registered settings; with none registered it is false.
bool EventsTracker::UsesSolarEngine() const {
    const AdsSetting* settings = KQ_Extensions::Settings();
    return settings && settings->UseSolarEngine;
}

// Measured from the frame in which Update noticed the scene, which can be slightly later than the
// load itself.
double EventsTracker::SecondsSinceSceneLoad() const { return engine::Time::GameTime() - sceneLoadedAt; }

std::string EventsTracker::InstallSource() const { return engine::PlayerPrefs::GetString(kInstallSource, "undefined"); }
// Cash and level belong to the game and are read from its own preference at the moment of the
// event. The result is what the game last stored, or 0 if it has stored nothing.
std::int32_t EventsTracker::UserCash() const { return engine::PlayerPrefs::GetInt(userCashPref, 0); }
std::int32_t EventsTracker::UserLevel() const { return engine::PlayerPrefs::GetInt(userLevPref, 0); }

void EventsTracker::SetSettings(SDKType eventsSdkType, bool logsOnEditor, bool logsOnDevice, bool logsOnAndroidToast) {
    sdkType = eventsSdkType;
    showLogsOnEditor = logsOnEditor;
    showLogsOnDevice = logsOnDevice;
    showLogsOnAndroidToast = logsOnAndroidToast;
}

// These are the names of preference keys, not values. Each key is looked up when an event needs
// it, so a new name takes effect from the next event.
void EventsTracker::SetPrefs(const std::string& cashPref, const std::string& soundPref, const std::string& musicPref,
                             const std::string& hapticPref, const std::string& levPref) {
    userCashPref = cashPref;
    soundSettingsPref = soundPref;
    musicSettingPref = musicPref;
    hapticSettingPref = hapticPref;
    userLevPref = levPref;
}

// Writes whole values rather than differences, so calling it repeatedly does no harm. The four
// values are those Awake loads; the ad and offer counts and the session's play time are not stored
// and belong to this run only. A remainder of 0.4 means the next session counts its first second
// after 0.6.
void EventsTracker::SavePrefs() {
    if (!registered) return;  // a duplicate never read the counters
    engine::PlayerPrefs::SetInt(kSessionCount, _sessionCount);
    engine::PlayerPrefs::SetInt(kTotalPlayTime, _totalPlayTime);
    engine::PlayerPrefs::SetFloat(kPlayTimeRemainder, _oneSecondTimer);
    engine::PlayerPrefs::SetInt(kTransactions, _userTransactionCountSoFar);
}

// --- start-up -------------------------------------------------------------

engine::Routine EventsTracker::AdsInitializationRoutine() {
    // The waits run one after another and have no time limit, so a service that never comes up
    // keeps ready false and the user properties unsent. Events do not depend on this: TrackEvent
    // tests each service itself and never looks at ready.
    while (!KQ_Extensions::InternetAvailable()) {
        DebugLog("No Internet Re-Running Initialization");
        co_await engine::WaitForSecondsRealtime{1.0f};
    }
    while (!FirebaseManager::hasInitialized) {
        DebugLog("Firebase not Initialized, waiting for Initialization");
        co_await engine::WaitForSecondsRealtime{0.5f};
    }
    while (!platform::ByteBrew::IsByteBrewInitialized()) {
        DebugLog("ByteBrew not Initialized, waiting for Initialization");
        co_await engine::WaitForSecondsRealtime{0.5f};
    }
    // The setting is tested again on every pass, so switching SolarEngine off also ends the wait.
    while (UsesSolarEngine() && !SolarEngineInitialized) {
        DebugLog("SolarEngine not Initialized, waiting for Initialization");
        co_await engine::WaitForSecondsRealtime{1.0f};
    }
    // This must follow the Firebase wait. SetUserProperty skips Firebase while it is not
    // initialised, and TrackFirstLaunch marks itself done before sending, so an earlier call would
    // lose the install date for good.
    TrackFirstLaunch();
    TrackGameStart();
    ready = true;
    DebugLog("Events SDKs Initialized");
}

void EventsTracker::TrackFirstLaunch() {
    // Only the key's presence counts. The date sent is the day start-up first gets this far, which
    // is later than the installation if the first launches had no connection.
    if (engine::PlayerPrefs::HasKey(kFirstTime)) return;
    engine::PlayerPrefs::SetInt(kFirstTime, 1);
    SetUserProperty("InstallDate", Today());
}

void EventsTracker::TrackGameStart() {
    // "Network" carries the stored install source, or "undefined" when none has been recorded.
    SetUserProperty("Network", InstallSource());
    SetUserProperty("Sessions", Int(_sessionCount));
}

// Called by ServicesStartup once Firebase has been started and its short waits are over.
void EventsTracker::InitSolarEngine() {
    if (!UsesSolarEngine()) {
        SolarEngineInitialized = false;
        return;
    }
    platform::SolarEngineConfig config;
    config.isDebugModel = true;
    config.logEnabled = true;
    config.isGDPRArea = false;
    config.adPersonalizationEnabled = true;
    config.adUserDataEnabled = true;
    config.enable2GReporting = false;
    config.isCoppaEnabled = false;
    config.isKidsAppEnabled = false;
    platform::SolarEngine::Initialize(KQ_Extensions::Settings()->SolorEnginAppKey, config);
    // Releases the last wait in AdsInitializationRoutine. It records that Initialize was called
    // and has returned, not a reply from the service.
    SolarEngineInitialized = true;
}

// User properties go to Firebase Analytics (when it is ready) and are logged,
// so that a launch's reports can be seen in the event store.
void EventsTracker::SetUserProperty(const std::string& key, const std::string& value) {
    // Firebase is skipped without an error when it is not ready, while the log line below is
    // written either way. A logged property is therefore no proof that it was sent.
    if (FirebaseManager::hasInitialized) platform::FirebaseAnalytics::SetUserProperty(key, value);
    const std::string text = "EventsTracker: SettingUserProperty(" + EnumName(SDKType::GoogleAnalytics) + "): " + key +
                             ", " + value;
    if (showLogsOnDevice) engine::Log::Info(text);
    if (showLogsOnAndroidToast) Toast(text);
}

// --- sending --------------------------------------------------------------

void EventsTracker::TrackEvent(const std::string& eventName, const std::optional<StringDictionary>& parameters) {
    if (LogOnGameAnalytics) {
        if (!platform::ByteBrew::IsByteBrewInitialized()) {
            DebugLogError("LogEvent: Byte Brew Not Initialized");
        } else if (parameters) {
            platform::ByteBrew::NewCustomEvent(eventName, *parameters);
            // ByteBrew events appear in the log under the name GameAnalytics.
            DebugLogEvent(SDKType::GameAnalytics, eventName, *parameters);
        } else {
            platform::ByteBrew::NewCustomEvent(eventName);
            DebugLogEvent(SDKType::GameAnalytics, eventName);
        }
    }
    if (LogOnGoogleAnalytics) {
        if (!FirebaseManager::hasInitialized) {
            DebugLogError("LogEvent: Firebase Not Initialized");
        } else if (parameters) {
            std::vector<platform::FirebaseParameter> firebaseParameters;
            firebaseParameters.reserve(parameters->size());
            // The pairs keep their order and stay text, so a level number reaches Firebase as the
            // string "7" and not as a number.
            for (const auto& [key, value] : *parameters) firebaseParameters.push_back({key, value});
            platform::FirebaseAnalytics::LogEvent(eventName, firebaseParameters);
            DebugLogEvent(SDKType::GoogleAnalytics, eventName, *parameters);
        } else {
            platform::FirebaseAnalytics::LogEvent(eventName);
            DebugLogEvent(SDKType::GoogleAnalytics, eventName);
        }
    }
}

// ShowAndroidToast has no gate of its own, so callers test showLogsOnAndroidToast first.
void EventsTracker::Toast(const std::string& text) { KQ_Extensions::ShowAndroidToast(text, true); }

// These lines go straight to the engine's log and ignore the settings' debugLogs. The editor and
// device switches are separate, so with both on a message is written twice, once with colour
// markup.
void EventsTracker::DebugLog(const std::string& message) {
    const std::string text = "EventsTracker: Log: " + message;
    if (showLogsOnEditor) engine::Log::Info("<color=#00FFF8>" + text + "</color>");
    if (showLogsOnDevice) engine::Log::Info(text);
    if (showLogsOnAndroidToast) Toast(text);
}

// showLogsOnEditor has no part here: with that switch alone, errors are not shown.
void EventsTracker::DebugLogError(const std::string& error) {
    const std::string text = "Event Tracker: Error: " + error;
    if (showLogsOnDevice) engine::Log::Error(text);
    if (showLogsOnAndroidToast) Toast(text);
}

void EventsTracker::DebugLogEvent(SDKType channel, const std::string& key) {
    // Leaves before the text is put together, which spares the string work on every event when
    // nobody would see it.
    if (!showLogsOnDevice && !showLogsOnAndroidToast) return;
    const std::string text = "EventsTracker: EventLogged(" + EnumName(channel) + "):" + key;
    if (showLogsOnDevice) engine::Log::Info(text);
    if (showLogsOnAndroidToast) Toast(text);
}

void EventsTracker::DebugLogEvent(SDKType channel, const std::string& key, const StringDictionary& parameters) {
    if (!showLogsOnDevice && !showLogsOnAndroidToast) return;
    const std::string text = "EventsTracker: EventLogged(" + EnumName(channel) + "):" + key +
                             " with properties: " + KQ_Extensions::DictionaryToString(parameters);
    if (showLogsOnDevice) engine::Log::Info(text);
    if (showLogsOnAndroidToast) Toast(text);
}

// --- the catalogue ----------------------------------------------------------

void EventsTracker::TrackLevelProgressionStatus(ByteBrewProgressionTypes levelProgStatusType, std::int32_t lvlIndex) {
    // The status is part of the event's name, so each status is reported as an event of its own
    // and not as a parameter value.
    TrackEvent("level" + Capital(levelProgStatusType), StringDictionary{{"levNum", Int(lvlIndex)}});
}

void EventsTracker::SelectedRareCharacter(const std::string& charName) {
    TrackEvent("RareSelection", StringDictionary{{"selectedRareCharacter", charName}});
}

void EventsTracker::RewardedCharacter(const std::string& charName) {
    TrackEvent("RewardedCharacter", StringDictionary{{"simpleRewardedCharacter", charName}});
}

void EventsTracker::HotRewardedCharacter(const std::string& charName) {
    TrackEvent("HotRewardCharacter", StringDictionary{{"hotRewardedCharacter", charName}});
}

void EventsTracker::MultiplyLvlCoins(bool btnPressed) {
    // Bool sends the words "True" and "False", capitalised, so reports must match that spelling.
    TrackEvent("LevelsCoinsMultiply", StringDictionary{{"multiplyLvlcoins", Bool(btnPressed)}});
}

void EventsTracker::TrackAdImpressionCompleted(AdType adType, const std::string& mainNetwork,
                                               const std::string& subNetwork, const std::string& Placement) {
    (void)Placement;
    // The counter is raised first, so the first ad of a session reports 1. AdShown raises the same
    // counter, which makes it a count of calls to either method.
    ++_adCount;
    TrackEvent("adImpressionCompleted", StringDictionary{{"adType ", EnumName(adType)},
                                                         {"mainNetwork", mainNetwork},
                                                         {"subNetwork", subNetwork},
                                                         {"adCountInSession", Int(_adCount)}});
}

void EventsTracker::TrackAdImpressionStatus(AdsImpressionStatusType adsImpressionStatusType, AdType adType,
                                            const std::string& xyz, const std::string& network,
                                            const std::string& subNetwork, const std::string& Placement) {
    (void)xyz;
    // Only Show produces an event; every other status is dropped here without a log line.
    if (adsImpressionStatusType != AdsImpressionStatusType::Show) return;
    TrackAdImpressionCompleted(adType, network, subNetwork, Placement);
}

void EventsTracker::FailtoLoad(const std::string& network, AdType ad, const std::string& reson) {
    TrackEvent("failToload", StringDictionary{{"adNetwork", network}, {"adType", EnumName(ad)}, {"reason", reson}});
}

// ServicesStartup passes whole gigabytes rounded down, so a device of 3.7 GB is reported as 3.
void EventsTracker::userRamSize(std::int32_t Ramsize) {
    TrackEvent("userRamSize", StringDictionary{{"ramSize", Int(Ramsize)}});
}

void EventsTracker::TrackOfferInteractionStatus(InteractionStatusType interactionStatusType,
                                                PurchasableGameItemType offerType, const std::string& stageId) {
    // EnumIndex gives -1 for an undeclared offer type. That has to be refused before it is used as
    // a vector index, and no counter or event is touched in that case.
    const int index = KQ_Extensions::EnumIndex(offerType);
    ENGINE_FAIL_COND_MSG(index < 0, "Event Tracker: Error: unknown offer type");
    // Counting comes before sending, so a Shown event includes itself. If one offer type was shown
    // twice and another is then shown for the first time, that event carries interactionCount 1
    // and offerCount 3. Other statuses leave the counts alone and report them as they stand.
    if (interactionStatusType == InteractionStatusType::Shown) {
        ++_offerShownCount;
        ++_purchasableOfferShownCounts[static_cast<std::size_t>(index)];
    }
    TrackEvent("offerInteraction" + Capital(interactionStatusType),
               StringDictionary{{"level", Int(UserLevel())},
                                {"stageID", stageId},
                                {"currencyBalanceCash", Int(UserCash())},
                                {"playtime", Int(_totalPlayTime)},
                                {"interactionSTATUS", Small(interactionStatusType)},
                                {"interactionCount", Int(_purchasableOfferShownCounts[static_cast<std::size_t>(index)])},
                                {"offerCount", Int(_offerShownCount)},
                                {"offerID", Small(offerType)}});
}

void EventsTracker::TrackSettingChanges(const std::string& stageId) {
    // An early change is dropped, not postponed: at 1.9 s nothing is sent, at 2.0 s the event goes
    // out.
    if (SecondsSinceSceneLoad() < 2.0) return;
    // A toggle that was never stored counts as on, and any stored value other than 1 as off.
    auto onOff = [](const std::string& key) { return engine::PlayerPrefs::GetInt(key, 1) == 1 ? "on" : "off"; };
    TrackEvent("settingsChanged", StringDictionary{{"level", Int(UserLevel())},
                                                   {"currencyBalanceCash", Int(UserCash())},
                                                   {"playtime", Int(_totalPlayTime)},
                                                   {"stageID", stageId},
                                                   {"music", onOff(musicSettingPref)},
                                                   {"sounds", onOff(soundSettingsPref)},
                                                   {"haptics", onOff(hapticSettingPref)}});
}

void EventsTracker::TrackGameItemPurchased(const std::string& stageID, PurchasableGameItemType purchasableGameItemType,
                                           const std::string& itemName, std::int32_t itemLevel, std::int32_t itemCost,
                                           GameItemPurchaseSources gameItemPurchaseSources) {
    // An item paid for with a rewarded ad costs no coins. A cost of 300 is logged as an error and
    // sent as 0; the event itself still goes out.
    if (gameItemPurchaseSources == GameItemPurchaseSources::RewardedAd && itemCost != 0) {
        DebugLogError("no need to spend coins if user watching rewarded ad");
        itemCost = 0;
    }
    // The balance is read now, so whether it already includes this purchase depends on whether the
    // caller stored the new cash first.
    TrackEvent("itemPurchased", StringDictionary{{"level", Int(UserLevel())},
                                                 {"stageID", stageID},
                                                 {"currencyBalanceCash", Int(UserCash())},
                                                 {"playtime", Int(_totalPlayTime)},
                                                 {"itemType", Small(purchasableGameItemType)},
                                                 {"itemID", itemName},
                                                 {"itemLevel", Int(itemLevel)},
                                                 {"itemSystem", Small(gameItemPurchaseSources)},
                                                 {"itemCost", Int(itemCost)}});
}

void EventsTracker::TrackItemUnlocking(const std::string& stageID, PurchasableGameItemCategory upgradeType,
                                       PurchasableGameItemType purchasableUpgrade, std::int32_t upgradeLevel,
                                       std::int32_t upgradeCost, GameItemPurchaseSources gameItemPurchaseSources) {
    // The same rule as in TrackGameItemPurchased, written out separately, so a change to one needs
    // the same change in the other.
    if (gameItemPurchaseSources == GameItemPurchaseSources::RewardedAd && upgradeCost != 0) {
        DebugLogError("no need to spend coins if user watching rewarded ad");
        upgradeCost = 0;
    }
    TrackEvent("itemUnlocked", StringDictionary{{"level", Int(UserLevel())},
                                                {"stageID", stageID},
                                                {"currencyBalanceCash", Int(UserCash())},
                                                {"playtime", Int(_totalPlayTime)},
                                                {"upgradeType", Small(upgradeType)},
                                                {"upgradeID", Small(purchasableUpgrade)},
                                                {"upgradeLevel", Int(upgradeLevel)},
                                                {"upgradeSystem", Small(gameItemPurchaseSources)},
                                                {"upgradeCost", Int(upgradeCost)}});
}

void EventsTracker::TrackTutorialStepStatus(const std::string& stageID, TutorialStepType tutorialStepType,
                                            std::int32_t level) {
    // The level comes from the caller here, not from the stored preference. The step's number is
    // its position in the declared list, so inserting a step in the middle shifts the numbers of
    // all later ones in the reports.
    TrackEvent("tutorialInProgress", StringDictionary{{"level", Int(level)},
                                                      {"currencyBalanceCash", Int(UserCash())},
                                                      {"playtime", Int(_totalPlayTime)},
                                                      {"stageID", stageID},
                                                      {"stepID", Int(KQ_Extensions::EnumIndex(tutorialStepType))},
                                                      {"stepName", Small(tutorialStepType)}});
}

void EventsTracker::TrackSpendingTransaction(GameItemPurchaseSources transactionSource, std::int32_t amount,
                                             std::int32_t currencyBalanceAfterSpent,
                                             PurchasableGameItemType purchasedGameItem, const std::string& stageId) {
    // A purchase has no earning source, so None fills that parameter; the event keeps the same set
    // of keys as an earning.
    TrackTransaction(stageId, amount, transactionSource, currencyBalanceAfterSpent, true, purchasedGameItem,
                     GameEarningSource::None);
}

void EventsTracker::TrackEarningTransaction(GameItemPurchaseSources transactionSource, std::int32_t amount,
                                            std::int32_t currencyBalanceAfterEarning,
                                            GameEarningSource gameEarningSource, const std::string& stageId) {
    // The mirror case: nothing was bought, so Undefined stands in for the item.
    TrackTransaction(stageId, amount, transactionSource, currencyBalanceAfterEarning, false,
                     PurchasableGameItemType::Undefined, gameEarningSource);
}

void EventsTracker::TrackTransaction(const std::string& stageId, std::int32_t amount,
                                     GameItemPurchaseSources gameItemPurchaseSources,
                                     std::int32_t currencyBalanceAfterTransaction, bool spending,
                                     PurchasableGameItemType spentToBuyItem, GameEarningSource gameEarningSource) {
    // The word is used twice, in the event name ("transactionSink" or "transactionSource") and as
    // the transactionStatus value.
    const std::string status = spending ? "Sink" : "Source";
    // Spending and earning share this count, which continues across sessions. It is raised before
    // sending, so after a stored 41 the next event reports 42.
    _userTransactionCountSoFar = engine::SaturatingAdd<std::int32_t>(_userTransactionCountSoFar, 1);
    const std::string currencyName = Small(gameItemPurchaseSources);
    // One of the parameter names is itself built from the source: RewardedAd gives currencyName
    // "rewardedAd" and the key "CurrencyBalanceRewardedAd". The spending and earning events use
    // the same keys, including the ones that speak of spent currency.
    TrackEvent("transaction" + status,
               StringDictionary{{"currencySpentID", Int(KQ_Extensions::EnumIndex(gameItemPurchaseSources))},
                                {"currencySpentAmount", Int(amount)},
                                {"currencyName", currencyName},
                                {"offerID", Small(spentToBuyItem)},
                                {"currencySource", Small(gameEarningSource)},
                                {"CurrencyBalance" + KQ_Extensions::FirstLetterCapital(currencyName),
                                 Int(currencyBalanceAfterTransaction)},
                                {"level", Int(UserLevel())},
                                {"stageID", stageId},
                                {"Playtime", Int(_totalPlayTime)},
                                {"transactionCount", Int(_userTransactionCountSoFar)},
                                {"transactionStatus", status}});
}

void EventsTracker::GameStarted(const std::string& gameName) {
    TrackEvent("gamePlayed", StringDictionary{{"gameName", gameName}});
}

void EventsTracker::AdShown(AdType adType, const std::string& adUnitId, const std::string& networkName) {
    // An undeclared type is refused before anything is counted or sent, because -1 must not become
    // an index.
    const int index = KQ_Extensions::EnumIndex(adType);
    ENGINE_FAIL_COND_MSG(index < 0, "Event Tracker: Error: unknown advertisement type");
    ++_adCount;
    // The count for each type is kept for the snapshot only; the event does not carry it.
    ++_adCountsPerType[static_cast<std::size_t>(index)];
    TrackEvent("adShown", StringDictionary{{"type", EnumName(adType)}, {"adUnitId", adUnitId}, {"network", networkName}});
}

// --- snapshot and named calls -----------------------------------------------

bool EventsTracker::Describe(nlohmann::ordered_json& out) const {
    // A duplicate reports false and leaves the output untouched, since it holds no counters of its
    // own.
    if (!registered) return false;
    out["sdkType"] = EnumName(sdkType);
    out["showLogsOnEditor"] = showLogsOnEditor;
    out["showLogsOnDevice"] = showLogsOnDevice;
    out["showLogsOnAndroidToast"] = showLogsOnAndroidToast;
    out["userCashPref"] = userCashPref;
    out["soundSettingsPref"] = soundSettingsPref;
    out["musicSettingPref"] = musicSettingPref;
    out["hapticSettingPref"] = hapticSettingPref;
    out["userLevPref"] = userLevPref;
    out["LogOnGameAnalytics"] = LogOnGameAnalytics;
    out["LogOnGoogleAnalytics"] = LogOnGoogleAnalytics;
    out["SolarEngineInitialized"] = SolarEngineInitialized;
    out["_sessionCount"] = _sessionCount;
    out["_sessionPlayTime"] = _sessionPlayTime;
    out["_totalPlayTime"] = _totalPlayTime;
    out["_userTransactionCountSoFar"] = _userTransactionCountSoFar;
    out["_adCount"] = _adCount;
    out["_offerShownCount"] = _offerShownCount;
    out["_adCountsPerType"] = _adCountsPerType;
    out["_purchasableOfferShownCounts"] = _purchasableOfferShownCounts;
    out["_oneSecondTimer"] = _oneSecondTimer;
    // These three are read from the preferences at the time of the snapshot, while the entries
    // above come from the tracker's own fields.
    out["InstallSource"] = InstallSource();
    out["UserCash"] = UserCash();
    out["UserLevel"] = UserLevel();
    out["ready"] = ready;
    return true;
}

}  // namespace monetization
