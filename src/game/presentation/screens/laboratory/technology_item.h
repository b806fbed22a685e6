#pragma once

#include "base/fields/enum_info.h"
#include "base/math/color.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/i_window_manager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

class AbilityConfig;
class AnimationClip;
class AnimationPlayer;
class ButtonController;
class CurrencyConfig;
class Image;
class Label;
class PopupContentData;
class Sprite;
class TechnologyData;
class UniSlot;
class UnislotData;

// One level of a technology on the item's page: plain, or with the ability that it unlocks.
class TechnologyLevel final : public Component {
public:
    enum class Status : int32_t {
        Learned = 0,
        Available = 1,
        RequireCurrency = 2,
        RequireLabUpgrade = 3,
        NotAvailable = 4
    };

    struct StatusInfo {
        TechnologyLevel::Status Status = Status::NotAvailable;
        Ptr<Sprite> BackImage;
        corvane::Color Color = corvane::Color::White;
        Ptr<Sprite> SimpleSelector;
        Ptr<Sprite> AbilitySelector;
        bool SelectorVisible = false;
        bool PlusVisible = false;
        bool LevelVisible = true;

        static void Describe(Fields<StatusInfo>& f);
    };

    std::vector<StatusInfo> StatusInfoList;

    static void Describe(Fields<TechnologyLevel>& f);

    void SetTechnology(uint32_t configId, int32_t itemLevel);
    // What this cell's level is to a technology at `technologyLevel`.
    Status GetLevelStatus(int32_t technologyLevel) const;
    void PlayUpgradeAnimation(bool hasAbility);

    int32_t ItemLevel() const { return _itemLevel; }
    Status ShownStatus() const { return _status; }

private:
    Ptr<TechnologyData> Data() const;
    void SetSimpleStatus(Status status);
    void OnAbilityClick(const Ptr<Object>& clicked);

    uint32_t _configId = 0;
    int32_t _itemLevel = 0;
    Ref<SceneObject> _simpleLevelObject;
    Ref<Label> _simpleLevelText;
    Ref<SceneObject> _abilityLevelObject;
    Ref<Label> _abilityLevelText;
    Ref<UniSlot> _abilityUnislot;
    Ref<Image> _simpleSelector;
    Ref<Image> _abilitySelector;
    Ref<SceneObject> _simplePlus;
    Ref<Image> _simpleBack;
    Ref<AnimationPlayer> _upgradeAnimation;
    Ptr<AnimationClip> _upgradeAnimationSimple;
    Ptr<AnimationClip> _upgradeAnimationAbility;
    Status _status = Status::NotAvailable;
};
CORVANE_ENUM(TechnologyLevel::Status, Learned, Available, RequireCurrency, RequireLabUpgrade, NotAvailable)

// One technology: its name, icon and stat, a page of levels around the next one, and the two ways to research it.
class TechnologyItem final : public Component {
public:
    static void Describe(Fields<TechnologyItem>& f);

    void SetConfigId(uint32_t configId);

    void UpgradeTechnologyAction();
    void UpgradeTechnologyByCrystalsAction();
    void OnStatsClick();

    uint32_t ConfigId() const { return _configId; }
    const std::vector<Ref<TechnologyLevel>>& Levels() const { return _technologyLevels; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ptr<TechnologyData> Data() const;
    void Subscribe(const Ptr<TechnologyData>& data);
    void Unsubscribe();
    void OnDataChanged(const Ptr<TechnologyData>& data);
    void OnCurrencyChanged(const Ptr<CurrencyConfig>& currency);
    void UpdateInfo();
    void UpdateUpgradeButtons();
    void UpdateAbilityInfo();
    void UpdateTechnologyLevels();
    void UpdateContent();
    void OnTechnologyUpgrade();
    void Research(bool byCrystals);

    uint32_t _configId = 0;
    Ref<Label> _name;
    Ref<Image> _icon;
    std::vector<Ref<Image>> _statIcons;
    std::vector<Ref<Label>> _statsCurrent;
    Ref<Label> _statDelta;
    SceneObjectLink _technologyLevelPrefab;
    int32_t _technologyLevelCount = 5;
    Ref<SceneObject> _technologyLevelsContent;
    std::vector<Ref<TechnologyLevel>> _technologyLevels;
    Ref<SceneObject> _buttonsContent;
    Ref<ButtonController> _upgradeButton;
    Ref<ButtonController> _upgradeByCrystalsButton;
    Ref<Label> _maxAvailableLevelText;
    std::string _requireLabLevelString;
    Ref<SceneObject> _content;
    Ref<SceneObject> _maxLevelContent;
    Ref<AnimationPlayer> _upgradeAnimation;
    Color _confirmTextColor = Color::White;
    int32_t _confirmFontSize = 25;

    Ptr<TechnologyData> _subscribed;
    // From the request until the manager's answer: a second tap would pay twice.
    bool _researching = false;
};

// The ability info popup over the popup shell, as the laboratory's cells and map open it.
namespace LaboratoryAbilityInfo {
Ptr<UnislotData> SlotData(const Ptr<AbilityConfig>& ability, bool equipped);
void Open(const Ptr<AbilityConfig>& ability, bool equipped);
} // namespace LaboratoryAbilityInfo

// What the laboratory's rows and its window share.
namespace Laboratory {
// Whether the currency is the technologies' points, or, with crystalsToo, the crystals.
bool IsTechPointsOrCrystals(const Ptr<CurrencyConfig>& currency, bool crystalsToo);
// A popup content in the shared shell; an invalid content is logged.
void OpenInShell(PrefabId content, Ptr<PopupContentData> data, bool queued);
} // namespace Laboratory

} // namespace corvane
