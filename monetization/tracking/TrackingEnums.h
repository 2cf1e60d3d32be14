/*
 * Defines scoped enumerations for ads, purchases, earnings and the tutorial, and gives each one a
 * compile-time table of value and name pairs through a specialisation of EnumInfo. Code that is
 * generic over an enumeration can read EnumInfo<E>::entries to turn a value into its text or back.
 * An enumerator and its table row must change together, and the tables list their rows in
 * declaration order. New enumerators belong at the end, since inserting one shifts the number of
 * those after it.
 */
#pragma once
// The tracking vocabulary: the enumerations whose names and positions the
// events carry (value = position).
#include <array>
#include <utility>

#include "monetization/ads/EnumInfo.h"

namespace monetization {

// The last name here is "Complete", while InteractionStatusType has "Completed"; code that matches
// on the text must keep the two apart.
enum class AdsImpressionStatusType { Load, Show, Click, Close, Complete };
enum class InteractionStatusType { Shown, Clicked, Completed };
// Undefined is 0, so a value-initialised variable reads as Undefined. CashMultiplier is 4 here but
// 2 in GameEarningSource, so a bare number means nothing without its enumeration.
enum class PurchasableGameItemType { Undefined, VehicleUpgrade, VehicleUnlock, PowerUpExample, CashMultiplier };
// There is no neutral entry: a value-initialised variable reads as Character.
enum class PurchasableGameItemCategory { Character, Weapon };
enum class GameItemPurchaseSources { RewardedAd, Cash, Diamonds };
enum class GameEarningSource { None, IdleIncomeExample, CashMultiplier };
// Counted across the line breaks, None is 0, AdRewardedShownEarlyDino is 5 and
// LevelCompletePanelClosed is 10.
enum class TutorialStepType {
    None, LevelStart, InProgress, LevelComplete, ProgressionPanelShown, AdRewardedShownEarlyDino,
    ProgressionPanelClosed, LevelCompletePanelShown, AdRewardedShownMultiplier, AdInterstitialShown,
    LevelCompletePanelClosed
};
// ByteBrew's progression types.
enum class ByteBrewProgressionTypes { Started, Completed, Failed };

template <>
struct EnumInfo<AdsImpressionStatusType> {
    // The row count is part of the array type. One row too many fails to compile, but a missing
    // row compiles and leaves a last entry of value 0 with a null name, so raise the count and add
    // the row in the same change.
    static constexpr std::array<std::pair<AdsImpressionStatusType, const char*>, 5> entries{{
        {AdsImpressionStatusType::Load, "Load"}, {AdsImpressionStatusType::Show, "Show"},
        {AdsImpressionStatusType::Click, "Click"}, {AdsImpressionStatusType::Close, "Close"},
        {AdsImpressionStatusType::Complete, "Complete"}}};
};
template <>
struct EnumInfo<InteractionStatusType> {
    static constexpr std::array<std::pair<InteractionStatusType, const char*>, 3> entries{{
        {InteractionStatusType::Shown, "Shown"}, {InteractionStatusType::Clicked, "Clicked"},
        {InteractionStatusType::Completed, "Completed"}}};
};
template <>
struct EnumInfo<PurchasableGameItemType> {
    static constexpr std::array<std::pair<PurchasableGameItemType, const char*>, 5> entries{{
        {PurchasableGameItemType::Undefined, "Undefined"}, {PurchasableGameItemType::VehicleUpgrade, "VehicleUpgrade"},
        {PurchasableGameItemType::VehicleUnlock, "VehicleUnlock"},
        {PurchasableGameItemType::PowerUpExample, "PowerUpExample"},
        {PurchasableGameItemType::CashMultiplier, "CashMultiplier"}}};
};
template <>
struct EnumInfo<PurchasableGameItemCategory> {
    static constexpr std::array<std::pair<PurchasableGameItemCategory, const char*>, 2> entries{{
        {PurchasableGameItemCategory::Character, "Character"}, {PurchasableGameItemCategory::Weapon, "Weapon"}}};
};
template <>
struct EnumInfo<GameItemPurchaseSources> {
    static constexpr std::array<std::pair<GameItemPurchaseSources, const char*>, 3> entries{{
        {GameItemPurchaseSources::RewardedAd, "RewardedAd"}, {GameItemPurchaseSources::Cash, "Cash"},
        {GameItemPurchaseSources::Diamonds, "Diamonds"}}};
};
template <>
struct EnumInfo<GameEarningSource> {
    static constexpr std::array<std::pair<GameEarningSource, const char*>, 3> entries{{
        {GameEarningSource::None, "None"}, {GameEarningSource::IdleIncomeExample, "IdleIncomeExample"},
        {GameEarningSource::CashMultiplier, "CashMultiplier"}}};
};
template <>
struct EnumInfo<TutorialStepType> {
    // Eleven rows for the values 0 to 10, in the order of the enumeration, so a row's index equals
    // its value.
    static constexpr std::array<std::pair<TutorialStepType, const char*>, 11> entries{{
        {TutorialStepType::None, "None"},
        {TutorialStepType::LevelStart, "LevelStart"},
        {TutorialStepType::InProgress, "InProgress"},
        {TutorialStepType::LevelComplete, "LevelComplete"},
        {TutorialStepType::ProgressionPanelShown, "ProgressionPanelShown"},
        {TutorialStepType::AdRewardedShownEarlyDino, "AdRewardedShownEarlyDino"},
        {TutorialStepType::ProgressionPanelClosed, "ProgressionPanelClosed"},
        {TutorialStepType::LevelCompletePanelShown, "LevelCompletePanelShown"},
        {TutorialStepType::AdRewardedShownMultiplier, "AdRewardedShownMultiplier"},
        {TutorialStepType::AdInterstitialShown, "AdInterstitialShown"},
        {TutorialStepType::LevelCompletePanelClosed, "LevelCompletePanelClosed"}}};
};
template <>
struct EnumInfo<ByteBrewProgressionTypes> {
    static constexpr std::array<std::pair<ByteBrewProgressionTypes, const char*>, 3> entries{{
        {ByteBrewProgressionTypes::Started, "Started"}, {ByteBrewProgressionTypes::Completed, "Completed"},
        {ByteBrewProgressionTypes::Failed, "Failed"}}};
};

}  // namespace monetization
