#pragma once

#include "base/token.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/presentation/kit/widgets/panels/panel.h"
#include "game/presentation/kit/widgets/panels/profile_stat_item.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

class ButtonController;
class Image;
class InfoAbilityContainer;
class InputDialog;
class Label;
class RectTransform;
class TabController;

// The character tab: avatar, flag, nickname, carrier rating and league, with the ways to change the first three.
class ProfileCharacter final : public Component {
public:
    static void Describe(Fields<ProfileCharacter>& f);

    void UpdateCharacterInfo();
    void OnChangeAvatarClicked();
    void OnChangeFlagClicked();
    void OnChangeNameClicked();
    void OnStatHelpClicked();
    // Each shows the player's values again; a refusal of the server also says so.
    void AvatarChangeCallback(bool result);
    void FlagChangeCallback(bool result);
    // What the name dialog answered.
    void OnNameEntered(std::optional<std::string> text);

    void OnEnable() override { UpdateCharacterInfo(); }

private:
    void ShowNickname();

    Ref<Image> AvatarIcon;
    Ref<Image> FlagIcon;
    Ref<Label> NickLabel;
    Ref<Label> _ratingLabel;
    ImagePanel _leaguePanel;
    Ref<Label> _leagueName;
    Ref<ButtonController> BtnChangeAvatar;
    Ref<ButtonController> BtnChangeName;
    std::string NotDefinedString;
    Ptr<InputDialog> _nameDialog;
};

// The power tab: what the current ship flies with, its stats summed over its slots, drones and technologies with
// their abilities applied, and the list of those abilities.
class ProfilePower final : public Component {
public:
    static void Describe(Fields<ProfilePower>& f);

    void UpdateAbilities();
    void UpdateStats();

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<InfoAbilityContainer> AbilityContainer;
    Ref<Label> StatCoins;
    Ref<Label> StatDamage;
    Ref<Label> StatHitpoint;
    Ref<Label> StatRage;
    Ref<Label> StatSDamage;
    Ref<Label> StatSFireRate;
};

// The statistic tab: ships, drones, the stars of three chapters and the distance flown, revealed line by line.
class ProfileStatistic final : public Component {
public:
    static constexpr int LineStepMs = 50;

    static void Describe(Fields<ProfileStatistic>& f);

    void UpdateStatistics();
    void ClearStats();
    void AddStatElement(const ProfileStatData& data);
    const std::vector<Ref<UIProfileStatItem>>& Lines() const { return _statContainerItems; }

    void OnEnable() override;
    void OnDisable() override { ClearStats(); }

private:
    Ref<RectTransform> StatsContainer;
    SoundEventsChainLink StatItemSound;
    Ptr<Sprite> StatPlanesIcon;
    Ptr<Sprite> StatBrobotsIcon;
    Ptr<Sprite> StatStarsIcon;
    Ptr<Sprite> StatStars2Icon;
    Ptr<Sprite> StatStars3Icon;
    Ptr<Sprite> StatDistanceIcon;
    std::string StatPlanesNameString;
    std::string StatBrobotsNameString;
    std::string StatStarsNameString;
    std::string StatStars2NameString;
    std::string StatStars3NameString;
    std::string StatDistanceNameString;
    std::string StatDistancePostfixString;
    std::vector<ProfileStatData> _stats;
    SceneObjectLinkSafe _prefabStatItem;
    std::vector<Ref<UIProfileStatItem>> _statContainerItems;
    std::vector<Token> _timers;
};

// The player's profile: a tab bar over one tab content at a time, made anew on every change of tab.
class Profile final : public ScreenBehaviour {
public:
    static const SceneObjectLinkSafe& Prefab();
    static void Describe(Fields<Profile>& f);

    void OpenCharacter();
    void OpenPower();
    void OpenStatistic();
    void OnBackClicked() { ActionClose(); }
    void OnBackKeyPressed() { ActionClose(); }
    const Ref<SceneObject>& CurrentTab() const { return _currentTab; }

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    void ShowTab(const Ref<SceneObject>& prefab);
    void DestroyTab();

    Ref<RectTransform> MainContent;
    Ref<TabController> Navigation;
    Ref<SceneObject> _profileCharacterPrefab;
    Ref<SceneObject> _profilePowerPrefab;
    Ref<SceneObject> _profileStatisticPrefab;
    Ref<SceneObject> _currentTab;
};

} // namespace corvane
