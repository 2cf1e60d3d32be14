#pragma once
// The menu controller of the game scene: the wallet (coins, diamonds) of the
// running level and every label that shows it, the main menu and the panels
// that open from it, the first-level tutorial, the buy buttons with their
// advertisement modes and hot offers, the rare units, the card panels, the
// result panels with their reward dials, and the settings toggles.
//
// Lifetime: one per game scene; every reload makes a new one, so instance
// fields start over while the statics (settings, offer turns, StopDragging)
// live as long as the process. Nothing here is written to the device: the
// level controller's save reads the wallet and the free-rare flags.
//
// Rewarded advertisements: every request hands the ads manager a callback
// that holds a weak handle to this controller. A reward that arrives after
// the scene was reloaded finds the handle empty and grants nothing; false
// (no reward) is ignored, and so is a second answer to the same request. Unit rewards only raise a flag; the per-frame step
// turns each flag into a delayed grant and an analytics report.
//
// Economy guarantees: a coin purchase never charges more than the balance
// (after each purchase both buy buttons are tested against it), prices stop
// at the 32-bit maximum, and a rare grant is used up only when a board slot
// takes the unit (a full board is told to the player). During the first
// level's tutorial only the step's target among the main-menu buttons acts.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/level/MenuHooks.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ArrowMultiplier;
class GameManager;
class RateUs;

class UiManager : public engine::Component, public MenuHooks {
public:
    static engine::Ref<UiManager> instance;
    static bool staticHaptics;
    static bool staticSounds;
    static bool staticMusic;
    static bool staticDragonOffer;
    static bool staticArcherOffer;
    // `StopDragging` of the menus (the name is taken by the MenuHooks query).
    static bool staticStopDragging;

    static constexpr float kUnitGrantDelay = 0.5f;
    static constexpr float kRareGrantDelay = 0.1f;
    static constexpr float kPairStep = 0.3f;
    static constexpr float kPriceGrowth = 1.5f;
    static constexpr int kTutorialDrawingOrder = 10;
    static constexpr std::int32_t kRareArcherLevel = 11;
    static constexpr std::int32_t kRareDragonLevel = 13;
    static constexpr std::int32_t kRewardedDiamonds = 50;
    static constexpr float kCoinAnimationSeconds = 2.5f;
    // The win panel of this level opens the rating panel, once per install.
    static constexpr std::int32_t kRateUsLevel = 5;
    // Told to the player (a short toast) when a granted unit finds no free slot.
    static constexpr const char* kBoardFullMessage = "The board is full. Merge units to make room.";

    // ---- wallet and level state
    std::int64_t userCoins = 0;
    std::int32_t userDiamonds = 0;
    bool tutorial = false;
    bool dragonAdded = false;
    // The first level's tutorial has reached its battle.
    bool tutorialFought = false;
    bool stopArrowMovement = false;
    bool gameSounds = true;
    bool gameMusic = true;
    bool gameHaptics = true;

    // ---- panels
    engine::Ref<engine::Node> mainMenu, settingsPanel, AdGemsPanel, myCardPanel, summonPanel, winPanel, failedPanel,
        rareDragonPanel, rareArcherPanel, fightingPanel, newWarriorPanel, blackScreen;
    // ---- main menu buttons and wallet icons
    engine::Ref<engine::Node> AdDragonBtn, adArcherBtn, fightBtn, myCardBtn, SummonBtn, settingBtn, coin, diamond;
    // ---- labels
    engine::Ref<engine::Text> level, mainMenuCoins, summonPanelCoins, summonPanelDiamonds, myCardPanelCoins,
        myCardPanelDiamonds, FightCoins, diamonds, adDragonBtnCoins, adArcherBtnCoins;
    // ---- tutorial pointers and settings rows
    engine::Ref<engine::Node> DragonHand, ArcherHand, tutorialHand;
    engine::Ref<engine::Node> soundSetting, musicSetting, hapticsSetting;

    // ---- reward flags (served by the per-frame step)
    bool AddArcherOnAd = false;
    bool AddDragonOnAd = false;
    bool AddOfferArcherOnAd = false;
    bool AddOfferDragonOnAd = false;
    bool AddRareArcherOnAd = false;
    bool AddRareDragonOnAd = false;

    // ---- buying
    std::int32_t dragonAmount = 0;
    std::int32_t archerAmount = 0;
    bool showdragonAd = false;
    bool showArcherAd = false;
    bool dragonLimitedOffer = false;
    bool archerLimitedOffer = false;
    bool dragonOfferAcitvated = false;
    bool ArcherOfferActivated = false;
    // Icon sprites handed to the buy buttons' ad icons.
    std::string dragonAdImage, DragonHotImage, archerAdImage, archerHotImage;
    // The ad icon of each buy button (what AdIconUpdate changes).
    engine::Ref<engine::Image> dragonBtnAdIcon, archerBtnAdIcon;
    // The hot-offer view's own icon, handed to the button's ad-aware component
    // while the hot offer shows (empty: the ad icon serves both views).
    engine::Ref<engine::Image> dragonBtnHotIcon, archerBtnHotIcon;

    // ---- rare units and cards
    engine::Ref<engine::Node> rareArcherBtn, rareDragonBtn, getArcherRewardBtn, getDragonRewardBtn, uiArcherModel,
        uiDragonModel;
    bool freeRareArcherActived = false;
    bool freeRareDragonActivated = false;
    bool freeRareArcherConsumed = false;
    bool freeRareDragonConsumed = false;
    bool openRareArcher = false;
    bool openRareDragon = false;
    engine::Ref<engine::Node> myCardArcherContent, myCardDragonContent;
    engine::Ref<engine::Node> myCardArcherButton, myCardDragonButton, summonArcherButton, summonDragonButton;
    engine::Ref<engine::Node> summonArcherContent, summonDragonContent;
    std::vector<engine::Ref<engine::Node>> sumonArcherCard, sumonDragonCard;
    std::vector<engine::Ref<engine::Node>> archerCard, dragonCard;
    std::int32_t warriorType = 0;
    std::int32_t warriorLevel = 0;
    std::int32_t unlockedArcherlevel = 0;
    std::int32_t unlockedDrageonLevel = 0;
    bool isMyCardArcherPanel = false;
    bool isMyCardDragonPanel = false;
    bool isSummonArcherPanel = false;
    bool isSummonDragonPanel = false;

    // ---- results
    bool win = false;
    std::int32_t rewardedCash = 0;
    bool claimRewardOnce = false;
    engine::Ref<ArrowMultiplier> winArrow, failedArrow;
    engine::Ref<engine::Text> levelWinCoins, levelFailedCoins, levelWinRewardedCoins, levelfailedRewardedCoins,
        winPanelCoinsText, failedPanelCoinsTxt;
    engine::Ref<engine::Node> winNoThanks, failedNoThanks;
    engine::Ref<engine::Node> coinAnimation;
    float damage = 0.0f;
    engine::Ref<engine::Image> fillDamage;

    // ---- rating
    engine::Ref<RateUs> rateUs;

    // ---- number format
    // The short form: above 1000 and below 999999 "x.yK", above 1000000
    // "x.yM", else the whole number (strict bounds: 1000, 999999 and 1000000 in full).
    static std::string ShortNumber(float amount);
    static void FormatCoins(engine::Text* text, float amount);
    static void FormatCoins(const engine::Ref<engine::Text>& text, float amount) { FormatCoins(text.Get(), amount); }

    // ---- wallet and main menu
    void UpdateDiamonds();
    void FightingCoinsUpdate();
    void OnClickBattleBtn();
    void ONClickSettingsButton();
    void ONClickmyCardButton();
    void ONClickSummonButton();
    void ONClickAdGemsButton();
    void OnClickBackBtn();
    void Diamonds();
    static bool PointerOverUi();

    // ---- buying and offers
    void OnClickAddDragon();
    void OnClickAddArcher();
    void CheckUserCoins();
    // The next price after a purchase: `price` × 1.5 rounded down, held within
    // the 32-bit range.
    static std::int32_t GrownPrice(std::int32_t price);
    void SimpleAddDragon();
    void AddSimpleArcher();
    void DraganOfferActivted();
    void AddOfferArcher();
    engine::Routine AddPairDragon();
    engine::Routine AddPairArcher();

    // ---- rare units and cards
    void OpenRarePanel();
    void OpenRareButtons();
    // The main-menu rare buttons: open the panel, then the free-grant check.
    void OpenRareArcherPanel();
    void OpenRareDragonPanel();
    void OnClickRareArcherPanelButton();
    void OnCLickRareDragonPanelButton();
    void OnClickRareArcher();
    void OnClickRareDragon();
    void SpawnRareArcher();
    void SpawnRareDragon();
    void SetCardPanel();
    void SetSummonPanel();
    void OnClickMyCardArcherButton();
    void OnClickMyCardDragonButton();
    void OnClickSummonArcherButton();
    void OnClickSummonDragonButton();
    void ONClickNewWarriorPanelContinue();

    // ---- results
    void UpdateAdCashValue(std::int32_t cash);
    void OnClickRewardedClaim();
    void ReloadScene(bool Complete);
    void AddRewardedCoins(std::int32_t amount);
    void AddRewardedDiamonds();
    void StartCoinAnimation();
    void disableCoinAnimation();

    // ---- settings
    void OnCLickSettingSoundBtn();
    void OnCLickSettingMusicBtn();
    void OnCLickSettingHapticBtn();
    void OpenRateUs();

    // ---- MenuHooks
    void SetUserCoins() override;
    void ShowRarePanel() override;
    void OnDataLoaded() override;
    void Win() override;
    void Failed() override;
    void DisableMainMenu() override;
    void EnableMainMenu() override;
    std::int64_t UserCoins() const override { return userCoins; }
    std::int32_t UserDiamonds() const override { return userDiamonds; }
    void AddFightingCoins(std::int64_t coins) override;
    bool FreeRareArcherConsumed() const override { return freeRareArcherConsumed; }
    bool FreeRareDragonConsumed() const override { return freeRareDragonConsumed; }
    bool Tutorial() const override { return tutorial; }
    void SetFightTutorial() override;
    void NewWarriorUnlocked(std::int32_t type, std::int32_t cardIndex) override;
    bool GameHaptics() const override { return gameHaptics; }
    bool GameSounds() const override { return gameSounds; }
    bool GameMusic() const override { return gameMusic; }
    bool StopDragging() const override { return staticStopDragging; }
    bool IsPointerOverUIObject() const override { return PointerOverUi(); }

    const char* ClassName() const override { return "UiManager"; }
    const engine::OperationTable* Operations() const override;
    bool Describe(nlohmann::ordered_json& out) const override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A rewarded advertisement whose confirmed reward runs `grant` on this
    // controller, if it still exists.
    void RequestRewarded(const std::string& placement, std::function<void(UiManager&)> grant);
    void ClaimReward();
    void TutorialDragonStep();
    // True (and logged) when the running tutorial holds back a tap on `button`.
    bool TutorialHoldsTap(const std::string& button) const;
    void TutorialArcherStep();
    // The settings chosen on an earlier level (the static flags) onto this
    // scene's flags and rows; only ever switches off. Runs before the first
    // cue of the level and again when the level's data is loaded.
    void ApplySettingChoices();
    void SetRow(const engine::Ref<engine::Node>& row, bool on);
    void Toggle(bool& flag, bool& staticFlag, const engine::Ref<engine::Node>& row);
    // Selects a tab unless it is selected already; true when it changed.
    bool SelectTab(bool& own, bool& other, const engine::Ref<engine::Node>& showContent,
                   const engine::Ref<engine::Node>& hideContent, const engine::Ref<engine::Node>& ownButton,
                   const engine::Ref<engine::Node>& otherButton);
    void RefreshCardPanelWallet();
    void MaybeOpenRateUs();

    struct UnitKind;
    static const UnitKind& Dragons();
    static const UnitKind& Archers();
    void Buy(const UnitKind& kind);
    // A buy button still in coin mode shows a price above the balance.
    bool CoinModeAboveBalance() const;
    void ConsumeHotOffer(const UnitKind& kind);
    engine::Routine AddPair(bool (GameManager::*add)(std::int32_t));

    struct RareKind;
    static const RareKind& RareArcher();
    static const RareKind& RareDragon();
    void OpenRarePanelOf(const RareKind& kind);
    void CheckFreeRare(const RareKind& kind);
    void GrantRare(const RareKind& kind);
    void SpawnRare(const RareKind& kind);
    // Adds the rare unit; on a full board tells the player and returns false.
    bool PlaceRare(const RareKind& kind);
    // After a rare panel closes: the level's rare buttons not granted yet.
    void ShowUngrantedRareButtons();
};

}  // namespace game
