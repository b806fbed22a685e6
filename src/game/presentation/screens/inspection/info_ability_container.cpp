/*
 * Shows the abilities of a ship, a mate or the evolution card of either as a row of cells, with a
 * selector and a detail item for the current one. SetData picks the short or full kind of cell and
 * subscribes to drag events, UpdateInfo finds the config and rank, and UpdateAbilities fills the
 * cells. Cells are kept between updates, and _filled tells how many at the front of the list hold
 * current data. In short mode, drag events and selection meet in SetCurrentAbility and
 * MoveSelector. OnDisable drops the subscriptions but keeps the cells, while ResetData also gives
 * the cells back.
 */
#include "game/presentation/screens/inspection/info_ability_container.h"

#include "base/fields/fields.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/drag/drag_controller.h"
#include "game/presentation/screens/inspection/info_ability_items.h"
#include "game/presentation/screens/inspection/inspection_state_monitor.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<InfoAbilityContainer> registered;

using Extensions::Show;

// Compares addresses, not contents, so two separate configs with equal values count as different.
// Null entries never match.
bool Listed(const std::vector<Ptr<AbilityConfig>>& abilities, const AbilityConfig& ability) {
    return std::ranges::any_of(abilities, [&](const Ptr<AbilityConfig>& each) { return each.Get() == &ability; });
}

// Applied to current and later ranks alike, so an ability that fails here takes neither a cell nor
// a row number.
bool Shows(const AbilityConfig& ability) {
    return ability.Type != AbilityType::Hidden && ability.Available();
}

// Links that load nothing are dropped, so the result can be shorter than the input but holds no
// nulls. UpdateAbilities relies on this when it dereferences later-rank abilities without a test.
std::vector<Ptr<AbilityConfig>> Resolve(const std::vector<AbilityConfigLink>& links) {
    std::vector<Ptr<AbilityConfig>> abilities;
    for (const AbilityConfigLink& link : links)
        if (Ptr<AbilityConfig> ability = link.Load())
            abilities.push_back(std::move(ability));
    return abilities;
}

void EnableButton(IInfoAbilityItem& cell, bool enabled) {
    if (const Ref<ButtonController> button = cell.CellButton())
        button->SetEnabled(enabled, false, false);
}

} // namespace

void InfoAbilityContainer::Describe(Fields<InfoAbilityContainer>& f) {
    f("Drag", &InfoAbilityContainer::Drag);
    f("CurrentMorePlate", &InfoAbilityContainer::CurrentMorePlate);
    f("CurrentAbilitySelector", &InfoAbilityContainer::CurrentAbilitySelector);
    f("NoAbilitiesLabel", &InfoAbilityContainer::NoAbilitiesLabel);
    f("AbilityItem", &InfoAbilityContainer::AbilityItem);
    f("Extended", &InfoAbilityContainer::Extended);
    f("Description", &InfoAbilityContainer::Description);
    f("ShowNextAbilities", &InfoAbilityContainer::ShowNextAbilities);
    f("_hideEmpty", &InfoAbilityContainer::_hideEmpty);
    f("IsBlockButtonSelectedAbility", &InfoAbilityContainer::IsBlockButtonSelectedAbility);
    f("TargetSlotsCount", &InfoAbilityContainer::TargetSlotsCount);
}

// Gives null when there is no app container, so each caller tests the result before touching its
// events.
Ref<InspectionStateMonitor> InfoAbilityContainer::Monitor() const {
    const Ptr<IContainer>& container = AppContainerHolder::Container();
    return container ? container->GetOptional<InspectionStateMonitor>() : nullptr;
}

// A container without a Drag counts as collapsed, so its updates skip the fade.
bool InfoAbilityContainer::Expanded() const {
    return Drag && Drag->GetState();
}

// The bound is the list size, not _filled, so this can also return a spare hidden cell. Callers
// that want current cells only must limit the index by _filled themselves.
IInfoAbilityItem* InfoAbilityContainer::CellAt(size_t index) const {
    if (index >= _abilitiesList.size() || !_abilitiesList[index])
        return nullptr;
    return dynamic_cast<IInfoAbilityItem*>(_abilitiesList[index].Get());
}

std::vector<IInfoAbilityItem*> InfoAbilityContainer::ShownCells() const {
    std::vector<IInfoAbilityItem*> cells;
    for (size_t i = 0; i < _filled; ++i)
        if (IInfoAbilityItem* cell = CellAt(i))
            cells.push_back(cell);
    return cells;
}

int32_t InfoAbilityContainer::ShownPlaceholders() const {
    // Counts active cells rather than the list size, because hidden placeholders stay in the list
    // for reuse.
    return static_cast<int32_t>(std::ranges::count_if(
        _emptyAbilitiesList, [](const Ref<SceneObject>& cell) { return cell && cell->IsActive(); }));
}

void InfoAbilityContainer::ApplyObject(const Ptr<Object>& object) {
    // The empty callback replaces one given by an earlier call.
    UpdateAbilityContainer(object, InfoAbilityShortItem::Prefab(), {});
}

void InfoAbilityContainer::UpdateAbilityContainer(const Ptr<Object>& currentObject, const SceneObjectLinkSafe& link,
                                                  Callback<void(int32_t)> callback) {
    // A fade still running would apply its older object after the newer one, so it is stopped
    // first.
    Tweens::Kill(_fade);
    if (!Expanded() || !Extended) {
        SetData(currentObject, link, std::move(callback));
        return;
    }
    const Ref<CanvasGroup> extended = Extended;
    // The data is swapped between fade-out and fade-in, so the cells change while the panel is
    // transparent. The fade-in is stored in _fade as well, which lets a later update or ResetData
    // stop it.
    _fade =
        Tweens::Fade(extended, 0, FadeOutSeconds)->OnComplete({this, [this, currentObject, link, callback, extended] {
                                                                   SetData(currentObject, link, callback);
                                                                   // Tested again because the panel may have gone while
                                                                   // the fade ran.
                                                                   if (extended)
                                                                       _fade = Tweens::Fade(extended, 1, FadeInSeconds);
                                                               }});
}

void InfoAbilityContainer::SetData(const Ptr<Object>& currentObject, const SceneObjectLinkSafe& link,
                                   Callback<void(int32_t)> callback) {
    // A null object changes nothing, not even the callback or the subscriptions; clearing is the
    // job of ResetData.
    if (!currentObject)
        return;
    _updateCallback = std::move(callback);
    // CreateAbility compares kept cells with this path but spawns from _abilityItemPrefab, so both
    // must name the same prefab. If they differed, cells made for one ability would be thrown out
    // while the next was being placed.
    _abilityItemPrefabPath = link;
    _object = currentObject;
    _type = CommonUtility::GetItemType(currentObject);
    const Ref<InspectionStateMonitor> monitor = Monitor();
    // Each handler is removed before it may be added, so repeated calls do not leave it subscribed
    // twice. For full cells the removal is all that happens, as they do not follow the drag.
    if (monitor)
        monitor->DragToggled.Remove(this, &InfoAbilityContainer::OnDragToggled);
    if (link.Id() == InfoAbilityShortItem::Prefab().Id()) {
        if (monitor) {
            monitor->DragToggled.Add(this, &InfoAbilityContainer::OnDragToggled);
            monitor->StartDragEvent.Remove(this, &InfoAbilityContainer::OnStartDrag);
            monitor->StartDragEvent.Add(this, &InfoAbilityContainer::OnStartDrag);
        }
        DragController::StateChanged.Remove(this, &InfoAbilityContainer::OnStateChanged);
        DragController::StateChanged.Add(this, &InfoAbilityContainer::OnStateChanged);
        _shortType = true;
        _abilityItemPrefab = link;
        if (const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance())
            _abilityEmptyItemPrefab = prefabs->InfoAbilityEmptyItem;
    } else {
        if (monitor)
            monitor->StartDragEvent.Remove(this, &InfoAbilityContainer::OnStartDrag);
        DragController::StateChanged.Remove(this, &InfoAbilityContainer::OnStateChanged);
        _shortType = false;
        _abilityItemPrefab = link;
    }
    // Must come before CheckAbility, which selects the first of the cells filled here.
    UpdateInfo();
    CheckAbility();
    if (Drag)
        Drag->SetForcedStage(true, currentObject);
}

// Shows a ready list with no object behind it. The null config means that no later-rank abilities
// are added, so the rank passed here has no effect.
void InfoAbilityContainer::SetData(const std::vector<Ptr<AbilityConfig>>& abilities) {
    if (const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance())
        _abilityItemPrefabPath = _abilityItemPrefab = prefabs->MenuInfoAbilityItem;
    _shortType = false;
    UpdateAbilities(abilities, nullptr, Rank::C);
}

void InfoAbilityContainer::UpdateInfo() {
    Ptr<ItemData> item;
    // A card stands for the mate or ship it evolves, so the abilities and rank come from that item
    // as the item manager holds it, not from the card.
    if (_type == ItemType::EvolutionCard) {
        const Ref<IItemManager> items = AppController::Item();
        if (const Ptr<MateConfig> mate = MateUtility::GetMateFromEvolutionCard(_object)) {
            item = items ? items->Item(*mate) : nullptr;
        } else if (const Ptr<ShipData> ship = ShipUtility::GetShipFromEvolutionCard(_object)) {
            item = items && ship->Config ? items->Item(*ship->Config) : nullptr;
        }
        if (!item || !item->Config)
            return;
        if (const Ptr<ItemRankInfo> info = item->Config->GetRankInfo(item->Rank))
            UpdateAbilities(Resolve(info->AvailableAbilities()), item->Config, item->Rank);
        return;
    }
    Ptr<ItemConfig> config;
    Rank rank = Rank::C;
    if (_type == ItemType::Mate) {
        const Ptr<MateData> mate = _object.As<MateData>();
        if (!mate || !mate->Item)
            return;
        config = mate->Config;
        rank = mate->Rank();
    } else if (_type == ItemType::Ship) {
        const Ptr<ShipData> ship = _object.As<ShipData>();
        config = ship->Config;
        rank = ship->Rank();
    } else {
        return;
    }
    const Ptr<ItemRankInfo> info = config ? config->GetRankInfo(rank) : nullptr;
    if (!info)
        return;
    UpdateAbilities(Resolve(info->AvailableAbilities()), config, rank);
}

void InfoAbilityContainer::UpdateAbilities(const std::vector<Ptr<AbilityConfig>>& abilities,
                                           const Ptr<ItemConfig>& config, Rank rank) {
    // This branch returns before _updateCallback. A callback with 0 therefore means that the list
    // had entries but none could be shown.
    if (abilities.empty()) {
        if (CurrentMorePlate)
            CurrentMorePlate->SetActive(Description && Description->Node().IsActive());
        Node().SetActive(false);
        if (AbilityItem)
            AbilityItem->Node().SetActive(false);
        Show(CurrentAbilitySelector, false);
        ClearAbilities();
        return;
    }
    // An earlier empty list may have switched the node off.
    Node().SetActive(true);
    if (AbilityItem)
        AbilityItem->Node().SetActive(true);
    int32_t filled = 0;
    std::vector<Ptr<AbilityConfig>> shown;
    // Skipped abilities do not advance the index, so cells and rows have no gaps: of three
    // abilities with the second hidden, the first gets cell 0 and row 1, the third cell 1 and row
    // 2.
    for (const Ptr<AbilityConfig>& ability : abilities) {
        if (!ability || !Shows(*ability))
            continue;
        CreateAbility(filled, filled + 1, ability, Rank::C, true);
        ++filled;
        shown.push_back(ability);
    }
    if (config && ShowNextAbilities && config->ItemRankInfo) {
        for (const Ptr<ItemRankInfo>& info : *config->ItemRankInfo) {
            if (!info || info->Rank <= rank)
                continue;
            for (const Ptr<AbilityConfig>& ability : Resolve(info->AvailableAbilities())) {
                // The test against the full current list also keeps out abilities that were hidden
                // there. The test against the shown ones gives an ability found at several later
                // ranks a single cell, with the rank that comes first in ItemRankInfo.
                if (!Shows(*ability) || ability->PrevRankAbility || Listed(abilities, *ability) ||
                    Listed(shown, *ability))
                    continue;
                CreateAbility(filled, filled + 1, ability, info->Rank, false);
                ++filled;
                shown.push_back(ability);
            }
        }
    }
    // Has to be set before the selection below, because MoveSelector visits only the first _filled
    // cells.
    _filled = static_cast<size_t>(filled);
    // Spare cells are hidden, not released, so a later and longer list can use them again.
    for (size_t i = _filled; i < _abilitiesList.size(); ++i)
        if (_abilitiesList[i])
            _abilitiesList[i]->Node().SetActive(false);

    if (Expanded()) {
        // The selection keeps its position where it can: with index 4 selected and only three
        // cells now filled, it goes back to 0.
        if (_currentAbilityIndex >= filled)
            _currentAbilityIndex = 0;
        IInfoAbilityItem* cell = filled > 0 ? CellAt(static_cast<size_t>(_currentAbilityIndex)) : nullptr;
        SetCurrentAbility(cell ? cell->ObjectAbility() : nullptr);
    }

    if (filled > 0)
        Show(NoAbilitiesLabel, false);
    // The clamp keeps the count from going negative when there are more abilities than slots.
    const int32_t empty = std::clamp(StripSlots - filled, 0, StripSlots);
    if (!_shortType || _hideEmpty) {
        ShowPlaceholders(0);
        if (filled == 0)
            Show(NoAbilitiesLabel, true);
    } else {
        if (filled > 0)
            Show(CurrentMorePlate, true);
        // True only when nothing was filled; the label then takes the place of a row made up of
        // placeholders alone.
        if (empty == StripSlots) {
            ShowPlaceholders(0);
            Show(NoAbilitiesLabel, true);
        } else {
            ShowPlaceholders(empty);
        }
    }
    // Called last, when cells and placeholders are settled, so the callback can read ShownCells
    // and ShownPlaceholders.
    if (_updateCallback)
        _updateCallback(filled);
}

// Gives null for an invalid or unresolved prefab, which callers must test. The pool manager is
// asked for only when an app container exists.
Ref<SceneObject> InfoAbilityContainer::Spawn(const SceneObjectLinkSafe& prefab) {
    const Ref<SceneObject> original = prefab.Id().Valid() ? prefab.Config() : nullptr;
    if (!original)
        return nullptr;
    const Ref<IPoolManager> pools = AppContainerHolder::Container() ? AppController::Pool() : nullptr;
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    const Ref<SceneObject> parent(&Node());
    return SpawnOrInstantiate(pool, original, parent);
}

void InfoAbilityContainer::CreateAbility(int32_t index, int32_t rowIndex, const Ptr<AbilityConfig>& config, Rank rank,
                                         bool avaliable) {
    // Cells of the other kind go back first, so that short and full cells never mix.
    std::erase_if(_abilitiesList, [&](const Ref<Component>& kept) {
        const auto* cell = kept ? dynamic_cast<const IInfoAbilityItem*>(kept.Get()) : nullptr;
        if (cell && cell->PrefabPath().Id() == _abilityItemPrefabPath.Id())
            return false;
        if (kept) {
            // The selected cell's button may be off, and a cell returned like that would carry the
            // blocked button to its next user.
            if (IsBlockButtonSelectedAbility)
                EnableButton(*const_cast<IInfoAbilityItem*>(cell), true);
            DestroyOrMoveToPool(Ref<SceneObject>(&kept->Node()));
        }
        return true;
    });
    while (_abilitiesList.size() <= static_cast<size_t>(index)) {
        const Ref<SceneObject> spawned = Spawn(_abilityItemPrefab);
        Ref<Component> cell;
        if (spawned) {
            if (const Ref<InfoAbilityShortItem> shortCell = spawned->GetComponent<InfoAbilityShortItem>())
                cell = shortCell;
            else if (const Ref<InfoAbilityItem> line = spawned->GetComponent<InfoAbilityItem>())
                cell = line;
            else
                DestroyOrMoveToPool(spawned);
        }
        // Leaving here matters: without a new cell the list does not grow, and the loop would
        // never end.
        if (!cell)
            return;
        _abilitiesList.push_back(cell);
    }
    IInfoAbilityItem* cell = CellAt(static_cast<size_t>(index));
    if (!cell)
        return;
    // A reused cell may still be hidden from a shorter list, and its place among the siblings may
    // differ from its index.
    cell->CellObject().SetActive(true);
    cell->CellObject().SetSiblingIndex(index);
    cell->SetData(config, rowIndex, rank, avaliable);
}

// Grows the list to the count but never shrinks it: with four kept and a count of 2, the first two
// are shown and the others hidden. A failed spawn ends the growth, so fewer may appear than asked
// for.
void InfoAbilityContainer::ShowPlaceholders(int32_t count) {
    while (static_cast<int32_t>(_emptyAbilitiesList.size()) < count) {
        const Ref<SceneObject> spawned = Spawn(_abilityEmptyItemPrefab);
        if (!spawned)
            break;
        _emptyAbilitiesList.push_back(spawned);
    }
    for (size_t i = 0; i < _emptyAbilitiesList.size(); ++i)
        if (const Ref<SceneObject>& cell = _emptyAbilitiesList[i]) {
            cell->SetActive(static_cast<int32_t>(i) < count);
            // Moves placeholders behind the ability cells, which may have been spawned after them.
            cell->SetAsLastSibling();
        }
}

void InfoAbilityContainer::ClearAbilities() {
    for (size_t i = 0; i < _abilitiesList.size(); ++i) {
        if (!_abilitiesList[i])
            continue;
        // Same reason as in CreateAbility: no cell goes back with its button blocked.
        if (IInfoAbilityItem* cell = CellAt(i); cell && IsBlockButtonSelectedAbility)
            EnableButton(*cell, true);
        DestroyOrMoveToPool(Ref<SceneObject>(&_abilitiesList[i]->Node()));
    }
    _abilitiesList.clear();
    _filled = 0;
    for (const Ref<SceneObject>& cell : std::exchange(_emptyAbilitiesList, {}))
        if (cell)
            DestroyOrMoveToPool(cell);
}

void InfoAbilityContainer::SetCurrentAbility(const Ptr<AbilityConfig>& ability) {
    // Choosing the same ability again does nothing, but null always passes, so the selector is
    // hidden even if nothing was selected.
    if (ability && ability == _currentAbility)
        return;
    _currentAbility = ability;
    // Full cells have no selector or detail item to update, so only the choice is remembered.
    if (!_shortType)
        return;
    if (!ability) {
        Show(CurrentAbilitySelector, false);
        return;
    }
    // Comes first because it sets _currentAbilityIndex, which the detail item is given next.
    MoveSelector();
    if (AbilityItem)
        AbilityItem->SetData(ability, _currentAbilityIndex, _currentRank, _avaliable);
    if (const Ref<RectTransform> rect = Node().GetComponent<RectTransform>())
        CanvasSystem::RebuildNow(*rect);
    if (Drag) {
        DragController::ChangeStage(true);
        Drag->UpdateToggled(true);
    }
}

void InfoAbilityContainer::MoveSelector() {
    for (size_t i = 0; i < _filled; ++i) {
        IInfoAbilityItem* cell = CellAt(i);
        if (!cell)
            continue;
        // With no current ability nothing matches, so every visited button that this loop controls
        // is enabled.
        const bool selected = _currentAbility && cell->ObjectAbility() == _currentAbility;
        if (selected) {
            _currentAbilityIndex = static_cast<int32_t>(i);
            if (CurrentAbilitySelector && cell->CellObject().IsActive()) {
                CurrentAbilitySelector->SetPosition(cell->CellObject().Position());
                // Without a Drag the selector is shown, although Expanded() treats that case as
                // collapsed.
                CurrentAbilitySelector->SetActive(!Drag || Drag->GetState());
            }
        }
        if (IsBlockButtonSelectedAbility)
            EnableButton(*cell, !selected);
    }
}

// Selects the first ability directly instead of through SetCurrentAbility, which would also switch
// the drag to its open stage.
void InfoAbilityContainer::CheckAbility() {
    if (!_shortType || _filled == 0)
        return;
    IInfoAbilityItem* first = CellAt(0);
    if (!first)
        return;
    _currentAbility = first->ObjectAbility();
    _currentAbilityIndex = 0;
    if (AbilityItem)
        AbilityItem->SetData(_currentAbility, 0, _currentRank, _avaliable);
    // The layout is rebuilt before MoveSelector, which copies the cell's position; otherwise the
    // selector could land where the cell was before the update.
    if (const Ref<RectTransform> rect = Node().GetComponent<RectTransform>())
        CanvasSystem::RebuildNow(*rect);
    MoveSelector();
}

void InfoAbilityContainer::OnDragToggled(bool state) {
    if (!state) {
        // Clearing the selection on closing lets the next opening pass the _currentAbility test
        // below and select the first cell.
        SetCurrentAbility(nullptr);
        return;
    }
    const Ref<InspectionStateMonitor> monitor = Monitor();
    // The monitor's event can reach containers of other objects, so only the one whose object is
    // current reacts, and a selection already made is kept.
    if (!monitor || monitor->CurrentObject() != _object || _currentAbility || _filled == 0)
        return;
    if (IInfoAbilityItem* first = CellAt(0))
        SetCurrentAbility(first->ObjectAbility());
}

void InfoAbilityContainer::OnStateChanged(bool) {
    _currentRank = Rank::C;
    _avaliable = true;
    // The selector's visibility depends on Drag->GetState(), so it is worked out again after each
    // change of state.
    MoveSelector();
}

void InfoAbilityContainer::Unsubscribe() {
    if (AppContainerHolder::Container())
        if (const Ref<InspectionStateMonitor> monitor = Monitor()) {
            monitor->DragToggled.Remove(this, &InfoAbilityContainer::OnDragToggled);
            monitor->StartDragEvent.Remove(this, &InfoAbilityContainer::OnStartDrag);
        }
    // This event belongs to the DragController class and not to the monitor, so it is dropped even
    // when the container or the monitor is gone.
    DragController::StateChanged.Remove(this, &InfoAbilityContainer::OnStateChanged);
}

void InfoAbilityContainer::ResetData() {
    _object = nullptr;
    Unsubscribe();
    // A pending fade would otherwise call SetData on completion and fill the container again after
    // the reset.
    Tweens::Kill(_fade);
    Show(CurrentAbilitySelector, false);
    Show(NoAbilitiesLabel, false);
    ClearAbilities();
}

void InfoAbilityContainer::OnDisable() {
    // Done before the stage is forced back, so a state change raised by that no longer reaches
    // this object. Enabling it again does not restore the handlers here; that takes another
    // SetData with an object.
    Unsubscribe();
    if (Drag)
        Drag->SetForcedStage(false, _object);
}

} // namespace corvane
