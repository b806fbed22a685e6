#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/screen_behaviour.h"

#include <map>
#include <vector>

namespace corvane {

class AbilityConfig;
class Label;
class ScrollView;
class TechnologyData;
class UniSlot;

// A row label of the map: the technology level at which the row's abilities unlock.
class LaboratoryAbilityLevel final : public Component {
public:
    static void Describe(Fields<LaboratoryAbilityLevel>& f);

    void SetLevel(int32_t level);

private:
    Ref<Label> _level;
};

// One technology's column: a slot for each ability that its levels unlock, the unlocked ones apart.
class TechnologyMap final : public Component {
public:
    struct AbilityInfo {
        Ptr<AbilityConfig> Ability;
        int32_t UnlockLevel = 0;
    };

    static void Describe(Fields<TechnologyMap>& f);

    void UpdateAbilities();
    // None outside the column.
    Ref<UniSlot> GetSlot(int32_t index) const;
    // The index of the last ability that the technology's level has unlocked, or -1.
    int32_t LastAvailableAbilitySlot() const;
    const std::vector<AbilityInfo>& Abilities() const { return _abilityInfoList; }

    void OnCreate() override;

private:
    Ptr<TechnologyData> Data() const;
    void LoadAbilityInfoList();
    void InitUniSlots();
    void OnSlotClick(const Ptr<Object>& clicked);

    TechnologyConfigLinkSafe _technologyConfig;
    Ref<SceneObject> _unlockedAbilityContainer;
    Ref<SceneObject> _lockedAbilityContainer;
    SceneObjectLink _unislotPrefab;
    std::map<const AbilityConfig*, Ref<UniSlot>> _uniSlots;
    std::vector<AbilityInfo> _abilityInfoList;
};

// The abilities that each technology unlocks, by level, opened over the laboratory. It opens on the row of the latest
// unlocked ability and changes nothing.
class LaboratoryUpgradeMap final : public ScreenBehaviour {
public:
    static void Describe(Fields<LaboratoryUpgradeMap>& f);

    void BackClickAction() { ActionClose(); }
    void OnStatHelpClicked();

    const std::vector<Ref<TechnologyMap>>& Columns() const { return _technologyMaps; }

    void OnCreate() override;

protected:
    void BeforeOpen() override;

private:
    void LoadLevels();
    void ScrollTo(const Ref<UniSlot>& target);

    std::vector<Ref<TechnologyMap>> _technologyMaps;
    Ref<SceneObject> _levelsContent;
    SceneObjectLink _levelPrefab;
    Ref<ScrollView> _scrollRect;
    Ref<SceneObject> _contentPanel;
};

} // namespace corvane
