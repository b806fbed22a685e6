/*
 * Lets the player pick a turret position on one carrier stage, try turrets on it and install or
 * remove them. WinOpen and Bind attach the window to the lobby's stage, WinClose detaches it, and
 * ChangeStage runs all three to move to another stage. The state to keep consistent is the
 * selected slot index (-1 for none), the turret installed there and the turret chosen but perhaps
 * not yet written. Choosing changes just the preview; ActionInstallClick and AutoArrangeTurrets
 * write to the platform manager, and the views are repainted from the result.
 */
#include "game/presentation/screens/defence_turret/defence_turret_window.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/material.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/engine_utils/input/clickable_object.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_yes_no_data.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/carrier/arsenal_utility.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/i_carrier_draft.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/carrier/platforms/platform_stats_config.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/model/carrier/slots/turret_slot.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/presentation/kit/carrier/platform_stat.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/utility/platform_ui_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/screens/defence_turret/stage_view.h"
#include "game/presentation/screens/defence_turret/turret_class_slot.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/system/popup_yes_no.h"
#include "game/presentation/screens/system/warning_window.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<DefenceTurretWindow> registered;

using Extensions::Show;

// At least 1 even without a config or with a count of 0, so that StageCount() - 1 is a valid last
// index when the stage buttons wrap around.
int32_t StageCount() {
    const Ptr<CarrierMechanicsConfig>& mechanics = CarrierMechanicsConfig::Instance();
    return mechanics ? std::max(mechanics->MaxStageCount, 1) : 1;
}

// Two nulls count as the same, so an empty slot with nothing chosen reads as "no change".
// Otherwise the config ids decide, and two separate objects with one id match.
bool Same(const Ptr<TurretConfig>& a, const Ptr<TurretConfig>& b) {
    return a == b || (a && b && a->ConfigId() == b->ConfigId());
}

// Unlike Same, two nulls do not match here: a turret without a class must not be marked as
// belonging to a slot without one.
bool SameClass(const Ptr<TurretClassConfig>& a, const Ptr<TurretClassConfig>& b) {
    return a && b && a->ConfigId() == b->ConfigId();
}

} // namespace

void DefenceTurretWindow::Describe(Fields<DefenceTurretWindow>& f) {
    f.Base<SingleSceneScreenBehaviour>();
    f("_autoArrangeButton", &DefenceTurretWindow::_autoArrangeButton);
    f("_autoArrangeConfimPopup", &DefenceTurretWindow::_autoArrangeConfimPopup);
    f("_confirmAutoArrangeText", &DefenceTurretWindow::_confirmAutoArrangeText);
    f("_header", &DefenceTurretWindow::_header);
    f("_platformStat", &DefenceTurretWindow::_platformStat);
    f("_stageView", &DefenceTurretWindow::_stageView);
    f("_defaultSlot", &DefenceTurretWindow::_defaultSlot);
    f("_classSlotTemplate", &DefenceTurretWindow::_classSlotTemplate);
    f("_classBlock", &DefenceTurretWindow::_classBlock);
    f("_classContainer", &DefenceTurretWindow::_classContainer);
    f("_inventoryContainer", &DefenceTurretWindow::_inventoryContainer);
    f("_inventory", &DefenceTurretWindow::_inventory);
    f("_className", &DefenceTurretWindow::_className);
    f("_emptyList", &DefenceTurretWindow::_emptyList);
    f("_nothingSelected", &DefenceTurretWindow::_nothingSelected);
    f("_topGlow", &DefenceTurretWindow::_topGlow);
    f("_bottomGlow", &DefenceTurretWindow::_bottomGlow);
    f("_installButton", &DefenceTurretWindow::_installButton);
    f("_avaliableMaterial", &DefenceTurretWindow::_avaliableMaterial);
    f("_unAvaliableMaterial", &DefenceTurretWindow::_unAvaliableMaterial);
    f("_slotSound", &DefenceTurretWindow::_slotSound);
    f("_chooseSound", &DefenceTurretWindow::_chooseSound);
    f("_installSound", &DefenceTurretWindow::_installSound);
    f("_uninstallSound", &DefenceTurretWindow::_uninstallSound);
    f("_allClassName", &DefenceTurretWindow::_allClassName);
    // The described name differs from the member's, so neither can be derived from the other when
    // one of them is renamed.
    f("_header_text", &DefenceTurretWindow::_headerFormat);
    f("_left", &DefenceTurretWindow::_left);
    f("_right", &DefenceTurretWindow::_right);
    f("_center", &DefenceTurretWindow::_center);
    f("_unequipText", &DefenceTurretWindow::_unequipText);
    f("_equipText", &DefenceTurretWindow::_equipText);
    f("_needEnergy", &DefenceTurretWindow::_needEnergy);
    f("_redColor", &DefenceTurretWindow::_redColor);
    f("_turretSlotTemplate", &DefenceTurretWindow::_turretSlotTemplate);
    f.Method("ActionInstallClick", &DefenceTurretWindow::ActionInstallClick);
    f.Method("ActionAutoArrangeTurrets", &DefenceTurretWindow::ActionAutoArrangeTurrets);
    f.Method("ActionLoadTestMode", &DefenceTurretWindow::ActionLoadTestMode);
    f.Method("ActionNextClick", &DefenceTurretWindow::ActionNextClick);
    f.Method("ActionPrevClick", &DefenceTurretWindow::ActionPrevClick);
    f.Method("OpenCore", &DefenceTurretWindow::OpenCore);
    f.Method("ActionBackPressed", &DefenceTurretWindow::ActionBackPressed);
}

const SceneObjectLinkSafe& DefenceTurretWindow::Prefab() {
    return UIPrefabConfig::Instance()->DefenceTurretWindow;
}

Ptr<DefenceTurretWindow::Data> DefenceTurretWindow::TurretData() const {
    return WindowData().As<Data>();
}

// Looked up again on each call, because ChangeStage can swap the id in the window's data. Null is
// a normal answer, for instance when the manager does not have the id, and callers check for it.
Ptr<IPlatformData> DefenceTurretWindow::Platform() const {
    const Ptr<Data> data = TurretData();
    const Ref<IPlatformManager> platforms = AppController::Platform();
    if (!data || !platforms || !platforms->HasPlatform(data->PlatformId))
        return nullptr;
    return platforms->GetPlatform(data->PlatformId);
}

void DefenceTurretWindow::Play(const SoundEventsChainLink& sound) {
    if (sound)
        if (const Ref<ISoundManager> sounds = AppController::Sound())
            sounds->Execute(sound.Config().Get(), Ref<Object>(this));
}

void DefenceTurretWindow::BeforeOpen() {
    _open = true;
    _currentTurretIndex = -1;
    SingleSceneScreenBehaviour::BeforeOpen();
    WinOpen();
}

// A scene that arrives after BeforeClose must not be bound: WinClose has already run, and nothing
// would take the callbacks off the lobby again.
void DefenceTurretWindow::SceneLoaded() {
    if (_open)
        Bind();
}

void DefenceTurretWindow::WinOpen() {
    // The fallback is stored in the member, so later openings and UpdateInventory find a valid
    // link.
    if (!_turretSlotTemplate.Id().Valid())
        _turretSlotTemplate = UIPrefabConfig::Instance()->TurretUniSlot;
    Show(_classBlock, false);
    Show(_installButton, false);
    // Subscribed before the data check, just as WinClose unsubscribes before its own, so the two
    // stay paired even when the window has no data.
    if (const Ref<ITurretManager> turrets = AppController::Turret())
        turrets->TurretsChangedEvent.Add(this, &DefenceTurretWindow::UpdateInventory);
    const Ptr<Data> data = TurretData();
    if (!data)
        return;
    if (const Ref<LobbyManager> lobby = AppController::Lobby()) {
        lobby->SetMenuType(PlatformUIUtility::GetStageTypeByIndex(data->PlatformIndex));
        lobby->SetStagePreview(data->PlatformIndex, Platform().Get());
    }
}

// Once the lobby's carrier is in: the stage's turret positions and the platform itself answer taps.
void DefenceTurretWindow::Bind() {
    const Ptr<Data> data = TurretData();
    const Ref<LobbyManager> lobby = AppController::Lobby();
    if (!data || !lobby)
        return;
    const int32_t stage = data->PlatformIndex;
    // The lobby keeps these settings per stage. WinClose undoes them with the index it finds in
    // the data, so PlatformIndex must not change between Bind and WinClose.
    lobby->SetTurretsCallback(stage, {this, &DefenceTurretWindow::ActionTurretSlot});
    lobby->SetEnabledTurretButtons(stage, true);
    lobby->ShowOutlines(stage, true);
    lobby->HoldObstacles(stage, true);
    _currentTurretIndex = -1;
    if (_stageView) {
        _stageView->Clear();
        // The stage view gets the install action too, so a marker on the stage can install or
        // remove a turret like the window's own button.
        _stageView->SetPlatformSlot(lobby->GetPlatformSlot(stage), {this, &DefenceTurretWindow::ActionInstallClick});
    }
    // Drops the handler of an earlier Bind first; otherwise a second run would listen twice to one
    // platform, or still listen to the platform left behind.
    if (_returnClick) {
        _returnClick->OnClickEvent.Remove(this, &DefenceTurretWindow::OnReturnClickEvent);
        _returnClick = nullptr;
    }
    if (const Ref<PlatformSlot> slot = lobby->GetPlatformSlot(stage))
        if ((_returnClick = slot->Node().GetComponent<ClickableObject>())) {
            _returnClick->SetRaycast(true);
            _returnClick->OnClickEvent.Add(this, &DefenceTurretWindow::OnReturnClickEvent);
        }
    const Ptr<IPlatformData> platform = Platform();
    if (!platform)
        return;
    // Stage 1 is the left one and 2 the right one; 0 and any other index take the centre's name.
    _platformName = LocalizedOrKey(stage == 1 ? _left : stage == 2 ? _right : _center);
    if (_header)
        _header->SetText(Args(LocalizedOrKey(_headerFormat), _platformName));
    if (_platformStat)
        _platformStat->SetData(*platform, false, nullptr, -1, true, true, true);
    UpdateInfo();
    CreateClassSlots();
    ShowInventory(false);
}

void DefenceTurretWindow::BeforeClose() {
    _open = false;
    WinClose();
    SingleSceneScreenBehaviour::BeforeClose();
}

// A close, like a change of stage, puts the uncommitted choice back on its slot and forgets it, so that neither this
// stage nor the next offers a turret that was never picked.
void DefenceTurretWindow::WinClose() {
    if (const Ref<ITurretManager> turrets = AppController::Turret())
        turrets->TurretsChangedEvent.Remove(this, &DefenceTurretWindow::UpdateInventory);
    const Ptr<Data> data = TurretData();
    const Ref<LobbyManager> lobby = AppController::Lobby();
    if (data && lobby) {
        const int32_t stage = data->PlatformIndex;
        lobby->RemoveTurretsCallback(stage, {this, &DefenceTurretWindow::ActionTurretSlot});
        lobby->SetEnabledTurretButtons(stage, false);
        lobby->ShowOutlines(stage, false);
        lobby->HoldObstacles(stage, false);
    }
    // The order matters: PutBackInstalled previews on the selected slot and needs both
    // _currentTurretIndex and _installedTurret, so they are reset after it.
    if (_currentTurretIndex >= 0) {
        PutBackInstalled();
        if (_stageView)
            _stageView->ShowFullMarker(_currentTurretIndex, false);
        SetSlotState(_currentTurretIndex, false);
        _currentTurretIndex = -1;
    }
    _installedTurret = nullptr;
    _config = nullptr;
    if (_stageView) {
        _stageView->Clear();
        _stageView->SetPlatformSlot(nullptr, {});
    }
    // The member is emptied before the handler is removed, so the next Bind starts with no old
    // click target to detach.
    if (const Ref<ClickableObject> click = std::exchange(_returnClick, nullptr)) {
        click->OnClickEvent.Remove(this, &DefenceTurretWindow::OnReturnClickEvent);
        click->SetRaycast(false);
    }
}

// Works on the selected slot and does nothing while there is none. A null turret shows the slot as
// empty; a null material is passed for installed turrets, while a turret on trial gets one of the
// two availability materials.
void DefenceTurretWindow::Preview(const Ptr<TurretConfig>& turret, const Ptr<Material>& material) const {
    const Ptr<Data> data = TurretData();
    if (const Ref<LobbyManager> lobby = AppController::Lobby(); lobby && data && _currentTurretIndex >= 0)
        lobby->PreviewTurretSpawn(data->PlatformIndex, _currentTurretIndex, turret, material);
}

// Takes the slot as a parameter instead of reading _currentTurretIndex, because ActionTurretSlot
// switches the new slot on before it stores its index. A negative slot is ignored.
void DefenceTurretWindow::SetSlotState(int32_t slot, bool active) const {
    const Ptr<Data> data = TurretData();
    if (const Ref<LobbyManager> lobby = AppController::Lobby(); lobby && data && slot >= 0)
        lobby->ChangeTurretState(data->PlatformIndex, slot, active);
}

// The installed turret goes back on the selected slot's preview, and the choice is dropped.
void DefenceTurretWindow::PutBackInstalled() {
    if (_currentTurretIndex >= 0 && !Same(_config, _installedTurret))
        Preview(_installedTurret, nullptr);
    _config = nullptr;
}

void DefenceTurretWindow::CreateClassSlots() {
    const Ptr<IPlatformData> platform = Platform();
    if (!platform)
        return;
    // The classes the platform's bonus counts, each listed once: entries that are null or do not
    // load are left out, and a class named by several entries is added the first time.
    std::vector<Ptr<TurretClassConfig>> bonusClasses;
    if (const Ptr<PlatformStatsConfig>& stats = platform->Stats(); stats && stats->ClassBonus)
        for (const auto& entry : OrEmpty(stats->ClassBonus->MinTurretsCount))
            if (const Ptr<TurretClassConfig> turretClass = entry ? entry->TurretClass.Load() : nullptr)
                if (std::ranges::none_of(bonusClasses, [&](const auto& c) { return SameClass(c, turretClass); }))
                    bonusClasses.push_back(turretClass);
    // Index 0 holds _defaultSlot, a field of the window that was not spawned here, so the clean-up
    // starts at 1 and leaves it in place.
    for (size_t i = 1; i < _slots.size(); ++i)
        if (_slots[i])
            DestroyOrMoveToPool(Ref<SceneObject>(&_slots[i]->Node()));
    _slots.clear();
    if (_defaultSlot) {
        // The slot without a class stands for all classes: UpdateInventory passes its null config
        // on as the filter, and the title falls back to _allClassName.
        _defaultSlot->SetData(nullptr, {this, &DefenceTurretWindow::UpdateSelectedSlot}, false, false);
        _slots.push_back(_defaultSlot);
    }
    const Ref<SceneObject> original = _classSlotTemplate.Id().Valid() ? _classSlotTemplate.Config() : nullptr;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    for (const auto& link : OrEmpty(CarrierMechanicsConfig::Instance()->TurretClassConfigs)) {
        const Ptr<TurretClassConfig> turretClass = link.Load();
        if (!original || !_classContainer || !turretClass)
            continue;
        const Ref<SceneObject> spawned = SpawnOrInstantiate(pool, original, _classContainer);
        const Ref<TurretClassSlot> slot = spawned ? spawned->GetComponent<TurretClassSlot>() : nullptr;
        if (!slot)
            continue;
        spawned->SetActive(true);
        // This mark reflects the turret known while the slots are built; UpdateClassSlots brings
        // it up to date after a slot is picked or a turret is written.
        const bool installed = _installedTurret && SameClass(_installedTurret->TurretClass.Config(), turretClass);
        const bool bonus = std::ranges::any_of(bonusClasses, [&](const auto& c) { return SameClass(c, turretClass); });
        slot->SetData(turretClass, {this, &DefenceTurretWindow::UpdateSelectedSlot}, installed, bonus);
        _slots.push_back(slot);
    }
    _currentClass = _defaultSlot;
}

void DefenceTurretWindow::UpdateClassSlots() {
    for (const Ref<TurretClassSlot>& slot : _slots)
        if (slot)
            slot->ShowSetSlot(_installedTurret && slot->Config() &&
                              SameClass(_installedTurret->TurretClass.Config(), slot->Config()));
}

// Handles three cases. With no slot selected, the tapped one becomes selected; a tap on the
// selected slot deselects it and hides the inventory; a tap on another slot moves the selection
// there. Going from slot 0 to slot 2, for example, marks 0 inactive and 2 active, then loads the
// turret installed in 2.
void DefenceTurretWindow::ActionTurretSlot(int index) {
    Play(_slotSound);
    const Ref<LobbyManager> lobby = AppController::Lobby();
    // An unwritten choice is undone by choosing the installed turret again. It has to happen while
    // the index still names the old slot. Since the two turrets differ here, TurretSelected cannot
    // take its install branch.
    if (_currentTurretIndex >= 0 && !Same(_config, _installedTurret))
        TurretSelected(_installedTurret);
    if (_currentTurretIndex >= 0) {
        if (_currentTurretIndex == index) {
            if (_stageView)
                _stageView->ShowFullMarker(index, false);
            ShowInventory(false);
            SetSlotState(_currentTurretIndex, false);
            _installedTurret = nullptr;
            _currentTurretIndex = -1;
            _config = nullptr;
            UpdateInfo();
            return;
        }
        // Must be cleared before the new slot is shown: UpdateInventory fills in the installed
        // turret just when _config is null, and would otherwise offer the old slot's turret here.
        _config = nullptr;
        if (_stageView)
            _stageView->ShowFullMarker(_currentTurretIndex, false);
        SetSlotState(_currentTurretIndex, false);
    }
    if (_stageView)
        _stageView->ShowFullMarker(index, true);
    SetSlotState(index, true);
    _currentTurretIndex = index;
    const Ptr<IPlatformData> platform = Platform();
    if (!platform)
        return;
    // Null for an empty slot; the inventory then opens with nothing chosen and the install button
    // hidden.
    _installedTurret = platform->GetTurretConfig(index);
    if (_currentClass)
        _currentClass->SetSelected(false);
    // Each newly selected slot starts with the unfiltered list, whatever class was picked for the
    // slot before.
    _currentClass = _defaultSlot;
    if (_currentClass)
        _currentClass->SetSelected(true);
    // Opening the slot counts as having seen its turret, so it loses both "new" marks before the
    // inventory is drawn.
    if (_installedTurret)
        if (const Ref<ITurretManager> turrets = AppController::Turret()) {
            turrets->RemoveNewTurret(_installedTurret);
            turrets->RemoveNewBuyableTurret(_installedTurret);
        }
    if (_className)
        _className->SetText(LocalizedOrKey(_allClassName));
    ShowInventory(true);
    UpdateClassSlots();
    UpdateInventory();
}

// A tap on the platform outside its turrets deselects the slot and drops the choice, as a second tap on the slot does.
void DefenceTurretWindow::OnReturnClickEvent(int) {
    // Preview reads the selected index, so the installed turret is put back before the index
    // becomes -1. Clearing _config and _installedTurret ahead of UpdateInfo makes the stats and
    // markers repaint without a choice.
    if (_currentTurretIndex >= 0) {
        Preview(_installedTurret, nullptr);
        SetSlotState(_currentTurretIndex, false);
    }
    _config = nullptr;
    _installedTurret = nullptr;
    _currentTurretIndex = -1;
    UpdateInfo();
    ShowInventory(false);
}

void DefenceTurretWindow::UpdateSelectedSlot(TurretClassSlot& slot) {
    if (_currentClass)
        _currentClass->SetSelected(false);
    _currentClass = Ref<TurretClassSlot>(&slot);
    slot.SetSelected(true);
    if (_className)
        _className->SetText(slot.Config() ? LocalizedOrKey(slot.Config()->Title) : LocalizedOrKey(_allClassName));
    // Runs before UpdateInfo because it may set _config to the installed turret, and UpdateInfo
    // hands _config to the stats and the stage view.
    UpdateInventory();
    UpdateInfo();
    if (_stageView)
        _stageView->ShowFullMarker(_currentTurretIndex, _config != nullptr);
}

// An exact fit is enough: with 5 energy left a turret costing 5 can go in and one costing 6
// cannot. Without a platform or a turret the answer is no.
bool DefenceTurretWindow::CanChangeTurret(const Ptr<TurretConfig>& turret) const {
    const Ptr<IPlatformData> platform = Platform();
    return platform && turret && platform->GetEnergyLeft(_currentTurretIndex) >= turret->EnergyCost;
}

// Also the handler of TurretsChangedEvent, so it can run with no slot selected. The list is then
// still refilled, but inventoryShown keeps the glows, the empty note and the install button
// hidden.
void DefenceTurretWindow::UpdateInventory() {
    const Ref<ITurretManager> turrets = AppController::Turret();
    if (!turrets)
        return;
    const Ptr<AbilityConfig> ability = ArsenalUtility::GetTurretClassAbility();
    const Ptr<TurretClassConfig> filter = _currentClass ? _currentClass->Config() : nullptr;
    std::vector<Ptr<TurretConfig>> shown;
    for (const Ptr<TurretConfig>& turret : turrets->GetTurretsByClass(filter))
        if (turret && turrets->TurretAvailable(turret))
            shown.push_back(turret);
    const bool inventoryShown = _currentTurretIndex >= 0;
    Show(_emptyList, inventoryShown && shown.empty());
    Show(_topGlow, inventoryShown && !shown.empty());
    Show(_bottomGlow, inventoryShown && !shown.empty());
    // With nothing chosen yet, the installed turret becomes the choice. It shows as selected, and
    // the button offers to remove it.
    if (!_config && _installedTurret)
        _config = _installedTurret;
    const Ref<SceneObject> original = _turretSlotTemplate.Id().Valid() ? _turretSlotTemplate.Config() : nullptr;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    // Widgets are reused by position, and the loop covers the longer of the two lists. With 5
    // turrets and 3 widgets, two more are spawned; with 2 turrets and 5 widgets, the last three
    // are hidden and kept for later.
    for (size_t i = 0; i < std::max(shown.size(), _turretSlots.size()); ++i) {
        if (i >= shown.size()) {
            if (_turretSlots[i])
                _turretSlots[i]->Node().SetActive(false);
            continue;
        }
        if (i >= _turretSlots.size()) {
            const Ref<SceneObject> spawned =
                !original || !_inventoryContainer ? nullptr : SpawnOrInstantiate(pool, original, _inventoryContainer);
            // A failed spawn still stores a null, so that widget i keeps matching turret i; such a
            // position is skipped from then on.
            _turretSlots.push_back(spawned ? spawned->GetComponent<UniSlot>() : nullptr);
        }
        const Ref<UniSlot>& slot = _turretSlots[i];
        if (!slot)
            continue;
        const Ptr<TurretConfig>& turret = shown[i];
        // TurretSelected and ActionInstallClick play the window's own sounds for this tap, so the
        // button's sound is turned off.
        if (const Ref<ButtonController> button = slot->SlotButton())
            button->SetForceDisableSound(true);
        slot->Node().SetActive(true);
        const Ptr<UnislotData> data = turret->GetSlotData();
        data->Selected = Same(turret, _config);
        data->IsNewItem = turrets->IsNewTurret(turret) || turrets->IsNewBuyableTurret(turret);
        data->Equiped = Same(turret, _installedTurret);
        data->IsMegaBorder = ability && SameClass(ability->TurretClass.Config(), turret->TurretClass.Config());
        // The red colour marks a turret that the energy left for the selected slot cannot carry.
        // It can still be chosen and previewed, but not installed.
        data->StatColor = CanChangeTurret(turret) ? Color::White : _redColor;
        // The lambda captures turret by value, so it holds its own pointer. The reference points
        // into the local list, which is gone when the tap comes.
        slot->SetData(turret, data, {this, [this, turret](const Ptr<Object>&) { TurretSelected(turret); }});
    }
    Show(_installButton, inventoryShown && _config != nullptr);
    if (_installButton && _config) {
        const bool installed = Same(_config, _installedTurret);
        _installButton->SetLabel(LocalizedOrKey(installed ? _unequipText : _equipText));
        // The installed case is tested first because removing a turret needs no energy; an energy
        // check before it could block the removal.
        _installButton->SetState(installed                  ? ButtonState::Normal
                                 : CanChangeTurret(_config) ? ButtonState::CallToAction
                                                            : ButtonState::Disabled);
    }
}

// Choosing the turret that is already chosen acts as the install button. As UpdateInventory
// preselects the installed turret, a first tap on that one removes it, while another turret takes
// one tap to preview and a second to install. The null check lets ActionTurretSlot pass null to go
// back to an empty slot without writing anything.
void DefenceTurretWindow::TurretSelected(const Ptr<TurretConfig>& turret) {
    if (turret && Same(turret, _config) && _currentTurretIndex >= 0)
        return ActionInstallClick();
    Play(_chooseSound);
    _config = turret;
    if (const Ref<ITurretManager> turrets = AppController::Turret(); turrets && turret) {
        turrets->RemoveNewTurret(turret);
        turrets->RemoveNewBuyableTurret(turret);
    }
    UpdateInfo();
    if (_stageView && _config)
        _stageView->ShowFullMarker(_currentTurretIndex, true);
    // Follows the removal of the "new" marks above, so the class slots recheck their notifications
    // against the updated state.
    if (_defaultSlot)
        _defaultSlot->CheckNotification();
    // Three looks for the preview: no special material when the turret is the installed one, the
    // available material when the energy suffices, and the unavailable one when it does not.
    Preview(turret, Same(turret, _installedTurret) ? nullptr
                    : CanChangeTurret(turret)      ? _avaliableMaterial
                                                   : _unAvaliableMaterial);
    SetSlotState(_currentTurretIndex, true);
    for (const Ref<TurretClassSlot>& slot : _slots)
        if (slot)
            slot->CheckNotification();
    // A null choice comes just from ActionTurretSlot, on its way to another slot or to none, and
    // needs no refill of the list at this point.
    if (_config)
        UpdateInventory();
}

// Reached from the install button, from a second tap on the chosen turret and from the stage
// view's markers. If the choice equals the installed turret it is removed, otherwise it is
// installed in the selected slot.
void DefenceTurretWindow::ActionInstallClick() {
    const Ptr<Data> data = TurretData();
    const Ref<IPlatformManager> platforms = AppController::Platform();
    // A marker's popup answers here as well, also while no slot is selected: there is nothing to write then.
    if (!data || !platforms || _currentTurretIndex < 0)
        return;
    if (Same(_config, _installedTurret)) {
        // The window's own state and the preview change after the update has been accepted. A
        // refused one returns early and leaves the choice as it was.
        if (!platforms->PlatformUpdate(data->PlatformId, nullptr, _currentTurretIndex) || !Platform())
            return;
        Play(_uninstallSound);
        _installedTurret = nullptr;
        _config = nullptr;
        Preview(nullptr, nullptr);
    } else {
        // Energy is checked before the manager is called, so a turret that is too expensive gives
        // a warning and the platform is not touched. The choice stays on preview.
        if (!CanChangeTurret(_config))
            return WarningWindow::Show(Localized(_needEnergy), true);
        if (!platforms->PlatformUpdate(data->PlatformId, _config, _currentTurretIndex) || !Platform())
            return;
        Play(_installSound);
        // From here on Same(_config, _installedTurret) holds, so the refresh in AfterEdit turns
        // the button to "unequip" and a later close has no preview to put back.
        _installedTurret = _config;
        Preview(_config, nullptr);
    }
    SetSlotState(_currentTurretIndex, true);
    AfterEdit();
}

// Needs _installedTurret and _config to be settled already, since the class marks, the list and
// the button are derived from them. The platform is fetched after the write, so the markers show
// the set that was stored.
void DefenceTurretWindow::AfterEdit() {
    UpdateInfo();
    UpdateClassSlots();
    UpdateInventory();
    const Ptr<IPlatformData> platform = Platform();
    if (_stageView && platform) {
        const std::vector<Ptr<TurretConfig>>& installed = platform->TurretConfigs();
        for (size_t i = 0; i < installed.size(); ++i)
            _stageView->UpdateMarkerData(static_cast<int32_t>(i), installed[i], platform->Id());
        _stageView->ShowFullMarker(_currentTurretIndex, true);
    }
}

// Calculated from the full energy capacity, not from what is left, because the result replaces the
// whole installed set. Empty when the platform, its geometry or the turret manager is missing; a
// platform without a class bonus is given a default-constructed one.
std::vector<Ptr<TurretConfig>> DefenceTurretWindow::BestSet() const {
    const Ptr<IPlatformData> platform = Platform();
    const Ref<ITurretManager> turrets = AppController::Turret();
    if (!platform || !turrets || !platform->Geometry())
        return {};
    const Ptr<PlatformStatsConfig>& stats = platform->Stats();
    const PlatformStatsBonus bonus = stats && stats->ClassBonus ? *stats->ClassBonus : PlatformStatsBonus{};
    return turrets->GetBestTurrets(bonus, platform->GetEnergyCapacity(), platform->Geometry()->TurretsCount);
}

// The best set differs from the installed one as a bag of turrets; the slots they stand in do not count.
bool DefenceTurretWindow::IsAutoArrangeAvailable() const {
    const Ptr<IPlatformData> platform = Platform();
    if (!platform)
        return false;
    std::vector<Ptr<TurretConfig>> best = BestSet();
    // Nulls stand for empty slots and are dropped on both sides, so that just real turrets are
    // counted.
    std::erase(best, nullptr);
    std::vector<Ptr<TurretConfig>> installed = platform->TurretConfigs();
    std::erase(installed, nullptr);
    if (best.size() != installed.size())
        return true;
    for (const Ptr<TurretConfig>& turret : installed) {
        const auto found = std::ranges::find_if(best, [&](const Ptr<TurretConfig>& b) { return Same(b, turret); });
        if (found == best.end())
            return true;
        // One match is taken out per installed turret, so duplicates count. With A, A installed
        // and A, B as the best set, the first A uses up the match, the second finds none, and the
        // answer is true.
        best.erase(found);
    }
    // Reached with equal sizes and one removal per installed turret, so best is empty here and the
    // answer is false.
    return !best.empty();
}

// A hidden button is skipped, which spares the search for the best set. For this reason
// ShowInventory switches the button's visibility before calling here.
void DefenceTurretWindow::UpdateAutoArrange() {
    if (!_autoArrangeButton || !_autoArrangeButton->Node().IsActive())
        return;
    const bool available = IsAutoArrangeAvailable();
    _autoArrangeButton->SetEnabled(available);
    _autoArrangeButton->SetState(available ? ButtonState::CallToAction : ButtonState::Disabled);
}

// Asks first: nothing is written until the popup's yes answer calls AutoArrangeTurrets. Without a
// popup of its own in the content, the window uses the common yes/no prefab.
void DefenceTurretWindow::ActionAutoArrangeTurrets() {
    auto data = Make<PopupYesNo::Data>();
    data->LocalizationData = _confirmAutoArrangeText;
    data->YesCallback = {this, &DefenceTurretWindow::AutoArrangeTurrets};
    const PrefabId content =
        _autoArrangeConfimPopup.Id().Valid() ? _autoArrangeConfimPopup.Id() : PopupYesNo::Prefab().Id();
    AppController::Window()->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(content, std::move(data)), false,
                                        false);
}

void DefenceTurretWindow::AutoArrangeTurrets() {
    const Ptr<Data> data = TurretData();
    const Ref<IPlatformManager> platforms = AppController::Platform();
    const Ref<LobbyManager> lobby = AppController::Lobby();
    if (!data || !platforms || !Platform())
        return;
    const std::vector<Ptr<TurretConfig>> best = BestSet();
    // The whole set goes over in one update; a turret's position in best is the slot it goes to.
    platforms->PlatformUpdate(data->PlatformId, best);
    if (lobby)
        for (size_t i = 0; i < best.size(); ++i) {
            // Each slot is emptied before its new turret is spawned, so a null entry in the set
            // leaves an empty slot instead of the turret that stood there.
            lobby->PreviewTurretSpawn(data->PlatformIndex, static_cast<int32_t>(i), nullptr, nullptr);
            if (best[i])
                lobby->PreviewTurretSpawn(data->PlatformIndex, static_cast<int32_t>(i), best[i], nullptr);
            lobby->ChangeTurretState(data->PlatformIndex, static_cast<int32_t>(i), false);
        }
    // The auto-arrange button is shown while the inventory is hidden and no slot is selected, so
    // this selects slot 0 and does not toggle it off.
    ActionTurretSlot(0);
    // The selecting path of ActionTurretSlot ends without UpdateInfo, so the stats and markers for
    // the new set are drawn here.
    UpdateInfo();
}

// Passes the choice together with the slot index, so the stats and the stage view can take an
// unwritten turret into account. With no slot selected they get -1.
void DefenceTurretWindow::UpdateInfo() {
    const Ptr<IPlatformData> platform = Platform();
    if (_platformStat && platform)
        _platformStat->SetData(*platform, true, _config, _currentTurretIndex, true, true, true);
    if (const Ptr<Data> data = TurretData(); _stageView && data)
        _stageView->Repaint(_currentTurretIndex, _config, data->PlatformId);
}

// Switches between two states: the inventory for a selected slot, or the hint that nothing is
// selected together with the auto-arrange button.
void DefenceTurretWindow::ShowInventory(bool show) {
    Show(_classBlock, show);
    Show(_inventory, show);
    Show(_topGlow, show);
    Show(_bottomGlow, show);
    Show(_emptyList, show);
    Show(_installButton, show);
    Show(_nothingSelected, !show);
    Show(_autoArrangeButton, !show);
    UpdateAutoArrange();
    // The lines above turn on both the glows and the empty note; this call then keeps the ones
    // that fit the list. It reads _currentTurretIndex, so callers set the index before showing the
    // inventory.
    if (show)
        UpdateInventory();
}

// The turret's platform alone.
void DefenceTurretWindow::ActionLoadTestMode() {
    const Ptr<Data> data = TurretData();
    const Ref<CarrierManager> carrier = AppController::Carrier();
    PlatformUIUtility::FlyPractice(
        *this, data && carrier ? carrier->CarrierDraft().BuildFakeStages(data->PlatformIndex, data->PlatformId)
                               : std::nullopt);
}

// Moves the open window to another stage without closing it. A locked stage leads to its offer,
// and the window stays bound to the current one.
void DefenceTurretWindow::ChangeStage(int32_t index) {
    const Ref<CarrierManager> carrier = AppController::Carrier();
    const Ptr<Data> data = TurretData();
    if (!carrier || !data)
        return;
    if (carrier->IsLocked(index))
        return BattleshipClickRouter::OpenPlatformOffer(index);
    // Must come before the data is changed: WinClose reads the old PlatformIndex to take the
    // callbacks, outlines and obstacles off the stage being left.
    WinClose();
    if (const Ref<LobbyManager> lobby = AppController::Lobby())
        lobby->ToLobbyMenu(PlatformUIUtility::GetStageTypeByIndex(index), false);
    const Ptr<IPlatformData> onStage = carrier->CarrierDraft().GetPlatform(index);
    // An empty stage gets the invalid id; keeping the old one would show the previous stage's
    // platform under the new index.
    data->PlatformId = onStage ? onStage->Id() : PlatformId::Invalid;
    data->PlatformIndex = index;
    WinOpen();
    // Called directly, as this path does not go through BeforeOpen and does not wait for
    // SceneLoaded.
    Bind();
}

// Counts down and wraps: with 3 stages the order is 0, 2, 1, 0, that is centre, right, left,
// centre. With a single stage it stays on 0.
void DefenceTurretWindow::ActionNextClick() {
    const Ptr<Data> data = TurretData();
    const int32_t stage = data ? data->PlatformIndex : 0;
    ChangeStage(stage == 0 ? StageCount() - 1 : stage - 1);
}

// The reverse of ActionNextClick, counting up: with 3 stages 0, 1, 2, 0, that is centre, left,
// right, centre.
void DefenceTurretWindow::ActionPrevClick() {
    const Ptr<Data> data = TurretData();
    const int32_t stage = data ? data->PlatformIndex : 0;
    ChangeStage(stage >= StageCount() - 1 ? 0 : stage + 1);
}

void DefenceTurretWindow::OpenCore() {
    const SceneObjectLinkSafe& core = UIPrefabConfig::Instance()->ArsenalWindow;
    if (!core.Id().Valid())
        return Log::Error("[DefenceTurretWindow] The content has no core screen to open");
    BattleshipClickRouter::OpenScreen(core.Id(), nullptr);
}

void DefenceTurretWindow::ActionBackPressed() {
    // Puts the installed turret back on the preview before the platform window is asked for.
    // _config itself is left set; WinClose clears it.
    if (_currentTurretIndex >= 0 && !Same(_config, _installedTurret))
        Preview(_installedTurret, nullptr);
    const Ptr<Data> data = TurretData();
    const Ref<LobbyManager> lobby = AppController::Lobby();
    // Without a stage view to switch the markers off, the turret slots of the stage are
    // deactivated one by one.
    if (_stageView)
        _stageView->SetInactive();
    else if (data && lobby)
        if (const Ref<PlatformSlot> slot = lobby->GetPlatformSlot(data->PlatformIndex))
            for (const Ref<TurretSlot>& turret : slot->Turrets())
                if (turret)
                    turret->ChangeActiveState(false);
    // The platform window gets the stage and platform being edited; without window data it gets
    // stage 0 and no platform id.
    BattleshipClickRouter::OpenPlatformWindow(data ? data->PlatformIndex : 0,
                                              data ? std::optional<int32_t>(data->PlatformId.Id) : std::nullopt);
}

} // namespace corvane
