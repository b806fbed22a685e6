/*
 * Builds and rebuilds the platform shown at one carrier position, with its turrets, and passes
 * taps and display changes on to them. UpdateView picks the data, falling back to the carrier
 * draft, and calls CreateView only when a rebuild is forced or something visible differs.
 * CreateView clears the old view, instantiates the platform, fills its spawners and slots, and
 * then sends the turrets through SpawnTurret. Later calls reach the turrets through Turrets(), a
 * cached scan of the platform instance that is dropped whenever the instance changes.
 */
#include "game/carrier/slots/platform_slot.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/physics/kinematic_body.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/app/app_controller.h"
#include "game/battle/combat/body.h"
#include "game/carrier/arsenal_utility.h"
#include "game/carrier/battle_log_manager.h"
#include "game/carrier/carrier_manager.h"
#include "game/carrier/i_carrier_draft.h"
#include "game/carrier/i_turret_manager.h"
#include "game/carrier/platforms/platform_config.h"
#include "game/carrier/platforms/platform_data.h"
#include "game/carrier/slots/turret_slot.h"
#include "game/carrier/turrets/turret_config.h"
#include "game/engine_utils/animation/common_spawner.h"
#include "game/mechanics/abilities/ability_config.h"
#include "game/ui/framework/i_window_manager.h"
#include "game/ui/framework/screen_behaviour.h"
#include "game/ui/framework/ui_prefab_config.h"
#include "game/ui/framework/window_data.h"
#include "game/ui/widgets/buttons/check_slider.h"

namespace corvane {

const Registered<NetworkSlot, PlatformSlot> registered;

namespace {

// Raiders' damage shows only on the lobby's base menu.
bool PlayWindowOnTop() {
    // A missing window manager, screen or window data counts as not on top.
    const Ref<IWindowManager> windows = AppController::Window();
    const Ref<ScreenBehaviour> screen = windows ? windows->CurrentScreen() : nullptr;
    return screen && screen->WindowData() &&
           screen->WindowData()->Prefab == UIPrefabConfig::Instance()->PlayWindow.Id();
}

int32_t PlayerCoreLevel() {
    const Ref<ITurretManager> turrets = AppController::Turret();
    return turrets ? turrets->CoreLevel() : 0;
}

} // namespace

void NetworkSlot::Describe(Fields<NetworkSlot>& f) {
    f("_prefab", &NetworkSlot::_prefab);
}

void PlatformSlot::Describe(Fields<PlatformSlot>& f) {
    f("_slotIndex", &PlatformSlot::_slotIndex);
    f("_abilityFx", &PlatformSlot::_abilityFx);
}

// The list is scanned on first use and kept until the platform is replaced or destroyed, or this
// component is disabled. Those steps free the vector, so a reference returned earlier must not be
// used after them. Without a platform nothing is cached, and the next call looks again.
const std::vector<Ref<TurretSlot>>& PlatformSlot::Turrets() {
    if (!_turrets) {
        if (!_platform) {
            static const std::vector<Ref<TurretSlot>> none;
            return none;
        }
        _turrets = _platform->GetComponentsInChildren<TurretSlot>(Inactive::Include);
    }
    return *_turrets;
}

void PlatformSlot::Init() {
    NotBuilt("the platform of a raided carrier");
}

void PlatformSlot::UpdateView(const IPlatformData* data, bool forceReload, bool simulated) {
    // Declared outside the block because data may point at what it holds until the end of the
    // method.
    Ptr<IPlatformData> draft;
    if (!data) {
        const Ref<CarrierManager> carrier = AppController::Carrier();
        draft = carrier ? carrier->CarrierDraft().GetPlatform(_slotIndex) : nullptr;
        if (!draft) {
            DestroyView();
            return;
        }
        data = draft.Get();
    }
    const Ref<BattleLogManager> logs = AppController::BattleLogs();
    const bool destroyed = logs && logs->CheckPlatformDestroy(_slotIndex) && PlayWindowOnTop();
    // CompareTurrets also fails without an instance, so a view that was destroyed is rebuilt even
    // when its config still matches. A change of simulated alone does not rebuild.
    if (!forceReload && _platformConfig == data->Geometry() && _isPlatformDestroyed == destroyed &&
        CompareTurrets(data->TurretConfigs()))
        return;
    // Stored before CreateView, because SpawnTurret reads it to choose between turret and wreck.
    _isPlatformDestroyed = destroyed;
    CreateView(data, simulated);
}

// Position matters: the same configs in another order are a difference, and so is a list of 3
// against 4 slots. Two nulls at one index match, so an empty position does not force a rebuild.
bool PlatformSlot::CompareTurrets(const std::vector<Ptr<TurretConfig>>& turretConfigs) {
    const std::vector<Ref<TurretSlot>>& turrets = Turrets();
    if (!_platform || turretConfigs.size() != turrets.size())
        return false;
    for (size_t i = 0; i < turrets.size(); ++i)
        if (!turrets[i] || turrets[i]->Config != turretConfigs[i])
            return false;
    return true;
}

void PlatformSlot::CreateView(const IPlatformData* data, bool simulated) {
    DestroyView();
    if (!data)
        return;
    _platformConfig = data->Geometry();
    CreatePlatform();
    if (!_platform)
        return;
    for (const Ref<CommonSpawner>& spawner : Node().GetComponentsInChildren<CommonSpawner>())
        spawner->Spawn();
    for (const Ref<NetworkSlot>& slot : Node().GetComponentsInChildren<NetworkSlot>())
        slot->Prefab().Instantiate(Ref<SceneObject>(&slot->Node()));
    // Runs after the spawners and slots so that the flag can reach bodies they bring, and before
    // the turrets, which are spawned last.
    for (const Ref<KinematicBody>& body : Node().GetComponentsInChildren<KinematicBody>())
        body->SetSimulated(simulated);
    CreateLobbyTurrets(data->TurretConfigs(), PlayerCoreLevel());
}

void PlatformSlot::DestroyView() {
    if (const Ref<SceneObject> platform = std::exchange(_platform, nullptr))
        platform->Destroy();
    _turrets.reset();
}

void PlatformSlot::CreatePlatform() {
    _platform = _platformConfig ? _platformConfig->Prefab.Instantiate(Ref<SceneObject>(&Node())) : nullptr;
    if (!_platform)
        Log::Error("Not initialized platform {0}", _slotIndex);
    else
        _platform->SetLocalPosition({});
    // The new instance has its own slots, so the next Turrets() call must scan again.
    _turrets.reset();
}

void PlatformSlot::CreateLobbyTurrets(const std::vector<Ptr<TurretConfig>>& turretConfigs, int32_t level) {
    const size_t count = Turrets().size();
    if (count == 0)
        return;
    // Has to be set before the loop, since SpawnTurret compares each turret's class with it.
    _abilityConfig = ArsenalUtility::GetTurretClassAbility();
    // The shorter list sets the limit: 5 slots and 3 configs fill slots 0 to 2 and leave 3 and 4
    // untouched.
    for (size_t i = 0; i < count && i < turretConfigs.size(); ++i)
        SpawnTurret(static_cast<int32_t>(i), turretConfigs[i], level);
    // Devices with rails and hammers come with the carrier in battle; the lobby's platforms have none to hold yet.
}

// Replaces whatever turret the slot holds. A null config leaves the position empty with its marker
// unlit, and an index outside the platform is ignored.
void PlatformSlot::SpawnTurret(int32_t index, const Ptr<TurretConfig>& config, int32_t level) {
    const std::vector<Ref<TurretSlot>>& turrets = Turrets();
    if (index < 0 || static_cast<size_t>(index) >= turrets.size() || !turrets[index])
        return;
    const Ref<TurretSlot> slot = turrets[index];
    slot->Clear();
    slot->ChangeActiveState(false);
    if (!config)
        return;
    const Ref<SceneObject> instance = config->Prefab.Instantiate(Ref<SceneObject>(&slot->Node()));
    // Called even when the instance is null, so that the slot records its config and
    // CompareTurrets finds it next time. The weapon collects its mounts here, which is why the
    // pause comes after.
    slot->InitTurret(instance, config, level);
    if (slot->Weapon())
        slot->Weapon()->SetPause(true);
    slot->DestroyVisual(_isPlatformDestroyed);
    if (!instance)
        return;
    if (_abilityConfig && _abilityConfig->TurretClass == config->TurretClass.Id())
        _abilityFx.Instantiate(instance);
    if (const Ref<Body> body = instance->GetComponentInChildren<Body>())
        body->SetEnabled(false);
    else
        Log::Warning("No body in {0}", instance->Name());
}

void PlatformSlot::AddTurretsCallback(const Callback<void(int)>& callback) {
    if (!callback)
        return;
    const std::vector<Ref<TurretSlot>>& turrets = Turrets();
    for (size_t i = 0; i < turrets.size(); ++i) {
        if (!turrets[i])
            continue;
        const int id = static_cast<int>(i);
        const std::vector<Ref<SceneObject>>& clickables = turrets[i]->ClickableObjects();
        if (clickables.empty()) {
            // With no listed objects the slot's own node takes the tap. A clickable found there is
            // reused and keeps its Id; only a new one is given the slot's index.
            Ref<ClickableObject> clickable = turrets[i]->Node().GetComponent<ClickableObject>();
            if (!clickable) {
                clickable = turrets[i]->Node().AddComponent<ClickableObject>();
                clickable->Id = id;
            }
            clickable->OnClickEvent.Add(callback);
            continue;
        }
        // Each call adds another clickable to every button.
        for (const Ref<SceneObject>& object : clickables) {
            if (!object)
                continue;
            const Ref<ClickableObject> clickable = object->AddComponent<ClickableObject>();
            clickable->Id = id;
            clickable->OnClickEvent.Add(callback);
        }
    }
}

void PlatformSlot::RemoveTurretsCallback(const Callback<void(int)>& callback) {
    // Every clickable found under the turret is visited, because repeated adds can leave several
    // on one button.
    for (const Ref<TurretSlot>& turret : Turrets())
        if (turret)
            for (const Ref<ClickableObject>& clickable : turret->Node().GetComponentsInChildren<ClickableObject>())
                clickable->OnClickEvent.Remove(callback);
}

void PlatformSlot::SetEnabledTurretButtons(bool value) {
    for (const Ref<TurretSlot>& turret : Turrets())
        if (turret)
            for (const Ref<ClickableObject>& clickable : turret->Node().GetComponentsInChildren<ClickableObject>())
                clickable->SetRaycast(value);
}

void PlatformSlot::ChangeTurretState(int32_t index, bool state) {
    const std::vector<Ref<TurretSlot>>& turrets = Turrets();
    if (index >= 0 && static_cast<size_t>(index) < turrets.size() && turrets[index])
        turrets[index]->ChangeActiveState(state);
}

void PlatformSlot::ShowOutlines(bool state) {
    for (const Ref<TurretSlot>& turret : Turrets())
        if (turret)
            turret->ShowOutline(state);
}

void PlatformSlot::PreviewTurretSpawn(int32_t turretIndex, const Ptr<TurretConfig>& config,
                                      const Ptr<Material>& material) {
    // The spawn comes first because the material goes onto the renderers of the turret now in the
    // slot.
    SpawnTurret(turretIndex, config, PlayerCoreLevel());
    const std::vector<Ref<TurretSlot>>& turrets = Turrets();
    if (turretIndex >= 0 && static_cast<size_t>(turretIndex) < turrets.size() && turrets[turretIndex])
        turrets[turretIndex]->SetTurretMaterial(material);
}

void PlatformSlot::PauseRailSlots(bool) {
    NotBuilt("holding a platform's rail movers, key-frame animations and targeting rails");
}

} // namespace corvane
