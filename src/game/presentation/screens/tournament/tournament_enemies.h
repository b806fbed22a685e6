#pragma once

#include "base/signal.h"
#include "base/token.h"
#include "game/ground/app/loop/application_listeners.h"
#include "game/ground/connection/player_id.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"
#include "game/model/mechanics/tournament/tournament_user.h"
#include "game/presentation/kit/widgets/panels/blocks.h"

#include <map>
#include <vector>

namespace corvane {

class ButtonController;
class CurrencyConfig;
class ICurrencyManager;
class IIronSourceAdManager;
class ILimitData;
class ILimitManager;
class IModeManager;
class IShopManager;
class ITimeManager;
class IViewManager;
class IWindowManager;
class Label;
class PlatformsInfo;
class PriceButton;
class RectTransform;
class ShopItemConfig;
class ShopItemConfigPrice;
class TournamentManager;
struct PriceItemData;

// What the enemies screen opens with. Openers take the config's own and keep them.
struct TournamentEnemiesPresenterParameters : Object, IPresenterParameters {
    ConfigId<AbstractPresenterConfig> Self;
    ConfigId<AbstractPresenterConfig> BriefingPresenter;
    ConfigId<AbstractPresenterConfig> TournamentStagePresenter;
    ConfigId<ShopItemConfig> KeyAdvBuy;
    int32_t KeyAdvBuyCount = 0;
    ConfigId<ShopItemConfig> KeyCrystalBuy;
    int32_t KeyCrystalBuyCount = 0;
};

// What the enemies screen's presenter sees of it.
class ITournamentEnemiesView : public IWindowView {
public:
    Signal<PlayerId> BattleEvent;
    Signal<PlayerId> ShowDefenceEvent;
    Signal<> KeysBuyEvent;
    Signal<> WatchVideoEvent;
    Signal<> KeysInfoEvent;

    virtual void SetAdvAvailable(bool watched) = 0;
    virtual void SetAdvTimer(TimeSpan remaining) = 0;
    virtual void SetKeyTimer(int32_t count, TimeSpan remaining) = 0;
    virtual void SetCrystalPrice(const PriceItemData& price) = 0;
    virtual void SetAdvPrice(const PriceItemData& price) = 0;
    virtual void SetAdvKeysCount(int32_t count) = 0;
    virtual void SetCrystalKeysCount(int32_t count) = 0;
    virtual void SetKeys(int32_t count, int32_t max) = 0;
    virtual void FlyKeys(bool free, const Ptr<CurrencyConfig>& currency, int32_t count) = 0;
    virtual void ClearEnemyUsers() = 0;
    virtual void AddEnemyUser(PlayerId uid, std::string_view nickname, AvatarId avatar, CountryId country,
                              int32_t position, int32_t rating, int32_t ratingDelta,
                              const std::vector<UserPlatformInfo>& platforms) = 0;
    virtual void UpdateEnemyUser(PlayerId uid, std::string_view nickname, AvatarId avatar, CountryId country) = 0;
    virtual void SetAttackPrice(const Ptr<CurrencyConfig>& currency, int32_t price, bool canAttack) = 0;
    virtual void ShowEnemies(bool show) = 0;
};

// The step between the league table and a raid: the enemies that the tournament offers, each with attack and a look
// at their defence, and the player's keys. A raid takes a key, which is a use of the free limit of the tournament
// mode's price; keys come back with the limit's period, for a rewarded video or for crystals. The screen closes itself
// once raids are over.
class TournamentEnemiesPresenter final : public AbstractPresenter<ITournamentEnemiesView>, public IPauseListener {
public:
    TournamentEnemiesPresenter(Ref<TournamentManager> tournament, Ref<IModeManager> modes, Ref<ILimitManager> limits,
                               Ref<IShopManager> shop, Ref<ICurrencyManager> currencies,
                               Ref<IIronSourceAdManager> videos, Ref<ITimeManager> time, Ref<IWindowManager> windows,
                               Ptr<TournamentEnemiesPresenterParameters> parameters);

    void OnPause(bool paused) override;

    bool CanAttack() const;
    bool CanBuyKeys() const;
    // Kept in the local settings under the video item's limit, so that it outlives the screen and a restart.
    bool VideoWatched() const;
    Ptr<ShopItemConfigPrice> AttackPrice() const;

protected:
    void DoOpen(ITournamentEnemiesView& view) override;
    void DoClose(ITournamentEnemiesView& view) override;

private:
    Ptr<ILimitData> AdvLimit() const;
    int32_t KeysLeft() const;
    void SetVideoWatched(bool watched) const;

    void OnSecond();
    void UpdateKeyTimer();
    void UpdateKeys();
    void UpdateAdvBuy();
    void UpdateCrystalBuy();
    void UpdateAttackPrice();
    void OnKeysLimitChanged();
    void OnLimitChanged(const ILimitData& limit);
    void OnWatchAction();
    void OnKeysBuyAction();
    void ShowKeysInfo();
    void FlyRewards(bool free, int32_t count);
    void OnBought(bool free);

    void RefreshUsers();
    void RepaintEnemies();
    void OnUpdateEnemyUser(IUserInfo& user);
    void DisposeEnemyTokens();
    void OnBattle(PlayerId uid);
    void OnShowDefence(PlayerId uid);

    Ref<TournamentManager> _tournament;
    Ref<IModeManager> _modes;
    Ref<ILimitManager> _limits;
    Ref<IShopManager> _shop;
    Ref<ICurrencyManager> _currencies;
    Ref<IIronSourceAdManager> _videos;
    Ref<ITimeManager> _time;
    Ref<IWindowManager> _windows;
    Ptr<TournamentEnemiesPresenterParameters> _parameters;

    std::vector<Token> _unsubscribeTokens; // One for each enemy listed: its profile's subscription.
    Token _enemiesToken;                   // The wait for the list or the ratings.
    bool _attackWaiting = false;           // An attack waits for the ratings behind the loading indicator.
    std::vector<Token> _tokens;            // What DoOpen subscribed.
    Ptr<ILimitData> _keysLimit;
    Ptr<ILimitData> _advLimit;
    Ptr<ShopItemConfig> _keyAdvBuy;
    int32_t _keysBeforeBuy = 0;
    bool _registered = false;
};

class TournamentEnemiesPresenterFactory final : public Object,
                                                public IPresenterFactory<TournamentEnemiesPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<TournamentEnemiesPresenterParameters>&) override { return prefab.Valid(); }
    bool Open(PrefabId prefab, const Ptr<TournamentEnemiesPresenterParameters>& parameters,
              bool pushCurrentToStack) override;

private:
    Ref<IIronSourceAdManager> _videos;
    Ref<ICurrencyManager> _currencies;
    Ref<ILimitManager> _limits;
    Ref<IModeManager> _modes;
    Ref<IShopManager> _shop;
    Ref<ITimeManager> _time;
    Ref<TournamentManager> _tournament;
    Ref<IViewManager> _viewManager;
    Ref<IWindowManager> _windows;
};

class TournamentEnemiesPresenterConfig final
    : public PresenterConfig<TournamentEnemiesPresenterParameters, TournamentEnemiesPresenterFactory> {
public:
    PresenterConfigLinkSafe BriefingPresenter;
    ShopItemConfigLinkSafe KeyAdvBuy;
    int32_t KeyAdvBuyCount = 0;
    ShopItemConfigLinkSafe KeyCrystalBuy;
    int32_t KeyCrystalBuyCount = 0;
    PresenterConfigLinkSafe TournamentStagePresenter;

    static void Describe(Fields<TournamentEnemiesPresenterConfig>& f);

protected:
    Ptr<TournamentEnemiesPresenterParameters> Parameters() const override;
};

// One enemy's row: who, their place and rating with what a raid would win, their carrier's platforms, and attack and
// show defence. A free row has the empty id and raises nothing.
class TournamentEnemyItem final : public Component {
public:
    Signal<PlayerId> BattleEvent;
    Signal<PlayerId> ShowDefenceEvent;
    PlayerId UId;

    static void Describe(Fields<TournamentEnemyItem>& f);

    void SetEnemy(std::string_view nickname, AvatarId avatar, CountryId country);
    void SetRating(int32_t position, int32_t rating, int32_t ratingDelta);
    void SetPlatforms(const std::vector<UserPlatformInfo>& platforms);
    void SetPlayPrice(const Ptr<CurrencyConfig>& currency, int32_t price);
    void SetButtonState(bool canAttack);

    void ActionBattle();
    void ActionShowDefence();

    const Ref<ButtonController>& PlayButton() const { return _playButton; }
    const Ref<Label>& RatingText() const { return _ratingText; }

private:
    UserBlock _user;
    Ref<Label> _positionText;
    Ref<Label> _ratingText;
    Ref<PlatformsInfo> _platformsInfo;
    Ref<ButtonController> _playButton;
    std::string _playText;
    std::string _ratingDeltaFormat;
};

// The enemies screen.
class TournamentEnemiesView final : public ScreenView<ITournamentEnemiesView> {
public:
    static void Describe(Fields<TournamentEnemiesView>& f);

    void SetAdvAvailable(bool watched) override;
    void SetAdvTimer(TimeSpan remaining) override;
    void SetKeyTimer(int32_t count, TimeSpan remaining) override;
    void SetCrystalPrice(const PriceItemData& price) override;
    void SetAdvPrice(const PriceItemData& price) override;
    void SetAdvKeysCount(int32_t count) override;
    void SetCrystalKeysCount(int32_t count) override;
    void SetKeys(int32_t count, int32_t max) override;
    void FlyKeys(bool free, const Ptr<CurrencyConfig>& currency, int32_t count) override;
    void ClearEnemyUsers() override;
    void AddEnemyUser(PlayerId uid, std::string_view nickname, AvatarId avatar, CountryId country, int32_t position,
                      int32_t rating, int32_t ratingDelta, const std::vector<UserPlatformInfo>& platforms) override;
    void UpdateEnemyUser(PlayerId uid, std::string_view nickname, AvatarId avatar, CountryId country) override;
    void SetAttackPrice(const Ptr<CurrencyConfig>& currency, int32_t price, bool canAttack) override;
    void ShowEnemies(bool show) override;

    void ActionKeysBuy() { KeysBuyEvent(); }
    void ActionWatchVideo() { WatchVideoEvent(); }
    void ActionKeysInfo() { KeysInfoEvent(); }

    // What the screen shows, for its tests.
    const std::vector<Ref<TournamentEnemyItem>>& Items() const { return _enemiesItems; }
    const std::map<PlayerId, size_t>& Enemies() const { return _enemies; }
    const Ref<Label>& KeysText() const { return _keysText; }
    const Ref<Label>& KeyTimerText() const { return _keyTimerText; }
    const Ref<PriceButton>& AdvButton() const { return _advButton; }
    const Ref<PriceButton>& AdvCollectButton() const { return _advCollectButton; }
    const Ref<PriceButton>& CrystalButton() const { return _crystalButton; }

protected:
    void AfterClose() override;

private:
    void Unrelay();

    std::map<PlayerId, size_t> _enemies;
    std::vector<Ref<TournamentEnemyItem>> _enemiesItems;
    Ref<SceneObject> _enemiesContainer;
    Ref<SceneObject> _enemiesLoader;
    Ref<Label> _keysText;
    Ref<Label> _keyTimerText;
    std::string _keyTimerFormat;
    Ref<Label> _advTimerText;
    std::string _advTimerFormat;
    Ref<PriceButton> _advButton;
    Ref<PriceButton> _advCollectButton;
    std::string _advWatchText;   // The video button's label while a video may be watched.
    std::string _advCollectText; // The collect button's label.
    Ref<Label> _advCountText;
    Ref<RectTransform> _advKeysTransform;
    Ref<PriceButton> _crystalButton;
    Ref<Label> _crystalCountText;
    Ref<RectTransform> _crystalKeysTransform;
};

} // namespace corvane
