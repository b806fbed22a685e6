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

// Many fractional weights halve the unit down to almost nothing, and the strip would then be endless.
constexpr float SmallestUnit = 0.1f;

bool Approximately(float a, float b) {
    return std::abs(a - b) <
           std::max(0.000001f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
}

bool Even(float x) {
    return Approximately(std::fmod(x, 2.0f), 0);
}

bool Holds(const LootItem& item) {
    return !item.Condition || item.Condition->Check();
}

} // namespace

float RollStrip::Divisor(float a, float b) {
    if (Approximately(a, 0))
        return b;
    if (Approximately(b, 0) || Approximately(a, b))
        return a;
    if (Approximately(a, 1) || Approximately(b, 1))
        return 1;
    float k = 1;
    while (!Approximately(a, 0) && !Approximately(b, 0)) {
        const bool evenA = Even(a), evenB = Even(b);
        if (evenA && evenB) {
            k *= 2;
            a /= 2;
            b /= 2;
        } else if (evenA) {
            a /= 2;
        } else if (evenB) {
            b /= 2;
        } else {
            const float smaller = std::min(a, b), larger = std::max(a, b);
            a = (larger - smaller) / 2;
            b = smaller;
        }
    }
    return Approximately(a, 0) ? k * b : k * a;
}

std::vector<RewardSlotData> RollStrip::Generated(const RewardLoot& loot) {
    struct Entry {
        Ptr<IRewardObject> Reward;
        float Weight = 0;
        int32_t Count = 0;
    };
    std::vector<Entry> entries;
    for (const LootItem& item : loot.Items) {
        const Ptr<IRewardObject> reward = item.RewardObject.Load();
        if (!reward || !Holds(item))
            continue;
        const float weight = item.ChanceOrWeight < 1 ? std::nearbyint(item.ChanceOrWeight * 100) : item.ChanceOrWeight;
        const auto same = std::ranges::find(entries, reward, &Entry::Reward);
        if (same != entries.end())
            same->Weight += weight;
        else
            entries.push_back({reward, weight});
    }
    if (entries.empty())
        return {};
    float unit = std::ranges::min(entries, {}, &Entry::Weight).Weight;
    for (const Entry& entry : entries)
        unit = Divisor(std::min(unit, entry.Weight), std::max(unit, entry.Weight));
    unit = std::max(unit, SmallestUnit);
    int32_t passes = 0;
    for (Entry& entry : entries) {
        entry.Count = static_cast<int32_t>(std::nearbyint(entry.Weight / unit));
        passes = std::max(passes, entry.Count);
    }
    std::vector<RewardSlotData> strip;
    for (int32_t pass = 0; pass < passes; ++pass)
        for (const Entry& entry : entries)
            if (entry.Count > pass)
                strip.push_back({entry.Reward, entry.Reward->GetSlotData()});
    return strip;
}

std::vector<RewardSlotData> RollStrip::Sorted(const RewardLoot& loot) {
    std::vector<RewardSlotData> strip;
    if (!loot.SortedRewards)
        return strip;
    for (const IRewardObjectLinkSafe& link : *loot.SortedRewards) {
        const bool available = std::ranges::any_of(loot.Items, [&](const LootItem& item) {
            return item.RewardObject.ConfigId() == link.ConfigId() && Holds(item);
        });
        if (const Ptr<IRewardObject> reward = available ? link.Load() : nullptr)
            strip.push_back({reward, reward->GetSlotData()});
    }
    return strip;
}

CarouselRewardPresenter::CarouselRewardPresenter(std::vector<CarouselReward> rewards, const RewardLoot& loot)
    : _rewards(std::move(rewards)) {
    const bool sorted = loot.UseSortedRewards && loot.SortedRewards && !loot.SortedRewards->empty();
    _fakeRewards = sorted ? RollStrip::Sorted(loot) : RollStrip::Generated(loot);
}

void CarouselRewardPresenter::OnOpen(ICarouselRewardView& view) {
    view.SetRollRewards(_fakeRewards);
    view.SetRewards(_rewards);
}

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
    const ContainersClosing closing{this};
    _finished = false;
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
    co_yield WaitWhile([&] { return playing(_soloContainerController); });
    for (const Ref<UI3DController>& holder : _multiContainerControllers)
        co_yield WaitWhile([&] { return playing(holder); });
    if (_animation) {
        _animation->Play();
        co_yield WaitWhile([this] { return _animation && _animation->IsPlaying(); });
    }
}

void ChestsController::Close() {
    if (_rewardsCanvas)
        _rewardsCanvas->TakesHits = true;
    _finished = true;
    if (const Action callback = std::exchange(_callback, nullptr))
        callback();
}

void ChestsController::StopSequence() {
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
    CarouselRewardsData data{.Count = static_cast<int32_t>(_rewards.size()), .Rewards = _rewards};
    _carousel->ShowCarousel(false, std::move(data));
}

void CarouselRewardWindow::OnRollFinished() {
    _carousel->CarouselFinished.Remove(this, &CarouselRewardWindow::OnRollFinished);
    _needFly = true;
}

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
    _chest->Node().SetActive(false);
}

void ChestRewardWindow::StartStep() {
    for (const Ref<UI3DController>& model : {_chest, _podium})
        if (model)
            model->Node().SetActive(true);
    StopRoutine(_opening);
    _opening = StartRoutine(Open());
}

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
