#pragma once

#include "base/math/color.h"
#include "base/routine_runner.h"
#include "base/signal.h"
#include "base/token.h"
#include "game/ground/connection/player_id.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/popup_yes_no_texts.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"
#include "game/model/mechanics/tournament/tournament_user.h"
#include "game/presentation/kit/widgets/panels/blocks.h"

#include <map>
#include <optional>
#include <span>

namespace corvane {

class ButtonController;
class Image;
class IPlayerManager;
class ITimeManager;
class IViewManager;
class IWindowManager;
class Label;
class PlatformsInfo;
class RectTransform;
class TabGroupController;
class TournamentManager;

// What the tournament's rating screen shows, as its presenter sees it.
class ITournamentRatingView : public IWindowView {
public:
    Signal<> PlayEvent;
    Signal<> RewardsEvent;
    Signal<> ShopEvent;
    Signal<> NotEnoughInfoEvent;
    Signal<> RatingTabEvent;
    Signal<> HistoryTabEvent;

    // Each part only when it is given.
    virtual void SetLeague(std::string_view title, AssetId<Sprite> icon) = 0;
    virtual void HideTimer() = 0;
    // Zero or less hides it.
    virtual void ShowTimer(TimeSpan remaining) = 0;
    virtual void AddRatingUser(PlayerId uid, std::string_view nickname, AvatarId avatar, CountryId country, bool self,
                               TournamentUserState state, int32_t position, int32_t change, int32_t rating,
                               std::span<const UserPlatformInfo> platforms) = 0;
    virtual void UpdateRatingUser(PlayerId uid, std::string_view nickname, AvatarId avatar, CountryId country) = 0;
    virtual void ClearRatingUsers() = 0;
    virtual void ShowUser(PlayerId uid) = 0;
    // False shows the loading look.
    virtual void ShowRating(bool value) = 0;
    // A closing gap row, unless the last row shown is the table's last.
    virtual void ShowDelimiter(int32_t count) = 0;
    // More than zero: attacks are closed for that long.
    virtual void SetAttackState(TimeSpan remaining) = 0;
    virtual void ShowNotEnough(int32_t count, int32_t minCount) = 0;
    virtual void SetCurrentUser(std::string_view nickname, AvatarId avatar, CountryId country) = 0;
    virtual void SetCurrentRating(int32_t rating) = 0;
    virtual void AddHistoryUser(PlayerId uid, std::string_view nickname, CountryId country, bool isAttack,
                                int32_t ratingDelta) = 0;
    virtual void UpdateHistoryUser(PlayerId uid, std::string_view nickname, CountryId country) = 0;
    virtual void ShowHistory(bool show) = 0;
    virtual void ShowHistoryNotify(bool show) = 0;
    virtual void ClearHistoryUsers() = 0;
};

struct TournamentRatingPresenterParameters : Object, IPresenterParameters {
    int32_t TopCount = 0;
    int32_t SelfOffset = 0;
    ConfigId<AbstractPresenterConfig> EventPopupPresenter;
    ConfigId<AbstractPresenterConfig> EnemiesPresenter;
    ConfigId<AbstractPresenterConfig> RewardsPresenter;
    ConfigId<AbstractPresenterConfig> ShopPresenter;
    std::string TournamentLockedKey;
    std::string TournamentNoJoinedKey;
    std::string TournamentJoinedInprogressKey;
    std::optional<PopupYesNoLocalizationData> NotEnoughWarning;
};

// The league table of the tournament with the player's place in it, the log of the player's raids, and the ways to
// the enemies, the rewards and the shop.
class TournamentRatingPresenter final : public AbstractPresenter<ITournamentRatingView> {
public:
    TournamentRatingPresenter(Ref<IPlayerManager> player, Ref<ITimeManager> time, Ref<TournamentManager> tournament,
                              Ref<IWindowManager> windows, Ptr<TournamentRatingPresenterParameters> parameters);

    // The indices of the table that the screen shows, in order: the first `topCount`, then `selfOffset` rows on each
    // side of the player's own at `selfIndex` (-1 when the player is not in the table), never repeating a top row.
    static std::vector<int32_t> Cut(int32_t count, int32_t selfIndex, int32_t topCount, int32_t selfOffset);

protected:
    void DoOpen(ITournamentRatingView& view) override;
    void DoClose(ITournamentRatingView& view) override;

private:
    void OnSecond();
    void OnPlay();
    void OnRewards();
    void OnShop();
    void OnNotEnoughInfo();
    void OnRatingTab();
    void OnHistoryTab();
    void RepaintRating();
    void RepaintHistory();
    // A profile of a row finished loading or changed.
    void OnRatingUserUpdate(IUserInfo& user);
    void OnUpdateHistoryUser(IUserInfo& user);
    void DisposeRowTokens();
    void CloseView();

    Ref<IPlayerManager> _player;
    Ref<ITimeManager> _time;
    Ref<TournamentManager> _tournament;
    Ref<IWindowManager> _windows;
    Ptr<TournamentRatingPresenterParameters> _parameters;
    std::vector<Token> _unsubscribeTokens;
    Token _ratingToken;
    Token _historyToken;
    int32_t _userCount = 0;
};

class TournamentRatingPresenterFactory final : public Object,
                                               public IPresenterFactory<TournamentRatingPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<TournamentRatingPresenterParameters>& parameters) override;
    bool Open(PrefabId prefab, const Ptr<TournamentRatingPresenterParameters>& parameters,
              bool pushCurrentToStack) override;

private:
    Ref<TournamentManager> _tournament;
    Ref<IPlayerManager> _player;
    Ref<ITimeManager> _time;
    Ref<IWindowManager> _windows;
    Ref<IViewManager> _views;
};

class TournamentRatingPresenterConfig final
    : public PresenterConfig<TournamentRatingPresenterParameters, TournamentRatingPresenterFactory> {
public:
    int32_t TopCount = 0;
    int32_t SelfOffset = 0;
    PresenterConfigLinkSafe EventPopupPresenter;
    PresenterConfigLinkSafe EnemiesPresenter; // May stay empty until the enemies screen exists.
    PresenterConfigLinkSafe RewardsPresenter;
    PresenterConfigLinkSafe ShopPresenter; // May stay empty until the tournament's shop exists.
    std::string TournamentLockedKey = "tournament_unlock_title";
    std::string TournamentNotJoinedKey = "tournament_not_joined";
    std::string TournamentJoinedInprogressKey = "tournament_join_in_progress";
    std::optional<PopupYesNoLocalizationData> NotEnoughWarning;

    static void Describe(Fields<TournamentRatingPresenterConfig>& f);

protected:
    Ptr<TournamentRatingPresenterParameters> Parameters() const override;
};

// One row of the league table.
class TournamentRatingItem final : public Component {
public:
    static void Describe(Fields<TournamentRatingItem>& f);

    void SetNickname(std::string_view nickname);
    void SetAvatar(AvatarId avatar);
    void SetCountry(CountryId country);
    // `change` is the player's change of place: below zero a climb, above zero a fall.
    void SetSelf(bool value, int32_t change);
    void SetPosition(int32_t position);
    void SetRating(int32_t rating);
    void SetPlatforms(std::span<const UserPlatformInfo> platforms);

    const Ref<Label>& PositionText() const { return _positionText; }
    const Ref<Label>& RatingText() const { return _ratingText; }
    const Ref<Label>& NicknameText() const { return _nicknameText; }
    const Ref<SceneObject>& SelfGroup() const { return _selfGroup; }
    const Ref<SceneObject>& UpArrow() const { return _upArrowImage; }
    const Ref<SceneObject>& DownArrow() const { return _downArrowImage; }

private:
    Ref<Label> _nicknameText;
    Ref<Image> _avatarImage;
    Ref<Image> _flagImage;
    Ref<Label> _positionText;
    Ref<Label> _ratingText;
    Color _positionUpColor = Color::White;
    Color _positionDownColor = Color::White;
    Color _positionNormalColor = Color::White;
    Ref<SceneObject> _backGroup;
    Ref<SceneObject> _selfGroup;
    Ref<SceneObject> _upArrowImage;
    Ref<SceneObject> _downArrowImage;
    Ref<SceneObject> _upArrowBody;
    Ref<SceneObject> _downArrowBody;
    Ref<PlatformsInfo> _platformsInfo;
};

// One entry of the raid log: whom the player fought, who attacked, and what it did to the rating.
class TournamentHistoryItem final : public Component {
public:
    static void Describe(Fields<TournamentHistoryItem>& f);

    void SetEnemy(std::string_view nickName, CountryId country);
    void SetResult(bool isAttack, int32_t ratingDelta);

    const Ref<Label>& RatingDeltaText() const { return _ratingDeltaText; }
    const Ref<SceneObject>& AttackGroup() const { return _attackGroup; }

private:
    std::vector<Ref<Label>> _enemyNickNameTexts;
    std::vector<Ref<Image>> _enemyFlagImages;
    Ref<SceneObject> _attackGroup;
    Ref<SceneObject> _defenceGroup;
    Ref<Label> _ratingDeltaText;
    Color _victoryColor = Color::White;
    Color _defeatColor = Color::White;
    Ref<SceneObject> _victoryBack;
    Ref<SceneObject> _defeatBack;
};

// The history tab: the player's own profile and rating over the two logs.
struct TournamentHistoryContent {
    Ref<Label> _nickName;
    Ref<Image> _avatarImage;
    Ref<Image> _flagImage;
    Ref<Label> _scoreText;
    Ref<SceneObject> _historyContainer;
    Ref<SceneObject> _loader;
    Ref<SceneObject> _defenceHistory;
    Ref<SceneObject> _attackHistory;

    static void Describe(Fields<TournamentHistoryContent>& f);
};

// The rating screen. The table is cut to a few rows, each spawned into the zone of where its player would move.
class TournamentRatingWindow final : public ScreenView<ITournamentRatingView> {
public:
    // One zone of the table: its object, the parent of its rows and the templates of a row and of the player's own.
    struct Zone {
        const Ref<SceneObject>& Stack;
        const Ref<SceneObject>& Content;
        const SceneObjectLinkSafe& Item;
        const SceneObjectLinkSafe& ItemSelf;
    };

    static void Describe(Fields<TournamentRatingWindow>& f);

    void ActionPlay();
    void ActionRewards();
    void ActionShop();
    void ActionNotEnoughInfo();

    void SetLeague(std::string_view title, AssetId<Sprite> icon) override;
    void HideTimer() override;
    void ShowTimer(TimeSpan remaining) override;
    void AddRatingUser(PlayerId uid, std::string_view nickname, AvatarId avatar, CountryId country, bool self,
                       TournamentUserState state, int32_t position, int32_t change, int32_t rating,
                       std::span<const UserPlatformInfo> platforms) override;
    void UpdateRatingUser(PlayerId uid, std::string_view nickname, AvatarId avatar, CountryId country) override;
    void ClearRatingUsers() override;
    void ShowUser(PlayerId uid) override;
    void ShowRating(bool value) override;
    void ShowDelimiter(int32_t count) override;
    void SetAttackState(TimeSpan remaining) override;
    void ShowNotEnough(int32_t count, int32_t minCount) override;
    void SetCurrentUser(std::string_view nickname, AvatarId avatar, CountryId country) override;
    void SetCurrentRating(int32_t rating) override;
    void AddHistoryUser(PlayerId uid, std::string_view nickname, CountryId country, bool isAttack,
                        int32_t ratingDelta) override;
    void UpdateHistoryUser(PlayerId uid, std::string_view nickname, CountryId country) override;
    void ShowHistory(bool show) override;
    void ShowHistoryNotify(bool show) override;
    void ClearHistoryUsers() override;

    // What the screen shows, for its tests.
    const std::map<PlayerId, Ref<TournamentRatingItem>>& RatingItems() const { return _ratingItems; }
    const std::vector<Ref<SceneObject>>& Delimiters() const { return _delimiters; }
    const std::map<PlayerId, std::vector<Ref<TournamentHistoryItem>>>& History() const { return _history; }
    // The rows and gap rows of every zone in the order shown, gap rows as null.
    std::vector<Ref<TournamentRatingItem>> ShownRows() const;
    const Ref<SceneObject>& RatingContainer() const { return _ratingContainer; }
    const Ref<ButtonController>& PlayButton() const { return _playButton; }
    const TextMeshPanel& NotEnoughWarning() const { return _notEnoughWarning; }
    const TimerPanel& StateWarning() const { return _stateWarning; }
    const Ref<TabGroupController>& Tabs() const { return _tabController; }

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    // None for a state that has no zone.
    std::optional<Zone> ZoneOf(TournamentUserState state) const;
    void OnTabChanged(int index);

    std::map<PlayerId, Ref<TournamentRatingItem>> _ratingItems;
    std::vector<Ref<SceneObject>> _delimiters;
    std::map<PlayerId, std::vector<Ref<TournamentHistoryItem>>> _history;
    Ref<SceneObject> _dontChangeStack;
    Ref<SceneObject> _dontChangeStackContent;
    SceneObjectLinkSafe _dontChangeStackItem;
    SceneObjectLinkSafe _dontChangeStackItemSelf;
    Ref<SceneObject> _moveUpStack;
    Ref<SceneObject> _moveUpStackContent;
    SceneObjectLinkSafe _moveUpStackItem;
    SceneObjectLinkSafe _moveUpStackItemSelf;
    Ref<SceneObject> _moveDownStack;
    Ref<SceneObject> _moveDownStackContent;
    SceneObjectLinkSafe _moveDownStackItem;
    SceneObjectLinkSafe _moveDownStackItemSelf;
    SceneObjectLinkSafe _moreItem;
    int32_t _lastUserPosition = 0;
    TournamentUserState _lastUserState = TournamentUserState::DontChange;
    Ref<SceneObject> _ratingContainer;
    Ref<SceneObject> _loading;
    Ref<Label> _leagueText;
    Ref<Image> _leagueIcon;
    TimerPanel _timerPanel;
    TimerPanel _stateWarning;
    TextMeshPanel _notEnoughWarning;
    std::string _notEnoughKey;
    Ref<ButtonController> _playButton;
    Ref<TabGroupController> _tabController;
    Ref<SceneObject> _notifyHolder;
    TournamentHistoryContent _historyTab;
    RoutineHandle _scrolling;
};

} // namespace corvane
