#pragma once
// The library's analytics front end, one object for the whole process.
//
// It starts ByteBrew (and pre-initialises SolarEngine when the ads settings
// use it), waits in real time for the internet, Firebase, ByteBrew and
// SolarEngine, then reports the first launch and the game start. Every named
// event of the catalogue goes through TrackEvent, which sends it to ByteBrew
// and Firebase Analytics independently, each only while its service is ready
// (otherwise the channel logs its error line and sends nothing; nothing is
// queued or resent). Logs go to the outlets that the three switches choose.
//
// Counters: sessions (once per process, at creation), play time (whole
// seconds of unscaled time while the application is not paused) and
// transactions persist under "SessionCount", "TotalPlayTime" and
// "UserTransactionCountSoFar", written when the application pauses and when
// the tracker goes; the part second of play time not yet counted goes with
// them under "TotalPlayTimeRemainder", so sessions add up to their sum. A
// duplicate tracker (a later pass through the start-up scene) destroys itself
// at creation and never writes the counters.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "monetization/ads/AdType.h"
#include "monetization/ads/KQ_Extensions.h"
#include "monetization/tracking/EventsTrackerSDKType.h"
#include "monetization/tracking/TrackingEnums.h"

namespace monetization {

class EventsTracker : public engine::Component {
public:
    using SDKType = EventsTrackerSDKType;

    static engine::Ref<EventsTracker> Instance;

    // Configuration (authored with the tracker object).
    SDKType sdkType = SDKType::None;
    bool showLogsOnEditor = false;
    bool showLogsOnDevice = false;
    bool showLogsOnAndroidToast = false;
    std::string userCashPref = "UserCash";
    std::string soundSettingsPref = "SoundToggle";
    std::string musicSettingPref = "MusicToggle";
    std::string hapticSettingPref = "HapticsToggle";
    std::string userLevPref = "Level";
    bool LogOnGameAnalytics = false;
    bool LogOnGoogleAnalytics = false;

    bool SolarEngineInitialized = false;
    std::int32_t _sessionCount = 0;
    std::int32_t _sessionPlayTime = 0;
    std::int32_t _totalPlayTime = 0;
    std::int32_t _userTransactionCountSoFar = 0;
    std::int32_t _adCount = 0;
    std::int32_t _offerShownCount = 0;
    std::vector<std::int32_t> _adCountsPerType;
    std::vector<std::int32_t> _purchasableOfferShownCounts;
    float _oneSecondTimer = 0.0f;

    // Read-only properties.
    std::string InstallSource() const;
    std::int32_t UserCash() const;
    std::int32_t UserLevel() const;
    // The readiness routine has reported the first launch and the game start.
    bool Ready() const { return ready; }

    // Core.
    void SetSettings(SDKType eventsSdkType, bool logsOnEditor, bool logsOnDevice, bool logsOnAndroidToast);
    void SetPrefs(const std::string& cashPref, const std::string& soundPref, const std::string& musicPref,
                  const std::string& hapticPref, const std::string& levPref);
    void InitSolarEngine();
    void SetUserProperty(const std::string& key, const std::string& value);
    void TrackEvent(const std::string& eventName, const std::optional<StringDictionary>& parameters = std::nullopt);
    void SavePrefs();

    // Logging outlets.
    void DebugLog(const std::string& message);
    void DebugLogError(const std::string& error);
    void DebugLogEvent(SDKType channel, const std::string& key);
    void DebugLogEvent(SDKType channel, const std::string& key, const StringDictionary& parameters);

    // The catalogue: events with a caller in the game and the ads code.
    void TrackLevelProgressionStatus(ByteBrewProgressionTypes levelProgStatusType, std::int32_t lvlIndex);
    void SelectedRareCharacter(const std::string& charName);
    void RewardedCharacter(const std::string& charName);
    void HotRewardedCharacter(const std::string& charName);
    void MultiplyLvlCoins(bool btnPressed);
    void TrackAdImpressionCompleted(AdType adType, const std::string& mainNetwork, const std::string& subNetwork,
                                    const std::string& Placement);
    void TrackAdImpressionStatus(AdsImpressionStatusType adsImpressionStatusType, AdType adType,
                                 const std::string& xyz, const std::string& network, const std::string& subNetwork,
                                 const std::string& Placement);
    void FailtoLoad(const std::string& network, AdType ad, const std::string& reson);
    void userRamSize(std::int32_t Ramsize);
    // ... and events defined for games without a caller here.
    void TrackOfferInteractionStatus(InteractionStatusType interactionStatusType, PurchasableGameItemType offerType,
                                     const std::string& stageId);
    void TrackSettingChanges(const std::string& stageId);
    void TrackGameItemPurchased(const std::string& stageID, PurchasableGameItemType purchasableGameItemType,
                                const std::string& itemName, std::int32_t itemLevel, std::int32_t itemCost,
                                GameItemPurchaseSources gameItemPurchaseSources);
    void TrackItemUnlocking(const std::string& stageID, PurchasableGameItemCategory upgradeType,
                            PurchasableGameItemType purchasableUpgrade, std::int32_t upgradeLevel,
                            std::int32_t upgradeCost, GameItemPurchaseSources gameItemPurchaseSources);
    void TrackTutorialStepStatus(const std::string& stageID, TutorialStepType tutorialStepType, std::int32_t level);
    void TrackSpendingTransaction(GameItemPurchaseSources transactionSource, std::int32_t amount,
                                  std::int32_t currencyBalanceAfterSpent, PurchasableGameItemType purchasedGameItem,
                                  const std::string& stageId);
    void TrackEarningTransaction(GameItemPurchaseSources transactionSource, std::int32_t amount,
                                 std::int32_t currencyBalanceAfterEarning, GameEarningSource gameEarningSource,
                                 const std::string& stageId);
    void GameStarted(const std::string& gameName);
    void AdShown(AdType adType, const std::string& adUnitId, const std::string& networkName);

    // Engine hooks.
    const char* ClassName() const override { return "EventsTracker"; }
    const engine::OperationTable* Operations() const override;
    bool Describe(nlohmann::ordered_json& out) const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    engine::Routine AdsInitializationRoutine();
    void TrackFirstLaunch();
    void TrackGameStart();
    void TrackTransaction(const std::string& stageId, std::int32_t amount,
                          GameItemPurchaseSources gameItemPurchaseSources,
                          std::int32_t currencyBalanceAfterTransaction, bool spending,
                          PurchasableGameItemType spentToBuyItem, GameEarningSource gameEarningSource);
    bool UsesSolarEngine() const;
    double SecondsSinceSceneLoad() const;
    void Toast(const std::string& text);

    bool registered = false;  // this object is the process's tracker
    bool ready = false;
    bool paused = false;
    // The scene last seen: its address and one of its roots (empty once it
    // unloads, which tells a new scene at a reused address apart).
    const void* seenScene = nullptr;
    engine::Ref<engine::Node> sceneMarker;
    bool sceneHadRoots = false;
    double sceneLoadedAt = 0.0;
};

}  // namespace monetization
