/*
 * Greets the player with a popup that names the tournament league and shows what its first place
 * pays. The factory refuses to open it while the time stored under the config's id lies inside the
 * active run, and the presenter stores the current time as it opens, so the first showing shuts
 * the gate for the rest of that run. The presenter then compares the current league with the
 * stored one, fills the view and listens to its two buttons, each of which closes the popup and
 * leads on to another screen. The view spawns one slot for each usable reward and hands the slots
 * back on a refill or a close.
 */
#include "game/presentation/screens/tournament/tournament_event_popup.h"

#include "base/fields/fields.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/layout/fitters.h"
#include "engine/canvas/rect_transform.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/storage/feature_storages.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/mechanics/tournament/tournament_league_config.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/social/mail/mail_config.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/screens/tournament/tournament_rewards.h"

namespace corvane {

// The config and the factory

void TournamentEventPresenterConfig::Describe(Fields<TournamentEventPresenterConfig>& f) {
    f.With(ConfigTypeId{463});
    f("RewardsPresenter", &TournamentEventPresenterConfig::RewardsPresenter);
    f("RatingPresenter", &TournamentEventPresenterConfig::RatingPresenter);
    f("ArtSpawnPrefab", &TournamentEventPresenterConfig::ArtSpawnPrefab);
    DescribePrefab(f);
}

Ptr<TournamentEventPresenterParameters> TournamentEventPresenterConfig::Parameters() const {
    const auto parameters = Make<TournamentEventPresenterParameters>();
    parameters->Config = ConfigId();
    parameters->RewardsPresenter = RewardsPresenter.Id();
    parameters->RatingPresenter = RatingPresenter.Id();
    parameters->ArtSpawnPrefab = ArtSpawnPrefab.Id();
    return parameters;
}

void TournamentEventPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_views, "_viewManager");
    needs.Inject(_time, "_timeManager");
    needs.Inject(_tournament, "_tournamentManager");
}

// The stored time decides the outcome once the tournament is unlocked and joined with a valid
// league. With a run from Monday to Friday, a time stored last week lets the popup open, while one
// stored this Tuesday refuses it until the next run.
bool TournamentEventPresenterFactory::CanOpen(PrefabId prefab,
                                              const Ptr<TournamentEventPresenterParameters>& parameters) {
    if (!prefab.Valid() || !parameters || !_tournament || _tournament->IsLocked())
        return false;
    if (!_tournament->League().Valid() || !_tournament->IsJoined())
        return false;
    // Nothing stored reads as the minimum date, which lies in no run.
    return !_tournament->InActiveInterval(Settings::Instance()->GetTimeByConfig(parameters->Config));
}

bool TournamentEventPresenterFactory::Open(PrefabId prefab, const Ptr<TournamentEventPresenterParameters>& parameters,
                                           bool pushCurrentToStack) {
    // Callers may go by the result alone: the rating screen's factory tries this popup first and
    // opens its own screen when it gets false.
    if (!CanOpen(prefab, parameters))
        return false;
    const auto presenter = Make<TournamentEventPresenter>(_tournament, _time, parameters);
    return _views->OpenWindow<ITournamentEventView>(prefab, presenter, pushCurrentToStack);
}

// The presenter

TournamentEventPresenter::TournamentEventPresenter(Ref<TournamentManager> tournament, Ref<ITimeManager> time,
                                                   Ptr<TournamentEventPresenterParameters> parameters)
    : _tournament(std::move(tournament)), _time(std::move(time)), _parameters(std::move(parameters)) {}

void TournamentEventPresenter::DoOpen(ITournamentEventView& view) {
    // Stamping the time here is what makes CanOpen refuse for the rest of the run. The rating
    // screen relies on it: when OnBattle opens that screen, its factory tries this popup again and
    // has to be refused to get past it.
    Settings::Instance()->SetTimeByConfig(_parameters->Config, _time->SystemTimeUTC());
    const ConfigId<TournamentLeagueConfig> leagueId = _tournament->League();
    // The stored league has to be read before SetLeague overwrites it, or the two would always
    // match. With A stored and B current, changed is true and B is stored; if the next run is
    // still in B, changed is false. A player with nothing valid stored counts as changed.
    const ConfigId<TournamentLeagueConfig> stored = TournamentStorage::League();
    const bool changed = !stored.Valid() || stored != leagueId;
    TournamentStorage::SetLeague(leagueId);
    if (const Ptr<TournamentLeagueConfig> league = leagueId.Load()) {
        view.SetLeagueText(LocalizedOrKey(changed ? league->EventChangedText : league->EventText));
        view.SetLeagueChangeText(changed);
        view.SetLeagueIcon(league->ButtonIcon.Id());
        // Row 1 is the first place. A league without such a row gives an empty list, which hides
        // the reward area.
        const Ptr<TournamentPositionReward> first = TournamentRewardLists::RowOf(*league, 1);
        view.SetRewards(first ? TournamentRewardLists::FromMail(first->mailTemplateReward.Load())
                              : std::vector<Ptr<IRewardObject>>{});
    } else {
        // A league that this build does not know: the popup still greets, without its texts.
        view.SetLeagueChangeText(changed);
        // The empty list is passed on purpose, since SetRewards then switches the scroll area off.
        view.SetRewards({});
    }
    view.SetArtObject(_parameters->ArtSpawnPrefab);
    view.BattleEvent.Add(this, &TournamentEventPresenter::OnBattle);
    view.RewardsEvent.Add(this, &TournamentEventPresenter::OnRewards);
}

void TournamentEventPresenter::DoClose(ITournamentEventView& view) {
    view.BattleEvent.RemoveAll(this);
    view.RewardsEvent.RemoveAll(this);
}

void TournamentEventPresenter::OnBattle() {
    ITournamentEventView* view = View();
    if (!view)
        return;
    view->ActionClose();
    PresenterConfigExtensions::Open(_parameters->RatingPresenter, true);
}

void TournamentEventPresenter::OnRewards() {
    ITournamentEventView* view = View();
    if (!view)
        return;
    view->ActionClose();
    // The parameters are fetched and passed along, instead of opening by id alone as OnBattle
    // does, because ForceBattleBack has to be set on them first.
    const auto parameters =
        PresenterConfigExtensions::GetParameters<TournamentRewardsPresenterParameters>(_parameters->RewardsPresenter);
    parameters->ForceBattleBack = true;
    PresenterConfigExtensions::Open(_parameters->RewardsPresenter, parameters, true);
}

// The view

void TournamentEventPopup::Describe(Fields<TournamentEventPopup>& f) {
    f.Base<WindowBehaviour>();
    f("_objectHolder", &TournamentEventPopup::_objectHolder);
    f("_rewardButton", &TournamentEventPopup::_rewardButton);
    f("_leagueText", &TournamentEventPopup::_leagueText);
    f("_changeLeagueText", &TournamentEventPopup::_changeLeagueText);
    f("_leagueIcon", &TournamentEventPopup::_leagueIcon);
    f("_rewardsContainer", &TournamentEventPopup::_rewardsContainer);
    f("_rewardsLayout", &TournamentEventPopup::_rewardsLayout);
    f("_layoutDefaultHeight", &TournamentEventPopup::_layoutDefaultHeight);
    f("_layoutScrollHeight", &TournamentEventPopup::_layoutScrollHeight);
    f("_scrollObjects", &TournamentEventPopup::_scrollObjects);
    f("_scrollRect", &TournamentEventPopup::_scrollRect);
    f("_toLeagueKey", &TournamentEventPopup::_toLeagueKey);
    f("_inLeagueKey", &TournamentEventPopup::_inLeagueKey);
    f.Method("ActionBattle", &TournamentEventPopup::ActionBattle);
    f.Method("ActionRewards", &TournamentEventPopup::ActionRewards);
}

// Nothing refers to this object by name; it exists for its construction. Being const at namespace
// scope, it has internal linkage, so other source files can use the same name.
const Registered<TournamentEventPresenterConfig, TournamentEventPopup> registered;

// The setters check their widget first, so a prefab may leave out any of them and the rest is
// still filled.
void TournamentEventPopup::SetLeagueText(std::string_view text) {
    if (_leagueText)
        _leagueText->SetText(text);
}

void TournamentEventPopup::SetLeagueChangeText(bool changed) {
    if (_changeLeagueText)
        _changeLeagueText->SetText(LocalizedOrKey(changed ? _toLeagueKey : _inLeagueKey));
}

// An invalid id leaves the sprite that the image already has.
void TournamentEventPopup::SetLeagueIcon(AssetId<Sprite> sprite) {
    if (_leagueIcon && sprite.Valid())
        _leagueIcon->SetSprite(Load(sprite));
}

void TournamentEventPopup::SetArtObject(AssetId<SceneObject> prefab) {
    if (_objectHolder && prefab.Valid())
        _objectHolder->Spawn(prefab);
}

// Slots come either from the pool or from Instantiate, and this is the one way back for both.
// Clearing the list afterwards makes a second call harmless, as when SetRewards and AfterClose
// both get here.
void TournamentEventPopup::ReturnSlots() {
    for (const Ref<UniSlot>& slot : _slots)
        if (slot)
            DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
    _slots.clear();
}

void TournamentEventPopup::SetRewards(const std::vector<Ptr<IRewardObject>>& rewards) {
    // The old slots go first, before any early return, so that an empty list also clears what an
    // earlier call showed.
    ReturnSlots();
    if (_scrollRect)
        _scrollRect->Node().SetActive(!rewards.empty());
    if (rewards.empty() || !_rewardsContainer)
        return;
    const Ref<SceneObject> prefab = corvane::Load(UIPrefabConfig::Instance()->ResultUniSlot85.Id());
    const Ref<IPoolManager> pools = AppController::Pool();
    // A null pool, through a missing manager or pooling switched off, makes the loop instantiate
    // its slots instead.
    const Ref<SpawnPool> pool = pools && WindowManager::PoolEnabled() ? pools->UIPool() : nullptr;
    for (const Ptr<IRewardObject>& reward : rewards) {
        if (!prefab || !reward)
            continue;
        const Ref<SceneObject> spawned =
            pool ? pool->Spawn(prefab, prefab->LocalPosition(), Quaternion::Identity, _rewardsContainer)
                 : Instantiate(prefab, _rewardsContainer);
        const Ref<UniSlot> slot = spawned ? spawned->GetComponent<UniSlot>() : nullptr;
        // A spawned object without a UniSlot never enters _slots, so ReturnSlots would not find
        // it; it has to be handed back here.
        if (!slot) {
            if (spawned)
                DestroyOrMoveToPool(spawned);
            continue;
        }
        const Ptr<const IRewardObject> actual = reward->GetActualReward();
        // A reward may stand for another one, which is then the one shown; without a substitute
        // the reward itself is. The cast drops const only because SetData takes a mutable pointer.
        const Ptr<IRewardObject> shown(const_cast<IRewardObject*>(actual ? actual.Get() : reward.Get()));
        slot->SetData(Ptr<Object>(shown), shown->GetSlotData(), {});
        _slots.push_back(slot);
    }
    RectTransform& container = RectTransform::Of(*_rewardsContainer);
    // The height read below depends on the slots just added, so the layout is rebuilt at once and
    // not left for later.
    CanvasSystem::RebuildNow(container);
    // With a default height of 200, a container of 260 scrolls and takes _layoutScrollHeight as
    // its minimum, while one of exactly 200 does not scroll and keeps 200.
    const bool scrolls = container.Height() > _layoutDefaultHeight;
    if (_scrollRect)
        _scrollRect->SetEnabled(scrolls);
    for (const Ref<SceneObject>& object : _scrollObjects)
        if (object)
            object->SetActive(scrolls);
    if (_rewardsLayout)
        _rewardsLayout->SetMinHeight(scrolls ? _layoutScrollHeight : _layoutDefaultHeight);
}

void TournamentEventPopup::AfterClose() {
    WindowView<ITournamentEventView>::AfterClose();
    ReturnSlots();
}

} // namespace corvane
