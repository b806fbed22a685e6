/*
 * Decides whether anything can be upgraded, shows or hides the button accordingly and sends a
 * click to a matching screen. Repaint runs when the component is enabled and again when the
 * prologue finishes, and it stores one flag per kind of upgrade plus their sum, _canUpgrade.
 * OnClick reads those stored flags instead of asking the managers again, so it acts on the state
 * of the last Repaint. Whatever changes ships, mates, arsenal or technologies must therefore be
 * followed by a Repaint.
 */
#include "game/presentation/kit/widgets/buttons/button_upgrade_controller.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/carrier/arsenal_utility.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/economy/technologies/i_technology_manager.h"
#include "game/model/economy/technologies/technology_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"

namespace corvane {
namespace {

const Registered<ButtonUpgradeController> registered;

// Stops at the first technology that qualifies. A missing manager or a locked lab gives false
// before any config is loaded, and a link that loads nothing is skipped.
bool AnyTechnologyUpgradable() {
    const Ref<ITechnologyManager> technologies = AppController::Technology();
    if (!technologies || !technologies->IsLabUnlocked())
        return false;
    for (const TechnologyConfigLink& link : MechanicConfig::Instance()->Technologies)
        if (const Ptr<TechnologyConfig> technology = link.Load(); technology && technologies->CanBeUpgrade(*technology))
            return true;
    return false;
}

void OpenScreen(const SceneObjectLinkSafe& screen, std::string_view what) {
    if (!screen) {
        Log::Error("[ButtonUpgradeController] The content has no {0} to open", what);
        return;
    }
    AppController::Window()->OpenScreen(screen.Id(), nullptr, false, false);
}

} // namespace

void ButtonUpgradeController::Describe(Fields<ButtonUpgradeController>& f) {
    f("UpgradeButton", &ButtonUpgradeController::UpgradeButton);
    f("TechnologiesLink", &ButtonUpgradeController::_technologiesLink);
    f.Method("OnClick", &ButtonUpgradeController::OnClick);
}

void ButtonUpgradeController::OnEnable() {
    Repaint();
    // Drops the earlier subscription even when there is no tutorial manager now, so enabling twice
    // never leaves two.
    _prologueToken.Dispose();
    if (const Ref<ITutorialManager> tutorial = AppController::Tutorial())
        _prologueToken = tutorial->PrologueFinishEvent.Subscribe(this, [this] { Repaint(); });
}

void ButtonUpgradeController::Repaint() {
    // Without a button the flags are left as they were, false at the start, so OnClick then does
    // nothing.
    if (!UpgradeButton)
        return;
    const Ref<IShipManager> ships = AppController::Ship();
    _canUpgradeSelectedShip = ships && ShipUtility::IsUpgradeCurrencyEnough(ships->PlayerShip().Get());
    _canUpgradeLeftMate = MateUtility::IsCanUpgrade(MateUtility::GetMateDataByKind(SlotKind::Left).Get());
    _canUpgradeRightMate = MateUtility::IsCanUpgrade(MateUtility::GetMateDataByKind(SlotKind::Right).Get());
    _canUpgradeArsenal = ArsenalUtility::IsUpgradeAvailable();
    _canUpgradeTechnology = AnyTechnologyUpgradable();
    _canUpgrade = _canUpgradeSelectedShip || _canUpgradeLeftMate || _canUpgradeRightMate || _canUpgradeArsenal ||
                  _canUpgradeTechnology;
    const Ref<ITutorialManager> tutorial = AppController::Tutorial();
    // Hides the button without touching _canUpgrade: with only the arsenal upgradable during the
    // prologue, CanUpgrade() is true while the button is inactive.
    const bool prologue = tutorial && (tutorial->NeedAnimationAfterPrologue() || tutorial->IsPrologue());
    UpgradeButton->Node().SetActive(_canUpgrade && !prologue);
}

void ButtonUpgradeController::OnClick() {
    if (!_canUpgrade)
        return;
    // The order sets the priority: ship, technology, arsenal, then mates. The last branch needs no
    // test, since _canUpgrade with the first three false leaves at least one mate; if both
    // qualify, true is passed for the right one.
    if (_canUpgradeSelectedShip)
        ShipUtility::OpenInspection();
    else if (_canUpgradeTechnology)
        OpenScreen(UIPrefabConfig::Instance()->Laboratory, "the laboratory screen");
    else if (_canUpgradeArsenal)
        OpenScreen(UIPrefabConfig::Instance()->ArsenalWindow, "the arsenal screen");
    else
        MateUtility::OpenInspection(_canUpgradeRightMate);
}

} // namespace corvane
