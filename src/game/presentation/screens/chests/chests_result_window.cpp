/*
 * Runs the screen that reveals opened chests and lets the player open more from the same place.
 * BeforeOpen subscribes to the reward block, holds currency counters back and starts the Open
 * routine, which plays the chest animation, shows the controls and starts the carousel. A further
 * opening goes to the server, and its rewards replace those in the window data before OnReward
 * restarts the carousel. AfterClose undoes the locks, subscriptions and held-back amounts.
 * CollectKeysAnimation listens to the window's open and collect events and animates the currency
 * progress towards the price.
 */
#include "game/presentation/screens/chests/chests_result_window.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/engine_utils/random_utils.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/coop/coop_manager.h"
#include "game/model/economy/chests/carousel_rewards_data.h"
#include "game/model/economy/chests/chest_config.h"
#include "game/model/economy/chests/open_loot_box_reward.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/presentation/kit/rewards/carousel/carousel_reward_block.h"
#include "game/presentation/kit/rewards/carousel/chest_rewards_carousel.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/screens/system/load_window.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// An unset link or a missing sound manager means silence, so callers need no checks of their own.
void PlaySound(const SoundEventsChainLink& sound, Object& scope) {
    if (!sound)
        return;
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->Execute(sound.Config().Get(), Ref<Object>(&scope));
}

// The lambda holds its own copy of the Ref and tests it on each poll, so the wait ends when the
// player stops and also when it is gone.
Ptr<Wait> WhilePlaying(Ref<AnimationPlayer> animation) {
    return WaitWhile([animation] { return animation && animation->IsPlaying(); });
}

// Calls with true need a later false. OpenAgain sets the lock; a refused opening, the end of the
// carousel and AfterClose release it.
void WaitLockRecycle(bool value) {
    if (const Ref<IPlatformManager> platforms = AppController::Platform())
        platforms->WaitLockRecyclePlatform(value);
}

// The price currency of the loot box, or none.
Ptr<CurrencyConfig> PriceCurrency(const LootBoxConfig& box) {
    const Ptr<ShopItemConfigPrice> price = box.RealPrice();
    return price ? price->CurrencyConfig.Load() : nullptr;
}

} // namespace

ChestsResultWindowData::ChestsResultWindowData(Ptr<ChestConfig> config, int32_t count,
                                               std::vector<Ptr<OpenLootBoxReward>> rewards, bool needChestAnimation)
    : NeedChestAnimation(needChestAnimation), Rewards(std::move(rewards)), _config(std::move(config)), _count(count) {
    // Reads _config and not the parameter, which has already been moved from. The loot box is
    // resolved once here and kept.
    _lootBox = _config ? _config->LootBoxConfig.Load() : nullptr;
}

// The additional reward depends on the count, so the cached one is dropped and looked up again on
// the next request. Setting _count without this would keep the bonus of the previous opening.
void ChestsResultWindowData::SetCount(int32_t count) {
    _count = count;
    _additionalKnown = false;
}

// Finds the bonus for opening exactly this many chests and caches it. With entries for 5 and 10, a
// count of 10 gives the second one's reward, and a count of 7 gives null. If two entries share a
// count, the first wins.
const Ptr<IRewardObject>& ChestsResultWindowData::AdditionalReward() {
    if (!_additionalKnown) {
        // A separate flag is needed because null is a valid answer; testing the pointer itself
        // would repeat the search each time there is no bonus.
        _additionalKnown = true;
        _additionalReward = nullptr;
        if (_lootBox && _lootBox->MultiOpenRewards)
            for (const Ptr<MultiOpenReward>& entry : *_lootBox->MultiOpenRewards)
                if (entry && entry->Count == _count) {
                    _additionalReward = entry->Reward.Load();
                    break;
                }
    }
    return _additionalReward;
}

void ChestsResultControls::Describe(Fields<ChestsResultControls>& f) {
    f("_soloButton", &ChestsResultControls::SoloButton);
    f("_multiButton", &ChestsResultControls::MultiButton);
    f("_backButton", &ChestsResultControls::BackButton);
    f("_skipButton", &ChestsResultControls::SkipButton);
    f("_multiOpenCount", &ChestsResultControls::MultiOpenCount);
}

// Disabled takes precedence over the price. Otherwise the comparison is strict: 300 held against a
// price of 300 gives CallToAction, and 299 gives Normal.
ButtonState ChestsResultControls::CalcState(bool enabled, int32_t currencyValue, int32_t priceValue) {
    if (!enabled)
        return ButtonState::Disabled;
    return currencyValue < priceValue ? ButtonState::Normal : ButtonState::CallToAction;
}

// Redraws all the controls from Price and MultiOpenCount, so those must be set first. With 250
// held, a price of 100 and a multi count of 10, the solo button calls to action while the multi
// one, at 1000, stays Normal.
void ChestsResultControls::SetState(bool enabled) {
    const Ptr<CurrencyConfig> currency = Price ? Price->CurrencyConfig.Load() : nullptr;
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    // Without a price or currency both the held count and the price fall to 0, and an enabled
    // button then comes out as CallToAction because 0 is not below 0.
    const int32_t count = currency && currencies ? currencies->Count(ConfigId<CurrencyConfig>(currency)) : 0;
    const int32_t price = Price ? Price->Value : 0;
    // Skipping makes sense while the roll runs, so this button appears exactly when the others are
    // off.
    if (SkipButton)
        SkipButton->SetActive(!enabled);
    if (BackButton)
        BackButton->SetEnabled(enabled);
    if (SoloButton) {
        SoloButton->SetEnabled(enabled);
        SoloButton->SetState(CalcState(enabled, count, price));
        SoloButton->SetText("X1", currency, price, 25, 17);
    }
    if (MultiButton) {
        MultiButton->SetEnabled(enabled);
        MultiButton->SetState(CalcState(enabled, count, MultiOpenCount * price));
        MultiButton->SetText(Args("X{0}", MultiOpenCount), currency, MultiOpenCount * price, 25, 17);
    }
}

void ChestsResultWindow::Describe(Fields<ChestsResultWindow>& f) {
    f.Base<ScreenBehaviour>();
    f("_animation", &ChestsResultWindow::_animation);
    f("_chestX1", &ChestsResultWindow::_chestX1);
    f("_chests", &ChestsResultWindow::_chests);
    f("_podium", &ChestsResultWindow::_podium);
    f("_podiumPrefab", &ChestsResultWindow::_podiumPrefab);
    f("_speedShowChests", &ChestsResultWindow::_speedShowChests);
    f("_slotDropSound", &ChestsResultWindow::_slotDropSound);
    f("_chestOpenSound", &ChestsResultWindow::_chestOpenSound);
    f("_chestsOpenSound", &ChestsResultWindow::_chestsOpenSound);
    f("_carouselRewardBlock", &ChestsResultWindow::_carouselRewardBlock);
    f("_controls", &ChestsResultWindow::_controls);
    f.Method("OnX1Click", &ChestsResultWindow::OnX1Click);
    f.Method("OnX10Click", &ChestsResultWindow::OnX10Click);
    f.Method("BuyChests", &ChestsResultWindow::BuyChests);
    f.Method("ActionSkipRoll", &ChestsResultWindow::ActionSkipRoll);
    f.Method("KillArrowsTween", &ChestsResultWindow::KillArrowsTween);
    f.Method("OnBackPress", &ChestsResultWindow::OnBackPress);
}

const Registered<ChestsResultWindow> registeredWindow;

// The mode is settled and the reward block subscribed before the routine starts, since the routine
// picks its clips by _soloMode and the block reports back through these events.
void ChestsResultWindow::BeforeOpen() {
    ScreenBehaviour::BeforeOpen();
    // Held under this window as the key and released with the same key in AfterClose.
    if (const Ref<CoopManager> coop = AppController::Coop())
        coop->Lock(this);
    const Ptr<ChestsResultWindowData> data = Data();
    if (!data)
        return;
    _soloMode = data->Rewards.size() == 1;
    if (_carouselRewardBlock) {
        _carouselRewardBlock->Initialize(_soloMode, _slotDropSound);
        _carouselRewardBlock->CollectRewardsEvent.Add(this, &ChestsResultWindow::OnCollectRewards);
        _carouselRewardBlock->CollectStateChanged.Add(this, &ChestsResultWindow::OnCollectState);
        _carouselRewardBlock->CarouselFinished.Add(this, &ChestsResultWindow::OnCarouselFinished);
    }
    // Back from the stack the carousel flies nothing, so the counters must show what the player holds.
    if (!data->FromStack)
        HoldBackCurrencies(*data);
    // Recursive is used because Open yields another routine, ChestAnimation. The handle is kept so
    // that closing the window midway can stop it.
    _openRoutine = Global::Recursive(*this, Open(this), {}, 100);
}

void ChestsResultWindow::AfterClose() {
    const Ref<FlyIconManager> fly = AppController::FlyIcon();
    // Clears whatever HoldBackCurrencies left on the counters, so closing before the rewards have
    // flown does not leave them showing too little. The list is emptied even when there is no fly
    // icon manager.
    for (const Ptr<CurrencyConfig>& currency : std::exchange(_changedCurrencies, {}))
        if (fly)
            fly->ResetAdditionalValue(currency);
    if (const Ref<CoopManager> coop = AppController::Coop())
        coop->UnLock(this);
    // Covers a window closed while the carousel is still running, when OnCarouselFinished would
    // not get to release the lock.
    WaitLockRecycle(false);
    StopRoutine(_openRoutine);
    if (_carouselRewardBlock) {
        _carouselRewardBlock->CollectRewardsEvent.RemoveAll(this);
        _carouselRewardBlock->CollectStateChanged.RemoveAll(this);
        _carouselRewardBlock->CarouselFinished.RemoveAll(this);
        // Saved in the window data, which ShowUI passes back to the block when the screen is shown
        // again with the same data.
        if (const Ptr<ChestsResultWindowData> data = Data())
            data->RollData = _carouselRewardBlock->RollData();
        _carouselRewardBlock->KillArrowsTween();
        _carouselRewardBlock->StopCollect();
    }
    ScreenBehaviour::AfterClose();
}

// Subtracts the new rewards from the displayed counters, so the amounts can rise as the icons
// arrive. Rewards that are not currency are ignored here.
void ChestsResultWindow::HoldBackCurrencies(ChestsResultWindowData& data) {
    const auto hold = [this](const Ptr<CurrencyConfig>& config) {
        // Keeps each currency in the list once. Two rewards of 50 and 30 in one currency make two
        // adjustments, -50 and -30, but a single reset on closing.
        if (std::ranges::find(_changedCurrencies, config) == _changedCurrencies.end())
            _changedCurrencies.push_back(config);
    };
    const Ref<FlyIconManager> fly = AppController::FlyIcon();
    if (!fly)
        return;
    for (const Ptr<OpenLootBoxReward>& reward : data.Rewards) {
        const Ptr<RewardResultCurrency> currency = reward ? reward->Reward().As<RewardResultCurrency>() : nullptr;
        if (!currency)
            continue;
        if (const Ptr<CurrencyConfig> config = currency->Config.Load()) {
            fly->AddAdditionalValue(config, -currency->Value);
            hold(config);
        }
    }
    // The bonus for a multiple opening is not part of Rewards, so it needs its own adjustment.
    if (const Ptr<RewardCurrency> additional = data.AdditionalReward().As<RewardCurrency>())
        if (const Ptr<CurrencyConfig> config = additional->Config.Load()) {
            fly->AddAdditionalValue(config, -additional->Count);
            hold(config);
        }
}

CarouselRewardsData ChestsResultWindow::RewardsData(ChestsResultWindowData& data) const {
    CarouselRewardsData rewards;
    rewards.Count = data.Count();
    // A missing reward is kept as a null entry, so positions and the list's size still match the
    // opening.
    for (const Ptr<OpenLootBoxReward>& reward : data.Rewards)
        rewards.Rewards.emplace_back(reward ? Ptr<Object>(reward->Reward()) : nullptr);
    rewards.AdditionalReward = data.AdditionalReward();
    const Ptr<ChestConfig> config = data.Config();
    // The lambda captures the config pointer by value, so it does not depend on the window data
    // still being there when the rewards are collected.
    rewards.CollectCallback = {this, [config] {
                                   if (config)
                                       config->CheckGoal();
                               }};
    return rewards;
}

void ChestsResultWindow::PlayClip(const char* name) {
    if (_animation)
        _animation->Play(name);
}

// Jumps to the clip's final pose in one call: the time is set to the full length, then Sample
// applies it before Stop ends playback. Used on return from the stack, where the opening should
// not play again.
void ChestsResultWindow::PutClipAtEnd(const char* name) {
    if (!_animation)
        return;
    if (const Ref<ClipState> state = _animation->State(name)) {
        state->SetTime(state->Length());
        _animation->Play(name);
        _animation->Sample();
        _animation->Stop();
    }
}

// Static with a Ref to the window, not a member using this, because the window may go away while
// the routine waits. The Ref has to be tested again after each yield.
Routine ChestsResultWindow::Open(Ref<ChestsResultWindow> self) {
    const Ptr<ChestsResultWindowData> data = self ? self->Data() : nullptr;
    if (!data)
        co_return;
    if (self->_carouselRewardBlock) {
        // The reward effect is switched off before OpenEvent reaches its listeners, and the bonus
        // animation is reset after them.
        self->_carouselRewardBlock->ShowRewardFX(false);
        self->OpenEvent();
        self->_carouselRewardBlock->ResetBonusAnimation();
    } else {
        self->OpenEvent();
    }
    self->PlayClip(self->_soloMode ? "ChestX1Reset" : "ChestX10Reset");
    if (self->_carouselRewardBlock)
        self->_carouselRewardBlock->StopCollect();
    // Plays just for a fresh opening that asked for it; a window back from the stack goes straight
    // to its result.
    if (data->NeedChestAnimation && !data->FromStack)
        co_yield self->ChestAnimation(self);
    if (!self)
        co_return;
    // Comes before ShowCarousel because it gives the block its strip of slots and makes the window
    // ready behind it.
    self->ShowUI();
    if (self->_carouselRewardBlock)
        self->_carouselRewardBlock->ShowCarousel(data->FromStack, self->RewardsData(*data));
    // The routine is at its end, so the handle is cleared and AfterClose has nothing left to stop.
    self->_openRoutine = {};
}

// Shows the chests one after another for a multiple opening, or the single chest otherwise, then
// waits for the animation to finish.
Routine ChestsResultWindow::ChestAnimation(Ref<ChestsResultWindow> self) {
    const Ptr<ChestsResultWindowData> data = self->Data();
    if (self->_podium)
        self->_podium->Spawn(self->_podiumPrefab.Id());
    // Without a config this is a default, empty id, so the steps below need no second path.
    const AssetId<SceneObject> chest = data->Config() ? data->Config()->View.Chest.Id() : AssetId<SceneObject>();
    // Just chooses between the two layouts: the number of chests shown comes from _chests, not
    // from the number of rewards.
    if (data->Rewards.size() > 1) {
        PlaySound(self->_chestsOpenSound, *self);
        Ref<UI3DController> last;
        // Loops over a copy, because the window and its list may be gone after a wait. The check
        // at the top of the loop then leaves before touching the window again.
        for (const Ref<UI3DController>& controller : std::vector(self->_chests)) {
            if (!self)
                co_return;
            if (!controller)
                continue;
            controller->Node().SetActive(true);
            controller->Spawn(chest);
            last = controller;
            // Also waits after the last chest. With three chests and 0.2 seconds they start at
            // about 0, 0.2 and 0.4, and the wait on the last animation begins at about 0.6.
            co_yield WaitSeconds(self->_speedShowChests);
        }
        // Waiting for the chest started last is enough to cover the row when they share one
        // animation. The local Ref is used, so the window is not touched here after the loop's
        // final wait.
        if (last)
            if (const Ref<AnimationPlayer> animation = last->GetAnimation())
                co_yield WhilePlaying(animation);
    } else if (self->_chestX1) {
        self->_chestX1->Node().SetActive(true);
        self->_chestX1->Spawn(chest);
        PlaySound(self->_chestOpenSound, *self);
        if (const Ref<AnimationPlayer> animation = self->_chestX1->GetAnimation())
            co_yield WhilePlaying(animation);
    }
}

// Swaps the chest models for the result view. It hides both the single chest and the row, so it
// need not know which one ChestAnimation used.
void ChestsResultWindow::ShowUI() {
    const Ptr<ChestsResultWindowData> data = Data();
    if (!data)
        return;
    if (_podium)
        _podium->Node().SetActive(false);
    if (_chestX1)
        _chestX1->Node().SetActive(false);
    for (const Ref<UI3DController>& controller : _chests)
        if (controller)
            controller->Node().SetActive(false);
    _soloMode = data->Rewards.size() == 1;
    const char* clip = _soloMode ? "ChestX1Open" : "ChestX10Open";
    if (data->FromStack)
        PutClipAtEnd(clip);
    else
        PlayClip(clip);
    if (_carouselRewardBlock && data->Config()) {
        // A copy of the config's list, so shuffling changes the order for this showing and leaves
        // the shared config as it was. A config without roll rewards gives an empty strip.
        std::vector<Ptr<LootBoxReward>> roll =
            data->Config()->View.RollRewards.value_or(std::vector<Ptr<LootBoxReward>>{});
        RandomUtils::Shuffle(roll);
        _carouselRewardBlock->SetData(ChestRewardsCarousel::SlotDataOf(roll), data->RollData);
    }
    if (const Ptr<LootBoxConfig>& box = data->LootBox()) {
        // Price and count go in before SetState, which draws the button texts and states from
        // them.
        _controls.SetPrice(box->RealPrice());
        _controls.SetMultiOpenCount(box->MultiOpenCount());
    }
    _controls.SetState(true);
}

void ChestsResultWindow::ShowCurrencyBuy() const {
    const Ptr<ChestsResultWindowData> data = Data();
    if (data && data->LootBox())
        ShopUtility::ShowCurrencyBuy(PriceCurrency(*data->LootBox()), ShopUtility::DefaultWarning);
}

// The number comes from the loot box, so despite the handler's name it need not be 10.
void ChestsResultWindow::OnX10Click() {
    if (const Ptr<ChestsResultWindowData> data = Data(); data && data->LootBox())
        OpenAgain(data->LootBox()->MultiOpenCount());
}

// Opens more chests inside this same window. The controls stay off from the request until the
// reply fails or the carousel reports that collecting has ended, which keeps a second click from
// sending another request.
void ChestsResultWindow::OpenAgain(int32_t count) {
    const Ptr<ChestsResultWindowData> data = Data();
    if (!data || !data->LootBox())
        return;
    // Every opening from here, one the wallet cannot pay for too, holds a platform's recycle back until the roulette
    // finishes or the screen closes.
    WaitLockRecycle(true);
    const Ptr<LootBoxConfig> box = data->LootBox();
    if (!box->CanOpen(count)) {
        ShowCurrencyBuy();
        return;
    }
    _controls.SetPrice(box->RealPrice());
    _controls.SetMultiOpenCount(box->MultiOpenCount());
    _controls.SetState(false);
    LoadWindow::ShowSingle(LoadLifetime, {});
    AppController::Server()->OpenLootBox(
        ConfigId<LootBoxConfig>(box), count, false,
        {this, [this, count](bool success, const std::vector<Ptr<OpenLootBoxReward>>& rewards) {
             OnOpenedAgain(count, success, rewards);
         }});
}

void ChestsResultWindow::OnOpenedAgain(int32_t count, bool success,
                                       const std::vector<Ptr<OpenLootBoxReward>>& rewards) {
    // Comes first so that the loading window goes away on each path out of this method, including
    // the early returns.
    LoadWindow::HideSingle();
    const Ptr<ChestsResultWindowData> data = Data();
    if (!data)
        return;
    // A refused opening grants nothing: the controls come back and nothing is replayed.
    if (!success) {
        _controls.SetState(true);
        WaitLockRecycle(false);
        return;
    }
    data->Rewards = rewards;
    // Needed as well as the new rewards: it drops the cached bonus, which OnReward looks up again
    // for the new count.
    data->SetCount(count);
    OnReward(*data);
}

// Opens the multiple count too, but shows the result by opening the config's result screen with
// new data, where OpenAgain reuses this one. The false in that data means no chest animation.
void ChestsResultWindow::BuyChests() {
    const Ptr<ChestsResultWindowData> data = Data();
    if (!data || !data->LootBox())
        return;
    const Ptr<LootBoxConfig> box = data->LootBox();
    const int32_t count = box->MultiOpenCount();
    if (!box->CanOpen(count)) {
        ShowCurrencyBuy();
        return;
    }
    LoadWindow::ShowSingle(LoadLifetime, {});
    const Ptr<ChestConfig> config = data->Config();
    AppController::Server()->OpenLootBox(
        ConfigId<LootBoxConfig>(box), count, false,
        {this, [config, count](bool success, const std::vector<Ptr<OpenLootBoxReward>>& rewards) {
             LoadWindow::HideSingle();
             if (!success || !config)
                 return;
             AppController::Window()->OpenScreen(config->View.ResultWindow.Id(),
                                                 Make<ChestsResultWindowData>(config, count, rewards, false), false,
                                                 false);
         }});
}

// Takes a new result into the window already on screen. Data of another type is ignored, and the
// rewards and count are copied into the current data instead of replacing the object.
void ChestsResultWindow::Reopen(Ptr<corvane::WindowData> newData) {
    const Ptr<ChestsResultWindowData> next = newData.As<ChestsResultWindowData>();
    const Ptr<ChestsResultWindowData> data = Data();
    if (!next || !data)
        return;
    if (const Ptr<LootBoxConfig>& box = next->LootBox()) {
        _controls.SetPrice(box->RealPrice());
        _controls.SetMultiOpenCount(box->MultiOpenCount());
    }
    _controls.SetState(false);
    data->Rewards = next->Rewards;
    data->SetCount(next->Count());
    OnReward(*data);
}

// The common path for a repeat opening, whether it came from the server reply or from Reopen.
// Rewards and count must already be in the data.
void ChestsResultWindow::OnReward(ChestsResultWindowData& data) {
    if (data.Rewards.empty()) {
        Log::Error("Empty rewards");
        return;
    }
    // Goes before the event and the carousel, so the counters are lowered before anything shows
    // the new rewards.
    HoldBackCurrencies(data);
    OpenEvent();
    const bool solo = data.Rewards.size() == 1;
    // The switching clip plays only when the layout changes: going from 1 reward to 10 plays
    // ChestX10Click, and 10 after 10 plays nothing.
    if (solo != _soloMode) {
        PlayClip(solo ? "ChestX1Click" : "ChestX10Click");
        _soloMode = solo;
    }
    if (_carouselRewardBlock) {
        // Ends any collecting left from the previous rewards before the block starts on the new
        // ones.
        _carouselRewardBlock->StopCollect();
        _carouselRewardBlock->Start(RewardsData(data));
    }
}

void ChestsResultWindow::ActionSkipRoll() {
    if (_carouselRewardBlock)
        _carouselRewardBlock->Skip();
}

void ChestsResultWindow::KillArrowsTween() {
    if (_carouselRewardBlock)
        _carouselRewardBlock->KillArrowsTween();
}

// The controls are the inverse of collecting: while it runs they are off and the skip button
// shows, and afterwards they come back with fresh wallet counts.
void ChestsResultWindow::OnCollectState(bool collecting) {
    _controls.SetState(!collecting);
}

void ChestsResultWindow::OnCarouselFinished() {
    WaitLockRecycle(false);
}

void CollectKeysAnimation::Describe(Fields<CollectKeysAnimation>& f) {
    f("_resultWindow", &CollectKeysAnimation::_resultWindow);
    f("_progress", &CollectKeysAnimation::_progress);
    f("_keyIcon", &CollectKeysAnimation::_keyIcon);
    f("_lockIcon", &CollectKeysAnimation::_lockIcon);
    f("_collectedIcon", &CollectKeysAnimation::_collectedIcon);
    f("_animationFillerTime", &CollectKeysAnimation::_animationFillerTime);
    f("_strength", &CollectKeysAnimation::_strength);
    f("_vibrato", &CollectKeysAnimation::_vibrato);
    f("_randomness", &CollectKeysAnimation::_randomness);
    f("_animationCollectedTime", &CollectKeysAnimation::_animationCollectedTime);
    f("_collectedIconScale", &CollectKeysAnimation::_collectedIconScale);
    f("_collectedIconEase", &CollectKeysAnimation::_collectedIconEase);
}

const Registered<CollectKeysAnimation> registeredKeys;

// Subscribes on enabling and unsubscribes in OnDisable, so a hidden animation gets no events and
// turning it on again does not subscribe twice.
void CollectKeysAnimation::OnEnable() {
    if (!_resultWindow)
        return;
    _resultWindow->OpenEvent.Add(this, &CollectKeysAnimation::OnOpen);
    _resultWindow->CollectRewardsEvent.Add(this, &CollectKeysAnimation::OnCollectRewards);
}

void CollectKeysAnimation::OnDisable() {
    if (_resultWindow) {
        _resultWindow->OpenEvent.RemoveAll(this);
        _resultWindow->CollectRewardsEvent.RemoveAll(this);
    }
    Tweens::Kill(_sequence);
}

// Gives the amount before the reward, the amount now and the price as the goal. False means there
// is no window data or loot box; a missing price still returns true, with zeros.
bool CollectKeysAnimation::Read(int32_t& primary, int32_t& value, int32_t& max) const {
    const Ptr<ChestsResultWindowData> data = _resultWindow ? _resultWindow->Data() : nullptr;
    if (!data || !data->LootBox())
        return false;
    const Ptr<ShopItemConfigPrice> price = data->LootBox()->RealPrice();
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const Ptr<ICurrencyData> keys =
        price && currencies ? currencies->Currency(ConfigId<CurrencyConfig>(price->CurrencyConfig.Id())) : nullptr;
    max = price ? price->Value : 0;
    value = keys ? keys->Value() : 0;
    // The smaller of the two, so spending does not look like a gain. Going from 40 to 55 gives 40,
    // leaving 15 to animate, while going from 100 to 40 gives 40, the same as the current value.
    primary = keys ? std::min(keys->PrevValue(), keys->Value()) : 0;
    return true;
}

// Shows the amount before the reward, so the gain is not revealed early. With 40 before, 55 now
// and a goal of 100, the text reads 40/100 here and 55/100 after OnCollectRewards.
void CollectKeysAnimation::OnOpen() {
    int32_t primary = 0, value = 0, max = 0;
    if (!Read(primary, value, max))
        return;
    if (_progress) {
        _progress->SetData(primary, primary, max, true);
        _progress->SetProgressText(Args("{0}/{1}", primary, max));
    }
    SetData(primary, max);
}

void CollectKeysAnimation::OnCollectRewards() {
    int32_t primary = 0, value = 0, max = 0;
    if (!Read(primary, value, max))
        return;
    if (_progress) {
        _progress->SetData(primary, value, max, true);
        _progress->SetProgressText(Args("{0}/{1}", value, max));
    }
    SetData(value, max);
}

// Moves the icons to a new count, with animation only when an earlier nonzero count differs from
// it. A stored 0 stands for nothing shown yet, so the first call sets the icons directly.
void CollectKeysAnimation::SetData(int32_t value, int32_t maxValue) {
    const bool animate = _keysCount != 0 && value != _keysCount;
    _needKeysCount = maxValue;
    const bool collected = value >= maxValue;
    if (_keysCount == 0 || !animate) {
        if (_lockIcon)
            _lockIcon->Node().SetActive(!collected);
        if (_collectedIcon)
            _collectedIcon->Node().SetActive(collected);
    }
    if (animate) {
        // A new change may arrive while the last one still plays, and two sequences would pull at
        // the same icons.
        Tweens::Kill(_sequence);
        _sequence = Tweens::Sequence(this);
        if (_keyIcon) {
            // A shake of the key's turn about its rest, without fading out.
            const Ref<SceneObject> key(&_keyIcon->Node());
            const Vector3 rest = key->LocalEulerAngles();
            // Turns frequency and duration into a number of swings, at least one. A vibrato of 10
            // over 0.5 seconds gives 5 swings, to alternate sides.
            const int swings = std::max(1, static_cast<int>(std::round(_vibrato * _animationFillerTime)));
            std::vector<Waypoint> waypoints;
            for (int i = 0; i < swings; ++i) {
                const float side = (i % 2 == 0 ? 1.0f : -1.0f);
                waypoints.push_back({rest + Vector3(0, 0, side * _strength), _animationFillerTime / (swings + 1)});
            }
            // The return leg is why the time is divided by swings + 1: 5 swings and the return
            // take six equal parts, which add up to _animationFillerTime.
            waypoints.push_back({rest, _animationFillerTime / (swings + 1)});
            _sequence->Append(Tweens::Through(
                key, [key] { return key->LocalEulerAngles(); }, [key](Vector3 v) { key->SetLocalEulerAngles(v); },
                std::move(waypoints)));
        }
        if (collected && _collectedIcon) {
            const Ref<SceneObject> icon(&_collectedIcon->Node());
            const Ref<RectTransform> lock = _lockIcon;
            icon->SetLocalScale(Vector3::One * _collectedIconScale);
            icon->SetActive(true);
            // Inserted at 0 so that it runs alongside the shake instead of after it. The lock
            // disappears as the scaling starts, and the lambda keeps its own Ref to it because it
            // runs later.
            _sequence->Insert(0, Tweens::Scale(icon, 1.0f, _animationCollectedTime)
                                     ->SetEase(_collectedIconEase)
                                     ->OnStart({this, [lock] {
                                                    if (lock)
                                                        lock->Node().SetActive(false);
                                                }}));
        } else {
            // The goal is not reached or there is no collected icon to scale, so the icons are
            // switched at once while the key still shakes.
            if (_lockIcon)
                _lockIcon->Node().SetActive(!collected);
            if (_collectedIcon)
                _collectedIcon->Node().SetActive(collected);
        }
    }
    // Stored last, since the choice to animate above compares the new value with the previous one.
    _keysCount = value;
}

} // namespace corvane
