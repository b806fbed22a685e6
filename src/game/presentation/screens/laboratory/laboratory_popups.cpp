/*
 * Fills and drives the laboratory's popups, from raising the laboratory to the store's capacity,
 * its safe share and the entry in the rewards popup. LaboratoryUpgradePopup reads the managers
 * itself and redraws on their events; in the others a presenter hands values to its view in
 * OnOpen, and the view puts them into widgets. A successful upgrade links the two styles:
 * UpgradeAction sends the request, OnUpgraded closes the popup, and the rewards popup is given a
 * TechnologyRewardPresenter with the level reached. Subscriptions are made and removed in pairs,
 * on enable and disable or on open and close.
 */
#include "game/presentation/screens/laboratory/laboratory_popups.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/wait_helpers.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/currency/limiter_config.h"
#include "game/model/economy/technologies/i_technology_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/screens/laboratory/laboratory_blocks.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<LaboratoryUpgradePopup, UpgradeTechnologyPopup, LabCapacityPopup, LabSafePopup, TechnologyRewardWindow>
    registered;

// A tech-point slot that would overfill the store opens the store's popup, with the way to the laboratory.
[[maybe_unused]] const bool storeSlotsOpenTheStore = [] {
    // The hook is a factory: each call builds a new presenter with the laboratory transition
    // allowed, so two openings share no state.
    CurrencyConfig::LabStoreInfoData() = [] {
        return Ptr<Object>(Make<PopupContentViewData<ILabCapacityView>>(Make<LabCapacityPopupPresenter>(true)));
    };
    return true;
}();

// Used by both the laboratory's and the technology's upgrade button, so the two prices are laid
// out alike.
constexpr float PriceTextSize = 25;
constexpr float PriceIconSize = 17;

using Extensions::Show;

// Does nothing without an input manager. UpgradeAction switches the input off and OnUpgraded
// switches it on again, so the two calls have to stay paired.
void SetCanvasInput(bool enabled) {
    if (const Ref<IInputManager> input = AppController::Input())
        input->SetCanvasUIEnabled(enabled);
}

// Compares config ids, not pointers. A null currency or a missing mechanics config gives false, so
// such a change causes no redraw.
bool IsTechPoints(const Ptr<CurrencyConfig>& currency) {
    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    return currency && mechanics && currency->ConfigId() == mechanics->TechnologyUpgradeCurrency.Id().Id;
}

// A price without a currency yields a default id instead of a null dereference; the callers still
// pass the amount.
ConfigId<CurrencyConfig> CurrencyOf(const ItemUpgradePrice& price) {
    return price.Currency ? ConfigId<CurrencyConfig>(price.Currency->ConfigId()) : ConfigId<CurrencyConfig>();
}

} // namespace

// The laboratory's next level

void LaboratoryUpgradePopup::Describe(Fields<LaboratoryUpgradePopup>& f) {
    f.Base<PopupContent>();
    f("_popupHeader", &LaboratoryUpgradePopup::_popupHeader);
    f("_nextLevel", &LaboratoryUpgradePopup::_nextLevel);
    f("_label", &LaboratoryUpgradePopup::_label);
    f("_labLevelEvolutionFormat", &LaboratoryUpgradePopup::_labLevelEvolutionFormat);
    f("_labPanel", &LaboratoryUpgradePopup::_labPanel);
    f("_labConditionText", &LaboratoryUpgradePopup::_labConditionText);
    f("_corePanel", &LaboratoryUpgradePopup::_corePanel);
    f("_upgradePanel", &LaboratoryUpgradePopup::_upgradePanel);
    f("_upgradeButton", &LaboratoryUpgradePopup::_upgradeButton);
    f("_upgradeLabLevelFormat", &LaboratoryUpgradePopup::_upgradeLabLevelFormat);
    f("_beforeEvolutionTextColor", &LaboratoryUpgradePopup::_beforeEvolutionTextColor);
    f("_afterEvolutionTextColor", &LaboratoryUpgradePopup::_afterEvolutionTextColor);
    f("_evolutionTitle", &LaboratoryUpgradePopup::_evolutionTitle);
    f("_evolutionClip", &LaboratoryUpgradePopup::_evolutionClip);
    f("_laboratoryPrefab", &LaboratoryUpgradePopup::_laboratoryPrefab);
    f("_ui3DControllerIndex", &LaboratoryUpgradePopup::_ui3DControllerIndex);
    f.Method("UpgradeAction", &LaboratoryUpgradePopup::UpgradeAction);
    f.Method("ActionOpenCore", &LaboratoryUpgradePopup::ActionOpenCore);
}

const SceneObjectLinkSafe& LaboratoryUpgradePopup::Prefab() {
    return UIPrefabConfig::Instance()->LaboratoryUpgradePopup;
}

// The header goes out through a callback that may be unset. UpdateInfo then fills the panels, so
// the popup does not open on the prefab's placeholder state.
void LaboratoryUpgradePopup::BeforeOpen() {
    PopupContent::BeforeOpen();
    if (SetPopupHeader)
        SetPopupHeader(_popupHeader);
    UpdateInfo();
}

// The laboratory's level and the tech points both change what UpdateInfo shows, so a change in
// either redraws the popup while it is enabled.
void LaboratoryUpgradePopup::OnEnable() {
    if (const Ref<ITechnologyManager> technology = AppController::Technology())
        technology->LabLevelChangeEvent.Add(this, &LaboratoryUpgradePopup::UpdateInfo);
    if (const Ref<ICurrencyManager> currencies = AppController::Currency())
        currencies->ChangeEvent.Add(this, &LaboratoryUpgradePopup::OnCurrencyChanged);
}

// Removes by owner what OnEnable added; otherwise the managers would go on calling a disabled
// popup, and the next enable would subscribe it twice.
void LaboratoryUpgradePopup::OnDisable() {
    if (const Ref<ITechnologyManager> technology = AppController::Technology())
        technology->LabLevelChangeEvent.RemoveAll(this);
    if (const Ref<ICurrencyManager> currencies = AppController::Currency())
        currencies->ChangeEvent.RemoveAll(this);
}

void LaboratoryUpgradePopup::OnCurrencyChanged(const Ptr<CurrencyConfig>& currency) {
    if (IsTechPoints(currency))
        UpdateInfo();
}

// Recomputes everything from the managers, so it can run at any moment and any number of times: on
// opening, on an event, or after a refusal. Without a technology manager the panels keep what they
// show.
void LaboratoryUpgradePopup::UpdateInfo() {
    const Ref<ITechnologyManager> technology = AppController::Technology();
    if (!technology)
        return;
    const int32_t max = technology->MaxLabLevel();
    // Clamped so that the top level stands as its own next: level 4 of 10 gives 5, level 10 of 10
    // gives 10.
    const int32_t next = std::min(technology->LabLevel() + 1, max);
    if (_nextLevel)
        _nextLevel->SetData(next, max);
    if (_label)
        _label->SetText(Localized(_labLevelEvolutionFormat, next));
    // The core's condition goes before the laboratory's, which is asked for only when the first is
    // empty. The progress condition is kept apart, because the core panel can answer it in place
    // of a text.
    std::string cap = technology->GetCoreCapCondition();
    if (cap.empty())
        cap = technology->GetLabCapCondition();
    const std::string progress = technology->GetProgressCapCondition();
    bool coreShown = false;
    if (_corePanel) {
        // The core panel is considered only when progress is the sole obstacle. CheckUpgrade comes
        // after SetActive because it has the last word on whether the panel stays shown, and its
        // result decides the text below.
        const bool core = cap.empty() && !progress.empty();
        _corePanel->SetActive(core);
        if (core)
            coreShown = _corePanel->CheckUpgrade(true);
    }
    // Only the story holds the laboratory back and the core's store already fits the price: the popup says so,
    // where it would otherwise show neither a reason nor a button.
    const std::string blocked = !cap.empty() || progress.empty() || coreShown ? cap : progress;
    // Four cases: a cap text is shown here whatever the rest says; neither text hides the panel; a
    // progress text with the core panel shown hides it too, so the obstacle is not stated twice; a
    // progress text without the core panel is shown here.
    Show(_labPanel, !blocked.empty());
    if (!blocked.empty() && _labConditionText)
        _labConditionText->SetText(blocked);
    // Not the same as an empty `blocked`: with the core panel shown that text is empty as well,
    // yet progress still holds the laboratory back and the button must stay hidden.
    const bool upgradable = cap.empty() && progress.empty();
    Show(_upgradePanel, upgradable);
    if (upgradable)
        UpdateUpgradeButton();
}

// At the highest level this returns before asking for a price, since there is no next level to pay
// for.
void LaboratoryUpgradePopup::UpdateUpgradeButton() {
    const Ref<ITechnologyManager> technology = AppController::Technology();
    if (!technology || !_upgradeButton || technology->IsLabMaxLevel())
        return;
    // A level or currency event can redraw the popup while a request is under way; the flag keeps
    // the button off even if the manager would allow an upgrade.
    const bool can = technology->CanUpgradeLab() && !_upgrading;
    _upgradeButton->SetState(can ? ButtonState::GlowEffect : ButtonState::Normal);
    _upgradeButton->SetEnabled(can);
    const ItemUpgradePrice price = technology->GetUpgradeLabPrice();
    _upgradeButton->SetText(CurrencyOf(price), price.Value, PriceTextSize, PriceIconSize);
}

void LaboratoryUpgradePopup::UpgradeAction() {
    const Ref<ITechnologyManager> technology = AppController::Technology();
    if (!technology || _upgrading)
        return;
    // Both locks are set before the request goes out. If they came after it, an answer delivered
    // at once would clear them first and they would then stay on.
    _upgrading = true;
    SetCanvasInput(false);
    technology->UpgradeLab(technology->LabLevel() + 1, {this, &LaboratoryUpgradePopup::OnUpgraded});
}

// The localized format gets the level as its first argument and the colour in hex as its second.
std::string LaboratoryUpgradePopup::LevelText(int32_t level, Color color) const {
    return Localized(_upgradeLabLevelFormat, level, color.ToHexRgba());
}

// The locks are released before the outcome is looked at, so success and refusal both free the
// input. Clearing the flag first also matters for the redraw after a refusal, which would
// otherwise draw the button disabled.
void LaboratoryUpgradePopup::OnUpgraded(bool success) {
    _upgrading = false;
    SetCanvasInput(true);
    // A refusal leaves the popup open on what the laboratory now is, with nothing to celebrate.
    if (!success)
        return UpdateInfo();
    const Ref<ITechnologyManager> technology = AppController::Technology();
    ActionClose();
    if (!technology)
        return;
    // Read after the upgrade, so this is the level reached. At 5, the building's texts are made
    // for 4 and 5, each in its own colour, and the presenter gets 5.
    const int32_t level = technology->LabLevel();
    CommonRewardsContainer rewards;
    rewards.AddBuilding(SceneObjectLink(_laboratoryPrefab), _evolutionTitle,
                        LevelText(level - 1, _beforeEvolutionTextColor), LevelText(level, _afterEvolutionTextColor),
                        _evolutionClip ? _evolutionClip->Name() : std::string(), _ui3DControllerIndex);
    rewards.AddRewardView<ITechnologyRewardView>(UIPrefabConfig::Instance()->LaboratoryRewardPopup.Id(),
                                                 Make<TechnologyRewardPresenter>(level));
    rewards.ShowRewards();
}

void LaboratoryUpgradePopup::ActionOpenCore() {
    ActionClose();
    BattleshipClickRouter::OpenCoreWindow();
}

// Crystals in place of tech points

void UpgradeTechnologyPresenter::OnOpen(IUpgradeTechnologyView& view) {
    // The raw pointer is kept from here until OnClose, which clears it together with the
    // subscription.
    _view = &view;
    view.SetPrice(_price, _enough);
    view.UpgradeEvent.Add(this, &UpgradeTechnologyPresenter::Upgrade);
}

void UpgradeTechnologyPresenter::OnClose(IUpgradeTechnologyView& view) {
    view.UpgradeEvent.RemoveAll(this);
    _view = nullptr;
}

void UpgradeTechnologyPresenter::Upgrade() {
    // Closing may drop the view's hold on this presenter.
    const Ptr<UpgradeTechnologyPresenter> self(this);
    // The view closes before the callback runs, so anything the callback opens does not compete
    // with this popup. `_enough` is not consulted: the callback runs whether or not the price can
    // be paid.
    if (_view)
        _view->ActionClose();
    if (_callback)
        _callback();
}

void UpgradeTechnologyPopup::Describe(Fields<UpgradeTechnologyPopup>& f) {
    f.Base<PopupContentView<IUpgradeTechnologyView>>();
    f("_upgradeButton", &UpgradeTechnologyPopup::_upgradeButton);
    f("_header", &UpgradeTechnologyPopup::_header);
    f.Method("ActionUpgrade", &UpgradeTechnologyPopup::ActionUpgrade);
}

// An empty header leaves the shell's title as it is.
void UpgradeTechnologyPopup::BeforeOpen() {
    PopupContentView::BeforeOpen();
    if (SetPopupHeader && !_header.empty())
        SetPopupHeader(_header);
}

// The price is written in both cases and only the look differs: one out of reach loses the call to
// action, but the button is not disabled here.
void UpgradeTechnologyPopup::SetPrice(const ItemUpgradePrice& price, bool enough) {
    if (!_upgradeButton)
        return;
    _upgradeButton->SetText(CurrencyOf(price), price.Value, PriceTextSize, PriceIconSize);
    _upgradeButton->SetState(enough ? ButtonState::CallToAction : ButtonState::Normal);
}

// Only raises the signal; closing the popup and running the callback belong to the presenter.
void UpgradeTechnologyPopup::ActionUpgrade() {
    UpgradeEvent();
}

// The store's capacity

void LabCapacityPopupPresenter::OnOpen(ILabCapacityView& view) {
    // Set before the lookups, so the popup has its title even when a missing limiter or manager
    // ends the method early.
    view.SetHeader();
    const Ptr<LimiterConfig> limiter = LabSafe::TechPointsLimiter();
    const Ref<ITurretManager> turrets = AppController::Turret();
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    if (!limiter || !turrets || !currencies)
        return;
    const int32_t current = limiter->GetLimit();
    const int32_t next = limiter->GetLimit(turrets->CoreLevel() + 1);
    const Ptr<ICurrencyData> points =
        currencies->Currency(ConfigId<CurrencyConfig>(MechanicConfig::Instance()->TechnologyUpgradeCurrency.Id()));
    const int32_t value = points ? points->Value() : 0;
    // The next capacity needs a non-zero limit one core level up and room in the store now. With
    // limits of 1000 and 1500, 400 points show 1500, while 1000 points show the full state. A next
    // limit of 0 leads to the full state whatever the amount, and a currency without data counts
    // as 0 points.
    if (next != 0 && value < current)
        view.SetNextCapacity(next);
    else
        view.SetFullCapacity(_allowLabTransition);
}

void LabCapacityPopup::Describe(Fields<LabCapacityPopup>& f) {
    f.Base<PopupContentView<ILabCapacityView>>();
    f("_fullPlate", &LabCapacityPopup::_fullPlate);
    f("_descriptionText", &LabCapacityPopup::_descriptionText);
    f("_upgradeGroup", &LabCapacityPopup::_upgradeGroup);
    f("_moveToLabBlock", &LabCapacityPopup::_moveToLabBlock);
    f("_capacityText", &LabCapacityPopup::_capacityText);
    f("_coreUpgradeBlock", &LabCapacityPopup::_coreUpgradeBlock);
    f("_header", &LabCapacityPopup::_header);
    f("_capacityFormat", &LabCapacityPopup::_capacityFormat);
    f.Method("ActionOpenCore", &LabCapacityPopup::ActionOpenCore);
    f.Method("ActionOpenLab", &LabCapacityPopup::ActionOpenLab);
}

const SceneObjectLinkSafe& LabCapacityPopup::Prefab() {
    return UIPrefabConfig::Instance()->LaboratoryCapacityPopup;
}

// Without a view manager or a linked prefab it logs an error and opens nothing.
void LabCapacityPopup::Open(bool allowLabTransition) {
    const Ref<IViewManager> views = AppController::View();
    if (!views || !Prefab().Id().Valid())
        return Log::Error("[LabCapacityPopup] The content links no capacity popup");
    views->OpenPopup<ILabCapacityView>(Prefab().Id(), Make<LabCapacityPopupPresenter>(allowLabTransition), false);
}

void LabCapacityPopup::SetNextCapacity(int32_t value) {
    Show(_descriptionText, true);
    if (_capacityText) {
        _capacityText->SetText(Localized(_capacityFormat, value));
        Show(_capacityText, true);
    }
    Show(_fullPlate, false);
    if (_coreUpgradeBlock)
        _coreUpgradeBlock->SetActive(false);
    Show(_moveToLabBlock, false);
}

void LabCapacityPopup::SetFullCapacity(bool allowLabTransition) {
    Show(_capacityText, false);
    Show(_descriptionText, false);
    Show(_fullPlate, true);
    Show(_upgradeGroup, false);
    // CheckUpgrade decides by itself whether the block is shown, so SetActive is not called here;
    // false asks for the next core level instead of the one the laboratory's price needs.
    if (_coreUpgradeBlock)
        _coreUpgradeBlock->CheckUpgrade(false);
    Show(_moveToLabBlock, allowLabTransition);
}

void LabCapacityPopup::SetHeader() {
    if (SetPopupHeader)
        SetPopupHeader(_header);
}

void LabCapacityPopup::ActionOpenCore() {
    ActionClose();
    BattleshipClickRouter::OpenCoreWindow();
}

void LabCapacityPopup::ActionOpenLab() {
    ActionClose();
    BattleshipClickRouter::OpenLaboratoryWindow();
}

// The safe

void LabSafePopupPresenter::OnOpen(ILabSafeView& view) {
    view.SetHeader();
    if (!_technology)
        return;
    const int32_t level = _technology->LabLevel();
    const int32_t max = _technology->MaxLabLevel();
    const std::optional<int32_t> current = LabSafe::At(level);
    // Looked up only when the current level was found, so a level outside the table is not
    // followed by a second lookup. If either share is missing, the popup keeps its header and
    // nothing else is filled.
    const std::optional<int32_t> top = current ? LabSafe::At(max) : std::nullopt;
    if (!current || !top)
        return;
    view.SetSafeProgress(static_cast<float>(*current), static_cast<float>(*top));
    // Returning here also keeps the lookup below from asking for a level above the highest. With
    // shares of 30 now and 60 at the top, the bar has already been given 30 of 60.
    if (level == max)
        return view.ShowMaxSafe();
    if (const std::optional<int32_t> next = LabSafe::At(level + 1))
        view.ShowNextLevelSafe(*next);
}

void LabSafePopup::Describe(Fields<LabSafePopup>& f) {
    f.Base<PopupContentView<ILabSafeView>>();
    f("_progress", &LabSafePopup::_progress);
    f("_nextLevelText", &LabSafePopup::_nextLevelText);
    f("_nextLevelPanel", &LabSafePopup::_nextLevelPanel);
    f("_descriptionText", &LabSafePopup::_descriptionText);
    f("_nextLevelFormat", &LabSafePopup::_nextLevelFormat);
    f("_defaultDescription", &LabSafePopup::_defaultDescription);
    f("_maxDescription", &LabSafePopup::_maxDescription);
    f("_headerDescription", &LabSafePopup::_headerDescription);
}

// The bar takes floats and the text a whole percent; the presenter made the float from an integer,
// so the cast back gives the same small number.
void LabSafePopup::SetSafeProgress(float current, float max) {
    if (!_progress)
        return;
    _progress->SetData(current, max, false);
    _progress->SetProgressText(LabSafe::Text(static_cast<int32_t>(current)));
}

// Sets both the panel and the description, as ShowMaxSafe does, so neither depends on which of the
// two ran before.
void LabSafePopup::ShowNextLevelSafe(int32_t value) {
    Show(_nextLevelPanel, true);
    if (_nextLevelText)
        _nextLevelText->SetText(Localized(_nextLevelFormat, value));
    if (_descriptionText)
        _descriptionText->SetText(LocalizedOrKey(_defaultDescription));
}

void LabSafePopup::ShowMaxSafe() {
    Show(_nextLevelPanel, false);
    if (_descriptionText)
        _descriptionText->SetText(LocalizedOrKey(_maxDescription));
}

void LabSafePopup::SetHeader() {
    if (SetPopupHeader)
        SetPopupHeader(_headerDescription);
}

// The rewards popup's laboratory entry

void TechnologyRewardPresenter::OnOpen(ITechnologyRewardView& view) {
    const Ref<ITechnologyManager> technology = AppController::Technology();
    // Without a manager the level serves as its own maximum, so level 5 is shown as 5 of 5.
    view.SetLevel(_level, technology ? technology->MaxLabLevel() : _level);
}

void TechnologyRewardWindow::Describe(Fields<TechnologyRewardWindow>& f) {
    f.Base<Component>();
    f("_animation", &TechnologyRewardWindow::_animation);
    f("_nextLevel", &TechnologyRewardWindow::_nextLevel);
}

void TechnologyRewardWindow::SetLevel(int32_t level, int32_t maxLevel) {
    if (_nextLevel)
        _nextLevel->SetData(level, maxLevel);
}

void TechnologyRewardWindow::SetData(const Ptr<IRewardPopupData>& data) {
    RewardPopupView::SetData(data);
    // A routine left from earlier data is stopped first; two at once would both write `_finished`,
    // and the older could report the end too early.
    StopRoutine(_routine);
    _routine = StartRoutine(Play());
}

// Finished() answers false from here until the clip has ended. Without an animation player the
// flag returns to true in the same run.
Routine TechnologyRewardWindow::Play() {
    _finished = false;
    if (_animation) {
        _animation->Play();
        co_yield Make<WaitForAnimationEnd>(_animation);
    }
    _finished = true;
}

void TechnologyRewardWindow::NextStep() {
    if (!_animation || !_animation->IsPlaying())
        return;
    // Skips to the end instead of cutting off: time 1 is the end of the clip, Sample applies that
    // pose, and only then is the player stopped. Stopping first would leave the entry in
    // mid-movement. `_finished` is not touched here; Play sets it after its wait.
    if (const Ref<ClipState> state = _animation->State())
        state->SetNormalizedTime(1);
    _animation->Sample();
    _animation->Stop();
}

void TechnologyRewardWindow::Release() {
    // A stopped routine does not reach the last line of Play, so the flag is set by hand; an entry
    // released in mid-animation would otherwise go on reporting that it is unfinished.
    StopRoutine(_routine);
    _finished = true;
    RewardPopupView::Release();
}

} // namespace corvane
