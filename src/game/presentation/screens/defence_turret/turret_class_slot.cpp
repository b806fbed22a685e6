#include "game/presentation/screens/defence_turret/turret_class_slot.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/model/carrier/arsenal_utility.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/presentation/kit/widgets/effects/gradient.h"

namespace corvane {
namespace {

const Registered<TurretClassSlot> registered;

using Extensions::Show;

bool SameClass(const Ptr<TurretClassConfig>& a, const Ptr<TurretClassConfig>& b) {
    return a && b && a->ConfigId() == b->ConfigId();
}

} // namespace

void TurretClassSlot::Describe(Fields<TurretClassSlot>& f) {
    f("_notifier", &TurretClassSlot::_notifier);
    f("_installedMark", &TurretClassSlot::_installedMark);
    f("_upIcon", &TurretClassSlot::_upIcon);
    f("_icon", &TurretClassSlot::_icon);
    f("_gradient", &TurretClassSlot::_gradient);
    f("_background", &TurretClassSlot::_background);
    f("_normalBackground", &TurretClassSlot::_normalBackground);
    f("_selectedBackground", &TurretClassSlot::_selectedBackground);
    f("_bonusTop", &TurretClassSlot::_bonusTop);
    f("_bonusBottom", &TurretClassSlot::_bonusBottom);
    f("_selectedTop", &TurretClassSlot::_selectedTop);
    f("_selectedBottom", &TurretClassSlot::_selectedBottom);
    f("_defaultTop", &TurretClassSlot::_defaultTop);
    f("_defaultBottom", &TurretClassSlot::_defaultBottom);
    f.Method("OnSlotClick", &TurretClassSlot::OnSlotClick);
}

void TurretClassSlot::Paint(Color first, Color second) {
    if (!_gradient)
        return;
    _gradient->FirstColor = first;
    _gradient->SecondColor = second;
    _gradient->MarkMesh();
}

void TurretClassSlot::SetData(Ptr<TurretClassConfig> turretClass, Callback<void(TurretClassSlot&)> click,
                              bool installed, bool hasBonus) {
    ClickEvent = std::move(click);
    ResetSlot();
    _hasBonus = hasBonus;
    const Ptr<AbilityConfig> ability = ArsenalUtility::GetTurretClassAbility();
    Show(_upIcon, ability && turretClass && SameClass(ability->TurretClass.Config(), turretClass));
    SetIcon(turretClass ? turretClass->Icon.Config() : nullptr);
    ShowSetSlot(installed);
    _config = std::move(turretClass);
    CheckNotification();
}

void TurretClassSlot::ResetSlot() {
    Show(_installedMark, false);
    Show(_upIcon, false);
    Paint(_defaultTop, _defaultBottom);
    if (_background)
        _background->SetSprite(_normalBackground);
}

void TurretClassSlot::SetIcon(Ptr<Sprite> sprite) {
    if (!_icon)
        return;
    _icon->Node().SetActive(sprite != nullptr);
    if (!sprite)
        return;
    _icon->SetSprite(std::move(sprite));
    if (_hasBonus)
        Paint(_bonusTop, _bonusBottom);
    else
        Paint(_defaultTop, _defaultBottom);
}

void TurretClassSlot::CheckNotification() {
    if (!_notifier)
        return;
    const Ref<ITurretManager> turrets = AppController::Turret();
    Show(_notifier, turrets && (turrets->HasNewBuyableTurrets(_config) || turrets->HasNewTurrets(_config)));
}

void TurretClassSlot::ShowSetSlot(bool value) {
    Show(_installedMark, value);
}

// The bottom colour goes first here, the other way round from SetIcon and ResetSlot.
void TurretClassSlot::SetSelected(bool selected) {
    if (_background)
        _background->SetSprite(selected ? _selectedBackground : _normalBackground);
    if (_hasBonus)
        Paint(_bonusBottom, _bonusTop);
    else if (selected)
        Paint(_selectedBottom, _selectedTop);
    else
        Paint(_defaultBottom, _defaultTop);
}

void TurretClassSlot::OnSlotClick() {
    if (ClickEvent)
        ClickEvent(*this);
}

} // namespace corvane
