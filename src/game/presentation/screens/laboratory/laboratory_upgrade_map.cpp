/*
 * Builds the laboratory's map of abilities: a column of slots for each technology and one list of
 * level labels beside them. Slots and labels are created once, in OnCreate; BeforeOpen then sorts
 * the slots into locked and unlocked containers by each technology's present level and scrolls to
 * the furthest row unlocked. Columns and labels go through the same filter, ForEachAbilityPoint.
 * Each column keeps an ordered list of its ability points, which gives the index of a row, and a
 * map from ability to slot, which gives the widget.
 */
#include "game/presentation/screens/laboratory/laboratory_upgrade_map.h"

#include "base/fields/fields.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/technologies/i_technology_manager.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/screens/laboratory/technology_item.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<LaboratoryAbilityLevel, TechnologyMap, LaboratoryUpgradeMap> registered;

// The points up to the highest level, with an ability, in the config's order.
template <class Visit>
void ForEachAbilityPoint(const TechnologyConfig& config, Visit&& visit) {
    // Without a technology manager the limit is 0, which drops every point above 0. Empty points
    // and abilities that do not load are skipped as well, so a row's index counts the points
    // visited, not the config's entries.
    const Ref<ITechnologyManager> technology = AppController::Technology();
    const int32_t max = technology ? technology->GetMaxTechLevel() : 0;
    for (const std::optional<TechnologyProgressPoint>& point : OrEmpty(config.ProgressPoints))
        if (point && point->ProgressValue <= max)
            if (const Ptr<AbilityConfig> ability = point->Ability.Load())
                visit(ability, static_cast<int32_t>(point->ProgressValue));
}

} // namespace

void LaboratoryAbilityLevel::Describe(Fields<LaboratoryAbilityLevel>& f) {
    f("_level", &LaboratoryAbilityLevel::_level);
}

void LaboratoryAbilityLevel::SetLevel(int32_t level) {
    if (_level)
        _level->SetText(std::to_string(level));
}

void TechnologyMap::Describe(Fields<TechnologyMap>& f) {
    f("_technologyConfig", &TechnologyMap::_technologyConfig);
    f("_unlockedAbilityContainer", &TechnologyMap::_unlockedAbilityContainer);
    f("_lockedAbilityContainer", &TechnologyMap::_lockedAbilityContainer);
    f("_unislotPrefab", &TechnologyMap::_unislotPrefab);
}

// The list has to come first: InitUniSlots makes its slots from the entries, and in the other
// order it would find none.
void TechnologyMap::OnCreate() {
    LoadAbilityInfoList();
    InitUniSlots();
}

// Cleared first, so a repeated load does not double the rows; a config that does not load leaves
// the list empty.
void TechnologyMap::LoadAbilityInfoList() {
    _abilityInfoList.clear();
    const Ptr<TechnologyConfig> config = _technologyConfig.Load();
    if (!config)
        return;
    ForEachAbilityPoint(*config, [this](const Ptr<AbilityConfig>& ability, int32_t level) {
        _abilityInfoList.push_back({ability, level});
    });
}

void TechnologyMap::InitUniSlots() {
    const Ref<SceneObject> prefab = _unislotPrefab.Id().Valid() ? _unislotPrefab.Config() : nullptr;
    if (!prefab)
        return;
    for (const AbilityInfo& info : _abilityInfoList) {
        // Spawned without a parent; UpdateAbilities later puts the slot into a container. An
        // instance without a UniSlot is destroyed at once, since nothing here would keep track of
        // it.
        const Ref<SceneObject> spawned = Instantiate(prefab);
        const Ref<UniSlot> slot = spawned ? spawned->GetComponent<UniSlot>() : nullptr;
        if (!slot) {
            if (spawned)
                spawned->Destroy();
            continue;
        }
        // A second point with the same ability takes its slot over.
        if (const Ref<UniSlot> previous = std::exchange(_uniSlots[info.Ability.Get()], slot))
            previous->Node().Destroy();
    }
}

// Searched by config id on each call and not cached, so callers work with the manager's present
// entry. Null when there is no manager or no entry for this column's technology.
Ptr<TechnologyData> TechnologyMap::Data() const {
    const Ref<ITechnologyManager> technology = AppController::Technology();
    if (!technology)
        return nullptr;
    const uint32_t id = _technologyConfig.Id().Id;
    for (const Ptr<TechnologyData>& data : technology->Technologies())
        if (data && data->Config && data->Config->ConfigId() == id)
            return data;
    return nullptr;
}

void TechnologyMap::UpdateAbilities() {
    const Ptr<TechnologyData> data = Data();
    if (!data)
        return;
    // All slots are taken out before the first is put back. The loop below then attaches them in
    // list order, even when an ability has moved from locked to unlocked since the last opening.
    for (const auto& [ability, slot] : _uniSlots) {
        slot->Node().SetActive(false);
        slot->Node().SetParent(nullptr);
    }
    bool anyUnlocked = false;
    for (const AbilityInfo& info : _abilityInfoList) {
        const auto found = _uniSlots.find(info.Ability.Get());
        if (found == _uniSlots.end())
            continue;
        const Ref<UniSlot>& slot = found->second;
        // Reaching the level exactly unlocks: with a value of 5, abilities at 3 and 5 are unlocked
        // and one at 7 is locked.
        const bool locked = data->Value < info.UnlockLevel;
        anyUnlocked = anyUnlocked || !locked;
        SceneObject& node = slot->Node();
        node.SetParent(locked ? _lockedAbilityContainer : _unlockedAbilityContainer);
        // Reset after the new parent is set, because position and scale are relative to it.
        node.SetLocalPosition(Vector3::Zero);
        node.SetLocalScale(Vector3::One);
        node.SetActive(true);
        slot->SetData(info.Ability, LaboratoryAbilityInfo::SlotData(info.Ability, !locked),
                      {this, &TechnologyMap::OnSlotClick});
    }
    // Hides the unlocked group when nothing is in it; the locked container is not switched here.
    if (_unlockedAbilityContainer)
        _unlockedAbilityContainer->SetActive(anyUnlocked);
}

// Gives an index into the ability list, or -1 when nothing is unlocked or there is no data. It
// walks the whole list instead of stopping at the first locked entry, so the points need not be
// sorted by level. With levels 2, 5 and 9 and a value of 6, the result is 1.
int32_t TechnologyMap::LastAvailableAbilitySlot() const {
    const Ptr<TechnologyData> data = Data();
    if (!data)
        return -1;
    int32_t last = -1;
    for (size_t i = 0; i < _abilityInfoList.size(); ++i)
        if (_abilityInfoList[i].UnlockLevel <= data->Value)
            last = static_cast<int32_t>(i);
    return last;
}

// Takes any index, the -1 of LastAvailableAbilitySlot included, and returns null for one outside
// the list or for an entry whose slot was not created.
Ref<UniSlot> TechnologyMap::GetSlot(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(_abilityInfoList.size()))
        return nullptr;
    const auto found = _uniSlots.find(_abilityInfoList[static_cast<size_t>(index)].Ability.Get());
    return found == _uniSlots.end() ? nullptr : found->second;
}

// The slot hands back the ability it was given in UpdateAbilities; anything else is ignored.
// Without technology data the ability opens as not equipped.
void TechnologyMap::OnSlotClick(const Ptr<Object>& clicked) {
    const Ptr<AbilityConfig> ability = clicked.As<AbilityConfig>();
    if (!ability)
        return;
    const Ptr<TechnologyData> data = Data();
    bool equipped = false;
    for (const AbilityInfo& info : _abilityInfoList)
        if (info.Ability == ability) {
            equipped = data && data->Value >= info.UnlockLevel;
            break;
        }
    LaboratoryAbilityInfo::Open(ability, equipped);
}

void LaboratoryUpgradeMap::Describe(Fields<LaboratoryUpgradeMap>& f) {
    f.Base<ScreenBehaviour>();
    f("_technologyMaps", &LaboratoryUpgradeMap::_technologyMaps);
    f("_levelsContent", &LaboratoryUpgradeMap::_levelsContent);
    f("_levelPrefab", &LaboratoryUpgradeMap::_levelPrefab);
    f("_scrollRect", &LaboratoryUpgradeMap::_scrollRect);
    f("_contentPanel", &LaboratoryUpgradeMap::_contentPanel);
    f.Method("BackClickAction", &LaboratoryUpgradeMap::BackClickAction);
    f.Method("OnStatHelpClicked", &LaboratoryUpgradeMap::OnStatHelpClicked);
}

void LaboratoryUpgradeMap::OnCreate() {
    LoadLevels();
}

void LaboratoryUpgradeMap::LoadLevels() {
    const Ref<SceneObject> prefab = _levelPrefab.Id().Valid() ? _levelPrefab.Config() : nullptr;
    const Ref<ITechnologyManager> technology = AppController::Technology();
    if (!prefab || !technology || technology->Technologies().empty())
        return;
    // The labels come from the first technology alone, so they fit the other columns as long as
    // those unlock abilities at the same levels.
    const Ptr<TechnologyData>& first = technology->Technologies().front();
    if (!first || !first->Config)
        return;
    // Without a linked container the labels go under the screen's own node.
    const Ref<SceneObject> parent = _levelsContent ? _levelsContent : Ref<SceneObject>(&Node());
    ForEachAbilityPoint(*first->Config, [&](const Ptr<AbilityConfig>&, int32_t level) {
        const Ref<SceneObject> spawned = Instantiate(prefab, parent);
        if (const Ref<LaboratoryAbilityLevel> label =
                spawned ? spawned->GetComponent<LaboratoryAbilityLevel>() : nullptr)
            label->SetLevel(level);
    });
}

void LaboratoryUpgradeMap::BeforeOpen() {
    ScreenBehaviour::BeforeOpen();
    // The furthest row over all columns, looked up in the first column, whose slot stands for the
    // whole row. Results of 1, 3 and -1 give 3, the first column's fourth slot; if that column is
    // shorter, there is no target and no scroll. The columns are updated before this, as the
    // scroll measures where their slots now are.
    int32_t index = -1;
    for (const Ref<TechnologyMap>& column : _technologyMaps)
        if (column) {
            column->UpdateAbilities();
            index = std::max(index, column->LastAvailableAbilitySlot());
        }
    if (_technologyMaps.empty() || !_technologyMaps.front())
        return;
    if (const Ref<UniSlot> target = _technologyMaps.front()->GetSlot(index))
        ScrollTo(target);
}

// The target's row to the middle of the view, as far as the content reaches.
void LaboratoryUpgradeMap::ScrollTo(const Ref<UniSlot>& target) {
    if (!_scrollRect || !_contentPanel)
        return;
    RectTransform& content = RectTransform::Of(*_contentPanel);
    // UpdateAbilities has just moved slots between containers, so the layout is rebuilt before any
    // position is read; the old positions would give a wrong distance.
    CanvasSystem::RebuildNow(RectTransform::Of(_scrollRect->Node()));
    const SceneObject& view = _scrollRect->Node();
    // Both points are taken in the view's own space, so their difference is how far the target
    // lies below the content's position, however far the content is scrolled at the moment.
    const float a = view.InverseTransformPoint(_contentPanel->Position()).y;
    const float b = view.InverseTransformPoint(target->Node().Position()).y;
    const float h = _scrollRect->Viewport().Height();
    const float d = a - b;
    if (d <= h / 2)
        return;
    // With a view of 600 and content of 2000, the room is 1400: a target 900 down scrolls to 600,
    // while one 1900 down would need 1600 and is held at 1400. Content shorter than the view has a
    // room of 0, which keeps the clamp's upper bound from falling below its lower one.
    const float room = std::max(0.0f, content.Height() - h);
    content.SetAnchoredPosition({content.AnchoredPosition().x, std::clamp(d - h / 2, 0.0f, room)});
}

// Without a linked help popup the click does nothing.
void LaboratoryUpgradeMap::OnStatHelpClicked() {
    const PrefabId help = UIPrefabConfig::Instance()->InspectionStatsHelpPopup.Id();
    if (help.Valid())
        AppController::Window()->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(help), false, false);
}

} // namespace corvane
