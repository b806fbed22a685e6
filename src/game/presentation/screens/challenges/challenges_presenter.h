#pragma once

#include "base/routine_runner.h"
#include "base/signal.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"
#include "game/model/economy/stores/store_data.h"

#include <optional>

namespace corvane {

class AnimationClip;
class AnimationPlayer;
class ChallengesModeData;
class ChallengesSpace;
class CurrencyConfig;
class ICurrencyData;
class ICurrencyManager;
class IModeManager;
class IOfferManager;
class ITimeManager;
class IViewManager;
class IWindowManager;
class Label;
class LoadWindow;
class ModeConfig;
class ProgressBar;
class SceneConfig;

// How a chest of the challenges' bar stands.
enum class ChallengesChestState : int32_t {
    Default = 0,      // Too little of the chest currency: its price shows.
    CallToAction = 1, // Enough and not claimed: its glow shows and it moves.
    Opened = 2,       // Claimed.
};

// What the challenges screen's presenter sees of it.
class IChallengesView : public IWindowView {
public:
    Signal<> ShopClicked;
    Signal<> InfoClicked;
    // The chest's index, -1 for the chest currency's info, and the chest's model.
    Signal<int32_t, const SceneObjectLinkSafe&> ChestClicked;

    virtual void LoadMap(ConfigId<SceneConfig> sceneId) = 0;
    virtual void UpdateTimer(TimeSpan time) = 0;
    virtual void UpdateProgress(int32_t value, int32_t max, bool withAnimate) = 0;
    virtual void InitChestInfo(int32_t index, int32_t value) = 0;
    virtual void ResetProgress(Action callback) = 0;
    virtual void SetChestInfo(int32_t index, ChallengesChestState state) = 0;
    virtual void Refresh() = 0;
};

struct ChallengesPresenterParameters : Object, IPresenterParameters {
    ConfigId<ModeConfig> Mode;
    ConfigId<SceneConfig> Scene;
};

// The home of the daily challenges: the map of the slots, the bar of the chest currency with the chests of the
// challenges' auto-reset store along it, the time to the next reset, the rules and the mode's shop.
class ChallengesPresenter final : public AbstractPresenter<IChallengesView> {
public:
    ChallengesPresenter(Ref<ITimeManager> timeManager, Ref<ICurrencyManager> currencyManager,
                        Ref<IOfferManager> offerManager, Ref<IWindowManager> windowManager,
                        Ref<ChallengesModeData> modeData, ConfigId<SceneConfig> scene);

    // The state that a chest's element has by the chest currency held now.
    static ChallengesChestState StateOf(const AutoResetStoreElement& element, int32_t held);

protected:
    void DoOpen(IChallengesView& view) override;
    void DoClose(IChallengesView& view) override;

private:
    void OnSecond();
    void UpdateWindow(bool withAnimate);
    void UpdateProgress(bool withAnimate);
    void UpdateChestStates();
    int32_t Held() const;
    int32_t Max() const;
    void CurrencyChanged(const Ptr<CurrencyConfig>& currency);
    void OnChestClicked(int32_t index, const SceneObjectLinkSafe& chest);
    void OnBuy(bool success, const std::optional<RewardResultBase::List>& rewards, const SceneObjectLinkSafe& chest);
    void OnRewardsClosed();
    void OnInfo();
    void OnShop();

    Ref<ITimeManager> _timeManager;
    Ref<ICurrencyManager> _currencyManager;
    Ref<IWindowManager> _windowManager;
    Ptr<ICurrencyData> _currency;
    Ptr<AutoResetStoreData> _store;
    Ref<ChallengesModeData> _modeData;
    ConfigId<SceneConfig> _scene;
    Ref<LoadWindow> _loadWindow;
    bool _buying = false; // From a chest's purchase to its answer.
    bool _shopUpdated = false;
    int32_t _oldCurrency = 0;
    DateTime _expireTIme;
};

class ChallengesPresenterFactory final : public Object, public IPresenterFactory<ChallengesPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<ChallengesPresenterParameters>&) override { return prefab.Valid(); }
    bool Open(PrefabId prefab, const Ptr<ChallengesPresenterParameters>& parameters, bool pushCurrentToStack) override;

private:
    Ref<ITimeManager> _timeManager;
    Ref<IModeManager> _modeManager;
    Ref<ICurrencyManager> _currencyManager;
    Ref<IOfferManager> _offerManager;
    Ref<IWindowManager> _windowManager;
    Ref<IViewManager> _viewManager;
};

class ChallengesPresenterConfig final
    : public PresenterConfig<ChallengesPresenterParameters, ChallengesPresenterFactory> {
public:
    ModeConfigLinkSafe Mode;
    SceneConfigLinkSafe Scene;

    static void Describe(Fields<ChallengesPresenterConfig>& f);

protected:
    Ptr<ChallengesPresenterParameters> Parameters() const override;
};

// One chest along the bar: its price, its glow and motion, and its closed and opened looks.
class ChestItemBlock {
public:
    static void Describe(Fields<ChestItemBlock>& f);

    void Init(int32_t price);
    void ShowFx(bool state);
    void ShowPrice(bool state);
    void Open();

    const Ref<SceneObject>& PriceBlock() const { return _priceBlock; }
    const Ref<SceneObject>& FxObject() const { return _fxObject; }
    const Ref<SceneObject>& OpenedStateIcon() const { return _openedStateIcon; }

private:
    Ref<SceneObject> _priceBlock;
    Ref<Label> _price;
    Ref<AnimationPlayer> _chestAnimation;
    Ref<SceneObject> _fxObject;
    Ref<SceneObject> _defaultStateIcon;
    Ref<SceneObject> _openedStateIcon;
};

// The challenges screen.
class ChallengesWindow final : public ScreenView<IChallengesView> {
public:
    static void Describe(Fields<ChallengesWindow>& f);

    void ActionShop() { ShopClicked(); }
    void ActionInfo() { InfoClicked(); }
    void ActionClickChest(int32_t index);

    void LoadMap(ConfigId<SceneConfig> sceneId) override;
    void UpdateTimer(TimeSpan time) override;
    void UpdateProgress(int32_t value, int32_t max, bool withAnimate) override;
    void InitChestInfo(int32_t index, int32_t value) override;
    void ResetProgress(Action callback) override;
    void SetChestInfo(int32_t index, ChallengesChestState state) override;
    void Refresh() override;

    // What the screen shows, for its tests.
    const Ref<ChallengesSpace>& Space() const { return _space; }
    const std::vector<ChestItemBlock>& Chests() const { return _chests; }
    const Ref<ProgressBar>& Progress() const { return _progress; }
    const Ref<SceneObject>& Flag() const { return _flag; }
    bool ResetPlaying() const { return static_cast<bool>(_resetRoutine); }

private:
    Ref<SceneObject> _flag;
    Ref<ProgressBar> _progress;
    std::vector<ChestItemBlock> _chests;
    std::vector<SceneObjectLinkSafe> _chestObjects;
    Ref<AnimationPlayer> _animation;
    Ptr<AnimationClip> _resetClip;
    Ptr<AnimationClip> _callToActionClip;
    Ref<Label> _nextChallengeTimer;
    Ref<ChallengesSpace> _space;
    RoutineHandle _resetRoutine;
};

} // namespace corvane
