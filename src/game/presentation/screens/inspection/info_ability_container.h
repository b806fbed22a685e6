#pragma once

#include "base/callback.h"
#include "engine/tweens/tween.h"
#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/model/economy/items/common_utility.h"
#include "game/presentation/screens/inspection/object_consumer.h"

#include <vector>

namespace corvane {

class AbilityConfig;
class CanvasGroup;
class DragController;
class IInfoAbilityItem;
class InfoAbilityItem;
class InspectionStateMonitor;
class ItemConfig;
class Label;

// The abilities of an inspected ship or drone. On the inspection pages it is a strip of icons, those of the current
// rank and then those that later ranks open, with a frame over the selected one and its words in a line below; it
// lives in the pull-down panel and opens it when an ability is chosen. Elsewhere it is a plain list of full lines.
class InfoAbilityContainer final : public ObjectConsumer {
public:
    // A strip shows this many places: the abilities, then empty cells.
    static constexpr int32_t StripSlots = 5;
    static constexpr float FadeOutSeconds = 0.2f;
    static constexpr float FadeInSeconds = 0.35f;

    Ref<DragController> Drag;
    Ref<SceneObject> CurrentMorePlate;
    Ref<SceneObject> CurrentAbilitySelector;
    Ref<SceneObject> NoAbilitiesLabel;
    Ref<InfoAbilityItem> AbilityItem;
    Ref<CanvasGroup> Extended;
    Ref<Label> Description;
    bool ShowNextAbilities = false;
    bool IsBlockButtonSelectedAbility = false;
    int32_t TargetSlotsCount = 0;

    static void Describe(Fields<InfoAbilityContainer>& f);

    void ApplyObject(const Ptr<Object>& object) override;
    // A plain list of full lines, as the profile shows.
    void SetData(const std::vector<Ptr<AbilityConfig>>& abilities);
    // `callback` receives the number of cells filled.
    void SetData(const Ptr<Object>& currentObject, const SceneObjectLinkSafe& link, Callback<void(int32_t)> callback);
    // As SetData, but swapped behind a fade while the panel is open.
    void UpdateAbilityContainer(const Ptr<Object>& currentObject, const SceneObjectLinkSafe& link,
                                Callback<void(int32_t)> callback);
    void ResetData();

    const Ptr<AbilityConfig>& CurrentAbility() const { return _currentAbility; }
    void SetCurrentAbility(const Ptr<AbilityConfig>& ability);
    // What a tapped cell hands on before it becomes current.
    void SetCurrentRank(Rank rank, bool avaliable) {
        _currentRank = rank;
        _avaliable = avaliable;
    }

    // The cells filled, in order, and how many empty places show.
    std::vector<IInfoAbilityItem*> ShownCells() const;
    int32_t ShownPlaceholders() const;

    void OnDisable() override;
    void OnDestroy() override { ResetData(); }

private:
    void UpdateInfo();
    void UpdateAbilities(const std::vector<Ptr<AbilityConfig>>& abilities, const Ptr<ItemConfig>& config, Rank rank);
    void CreateAbility(int32_t index, int32_t rowIndex, const Ptr<AbilityConfig>& config, Rank rank, bool avaliable);
    void ShowPlaceholders(int32_t count);
    void ClearAbilities();
    void CheckAbility();
    void MoveSelector();
    void Unsubscribe();
    void OnDragToggled(bool state);
    void OnStartDrag() { CheckAbility(); }
    void OnStateChanged(bool state);
    bool Expanded() const;
    IInfoAbilityItem* CellAt(size_t index) const;
    Ref<InspectionStateMonitor> Monitor() const;
    Ref<SceneObject> Spawn(const SceneObjectLinkSafe& prefab);

    bool _hideEmpty = false;
    std::vector<Ref<Component>> _abilitiesList;
    std::vector<Ref<SceneObject>> _emptyAbilitiesList;
    size_t _filled = 0;
    Ptr<Object> _object;
    ItemType _type = ItemType::Unknown;
    Ptr<AbilityConfig> _currentAbility;
    SceneObjectLinkSafe _abilityItemPrefabPath;
    SceneObjectLinkSafe _abilityItemPrefab;
    SceneObjectLinkSafe _abilityEmptyItemPrefab;
    bool _shortType = false;
    int32_t _currentAbilityIndex = 0;
    Callback<void(int32_t)> _updateCallback;
    Rank _currentRank = Rank::C;
    bool _avaliable = true;
    Ref<Tween> _fade;
};

} // namespace corvane
