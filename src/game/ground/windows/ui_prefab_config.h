/*
 * Declares one flat table of links in which client code finds a view or item by field name. A
 * SceneObjectLinkSafe names a template alone, so the code that opens it supplies everything else.
 * A PresenterConfigLinkSafe names a config that brings its template and default parameters along,
 * and is meant to be opened through PresenterConfigExtensions. The last field, RewardSizes, is no
 * link but a list of slot layouts.
 */
#pragma once

#include "base/math/vector.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"

namespace corvane {

// The layout of reward slots for a number of rewards.
struct RewardSizeData {
    Vector2 Size; // Of one slot.
    Vector2 Spacing;
    // Part of the record, so each layout can name a slot template of its own along with its size.
    SceneObjectLinkSafe UniSlot;

    // Ties names to members, as in the other configs; a field added above needs an entry there
    // too.
    static void Describe(Fields<RewardSizeData>& f);
};

// The shared templates and presenter configs that code all over the client opens without a config of its own. Each
// feature fills in its own links; the rest stay empty.
class UIPrefabConfig final : public ManagerConfig<UIPrefabConfig> {
public:
    // An unset link is a normal state here, so code that opens one should first test its id, as
    // OpenWindowPrefabConfig::CanOpen does with Valid().
    SceneObjectLinkSafe Butler;
    SceneObjectLinkSafe ButlerPopup;
    SceneObjectLinkSafe ButlerRewardPopup;
    SceneObjectLinkSafe ButlerArchivePopup;
    SceneObjectLinkSafe ButlerCapacityPopup;
    // Independent of the PlayWindow template below: the presenter config has a Prefab of its own,
    // so a change to one link does not reach the other.
    PresenterConfigLinkSafe PlayWindowPresenter;
    SceneObjectLinkSafe PlayWindow;
    SceneObjectLinkSafe WarningWindow;
    // The line of text asked for where the device has no keyboard on screen.
    SceneObjectLink TextInputDialog;
    SceneObjectLinkSafe RestartPopup;
    // Here too the config's own Prefab decides which view the presenter opens, not the template
    // link that follows.
    PresenterConfigLinkSafe StoryMapPresenter;
    SceneObjectLinkSafe StoryMapPrefab;
    SceneObjectLinkSafe ScenarioVictoryWindow;
    SceneObjectLinkSafe ScenarioFailWindow;
    // No template link stands beside this one; GetPrefab in PresenterConfigExtensions gives the
    // view's template when only that is needed.
    PresenterConfigLinkSafe PlatformRecyclePresenter;
    // Windows, popups and items of a list share one link type, so the compiler does not notice a
    // link that is handed to the wrong call.
    SceneObjectLinkSafe DefenceTurretWindow;
    SceneObjectLinkSafe PlatformEditorWindow;
    SceneObjectLinkSafe PlatformUpgradePopup;
    SceneObjectLinkSafe ArsenalWindow;
    SceneObjectLinkSafe GeneratorInfoPopup;
    SceneObjectLinkSafe PVPBriefing;
    SceneObjectLinkSafe PVPBriefingStage;
    SceneObjectLinkSafe PvPVictoryVindow;
    SceneObjectLinkSafe PopupTurretInfo;
    SceneObjectLinkSafe PopupYesNo;
    SceneObjectLinkSafe PlatformSlotItem;
    SceneObjectLinkSafe Platform3DSlotItem;
    SceneObjectLinkSafe LogWindow;
    SceneObjectLinkSafe PlatformStat;
    SceneObjectLinkSafe BriefingUserInfo;
    SceneObjectLinkSafe RestorePlatformPopup;
    SceneObjectLinkSafe UnlockOfferPopup;
    SceneObjectLinkSafe RevengeInfo;
    SceneObjectLinkSafe EvolutionWindow;
    SceneObjectLinkSafe EvolutionInfoPopup;
    SceneObjectLinkSafe ChangeBrobotPopup;
    SceneObjectLinkSafe InfoAbilityShortItem;
    SceneObjectLinkSafe MenuInfoAbilityItem;
    SceneObjectLinkSafe InfoAbilityEmptyItem;
    SceneObjectLinkSafe InspectionStatsHelpPopup;
    SceneObjectLinkSafe UnlockShip;
    SceneObjectLinkSafe CraftDroneWindow;
    SceneObjectLinkSafe CraftNotifyPopup;
    // Presenter links can also be warmed up ahead of use through
    // PresenterConfigExtensions::Preload, which does nothing if the link names no config.
    PresenterConfigLinkSafe ShopsWindowPresenter;
    PresenterConfigLinkSafe CrystalsWindowPresenter;
    PresenterConfigLinkSafe DailyWindowPresenter;
    SceneObjectLinkSafe DailyRewardItem;
    SceneObjectLinkSafe CurrenciesWindow;
    SceneObjectLinkSafe CrystalsRewardPopup;
    SceneObjectLinkSafe PackRewardPopup;
    SceneObjectLinkSafe BriefingWindow;
    SceneObjectLinkSafe BriefingPlanePopup;
    SceneObjectLinkSafe PlatformPopupInfo;
    SceneObjectLinkSafe RandomPlatformPopupInfo;
    SceneObjectLinkSafe PopupStatInfo;
    SceneObjectLinkSafe UniversalEventBriefingWindow;
    SceneObjectLinkSafe DropRatesPopup;
    SceneObjectLinkSafe CardDropRatesPopup;
    SceneObjectLinkSafe DropRatesItem;
    SceneObjectLinkSafe CarrierAdvChestPopup;
    SceneObjectLinkSafe ChallengeRulePopup;
    SceneObjectLinkSafe ChallengeChestPopup;
    SceneObjectLinkSafe GameplayBuff;
    SceneObjectLinkSafe ResurrectWindow;
    // For configs built on PresenterConfig, CanOpen is stricter than Open: given parameters of
    // another kind it says false, while Open goes on with the defaults.
    PresenterConfigLinkSafe CrystalBuyPresenter;
    SceneObjectLinkSafe VersusWindow;
    SceneObjectLinkSafe PausePopup;
    SceneObjectLinkSafe TimerAfterPausePopup;
    SceneObjectLinkSafe LoadWindow;
    SceneObjectLinkSafe LogoutWindow;
    SceneObjectLinkSafe NewGameWindow;
    SceneObjectLinkSafe AccountDeletionWindow;
    // The link type does not tell which parameter record the config expects. TryGetParameters
    // reports a mismatch by returning false, and still hands back a default record.
    PresenterConfigLinkSafe QuestsPresenter;
    SceneObjectLinkSafe Popup;
    SceneObjectLinkSafe RulesPopup;
    SceneObjectLinkSafe RadarWindow;
    SceneObjectLinkSafe PVPRadarWindow;
    SceneObjectLinkSafe PopupSmallInfo;
    SceneObjectLinkSafe PopupInfo;
    SceneObjectLinkSafe PopupExpInfo;
    SceneObjectLinkSafe PlanePackRatesPopup;
    SceneObjectLinkSafe AbilitiesPopup;
    SceneObjectLinkSafe Laboratory;
    SceneObjectLinkSafe TechnologyItem;
    SceneObjectLinkSafe LaboratoryUpgradePopup;
    SceneObjectLinkSafe LaboratoryUpgradeMap;
    SceneObjectLinkSafe PopupAbilityInfo;
    SceneObjectLinkSafe LaboratoryRewardPopup;
    SceneObjectLinkSafe LaboratorySafePopup;
    SceneObjectLinkSafe LaboratoryCapacityPopup;
    SceneObjectLinkSafe TechnologyUpgradeByCrystalsPopup;
    SceneObjectLinkSafe CurrencyBuyPopup;
    SceneObjectLinkSafe EnergyBuyPopup;
    SceneObjectLinkSafe Profile;
    SceneObjectLinkSafe ProfileChangeAvatar;
    SceneObjectLinkSafe ProfileChangeFlag;
    SceneObjectLinkSafe ProfileChangeAvatarItem;
    SceneObjectLinkSafe ProfileCharacter;
    // May be empty: the power tab then shows nothing.
    SceneObjectLinkSafe ProfilePower;
    SceneObjectLinkSafe ProfileStatistic;
    SceneObjectLinkSafe ProfileStatItem;
    SceneObjectLinkSafe SaveWindow;
    SceneObjectLinkSafe FacebookLoginPopup;
    SceneObjectLinkSafe MailInbox;
    SceneObjectLinkSafe MailInboxInfo;
    SceneObjectLinkSafe MailInboxItem;
    SceneObjectLinkSafe DailyQuestItem;
    SceneObjectLinkSafe PremiumPopup;
    SceneObjectLinkSafe FriendInviteWindow;
    SceneObjectLinkSafe FriendsInfoPopup;
    SceneObjectLinkSafe FriendsAddWindow;
    SceneObjectLinkSafe FriendsCountInfoPopup;
    SceneObjectLinkSafe FriendsRemovePopup;
    SceneObjectLinkSafe FriendsWindow;
    SceneObjectLinkSafe TeamUpWindow;
    SceneObjectLinkSafe TournamentHistoryItem;
    SceneObjectLinkSafe TournamentBriefingWindow;
    SceneObjectLinkSafe TournamentPositionRewards;
    SceneObjectLinkSafe TournamentEndPopup;
    SceneObjectLinkSafe SettingsMain;
    SceneObjectLinkSafe SettingsCommonLanguage;
    SceneObjectLinkSafe SettingsNotification;
    SceneObjectLinkSafe SettingsPushTime;
    SceneObjectLinkSafe SettingsCommon;
    SceneObjectLinkSafe SettingsAccount;
    SceneObjectLinkSafe SettingsAbout;
    SceneObjectLinkSafe SettingsCommonLanguageItem;
    SceneObjectLinkSafe SettingsHelp;
    SceneObjectLinkSafe LocalTimeSettingsPopup;
    SceneObjectLinkSafe PromoCodeWindow;
    SceneObjectLinkSafe PromoCodeRewardsWindow;
    SceneObjectLinkSafe EmptySlot;
    SceneObjectLinkSafe UniSlot115;
    SceneObjectLinkSafe TurretUniSlot;
    SceneObjectLinkSafe CoreTurretUniSlot;
    // Links whose names differ only in the number are separate fields. Nothing here picks one by
    // size or falls back from an empty one to its neighbour, so the choice is up to the code that
    // reads them.
    SceneObjectLinkSafe ResultUniSlot115;
    SceneObjectLinkSafe ResultUniSlot97;
    SceneObjectLinkSafe ResultUniSlot85;
    SceneObjectLinkSafe ResultUniSlot75;
    SceneObjectLinkSafe ResultUniSlot60;
    SceneObjectLinkSafe LabAbilityUniSlot97;
    SceneObjectLinkSafe LabAbilityUniSlot66;
    SceneObjectLinkSafe SlowRequestNotification;
    SceneObjectLinkSafe TechWorksWindow;
    SceneObjectLinkSafe LobbyScreen;
    SceneObjectLinkSafe CommonRewardsPopup;
    SceneObjectLinkSafe PatrolRewardItem;
    SceneObjectLinkSafe BattlePassRewardItem;
    SceneObjectLinkSafe MultiRewardsItem;
    SceneObjectLinkSafe BuildingRewardsItem;
    SceneObjectLinkSafe CoreImprovementsItem;
    SceneObjectLinkSafe DoubleRewardsItem;
    SceneObjectLinkSafe ItemEvolveRewardsItem;
    SceneObjectLinkSafe PlatformRewardsItem;
    SceneObjectLinkSafe PremiumRewardsItem;
    SceneObjectLinkSafe DebriefingRewards;
    SceneObjectLinkSafe DebriefingEnemy;
    SceneObjectLinkSafe LevelRewardsItem;
    SceneObjectLinkSafe CardsCarouselItem;
    SceneObjectLinkSafe CardRewardsItem;
    SceneObjectLinkSafe BanWindow;
    SceneObjectLinkSafe AccountDeletionProcessWindow;
    SceneObjectLinkSafe ChestReward;
    SceneObjectLinkSafe CarouselReward;
    SceneObjectLinkSafe CardCollectionInfoPopup;
    SceneObjectLinkSafe CardInfoPopup;
    // Loading this link gives an AbstractPresenterConfig, so a caller works through the base class
    // and need not know the factory behind it.
    PresenterConfigLinkSafe CardDecksScreenPresenter;
    // Three things can be absent: the whole list, an entry beyond its end, and the layout inside
    // an entry, so a reader has to check each before use. A record does not say how many rewards
    // it is for, so the position matters and a gap should stay as an empty entry. With the entries
    // A, empty, C, index 2 gives C; with the gap taken out, C would move to index 1.
    std::optional<std::vector<std::optional<RewardSizeData>>> RewardSizes;

    // The names given there connect the config's data to the members above, so renaming a member
    // and renaming its entry are two separate changes.
    static void Describe(Fields<UIPrefabConfig>& f);
};

} // namespace corvane
