#pragma once

#include "base/routine.h"
#include "base/routine_runner.h"
#include "base/signal.h"
#include "engine/tweens/tween.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/unislot_data.h"

#include <map>
#include <optional>
#include <vector>

namespace corvane {

class AnimationPlayer;
class ButtonController;
class CarouselRewardBlock;
class ChestConfig;
class CurrencyConfig;
class IRewardObject;
class LootBoxConfig;
class OpenLootBoxReward;
class ProgressBar;
class RectTransform;
class ShopItemConfigPrice;
class UI3DController;
struct CarouselRewardsData;
enum class ButtonState : int32_t;

// What the results screen of a chest opening shows.
class ChestsResultWindowData final : public WindowData {
public:
    ChestsResultWindowData(Ptr<ChestConfig> config, int32_t count, std::vector<Ptr<OpenLootBoxReward>> rewards,
                           bool needChestAnimation);

    bool NeedChestAnimation = false;
    std::vector<Ptr<OpenLootBoxReward>> Rewards;
    // The look of the carousel when the screen closed; none at first.
    std::optional<std::map<int32_t, RewardSlotData>> RollData;

    const Ptr<ChestConfig>& Config() const { return _config; }
    const Ptr<LootBoxConfig>& LootBox() const { return _lootBox; }
    int32_t Count() const { return _count; }
    void SetCount(int32_t count);
    // The bonus of the multi-open entry whose count is Count, or none.
    const Ptr<IRewardObject>& AdditionalReward();

private:
    Ptr<ChestConfig> _config;
    Ptr<LootBoxConfig> _lootBox;
    int32_t _count = 0;
    bool _additionalKnown = false;
    Ptr<IRewardObject> _additionalReward;
};

// The buttons of the results screen: open one more, open the multi-open count, back and skip.
struct ChestsResultControls {
    Ref<ButtonController> SoloButton;
    Ref<ButtonController> MultiButton;
    Ref<ButtonController> BackButton;
    Ref<SceneObject> SkipButton;
    Ptr<ShopItemConfigPrice> Price;
    int32_t MultiOpenCount = 0;

    static void Describe(Fields<ChestsResultControls>& f);

    void SetPrice(Ptr<ShopItemConfigPrice> price) { Price = std::move(price); }
    void SetMultiOpenCount(int32_t count) { MultiOpenCount = count; }
    void SetState(bool enabled);
    static ButtonState CalcState(bool enabled, int32_t currencyValue, int32_t priceValue);
};

// The screen after an opening of chests: the chests open on a podium, one or a row, then the roulette drops each
// granted reward; from here the player opens again, one, the multi-open count, or a new screen's worth.
class ChestsResultWindow final : public ScreenBehaviour {
public:
    static constexpr float LoadLifetime = 999999;

    Signal<> OpenEvent;
    Signal<> CollectRewardsEvent;

    static void Describe(Fields<ChestsResultWindow>& f);

    void Reopen(Ptr<corvane::WindowData> newData) override;

    void OnX1Click() { OpenAgain(1); }
    void OnX10Click();
    void BuyChests();
    void ActionSkipRoll();
    void KillArrowsTween();
    void OnBackPress() { ActionClose(); }

    Ptr<ChestsResultWindowData> Data() const { return GetData<ChestsResultWindowData>(); }
    bool SoloMode() const { return _soloMode; }
    const ChestsResultControls& Controls() const { return _controls; }
    const Ref<CarouselRewardBlock>& Block() const { return _carouselRewardBlock; }
    const std::vector<Ptr<CurrencyConfig>>& ChangedCurrencies() const { return _changedCurrencies; }
    bool Rolling() const { return static_cast<bool>(_openRoutine); }

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    Routine Open(Ref<ChestsResultWindow> self);
    Routine ChestAnimation(Ref<ChestsResultWindow> self);
    void ShowUI();
    void OpenAgain(int32_t count);
    void OnOpenedAgain(int32_t count, bool success, const std::vector<Ptr<OpenLootBoxReward>>& rewards);
    void OnReward(ChestsResultWindowData& data);
    void HoldBackCurrencies(ChestsResultWindowData& data);
    void PlayClip(const char* name);
    void PutClipAtEnd(const char* name);
    CarouselRewardsData RewardsData(ChestsResultWindowData& data) const;
    void OnCollectState(bool collecting);
    void OnCollectRewards() { CollectRewardsEvent(); }
    void OnCarouselFinished();
    void ShowCurrencyBuy() const;

    Ref<AnimationPlayer> _animation;
    Ref<UI3DController> _chestX1;
    std::vector<Ref<UI3DController>> _chests;
    Ref<UI3DController> _podium;
    SceneObjectLink _podiumPrefab;
    float _speedShowChests = 0.15f;
    SoundEventsChainLink _slotDropSound;
    SoundEventsChainLink _chestOpenSound;
    SoundEventsChainLink _chestsOpenSound;
    Ref<CarouselRewardBlock> _carouselRewardBlock;
    ChestsResultControls _controls;

    bool _soloMode = false;
    std::vector<Ptr<CurrencyConfig>> _changedCurrencies;
    RoutineHandle _openRoutine;
};

// The key bar of the results screen: the keys that opening costs against the price of one opening, filling as the
// rewards are collected, with a shake and the collected mark once the price is reached.
class CollectKeysAnimation final : public Component {
public:
    static void Describe(Fields<CollectKeysAnimation>& f);

    void SetData(int32_t value, int32_t maxValue);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnOpen();
    void OnCollectRewards();
    // False without data or a loot box.
    bool Read(int32_t& primary, int32_t& value, int32_t& max) const;

    Ref<ChestsResultWindow> _resultWindow;
    Ref<ProgressBar> _progress;
    Ref<RectTransform> _keyIcon;
    Ref<RectTransform> _lockIcon;
    Ref<RectTransform> _collectedIcon;
    float _animationFillerTime = 0.4f;
    float _strength = 20;
    int32_t _vibrato = 10;
    float _randomness = 90;
    float _animationCollectedTime = 0.3f;
    float _collectedIconScale = 1.6f;
    Ease _collectedIconEase = Ease::OutBack;
    int32_t _keysCount = 0;
    int32_t _needKeysCount = 0;
    Ref<TweenSequence> _sequence;
};

} // namespace corvane
