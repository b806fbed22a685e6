/*
 * Fills the content of one turret popup from the data object handed to the window. BeforeOpen runs
 * the base step and then UpdateInfo, which reads the turret once and writes header, slot card,
 * class, words and figures in a single pass. The part that depends on a platform comes last,
 * because it needs a valid slot index and platform data. The button hands the turret back through
 * the callback in the data, so the popup changes nothing on the platform itself.
 */
#include "game/presentation/screens/defence_turret/popup_turret_info.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/carrier/platforms/platform_stats_config.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/presentation/kit/slots/uni_slot.h"

#include <cmath>

namespace corvane {
namespace {

const Registered<PopupTurretInfo> registered;

using Extensions::Show;

void SetText(const Ref<Label>& label, std::string_view text) {
    if (label)
        label->SetText(text);
}

// Rounds before the cast, since the cast alone would cut 99.7 down to 99. Under the default
// rounding mode a half goes to the even neighbour: 12.5 gives "12" and 13.5 gives "14".
std::string Whole(float value) {
    return std::to_string(static_cast<int64_t>(std::nearbyint(value)));
}

} // namespace

void PopupTurretInfo::Describe(Fields<PopupTurretInfo>& f) {
    f.Base<PopupContent>();
    f("_classIcon", &PopupTurretInfo::_classIcon);
    f("_className", &PopupTurretInfo::_className);
    f("_damage", &PopupTurretInfo::_damage);
    f("_description", &PopupTurretInfo::_description);
    f("_energy", &PopupTurretInfo::_energy);
    f("_hitpoints", &PopupTurretInfo::_hitpoints);
    f("_unlockLevel", &PopupTurretInfo::_unlockLevel);
    f("_unlockedColor", &PopupTurretInfo::_unlockedColor);
    f("_nextLevelColor", &PopupTurretInfo::_nextLevelColor);
    f("_platformBonus", &PopupTurretInfo::_platformBonus);
    f("_notEnoughEnergy", &PopupTurretInfo::_notEnoughEnergy);
    f("_slot", &PopupTurretInfo::_slot);
    f("_unlockedTurret", &PopupTurretInfo::_unlockedTurret);
    f("_unlockTurretOnLevel", &PopupTurretInfo::_unlockTurretOnLevel);
    f("_unlockTurretNextLevel", &PopupTurretInfo::_unlockTurretNextLevel);
    f.Method("ActionBuyClick", &PopupTurretInfo::ActionBuyClick);
}

const SceneObjectLinkSafe& PopupTurretInfo::Prefab() {
    return UIPrefabConfig::Instance()->PopupTurretInfo;
}

void PopupTurretInfo::BeforeOpen() {
    PopupContent::BeforeOpen();
    UpdateInfo();
}

// Without data or a turret it returns at once, and the labels keep whatever they held before.
void PopupTurretInfo::UpdateInfo() {
    const Ptr<PopupTurretInfoData> data = GetData<PopupTurretInfoData>();
    const Ptr<TurretConfig> turret = data ? data->Config : nullptr;
    if (!turret)
        return;
    if (SetPopupHeader)
        SetPopupHeader(turret->Title);
    if (_slot) {
        const Ptr<UnislotData> slot = turret->GetSlotData();
        // Cleared before the data reaches the slot, so the card drawn inside this popup carries no
        // info prefab of its own.
        slot->InfoPrefab = {};
        _slot->SetData(turret, slot, {});
    }
    if (const Ptr<TurretClassConfig> turretClass = turret->TurretClass.Config()) {
        if (_classIcon)
            _classIcon->SetSprite(turretClass->Icon.Config());
        SetText(_className, LocalizedOrKey(turretClass->Title));
    }
    SetText(_energy, std::to_string(turret->EnergyCost));
    SetText(_description, LocalizedOrKey(turret->Description));
    // Both figures are taken at the level the opener put into the data, which need not be the core
    // level read further down.
    SetText(_hitpoints, Whole(turret->CurrentHitPoints(data->Level)));
    SetText(_damage, Whole(turret->CurrentDamage(data->Level)));
    if (_unlockLevel) {
        // The label's node is switched either way; its text and colour are set only when it is to
        // be shown and the turret manager exists.
        _unlockLevel->Node().SetActive(data->ShowUnlockLevel);
        const Ref<ITurretManager> turrets = AppController::Turret();
        if (data->ShowUnlockLevel && turrets) {
            const int32_t unlock = turrets->UnlockTurretLevel(turret);
            const int32_t core = turrets->CoreLevel();
            _unlockLevel->SetText(unlock == core + 1 ? LocalizedOrKey(_unlockTurretNextLevel)
                                  : unlock < core    ? Args(LocalizedOrKey(_unlockedTurret), unlock)
                                                     : Args(LocalizedOrKey(_unlockTurretOnLevel), unlock));
            // With the core at level 5, a turret unlocked at 5 or below takes the unlocked colour,
            // one at 6 the next-level colour, and one at 7 or above stays white.
            _unlockLevel->SetColor(core >= unlock       ? _unlockedColor
                                   : unlock == core + 1 ? _nextLevelColor
                                                        : Color::White);
        }
    }
    // A negative index or absent platform means the turret is shown on its own, so both platform
    // marks are hidden explicitly; otherwise they would keep their earlier state.
    if (data->TurretIndex < 0 || !data->PlatformdData)
        return ResetData();
    const Ptr<PlatformStatsConfig>& stats = data->PlatformdData->Stats();
    Show(_platformBonus, stats && stats->IsInfluencedBy(turret->TurretClass.Id()));
    // The comparison is strict: with 30 energy left a turret costing 30 still fits, and one
    // costing 31 raises the mark.
    Show(_notEnoughEnergy, data->PlatformdData->GetEnergyLeft(data->TurretIndex) < turret->EnergyCost);
}

void PopupTurretInfo::ResetData() {
    Show(_platformBonus, false);
    Show(_notEnoughEnergy, false);
}

// The callback runs before the popup closes, and the popup closes even when no callback was given.
void PopupTurretInfo::ActionBuyClick() {
    const Ptr<PopupTurretInfoData> data = GetData<PopupTurretInfoData>();
    if (data && data->ActionClick)
        data->ActionClick(data->Config);
    ActionClose();
}

} // namespace corvane
