/*
 * Fills the chest popup, the rules popup and the debriefing header of the challenges. For the two
 * popups a presenter pushes data through a view interface, and the popup writes it to its widgets.
 * Widgets held by reference are tested before use, so a template that lacks one loses that part
 * alone, and null data leaves the template's content standing. The rules presenter also ticks with
 * the time manager, so its subscription has to end in OnClose.
 */
#include "game/presentation/screens/challenges/challenge_popups.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/mission_complexity_helper.h"
#include "game/model/modes/challenges_mode.h"
#include "game/model/modes/mode_manager_config.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/kit/rewards/carousel/carousel_reward_block.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"

namespace corvane {

// The chest

ChallengeChestPresenter::ChallengeChestPresenter(const Ptr<IRewardObject>& reward)
    : _container(reward.As<RewardContainer>()) {}

// The first reward of a kind wins and later ones are passed over: for loot A, currency B and
// currency C the view gets B and A. Without a container or its list both stay null, yet the three
// calls still run, since the popup tests its arguments itself.
void ChallengeChestPresenter::OnOpen(IChallengeChest& view) {
    Ptr<RewardCurrency> currency;
    Ptr<RewardLoot> loot;
    if (_container && _container->Rewards)
        for (const IRewardObjectLink& link : *_container->Rewards) {
            const Ptr<IRewardObject> reward = link.Load();
            if (!currency)
                currency = reward.As<RewardCurrency>();
            if (!loot)
                loot = reward.As<RewardLoot>();
        }
    view.ShowCurrencyReward(currency);
    view.ShowContainer(_container);
    view.ShowLootReward(loot);
}

void ChallengeChestPopup::Describe(Fields<ChallengeChestPopup>& f) {
    f.Base<PopupContentView<IChallengeChest>>();
    f("_currencyReward", &ChallengeChestPopup::_currencyReward);
    f("_container", &ChallengeChestPopup::_container);
    f("_description", &ChallengeChestPopup::_description);
    f("_lootGrid", &ChallengeChestPopup::_lootGrid);
}

void ChallengeChestPopup::ShowCurrencyReward(const Ptr<RewardCurrency>& currencyReward) {
    if (!currencyReward || !_currencyReward)
        return;
    const Ptr<UnislotData> slot = static_cast<const IUnislotItem&>(*currencyReward).GetSlotData();
    // The flag has to be cleared before SetData hands the slot to the widget. A null slot is
    // passed on as it is.
    if (slot)
        slot->Event = false;
    _currencyReward->SetData(currencyReward, slot, {});
}

void ChallengeChestPopup::ShowContainer(const Ptr<RewardContainer>& container) {
    if (!container)
        return;
    if (_container)
        _container->SetData(container, 0, {});
    if (_description)
        _description->SetText(LocalizedOrKey(container->Description));
    // SetPopupHeader may be unset, so it is tested like a widget before the call.
    if (SetPopupHeader)
        SetPopupHeader(container->TitleFormattedLocalized());
}

void ChallengeChestPopup::ShowLootReward(const Ptr<RewardLoot>& lootReward) {
    if (lootReward && _lootGrid)
        _lootGrid->ShowLootReward(*lootReward);
}

// The rules

ChallengeRulePresenter::ChallengeRulePresenter(Ref<ITimeManager> timeManager, Ref<ChallengesModeData> mode)
    : _timeManager(std::move(timeManager)), _mode(std::move(mode)) {}

void ChallengeRulePresenter::OnOpen(IChallengeRuleView& view) {
    _view = &view;
    // Registered under this, the key by which OnClose takes the handler off again.
    _timeManager->SecondEvent.Add(this, [this] {
        if (_view && _mode)
            _view->UpdateTimer(_mode->TimeToReset());
    });
}

void ChallengeRulePresenter::OnClose(IChallengeRuleView&) {
    // Once this is done no tick calls into the presenter, whose view is dropped next.
    _timeManager->SecondEvent.RemoveAll(this);
    _view = nullptr;
}

void ChallengeRulePopup::Describe(Fields<ChallengeRulePopup>& f) {
    f.Base<PopupContentView<IChallengeRuleView>>();
    f("_timer", &ChallengeRulePopup::_timer);
}

void ChallengeRulePopup::UpdateTimer(TimeSpan time) {
    // The format arguments match those in ChallengesWindow::UpdateTimer, so both countdowns read
    // alike.
    if (_timer)
        _timer->SetText(CommonUtility::FormatTimeSpan(time, 2, true, " "));
}

// The debriefing

void ChallengesDebriefingWindow::HeaderGroup::Describe(Fields<HeaderGroup>& f) {
    f("_description", &HeaderGroup::_description);
    f("_title", &HeaderGroup::_title);
    f("_victoryKey", &HeaderGroup::_victoryKey);
    f("_defeatKey", &HeaderGroup::_defeatKey);
    f("_ship", &HeaderGroup::_ship);
    f("_basement", &HeaderGroup::_basement);
    f("_warningGroup", &HeaderGroup::_warningGroup);
}

// The parts are filled independently: a null point or ship skips its own part and the rest still
// shows. The warning follows the outcome alone.
void ChallengesDebriefingWindow::HeaderGroup::Init(bool victory, const Ptr<ShipConfig>& ship,
                                                   const Ptr<ModePointData>& point,
                                                   MissionComplexity resultComplexity) {
    if (_description && point)
        _description->SetText(LocalizedOrKey(point->Config()->Description));
    if (_title)
        _title->SetText(LocalizedOrKey(victory ? _victoryKey : _defeatKey));
    if (_ship && ship)
        _ship->Spawn(ship->GetShipUIPrefab(false, false).Id());
    if (_basement) {
        // The basement goes by the complexity of the result, mapped to a rank through the shared
        // ComplexityRanks, and not by the ship.
        const Rank rank = MissionComplexityHelper::GetRankForComplexity(ModeManagerConfig::Instance()->ComplexityRanks,
                                                                        resultComplexity);
        _basement->Spawn(MechanicConfig::GetBasementForRank(rank).Id());
    }
    if (victory)
        PanelExtensions::Hide(&_warningGroup);
    else
        PanelExtensions::Show(&_warningGroup);
}

void ChallengesDebriefingWindow::HeaderGroup::Show(Component&, bool, Action callback) {
    if (callback)
        callback();
}

void ChallengesDebriefingWindow::Describe(Fields<ChallengesDebriefingWindow>& f) {
    f.Base<DebriefingScreen>();
    f("_challenges", &ChallengesDebriefingWindow::_challenges);
}

// HeaderGroup is not listed: it is a value inside the debriefing window and is described through
// the _challenges field.
const Registered<ChallengeChestPopup, ChallengeRulePopup, ChallengesDebriefingWindow> registered;

} // namespace corvane
