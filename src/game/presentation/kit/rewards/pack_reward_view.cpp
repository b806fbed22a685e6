/*
 * Plays the opening of a reward pack and offers to buy again. The presenter gives the view a pack
 * model, the rewards and up to two prices, and the coroutine Open then runs the whole show: pack
 * animations, a set of slots or one single slot, a wait for a tap, the flight of the rewards and
 * the request to close. Taps reach Open through _clickedFuture, which NextStep completes and Open
 * restarts, and through _currentAnimation, which NextStep skips. SetRewards has to run before
 * Open, which reads _rewards and _rewardSlots; Release hands the slots back.
 */
#include "game/presentation/kit/rewards/pack_reward_view.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/image.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_components.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"

namespace corvane {
namespace {

const Registered<PackRewardView> registered;

// Currencies and items land on counters, which the entry waits for before it ends.
bool NeedsPause(const RewardResultBase& result) {
    return dynamic_cast<const RewardResultCurrency*>(&result) || dynamic_cast<const RewardResultItem*>(&result);
}

} // namespace

PackRewardPresenter::PackRewardPresenter(AssetId<SceneObject> packObject, std::vector<Ptr<RewardResultBase>> results,
                                         BuyAgain soloAction, BuyAgain multiAction, Ptr<PriceItemData> soloData,
                                         Ptr<PriceItemData> multiData)
    : _packObject(packObject),
      _results(std::move(results)),
      _soloAction(std::move(soloAction)),
      _multiAction(std::move(multiAction)),
      _soloData(std::move(soloData)),
      _multiData(std::move(multiData)) {}

void PackRewardPresenter::OnOpen(IPackRewardView& view) {
    // Kept only between OnOpen and OnClose, so that Buy can reach the view from a button event.
    _view = &view;
    view.SetPack(_packObject);
    view.SetRewards(_results);
    view.SetSoloEnabled(_soloData);
    view.SetMultiEnabled(_multiData);
    view.SetFlyRewards(true);
    view.SoloEvent.Add(this, [this] { Buy(_soloAction); });
    view.MultiEvent.Add(this, [this] { Buy(_multiAction); });
}

void PackRewardPresenter::OnClose(IPackRewardView& view) {
    // The handlers capture this presenter, so they are removed here, before it can go away while
    // the view lives on.
    view.SoloEvent.RemoveAll(this);
    view.MultiEvent.RemoveAll(this);
    _view = nullptr;
}

void PackRewardPresenter::Buy(const BuyAgain& action) {
    // The order matters: the purchase runs first, and _view is tested after it, because the action
    // itself may have closed this entry. A purchase that returns false leaves the entry open.
    if (!action || !action() || !_view)
        return;
    // Cleared before closing, so that Open launches no flights if it gets that far; the next
    // purchase takes the screen straight away.
    _view->SetFlyRewards(false);
    _view->ForceClose();
}

void PackRewardView::Describe(Fields<PackRewardView>& f) {
    f("PackController", &PackRewardView::_packController);
    f("UpContainer", &PackRewardView::_upContainer);
    f("DownContainer", &PackRewardView::_downContainer);
    f("UpRewardsCount", &PackRewardView::_upRewardsCount);
    f("LabelContainer", &PackRewardView::_labelContainer);
    f("AnimationContainer", &PackRewardView::_animationContainer);
    f("SlotPrefab", &PackRewardView::_slotPrefab);
    f("RewardUniSlot", &PackRewardView::_rewardUniSlot);
    f("RewardAnimation", &PackRewardView::_rewardAnimation);
    f("RewardsGroupOpenClip", &PackRewardView::_rewardsGroupOpenClip);
    f("OpenGlows", &PackRewardView::_openGlows);
    f("OpenParticles", &PackRewardView::_openParticles);
    f("RewardSoundPlayer", &PackRewardView::_rewardSoundPlayer);
    f("SkipSound", &PackRewardView::_skipSound);
    f("TileSound", &PackRewardView::_tileSound);
    f("ShowRewardsDelay", &PackRewardView::_showRewardsDelay);
    f("FlyPause", &PackRewardView::_flyPause);
    f("SoloButton", &PackRewardView::_soloButton);
    f("MultiButton", &PackRewardView::_multiButton);
    f.Method("OnSoloClick", &PackRewardView::OnSoloClick);
    f.Method("OnMultiClick", &PackRewardView::OnMultiClick);
}

void PackRewardView::OnEnable() {
    // A view that is enabled again must not inherit the flag from its last showing, or its first
    // skip would stay silent.
    _soundPlayed = false;
    if (_rewardSoundPlayer)
        _rewardSoundPlayer->CustomEventPlayed.Add(this, &PackRewardView::OnRewardSound);
}

void PackRewardView::OnDisable() {
    if (_rewardSoundPlayer)
        _rewardSoundPlayer->CustomEventPlayed.Remove(this, &PackRewardView::OnRewardSound);
}

void PackRewardView::SetData(const Ptr<IRewardPopupData>& data) {
    RewardPopupView::SetData(data);
    _finished = false;
    for (const Ref<SceneObject>& part : {_upContainer, _downContainer, _labelContainer, _animationContainer})
        if (part)
            part->SetActive(false);
}

void PackRewardView::SetPack(AssetId<SceneObject> pack) {
    if (_packController)
        _packController->Spawn(pack);
}

void PackRewardView::SetRewards(std::vector<Ptr<RewardResultBase>> results) {
    // Stored before the prefab check: a single reward is shown in _rewardUniSlot and needs no
    // spawned slot.
    _rewards = std::move(results);
    const Ref<SceneObject> original = _slotPrefab.Config();
    if (!original)
        return;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    for (size_t i = 0; i < _rewards.size(); ++i) {
        // The first _upRewardsCount rewards go up and the rest down: with a count of 5 and 8
        // rewards, indices 0 to 4 go to the upper container and 5 to 7 to the lower.
        const Ref<SceneObject> parent = static_cast<int32_t>(i) < _upRewardsCount ? _upContainer : _downContainer;
        const Ref<SceneObject> spawned =
            SpawnOrInstantiate(WindowManager::PoolEnabled() ? pool : nullptr, original, parent);
        const Ref<UniSlot> slot = spawned ? spawned->GetComponent<UniSlot>() : nullptr;
        if (!slot) {
            // An object without a slot component is handed back here, as Release knows only what
            // is in _rewardSlots. After such a skip the positions in _rewardSlots and _rewards no
            // longer match, which is why Open reads each reward from its slot.
            if (spawned)
                DestroyOrMoveToPool(spawned);
            continue;
        }
        _rewardSlots.push_back(slot);
        slot->SetData(_rewards[i], _rewards[i]->GetSlotData(), {});
    }
}

void PackRewardView::ForceClose() {
    // Set before the request, so that the entry already counts as finished while the request is
    // handled.
    _finished = true;
    CloseRequested();
}

void PackRewardView::StartStep() {
    StopRoutine(_routine);
    _routine = StartRoutine(Open());
}

void PackRewardView::NextStep() {
    // One tap does two things: it leaves a mark that Open can test or wait for, and it ends a
    // running pack animation. The single reward's animation is not touched here; Open skips that
    // itself.
    _clickedFuture->Complete(true);
    Skip(_currentAnimation);
}

void PackRewardView::PlaySound(const SoundEventsChainLink& sound) {
    if (!sound)
        return;
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->Execute(sound.Config().Get(), Ref<Object>(this));
}

// Jumps the first playing clip to its end, applies that pose and stops the player, which also ends
// a wait on IsPlaying. Nothing happens, and no sound is heard, if no clip is playing.
void PackRewardView::Skip(const Ref<AnimationPlayer>& animation) {
    if (!animation)
        return;
    for (const Ptr<ClipState>& state : animation->States()) {
        if (!state->IsPlaying())
            continue;
        state->SetNormalizedTime(1);
        animation->Sample();
        animation->Stop();
        // The skip sound stands in for a reward sound that has not been heard yet. The flag is
        // then cleared, so the next skip is judged afresh.
        if (!_soundPlayed)
            PlaySound(_skipSound);
        _soundPlayed = false;
        return;
    }
}

void PackRewardView::ShowButton(const Ref<PriceButton>& button, const Ptr<PriceItemData>& data) {
    if (!button)
        return;
    // The price decides visibility: null data hides the button, so an entry without a repeat offer
    // shows none.
    button->Node().SetActive(static_cast<bool>(data));
    if (data)
        button->SetData(*data);
}

Routine PackRewardView::Open() {
    for (const Ref<SceneObject>& part : {_upContainer, _downContainer})
        if (part)
            part->SetActive(false);
    for (const Ref<PriceButton>& button : {_soloButton, _multiButton})
        if (button)
            button->Node().SetActive(false);
    // Keeps the started animation in _currentAnimation for NextStep to skip. A null result, as
    // with no controller, makes the caller pass over the wait.
    const auto play = [this](UI3DAnimationType type) {
        _currentAnimation = _packController ? _packController->PlayAnimation(type) : nullptr;
        return _currentAnimation;
    };
    // Forgets earlier taps, so that the tests below see only those made since the pack began to
    // play.
    _clickedFuture->Restart();
    if (play(UI3DAnimationType::ChestStart))
        co_yield WaitWhile([this] { return _currentAnimation && _currentAnimation->IsPlaying(); });
    // A tap during the first animation skips the second as well; a tap during the second ends only
    // that one.
    const bool tapped = !_clickedFuture->KeepWaiting();
    if (!tapped && play(UI3DAnimationType::ChestOpen))
        co_yield WaitWhile([this] { return _currentAnimation && _currentAnimation->IsPlaying(); });
    // From here on NextStep has nothing to skip, and a tap only completes the future.
    _currentAnimation = nullptr;
    if (_packController)
        _packController->Spawn({});
    ShowButton(_soloButton, _soloData);
    ShowButton(_multiButton, _multiData);
    for (const Ref<SceneObject>& part : {_labelContainer, _animationContainer})
        if (part)
            part->SetActive(true);

    bool pause = false;
    const Ref<FlyIconManager> flights = AppController::FlyIcon();
    // An empty list takes this branch too: no tile appears, but the entry still waits for a tap.
    // With exactly one reward both containers stay hidden, along with the slot spawned there.
    if (_rewards.size() != 1) {
        if (_animationContainer)
            _animationContainer->SetActive(false);
        for (const Ref<SceneObject>& part : {_upContainer, _downContainer})
            if (part)
                part->SetActive(true);
        // All tiles turn transparent before the first is revealed, so they keep their places in
        // the layout and appear one at a time.
        for (const Ref<UniSlot>& slot : _rewardSlots)
            if (slot && slot->View)
                slot->View->SetCanvasGroupAlpha(0);
        // The loop suspends between tiles, so it walks a copy that stays valid even if
        // _rewardSlots changes in the meantime. Taps do not shorten it: ten tiles with a delay of
        // 0.1 take about a second.
        const std::vector<Ref<UniSlot>> slots = _rewardSlots;
        for (const Ref<UniSlot>& slot : slots) {
            if (slot && slot->View) {
                slot->View->SetCanvasGroupAlpha(1);
                slot->View->DoCanvasGroupAnimation();
            }
            PlaySound(_tileSound);
            co_yield WaitSeconds{_showRewardsDelay};
        }
        // Restarting drops any tap made during the reveal, so the player has to tap once more with
        // all tiles in view.
        co_yield _clickedFuture->Restart();
        if (_flyRewards && flights) {
            std::vector<Ptr<FlyIconData>> records;
            for (const Ref<UniSlot>& slot : _rewardSlots)
                if (const auto result = slot ? slot->Data().As<RewardResultBase>() : nullptr) {
                    const auto record = Make<FlyIconData>();
                    record->Reward = result;
                    record->Start = slot->Node().Position();
                    records.push_back(record);
                    // One currency or item is enough for the pause, and it is waited for once,
                    // however many rewards fly.
                    pause = pause || NeedsPause(*result);
                }
            flights->FlyReward(records);
        }
    } else {
        const Ptr<RewardResultBase>& reward = _rewards.front();
        const Ptr<UnislotData> data = reward->GetSlotData();
        if (_rewardUniSlot)
            _rewardUniSlot->SetData(reward, data, {});
        // The rank colours the glows and particles; without slot data rank C is used, and without
        // rank info the colour is black.
        const Ptr<RankInfo> rank = MechanicConfig::GetRankInfo(data ? data->Rank : Rank::C);
        const Color color = rank ? rank->AnimationColor : Color::Black;
        for (const Ref<Image>& glow : _openGlows)
            if (glow)
                glow->SetColor(color);
        for (const Ref<ParticleEmitter>& particles : _openParticles)
            if (particles)
                particles->StartColor.Color = color;
        if (_rewardAnimation)
            if (const Ptr<AnimationClip> clip = _rewardsGroupOpenClip.Config())
                _rewardAnimation->Play(clip);
        // The future has not been restarted since the pack began, so this tells whether the player
        // tapped during its animations. If not, the next tap skips the rest of the reward
        // animation and moves on. If so, the reward is shown in its end pose at once, and a new
        // tap is needed to leave it.
        if (_clickedFuture->KeepWaiting()) {
            co_yield _clickedFuture->Restart();
            Skip(_rewardAnimation);
        } else {
            Skip(_rewardAnimation);
            co_yield _clickedFuture->Restart();
        }
        if (_flyRewards && flights && _rewardUniSlot)
            if (const auto result = _rewardUniSlot->Data().As<RewardResultBase>()) {
                flights->FlyReward(result, _rewardUniSlot->Node().Position());
                pause = NeedsPause(*result);
            }
    }
    // Gives the flights time to land before the entry is closed.
    if (pause)
        co_yield WaitSeconds{_flyPause};
    _finished = true;
    CloseRequested();
}

void PackRewardView::Release() {
    // Stopped first, so that Open cannot resume and work with slots that have gone back to the
    // pool.
    StopRoutine(_routine);
    for (const Ref<UniSlot>& slot : _rewardSlots)
        if (slot)
            DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
    _rewardSlots.clear();
    _rewards.clear();
    RewardPopupView::Release();
}

} // namespace corvane
