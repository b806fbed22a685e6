/*
 * Runs the rewards popup's roulette entry, its chest entry and the container models that may come
 * before the roulette. The roulette's StartStep shows a container first if it has both a
 * controller and a prefab, and the callback of that show starts the roll. The roll's end sets
 * _needFly, after which the next NextStep flies the rewards and closes the entry after a delay.
 * The chest entry needs no tap: its routine waits out the opening animation and asks to be closed.
 */
#include "game/presentation/kit/rewards/carousel/carousel_reward_window.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/canvas_element.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/presentation/kit/rewards/carousel/carousel_reward_block.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {
namespace {

const Registered<ChestsController, CarouselRewardWindow, ChestRewardWindow> registered;

} // namespace

// Chests controller.

void ChestsController::Describe(Fields<ChestsController>& f) {
    f("SoloContainerController", &ChestsController::_soloContainerController);
    f("MultiContainerControllers", &ChestsController::_multiContainerControllers);
    f("SoloSound", &ChestsController::_soloSound);
    f("MultiSound", &ChestsController::_multiSound);
    f("ContainersCanvas", &ChestsController::_containersCanvas);
    f("RewardsCanvas", &ChestsController::_rewardsCanvas);
    f("Animation", &ChestsController::_animation);
    f("SpawnDelayTime", &ChestsController::_spawnDelayTime);
}

void ChestsController::PlaySound(const SoundEventsChainLink& sound) {
    if (!sound)
        return;
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->Execute(sound.Config().Get(), Ref<Object>(this));
}

void ChestsController::ShowContainers(AssetId<SceneObject> prefab, int32_t count, Action callback) {
    if (count == 1)
        PlaySound(_soloSound);
    else if (count > 1)
        PlaySound(_multiSound);
    _finished = true;
    if (_rewardsCanvas) {
        _rewardsCanvas->Alpha = count < 1 ? 1.0f : 0.0f;
        _rewardsCanvas->TakesHits = count == 0;
    }
    if (_containersCanvas)
        _containersCanvas->Alpha = count < 1 ? 0.0f : 1.0f;
    if (_soloContainerController) {
        _soloContainerController->Node().SetActive(count == 1);
        _soloContainerController->Spawn(count == 1 ? prefab : AssetId<SceneObject>());
    }
    // StopSequence empties _callback, so it must come before the new callback is stored, or the
    // new one would be lost.
    StopSequence();
    if (count > 0) {
        _callback = std::move(callback);
        _sequence = StartRoutine(ShowSequence(prefab, count));
    } else if (callback) {
        callback();
    }
}

// Runs the closing step however the sequence ends: at its end, by an error or when it is stopped.
struct ContainersClosing {
    Ref<ChestsController> Controller;
    ~ContainersClosing() {
        if (Controller)
            Controller->Close();
    }
};

Routine ChestsController::ShowSequence(AssetId<SceneObject> prefab, int32_t count) {
    // Lives in the routine's frame from before the first wait, so stopping the routine at any wait
    // destroys it and runs Close.
    const ContainersClosing closing{this};
    _finished = false;
    // Goes from the last holder to the first. With three holders and a count of 2, holder 2 is
    // switched off, then holders 1 and 0 are filled in that order, each after a delay. A count of
    // 1 switches all of them off, as the solo holder shows that model.
    for (size_t i = _multiContainerControllers.size(); i-- > 0;) {
        const Ref<UI3DController>& holder = _multiContainerControllers[i];
        if (!holder)
            continue;
        const bool active = count > 1 && static_cast<int32_t>(i) < count;
        holder->Node().SetActive(active);
        if (!active) {
            holder->Spawn({});
            continue;
        }
        co_yield WaitSeconds{_spawnDelayTime};
        holder->Spawn(prefab);
    }
    const auto playing = [](const Ref<UI3DController>& holder) {
        const Ref<AnimationPlayer> animation = holder ? holder->GetAnimation() : nullptr;
        return animation && animation->IsPlaying();
    };
    // These waits start after the last spawn. A missing holder, or one without an animation,
    // counts as done and holds nothing up.
    co_yield WaitWhile([&] { return playing(_soloContainerController); });
    for (const Ref<UI3DController>& holder : _multiContainerControllers)
        co_yield WaitWhile([&] { return playing(holder); });
    if (_animation) {
        _animation->Play();
        co_yield WaitWhile([this] { return _animation && _animation->IsPlaying(); });
    }
}

// _finished is set and _callback emptied before the callback runs, so the callback sees a finished
// controller and can start another show without its new callback being wiped.
void ChestsController::Close() {
    if (_rewardsCanvas)
        _rewardsCanvas->TakesHits = true;
    _finished = true;
    if (const Action callback = std::exchange(_callback, nullptr))
        callback();
}

void ChestsController::StopSequence() {
    // Goes first: stopping the routine destroys ContainersClosing, whose Close would otherwise run
    // the callback.
    _callback = nullptr;
    StopRoutine(_sequence);
}

void ChestsController::Clear() {
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->Stop(Ref<Object>(this));
    _finished = false;
    if (_rewardsCanvas) {
        _rewardsCanvas->Alpha = 1;
        _rewardsCanvas->TakesHits = true;
    }
    if (_containersCanvas)
        _containersCanvas->Alpha = 0;
    if (_soloContainerController) {
        _soloContainerController->Node().SetActive(false);
        _soloContainerController->Spawn({});
    }
    for (const Ref<UI3DController>& holder : _multiContainerControllers)
        if (holder) {
            holder->Node().SetActive(false);
            holder->Spawn({});
        }
    StopSequence();
    // Close sets this too, but it runs here just when there was a sequence to stop. Without one
    // the flag would stay false and NextStep would ignore taps.
    _finished = true;
}

// Carousel entry.

void CarouselRewardWindow::Describe(Fields<CarouselRewardWindow>& f) {
    f("Carousel", &CarouselRewardWindow::_carousel);
    f("SlotDropSound", &CarouselRewardWindow::_slotDropSound);
    f("FlyDelay", &CarouselRewardWindow::_flyDelay);
    f("ChestsController", &CarouselRewardWindow::_chestsController);
    f("ChestPrefab", &CarouselRewardWindow::_chestPrefab);
}

void CarouselRewardWindow::SetData(const Ptr<IRewardPopupData>& data) {
    _carousel->Initialize(true, _slotDropSound);
    _carousel->ShowRewardFX(false);
    _carousel->ResetBonusAnimation();
    _carousel->StopCollect();
    // Matters when the entry is set up again: a leftover _skipped would keep StartRoll from
    // rolling, and a leftover _needFly would make the first tap fly the rewards.
    _finished = _needFly = _skipped = false;
    RewardPopupView::SetData(data);
}

void CarouselRewardWindow::SetRollRewards(std::vector<RewardSlotData> rewards) {
    _carousel->SetData(std::move(rewards), std::nullopt);
}

void CarouselRewardWindow::StartStep() {
    if (_chestsController && _chestPrefab)
        _chestsController->ShowContainers(_chestPrefab.Id(), 1, {this, &CarouselRewardWindow::StartRoll});
    else
        StartRoll();
}

void CarouselRewardWindow::StartRoll() {
    if (_skipped)
        return;
    _carousel->CarouselFinished.Add(this, &CarouselRewardWindow::OnRollFinished);
    // Count covers all the rewards, so the block treats none as additional.
    CarouselRewardsData data{.Count = static_cast<int32_t>(_rewards.size()), .Rewards = _rewards};
    _carousel->ShowCarousel(false, std::move(data));
}

void CarouselRewardWindow::OnRollFinished() {
    _carousel->CarouselFinished.Remove(this, &CarouselRewardWindow::OnRollFinished);
    _needFly = true;
}

// Does nothing while a container is showing, and during the roll just hurries it. After the roll
// it starts the flight and the delayed close; a further call in that delay stops at the _needFly
// test, so neither starts again.
void CarouselRewardWindow::NextStep() {
    if (_chestsController && !_chestsController->Finished())
        return;
    _skipped = true;
    _carousel->Skip();
    if (!_needFly)
        return;
    _finished = true;
    _needFly = false;
    _carousel->FlyRewards();
    StopRoutine(_flyToken);
    // The window and the delay are parameters, not captures: a coroutine copies its parameters
    // into its frame, while captures would be gone with the temporary lambda once this statement
    // ends.
    _flyToken = StartRoutine([](Ref<CarouselRewardWindow> self, float delay) -> Routine {
        co_yield WaitSeconds{delay};
        if (self)
            self->ActionClose();
    }(this, _flyDelay));
}

bool CarouselRewardWindow::Finished() const {
    return (!_chestsController || _chestsController->Finished()) && _finished && !_needFly;
}

void CarouselRewardWindow::Release() {
    RewardPopupView::Release();
    // A release during the fly delay must not be followed by ActionClose. The signal is removed
    // below because a roll cut short does not reach OnRollFinished.
    StopRoutine(_flyToken);
    _carousel->CarouselFinished.Remove(this, &CarouselRewardWindow::OnRollFinished);
    _carousel->StopCollect();
    _carousel->Clear();
    if (_chestsController)
        _chestsController->Clear();
}

// Chest entry.

void ChestRewardWindow::Describe(Fields<ChestRewardWindow>& f) {
    f("Chest", &ChestRewardWindow::_chest);
    f("Podium", &ChestRewardWindow::_podium);
    f("PodiumPrefab", &ChestRewardWindow::_podiumPrefab);
}

void ChestRewardWindow::SetData(const Ptr<IRewardPopupData>& data) {
    _finished = false;
    RewardPopupView::SetData(data);
    if (_podium) {
        _podium->Spawn(_podiumPrefab.Id());
        _podium->Node().SetActive(false);
    }
}

void ChestRewardWindow::SetChest(const SceneObjectLinkSafe& chest) {
    if (!_chest)
        return;
    _chest->Spawn(chest.Id());
    // The model stays switched off until StartStep turns on chest and podium together.
    _chest->Node().SetActive(false);
}

void ChestRewardWindow::StartStep() {
    for (const Ref<UI3DController>& model : {_chest, _podium})
        if (model)
            model->Node().SetActive(true);
    StopRoutine(_opening);
    _opening = StartRoutine(Open());
}

// Without a chest or an animation there is no wait and the entry ends at once. _finished is set
// before CloseRequested, so whoever handles the request finds the entry finished.
Routine ChestRewardWindow::Open() {
    const Ref<AnimationPlayer> animation = _chest ? _chest->PlayAnimation(UI3DAnimationType::ChestOpen) : nullptr;
    if (animation)
        co_yield WaitWhile([&] { return animation && animation->IsPlaying(); });
    _finished = true;
    CloseRequested();
}

void ChestRewardWindow::Release() {
    RewardPopupView::Release();
    StopRoutine(_opening);
}

} // namespace corvane
