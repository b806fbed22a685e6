/*
 * Shows the rules of the player's patrol league: a demo ship, a block of rewards for each place
 * and score tier, and the lowest score that earns something. The factory looks up the mode and
 * hands a new presenter to the view manager; DoOpen then pushes everything into the view in one
 * pass, and nothing is refreshed later. The view spawns a PatrolPositionRewards block per tier,
 * and each block clones its own slots. Clean-up runs in two steps: the view gives up its blocks in
 * AfterClose, and a block destroys its slots in OnDisable. Taps travel back through ShipInfoEvent
 * and the bonus slots' callback.
 */
#include "game/presentation/screens/patrol/patrol_rules.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/patrol/patrol_mode_data.h"
#include "game/model/social/mail/mail_config.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/kit/widgets/text/ui_rank.h"
#include "game/presentation/screens/briefing/briefing_window_kit.h"
#include "game/presentation/screens/patrol/patrol_rewards.h"

#include <algorithm>
#include <cmath>

namespace corvane {

// The config and the factory

void PatrolRulesPresenterConfig::Describe(Fields<PatrolRulesPresenterConfig>& f) {
    f.With(ConfigTypeId{449});
    f("ModeConfig", &PatrolRulesPresenterConfig::ModeConfig);
    f("BattlePassInfoPopup", &PatrolRulesPresenterConfig::BattlePassInfoPopup);
    f("DemoShip", &PatrolRulesPresenterConfig::DemoShip);
    f("DemoShipRank", &PatrolRulesPresenterConfig::DemoShipRank);
    f("EffectsPrefab", &PatrolRulesPresenterConfig::EffectsPrefab);
    f("PodiumPrefab", &PatrolRulesPresenterConfig::PodiumPrefab);
    DescribePrefab(f);
}

// Links are reduced to ids here, and the presenter loads the ship's config itself, in DoOpen and
// again on a tap. The config's EffectsPrefab fills the parameter spelled EffectPrefab.
Ptr<PatrolRulesPresenterParameters> PatrolRulesPresenterConfig::Parameters() const {
    const auto parameters = Make<PatrolRulesPresenterParameters>();
    parameters->ModeConfig = ModeConfig.Id();
    parameters->BattlePassInfoPopup = BattlePassInfoPopup.Id();
    parameters->DemoShip = DemoShip.Id();
    parameters->DemoShipRank = DemoShipRank;
    parameters->EffectPrefab = EffectsPrefab.Id();
    parameters->PodiumPrefab = PodiumPrefab.Id();
    return parameters;
}

void PatrolRulesPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_windowManager, "_windowManager");
    needs.Inject(_modeManager, "_modeManager");
    needs.Inject(_shipManager, "_shipManager");
}

// Missing parameters are replaced by default ones because the presenter reads _parameters without
// a null test. The mode is passed on without a check, since DoOpen deals with a null one.
bool PatrolRulesPresenterFactory::Open(PrefabId prefab, const Ptr<PatrolRulesPresenterParameters>& parameters,
                                       bool pushCurrentToStack) {
    const Ptr<PatrolRulesPresenterParameters> typed = parameters ? parameters : Make<PatrolRulesPresenterParameters>();
    const auto presenter = Make<PatrolRulesPresenter>(_windowManager, _shipManager,
                                                      _modeManager->ModeAs<PatrolModeData>(typed->ModeConfig), typed);
    return _viewManager->OpenScreen<IPatrolRulesView>(prefab, presenter, pushCurrentToStack);
}

// The presenter

PatrolRulesPresenter::PatrolRulesPresenter(Ref<IWindowManager> windows, Ref<IShipManager> ships,
                                           Ref<PatrolModeData> mode, Ptr<PatrolRulesPresenterParameters> parameters)
    : _windowManager(std::move(windows)),
      _shipManager(std::move(ships)),
      _modeData(std::move(mode)),
      _parameters(std::move(parameters)) {}

void PatrolRulesPresenter::DoOpen(IPatrolRulesView& view) {
    view.ShipInfoEvent.Add(this, &PatrolRulesPresenter::OnShipInfo);
    // A missing mode and a league that the config does not hold end the same way: a log entry and
    // a closed screen. The test comes before the view is filled, so the code below can use
    // _modeData and league freely.
    const Ptr<PatrolLeague> league = _modeData ? _modeData->TypedConfig().GetLeague(_modeData->League()) : nullptr;
    if (!league) {
        Log::Error("Empty League in Rules");
        view.ActionClose();
        return;
    }
    // If the ship's config does not load, SetShip is skipped as a whole, podium, effects and ship
    // texts included, while the rewards below are still shown.
    const bool owned = _shipManager->OwnedShip(_parameters->DemoShip, true);
    if (const Ptr<ShipConfig> ship = _parameters->DemoShip.Load())
        view.SetShip(ship->GetShipUIPrefab(false, false).Id(), owned, _parameters->DemoShipRank,
                     _parameters->EffectPrefab, _parameters->PodiumPrefab);
    const bool offerInactive = !_modeData->HasBattlePass();
    const UniSlot::ClickCallback callback{this, &PatrolRulesPresenter::OnBattlePassRewardAction};
    // Both calls append blocks under the same content, so the tiers by place are spawned ahead of
    // the tiers by score. They share one callback and one inactive flag, as the battle pass is
    // either held for all tiers or for none.
    view.SetPatrolLeagueRewards(OrEmpty(league->TopRewards), offerInactive, callback);
    view.SetPatrolPointsRewards(OrEmpty(league->PointsRewards), offerInactive, callback);
    view.SetLeagueDescription(LocalizedOrKey(league->Description));
    // The lowest score that earns anything; a league without score rewards has none to name.
    Ptr<PatrolPointsRewards> lowest;
    // The entries need not be sorted. With MinPoints of 300, 100 and 200 the second one wins, and
    // its TitleValue is what the player reads. On a tie the earlier entry stays, because the
    // comparison is strict.
    for (const Ptr<PatrolPointsRewards>& entry : OrEmpty(league->PointsRewards))
        if (entry && (!lowest || entry->MinPoints < lowest->MinPoints))
            lowest = entry;
    view.SetNoRewards(lowest ? lowest->TitleValue : std::string());
}

// Pairs with the Add in DoOpen, which subscribes before its early exit, so this holds for a screen
// that closed for want of a league too.
void PatrolRulesPresenter::DoClose(IPatrolRulesView& view) {
    view.ShipInfoEvent.RemoveAll(this);
}

// Loads the config afresh at the tap and does nothing if that fails. Unlike the battle-pass popup,
// the content comes from the shared UIPrefabConfig and not from this screen's parameters.
void PatrolRulesPresenter::OnShipInfo() {
    const Ptr<ShipConfig> ship = _parameters->DemoShip.Load();
    if (!ship)
        return;
    _windowManager->OpenWindow(Popup::Prefab().Id(),
                               Make<Popup::Data>(UIPrefabConfig::Instance()->PopupInfo.Id(),
                                                 Make<PopupInfoWindowData>(ship, ship->GetSlotData(), false, false, 0)),
                               false, false);
}

// The result is dropped: a tap on a reward that is not a currency simply has no effect.
void PatrolRulesPresenter::OnBattlePassRewardAction(const Ptr<Object>& clicked) {
    PatrolRewards::OpenBattlePassInfo(*_windowManager, _parameters->BattlePassInfoPopup, clicked);
}

// A block of rewards

void PatrolPositionRewards::Describe(Fields<PatrolPositionRewards>& f) {
    f("_slot", &PatrolPositionRewards::_slot);
    f("_bonusObj", &PatrolPositionRewards::_bonusObj);
    f("_bonusSlot", &PatrolPositionRewards::_bonusSlot);
    f("_content", &PatrolPositionRewards::_content);
    f("_positionText", &PatrolPositionRewards::_positionText);
    f("_positionLocalization", &PatrolPositionRewards::_positionLocalization);
    f("_pointsLocalization", &PatrolPositionRewards::_pointsLocalization);
}

// Fills one block. The position flag only picks the text key, for a place or for a score, and
// value goes into that text as its argument. Each part is optional: a block without a label, slot
// template or bonus slot fills the rest. Clones are appended to _slots, so a block that is filled
// again needs OnDisable in between, or the old rewards stay beside the new.
void PatrolPositionRewards::Create(const std::vector<IRewardObjectLinkSafe>& rewards, const std::string& value,
                                   bool position, bool offerInactive, UniSlot::ClickCallback callback,
                                   const IRewardObjectLinkSafe& bonusReward) {
    const std::string& key = position ? _positionLocalization : _pointsLocalization;
    if (_positionText)
        _positionText->SetText(Args(LocalizedOrKey(key), value));
    if (_slot && _content) {
        // The template sits in the block itself, so it is hidden and only its clones are switched
        // on.
        _slot->SetActive(false);
        for (const IRewardObjectLinkSafe& link : rewards) {
            const Ptr<IRewardObject> reward = link.Load();
            if (!reward)
                continue;
            const Ref<SceneObject> spawned = Instantiate(_slot, Ref<SceneObject>(&_content->Node()));
            if (!spawned)
                continue;
            spawned->SetActive(true);
            // Recorded before the UniSlot lookup, so that OnDisable also destroys a clone that has
            // no such component.
            _slots.push_back(spawned);
            if (const Ref<UniSlot> slot = spawned->GetComponent<UniSlot>()) {
                const Ptr<const IRewardObject> actual = reward->GetActualReward();
                // The empty callback leaves taps on ordinary rewards unhandled by this screen;
                // only the bonus slot gets the presenter's callback.
                slot->SetData(Ptr<Object>(const_cast<IRewardObject*>(actual.Get())), reward->GetSlotData(), 0, {});
            }
        }
    }
    // First returns an empty link for a tier without a battle-pass reward, and the bonus object is
    // then hidden. It is set both ways, so an earlier state of the block does not linger.
    const bool bonus = bonusReward.Load() != nullptr;
    if (_bonusObj)
        _bonusObj->SetActive(bonus);
    if (bonus && _bonusSlot)
        PatrolRewards::SetBonus(*_bonusSlot, bonusReward, offerInactive, std::move(callback));
}

// The list is emptied before the first Destroy, so a repeated call finds nothing left to destroy
// and the next Create starts from an empty _slots.
void PatrolPositionRewards::OnDisable() {
    for (const Ref<SceneObject>& slot : std::exchange(_slots, {}))
        if (slot)
            slot->Destroy();
}

// The view

void PatrolRulesView::Describe(Fields<PatrolRulesView>& f) {
    f.Base<ScreenBehaviour>();
    f("_content", &PatrolRulesView::_content);
    f("_positionPrefab", &PatrolRulesView::_positionPrefab);
    f("_shipText", &PatrolRulesView::_shipText);
    f("_getShipText", &PatrolRulesView::_getShipText);
    f("_ship", &PatrolRulesView::_ship);
    f("_podium", &PatrolRulesView::_podium);
    f("_effects", &PatrolRulesView::_effects);
    f("_leagueText", &PatrolRulesView::_leagueText);
    f("_noRewards", &PatrolRulesView::_noRewards);
    f("_hasShip", &PatrolRulesView::_hasShip);
    f("_noShip", &PatrolRulesView::_noShip);
    f("_noRewardsScoreFormat", &PatrolRulesView::_noRewardsScoreFormat);
    f.Method("OnShipButtonClick", &PatrolRulesView::OnShipButtonClick);
}

// Names the types of this file that have a Describe; a new one belongs in this list too. Being
// const at namespace scope, the object is local to this file, so the same name can be used
// elsewhere.
const Registered<PatrolRulesPresenterConfig, PatrolPositionRewards, PatrolRulesView> registered;

// Both reward lists get their blocks here, and _blocks is what AfterClose works from, so a block
// spawned another way would outlive the screen's clean-up. Null means that this tier is left out,
// and the callers go on with the next.
Ref<PatrolPositionRewards> PatrolRulesView::AddBlock() {
    if (!_content)
        return nullptr;
    const Ref<SceneObject> spawned = BriefingKit::SpawnUnder(_positionPrefab, _content->Node());
    const Ref<PatrolPositionRewards> block = spawned ? spawned->GetComponent<PatrolPositionRewards>() : nullptr;
    if (block)
        _blocks.push_back(block);
    return block;
}

void PatrolRulesView::SetPatrolLeagueRewards(const std::vector<Ptr<PatrolTopRewards>>& data, bool offerInactive,
                                             UniSlot::ClickCallback callback) {
    for (const Ptr<PatrolTopRewards>& entry : data) {
        // A tier whose mail template does not load gets no block. One that loads but lists no
        // rewards still gets its title, and its bonus if it has one.
        if (!entry || !entry->Rewards.Load())
            continue;
        if (const Ref<PatrolPositionRewards> block = AddBlock())
            block->Create(PatrolRewards::Of(entry->Rewards), entry->TitleValue, true, offerInactive, callback,
                          PatrolRewards::First(entry->BattlePassRewards));
    }
}

void PatrolRulesView::SetPatrolPointsRewards(const std::vector<Ptr<PatrolPointsRewards>>& data, bool offerInactive,
                                             UniSlot::ClickCallback callback) {
    for (const Ptr<PatrolPointsRewards>& entry : data) {
        if (!entry || !entry->Rewards.Load())
            continue;
        // Differs from the tiers by place only in the false, which selects the score text. The
        // callback is copied for each block because the loop needs it again.
        if (const Ref<PatrolPositionRewards> block = AddBlock())
            block->Create(PatrolRewards::Of(entry->Rewards), entry->TitleValue, false, offerInactive, callback,
                          PatrolRewards::First(entry->BattlePassRewards));
    }
}

void PatrolRulesView::SetLeagueDescription(const std::string& description) {
    if (_leagueText)
        _leagueText->SetText(description);
}

// The ship is spawned unconditionally once its holder exists, while podium and effects are
// optional and skipped when their ids are not valid. The hint object and the text depend on
// ownership: an owned ship hides the hint and shows the _hasShip text, otherwise the _noShip text
// names the rank.
void PatrolRulesView::SetShip(PrefabId shipPrefab, bool owned, Rank rank, PrefabId effectsPrefab,
                              PrefabId podiumPrefab) {
    if (_ship)
        _ship->Spawn(shipPrefab);
    if (_podium && podiumPrefab.Valid())
        _podium->Spawn(podiumPrefab);
    if (_effects && effectsPrefab.Valid())
        _effects->Spawn(effectsPrefab);
    if (_getShipText)
        _getShipText->SetActive(!owned);
    if (!_shipText)
        return;
    if (owned)
        _shipText->SetText(LocalizedOrKey(_hasShip));
    else
        _shipText->SetText(
            Args(LocalizedOrKey(_noShip),
                 UIRank::GetRankWithFormat(rank, static_cast<int32_t>(std::lround(_shipText->FontSize())))));
}

// An empty value means that no score tier exists, and the panel is hidden. Otherwise the value,
// such as "100", becomes the argument of the localized format.
void PatrolRulesView::SetNoRewards(const std::string& value) {
    const Ref<SceneObject> panel = _noRewards.Panel();
    if (!panel)
        return;
    panel->SetActive(!value.empty());
    if (!value.empty() && _noRewards.Content())
        _noRewards.Content()->SetText(Args(LocalizedOrKey(_noRewardsScoreFormat), value));
}

// The base class closes first, then the blocks are released. Taking the list out of _blocks
// beforehand leaves it empty for the next opening, which adds its blocks from scratch.
void PatrolRulesView::AfterClose() {
    ScreenView<IPatrolRulesView>::AfterClose();
    for (const Ref<PatrolPositionRewards>& block : std::exchange(_blocks, {}))
        if (block)
            DestroyOrMoveToPool(Ref<SceneObject>(&block->Node()));
}

} // namespace corvane
