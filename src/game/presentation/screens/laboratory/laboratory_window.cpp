/*
 * Builds and refreshes the laboratory screen from the technology manager and opens the popups and
 * the map reached from it. Enabling the window fills the list of technology items and subscribes
 * to manager events; disabling removes those subscriptions, so the two must stay paired. Events
 * about the laboratory's level, a technology or a balance lead back to two small refresh methods
 * for the upgrade button and the level block. The items, kept by config id, outlive a disable and
 * are pointed at their technologies again on the next enable.
 */
#include "game/presentation/screens/laboratory/laboratory_window.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/currency/limiter_config.h"
#include "game/model/economy/technologies/i_technology_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/laboratory/laboratory_blocks.h"
#include "game/presentation/screens/laboratory/laboratory_popups.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {
namespace {

const Registered<LaboratoryWindow> registered;

using Extensions::Show;

} // namespace

void LaboratoryWindow::Describe(Fields<LaboratoryWindow>& f) {
    f.Base<ScreenBehaviour>();
    f("_technologyContainer", &LaboratoryWindow::_technologyContainer);
    f("_levelBlock", &LaboratoryWindow::_levelBlock);
    f("_upgradeButton", &LaboratoryWindow::_upgradeButton);
    f("_labFullPlate", &LaboratoryWindow::_labFullPlate);
    f.Method("BackClickAction", &LaboratoryWindow::BackClickAction);
    f.Method("UpgradeLaboratoryAction", &LaboratoryWindow::UpgradeLaboratoryAction);
    f.Method("ShowTechPointInfoAction", &LaboratoryWindow::ShowTechPointInfoAction);
    f.Method("ShowLaboratoryUpgradeMapAction", &LaboratoryWindow::ShowLaboratoryUpgradeMapAction);
    f.Method("ActionSafeOpen", &LaboratoryWindow::ActionSafeOpen);
    f.Method("ActionCapacityOpen", &LaboratoryWindow::ActionCapacityOpen);
}

const SceneObjectLinkSafe& LaboratoryWindow::Prefab() {
    return UIPrefabConfig::Instance()->Laboratory;
}

Ref<ITechnologyManager> LaboratoryWindow::Technology() {
    return AppController::Technology();
}

void LaboratoryWindow::OnCreate() {
    // Describe does not list this link, so it is set here, and it has to be set before OnEnable
    // calls FillItems.
    _techItemPrefab = UIPrefabConfig::Instance()->TechnologyItem;
}

void LaboratoryWindow::FillItems() {
    const Ref<ITechnologyManager> technology = Technology();
    if (!technology)
        return;
    const Ref<SceneObject> prefab = _techItemPrefab.Id().Valid() ? _techItemPrefab.Config() : nullptr;
    // Without a container the items are spawned under the window's own node.
    const Ref<SceneObject> parent = _technologyContainer ? _technologyContainer : Ref<SceneObject>(&Node());
    int32_t index = 0;
    for (const Ptr<TechnologyData>& data : technology->Technologies()) {
        // The index advances for skipped records too, so an item's name gives its place in the
        // manager's list. If the second of three records has no config, the names end in 0 and 2.
        const int32_t i = index++;
        if (!data || !data->Config)
            continue;
        const uint32_t id = data->Config->ConfigId();
        // The lookup inserts an empty entry for a new id, and the reference lets the code below
        // fill it in place. An id met before keeps its item and spawns nothing.
        Ref<TechnologyItem>& item = _technologyItems[id];
        if (!item) {
            const Ref<SceneObject> spawned = prefab ? Instantiate(prefab, parent) : nullptr;
            item = spawned ? spawned->GetComponent<TechnologyItem>() : nullptr;
            if (!item) {
                if (spawned)
                    spawned->Destroy();
                // Removes the empty entry made by the lookup, so that Items() holds no null item.
                // The reference is dead after this, hence the return; a template without the
                // component would fail for the other technologies as well.
                _technologyItems.erase(id);
                Log::Error("[Laboratory] The technology template has no item");
                return;
            }
            spawned->SetName(Args("TechnologyItem_{0}", i));
        }
        // Runs for old items as well as new ones, which refreshes what they show each time the
        // window is enabled.
        item->SetConfigId(id);
    }
}

void LaboratoryWindow::OnEnable() {
    // Uses the manager by itself, so the items are filled before the window's own handlers are
    // added.
    FillItems();
    const Ref<ITechnologyManager> technology = Technology();
    if (technology) {
        technology->TechnologyUpgradeFail.Add(this, &LaboratoryWindow::OnUpgradeFail);
        technology->LabLevelChangeEvent.Add(this, &LaboratoryWindow::UpdateInfo);
    }
    if (const Ref<ICurrencyManager> currencies = AppController::Currency())
        currencies->ChangeEvent.Add(this, &LaboratoryWindow::OnCurrencyChanged);
    UpdateLevelBlock();
    // The lambda drops the event's argument. It is registered under this window, so
    // RemoveAll(this) in OnDisable takes it off with the rest. The level block is left out because
    // it is given just the laboratory's level and its maximum.
    if (technology)
        technology->TechnologyChangeEvent.Add(this, [this](const Ptr<TechnologyData>&) { UpdateUpgradeButton(); });
}

void LaboratoryWindow::OnDisable() {
    if (const Ref<ITechnologyManager> technology = Technology()) {
        technology->TechnologyUpgradeFail.RemoveAll(this);
        technology->LabLevelChangeEvent.RemoveAll(this);
        technology->TechnologyChangeEvent.RemoveAll(this);
    }
    if (const Ref<ICurrencyManager> currencies = AppController::Currency())
        currencies->ChangeEvent.RemoveAll(this);
}

void LaboratoryWindow::BeforeOpen() {
    ScreenBehaviour::BeforeOpen();
    // OnEnable refreshes the level block but not the button, so the button gets its state for the
    // opening here.
    UpdateUpgradeButton();
    UpdateLevelBlock();
}

void LaboratoryWindow::UpdateInfo() {
    UpdateUpgradeButton();
    UpdateLevelBlock();
}

void LaboratoryWindow::UpdateUpgradeButton() {
    const Ref<ITechnologyManager> technology = Technology();
    if (!technology)
        return;
    // The button and the plate exclude each other: at level 4 of 5 the button shows, at 5 of 5 the
    // plate does.
    const bool full = technology->LabLevel() == technology->MaxLabLevel();
    Show(_upgradeButton, !full);
    Show(_labFullPlate, full);
    if (_upgradeButton)
        _upgradeButton->SetState(technology->CanUpgradeLab() ? ButtonState::CallToAction : ButtonState::Normal);
}

void LaboratoryWindow::UpdateLevelBlock() {
    const Ref<ITechnologyManager> technology = Technology();
    if (technology && _levelBlock)
        _levelBlock->UpdateInfo(technology->LabLevel(), technology->MaxLabLevel());
}

void LaboratoryWindow::OnCurrencyChanged(const Ptr<CurrencyConfig>& currency) {
    // Crystals are left out with false, so a change in their balance does not refresh the window;
    // the technology items, which have a crystal price, pass true.
    if (!Laboratory::IsTechPointsOrCrystals(currency, false))
        return;
    UpdateUpgradeButton();
    UpdateLevelBlock();
}

void LaboratoryWindow::OnUpgradeFail(const std::string& reason) {
    WarningWindow::Show(LocalizedOrKey(reason), true);
}

void LaboratoryWindow::UpgradeLaboratoryAction() {
    // True queues the window, unlike the other popups opened from here through the shell.
    // OpenInShell itself reports an invalid prefab id.
    Laboratory::OpenInShell(LaboratoryUpgradePopup::Prefab().Id(), nullptr, true);
}

void LaboratoryWindow::ActionSafeOpen() {
    const Ref<IViewManager> views = AppController::View();
    const PrefabId prefab = UIPrefabConfig::Instance()->LaboratorySafePopup.Id();
    if (!views || !prefab.Valid())
        return Log::Error("[Laboratory] The content links no safe popup");
    // The popup is driven through its view interface by a presenter, so it goes to the view
    // manager and not through OpenInShell.
    views->OpenPopup<ILabSafeView>(prefab, Make<LabSafePopupPresenter>(AppController::Technology()), false);
}

void LaboratoryWindow::ActionCapacityOpen() {
    LabCapacityPopup::Open(false);
}

void LaboratoryWindow::ShowTechPointInfoAction() {
    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    // A missing config, currency or limiter ends up as a null limiter, so one check covers the
    // chain. The log prints 0 if no currency was reached, and its id if just the limiter is
    // absent.
    const Ptr<CurrencyConfig> currency = mechanics ? mechanics->TechnologyUpgradeCurrency.Load() : nullptr;
    const Ptr<LimiterConfig> limiter = currency ? currency->Limiter.Load() : nullptr;
    if (!limiter)
        return Log::Error("No limiter for {0}", currency ? currency->ConfigId() : 0);
    auto data = Make<PopupInfoWindowData>(limiter, limiter->GetSlotData(), false, false, 0);
    data->CustomData = limiter->GetPopupData();
    Laboratory::OpenInShell(UIPrefabConfig::Instance()->PopupSmallInfo.Id(), std::move(data), false);
}

void LaboratoryWindow::ShowLaboratoryUpgradeMapAction() {
    const PrefabId prefab = UIPrefabConfig::Instance()->LaboratoryUpgradeMap.Id();
    if (!prefab.Valid())
        return Log::Error("[Laboratory] The content links no upgrade map");
    // The map is a screen of its own, so it is opened directly and without the popup shell.
    AppController::Window()->OpenScreen(prefab, nullptr, false, true);
}

} // namespace corvane
