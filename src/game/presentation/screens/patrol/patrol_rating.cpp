/*
 * Shows the league table of the patrol with the rewards that the player stands to get. The factory
 * finds the running mode and hands it to the presenter, which picks the reward bracket first and
 * then sends one row per user to the view, comparing positions with the saved ones. The view
 * gathers the rows and passes them to the scroll list in one go, and the list fills a limited set
 * of row items as it scrolls. Row items are reused, so each fill has to replace or reset what the
 * last user left behind.
 */
#include "game/presentation/screens/patrol/patrol_rating.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/patrol/patrol_mode_data.h"
#include "game/model/social/mail/mail_config.h"
#include "game/model/social/user_info.h"
#include "game/presentation/kit/widgets/scroll/smart_scroll.h"
#include "game/presentation/screens/briefing/briefing_window_kit.h"
#include "game/presentation/screens/patrol/patrol_lookups.h"
#include "game/presentation/screens/patrol/patrol_rewards.h"
#include "game/presentation/screens/system/load_window.h"

#include <algorithm>
#include <charconv>

namespace corvane {

namespace {

constexpr float LoadingLifetime = 999999;

// 0 stands for a missing user. Callers test a table entry's UserInfo separately, so an empty entry
// does not match a missing player.
int32_t UidOf(const IUserInfo* info) {
    return info ? info->Uid().Id : 0;
}

// The score with a no-break space between its thousands, written without the heap: a row is filled again and again
// as the list scrolls.
void ShowSpaced(Label& label, int32_t value) {
    // Large enough for an int32_t: the magnitude has at most 10 digits, and with a sign and three
    // separators of two bytes each the text below takes at most 17 of its 32 bytes.
    char digits[16];
    // Widened before the sign is turned, because the lowest int32_t has no positive counterpart in
    // 32 bits.
    const int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
    const char* end = std::to_chars(std::begin(digits), std::end(digits), magnitude).ptr;
    const size_t count = static_cast<size_t>(end - digits);
    char text[32];
    size_t size = 0;
    if (value < 0)
        text[size++] = '-';
    for (size_t i = 0; i < count; ++i) {
        // A separator goes where the digits still to come make whole groups of three. For 1234567
        // the count is 7, so it falls before index 1 (6 left) and index 4 (3 left), giving 1 234
        // 567.
        if (i > 0 && (count - i) % 3 == 0) {
            // These two bytes are the no-break space in UTF-8, which keeps the number on one line.
            text[size++] = '\xC2';
            text[size++] = '\xA0';
        }
        text[size++] = digits[i];
    }
    label.SetText(std::string_view(text, size));
}

} // namespace

// The config and the factory

void PatrolRatingPresenterConfig::Describe(Fields<PatrolRatingPresenterConfig>& f) {
    f.With(ConfigTypeId{448});
    f("ModeConfig", &PatrolRatingPresenterConfig::ModeConfig);
    f("RulesPresenter", &PatrolRatingPresenterConfig::RulesPresenter);
    f("MissionsPresenter", &PatrolRatingPresenterConfig::MissionsPresenter);
    f("UpdateInfoPresenter", &PatrolRatingPresenterConfig::UpdateInfoPresenter);
    f("BattlePassInfoPopup", &PatrolRatingPresenterConfig::BattlePassInfoPopup);
    DescribePrefab(f);
}

Ptr<PatrolRatingPresenterParameters> PatrolRatingPresenterConfig::Parameters() const {
    const auto parameters = Make<PatrolRatingPresenterParameters>();
    parameters->ModeConfig = ModeConfig.Id();
    parameters->RulesPresenter = RulesPresenter.Id();
    parameters->MissionsPresenter = MissionsPresenter.Id();
    parameters->UpdateInfoPresenter = UpdateInfoPresenter.Id();
    parameters->BattlePassInfoPopup = BattlePassInfoPopup.Id();
    return parameters;
}

void PatrolRatingPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_windowManager, "_windowManager");
    needs.Inject(_playerManager, "_playerManager");
    needs.Inject(_modeManager, "_modeManager");
}

// Tells only that the screen has a prefab and a patrol to show; Open checks whether the patrol is
// available.
bool PatrolRatingPresenterFactory::CanOpen(PrefabId prefab, const Ptr<PatrolRatingPresenterParameters>& parameters) {
    return prefab.Valid() && parameters && _modeManager->ModeAs<PatrolModeData>(parameters->ModeConfig);
}

bool PatrolRatingPresenterFactory::Open(PrefabId prefab, const Ptr<PatrolRatingPresenterParameters>& parameters,
                                        bool pushCurrentToStack) {
    const Ref<PatrolModeData> mode = PatrolModeOf(*_modeManager, parameters);
    if (!mode)
        return false;
    // Outside the patrol's running time the warning is shown in place of the table, and its result
    // is returned.
    if (!mode->Available())
        return mode->OpenModeDisableWarning();
    const auto presenter = Make<PatrolRatingPresenter>(mode, _playerManager, _windowManager, parameters);
    return _viewManager->OpenScreen<IPatrolRatingView>(prefab, presenter, pushCurrentToStack);
}

// The presenter

PatrolRatingPresenter::PatrolRatingPresenter(Ref<PatrolModeData> mode, Ref<IPlayerManager> player,
                                             Ref<IWindowManager> windows,
                                             Ptr<PatrolRatingPresenterParameters> parameters)
    : _mode(std::move(mode)),
      _playerManager(std::move(player)),
      _windowManager(std::move(windows)),
      _parameters(std::move(parameters)) {}

// The handlers are attached before the first paint; DoClose removes the same three.
void PatrolRatingPresenter::DoOpen(IPatrolRatingView& view) {
    view.OpenRulesEvent.Add(this, &PatrolRatingPresenter::OnOpenRules);
    view.GoBackEvent.Add(this, &PatrolRatingPresenter::OnGoBack);
    view.OpenInfoEvent.Add(this, &PatrolRatingPresenter::OnOpenInfo);
    RepaintUsers();
}

void PatrolRatingPresenter::DoClose(IPatrolRatingView& view) {
    view.OpenRulesEvent.RemoveAll(this);
    view.GoBackEvent.RemoveAll(this);
    view.OpenInfoEvent.RemoveAll(this);
}

// Chooses one reward bracket for the player and shows it. A place in the top list decides by
// position, otherwise the score decides. The outcome is kept in _hasRewards for the rows that
// RepaintUsers adds next.
void PatrolRatingPresenter::RepaintRewards() {
    IPatrolRatingView* view = View();
    const Ptr<PatrolLeague> league = _mode->TypedConfig().GetLeague(_mode->League());
    if (!view || !league)
        return;
    view->SetTitle(LocalizedOrKey(league->Title), league->CurrentLeague);
    const int32_t me = UidOf(_playerManager.Get());
    // Stays -1 when the player is not in the top list, which sends the choice to the points
    // brackets below.
    int32_t position = -1;
    for (const PatrolUser& user : _mode->TopUsers())
        if (user.UserInfo && UidOf(user.UserInfo.Get()) == me) {
            position = user.Position;
            break;
        }
    MailTemplateConfigLink rewardsMail;
    MailTemplateConfigLink bonusMail;
    if (position < 1) {
        const int32_t score = _mode->Score();
        for (const Ptr<PatrolPointsRewards>& entry : OrEmpty(league->PointsRewards))
            if (entry && entry->MinPoints <= score && score <= entry->MaxPoints) {
                rewardsMail = entry->Rewards;
                bonusMail = entry->BattlePassRewards;
                break;
            }
    } else {
        for (const Ptr<PatrolTopRewards>& entry : OrEmpty(league->TopRewards))
            if (entry && entry->PositionFrom <= position && position <= entry->PositionTo) {
                rewardsMail = entry->Rewards;
                bonusMail = entry->BattlePassRewards;
                break;
            }
    }
    // Stays without a value when no bracket matched or its mail does not load, and the view then
    // shows the group for no rewards.
    std::optional<std::vector<IRewardObjectLinkSafe>> rewards;
    IRewardObjectLinkSafe bonus;
    bool has = false;
    if (rewardsMail.Load()) {
        bonus = PatrolRewards::First(bonusMail);
        rewards = PatrolRewards::Of(rewardsMail);
        // A mail that loads but brings nothing counts as no rewards too.
        has = !rewards->empty();
    }
    _hasRewards = has;
    // The second argument marks the bonus as inactive as long as the player has no battle pass.
    view->SetRewards(rewards, !_mode->HasBattlePass(), has, {this, &PatrolRatingPresenter::OnBattlePassRewardAction},
                     bonus);
}

// Sends the whole table to the view, with the player's own row added at the end when the top list
// lacks it.
void PatrolRatingPresenter::RepaintUsers() {
    IPatrolRatingView* view = View();
    if (!view)
        return;
    // Must come before the rows, since they read the _hasRewards that it sets.
    RepaintRewards();
    // Read before SavePositions at the end, so the arrows compare with the positions stored
    // earlier and not with the ones shown now.
    const std::optional<OrderedMap<int32_t, int32_t>> previous = _mode->LoadPositions();
    // Gives NoPosition for a user without a stored place, and for everyone when nothing was
    // stored. The result is 64 bits wide, so the subtraction from a position is done in 64 bits as
    // well.
    const auto before = [&](int32_t id) -> int64_t {
        const int32_t* found = previous ? previous->Find(id) : nullptr;
        return found ? *found : NoPosition;
    };
    const int32_t me = UidOf(_playerManager.Get());
    bool found = false;
    for (const PatrolUser& user : _mode->TopUsers()) {
        const bool isMe = user.UserInfo && UidOf(user.UserInfo.Get()) == me;
        found = found || isMe;
        const int64_t shown = user.UserInfo ? before(UidOf(user.UserInfo.Get())) : NoPosition;
        // The change is the new place minus the old one, so a climb from 7 to 4 gives -3.
        view->AddUser(user, user.Position - shown, isMe, isMe && _hasRewards);
    }
    // The player is outside the top list: the row is built from the mode's own score and position
    // and the local player's data.
    if (!found) {
        const PatrolUser self(Ptr<IUserInfo>(_playerManager.Lock()), _mode->Score(), _mode->Position(),
                              _mode->LastGrowTime());
        view->AddUser(self, self.Position - before(me), true, _hasRewards);
    }
    // Stores the places just shown as the base for the next comparison.
    _mode->SavePositions();
}

void PatrolRatingPresenter::OnOpenRules() {
    PresenterConfigExtensions::Open(_parameters->RulesPresenter, true);
}

void PatrolRatingPresenter::OnOpenInfo() {
    PresenterConfigExtensions::Open(_parameters->UpdateInfoPresenter, false);
}

// Fetches the patrol info before it returns to the missions, with the loading window up until the
// reply.
void PatrolRatingPresenter::OnGoBack() {
    LoadWindow::ShowSingle(LoadingLifetime, {});
    // A local copy, so the reply can open the window without reading the presenter's parameters.
    const ConfigId<AbstractPresenterConfig> missions = _parameters->MissionsPresenter;
    _mode->GetPatrolInfo({this, [missions] {
                              LoadWindow::HideSingle();
                              PresenterConfigExtensions::Open(missions, false);
                          }});
}

void PatrolRatingPresenter::OnBattlePassRewardAction(const Ptr<Object>& clicked) {
    PatrolRewards::OpenBattlePassInfo(*_windowManager, _parameters->BattlePassInfoPopup, clicked);
}

// A row

void PatrolRatingItem::Describe(Fields<PatrolRatingItem>& f) {
    f("_positionText", &PatrolRatingItem::_positionText);
    f("_avatar", &PatrolRatingItem::_avatar);
    f("_flag", &PatrolRatingItem::_flag);
    f("_playerGlow", &PatrolRatingItem::_playerGlow);
    f("_noRewardsGroup", &PatrolRatingItem::_noRewardsGroup);
    f("_backGlow", &PatrolRatingItem::_backGlow);
    f("_nicknameText", &PatrolRatingItem::_nicknameText);
    f("_scoreText", &PatrolRatingItem::_scoreText);
    f("_upArrow", &PatrolRatingItem::_upArrow);
    f("_downArrow", &PatrolRatingItem::_downArrow);
}

// Fills the row for one user, and runs again for another user when the list reuses the row. Each
// part is set in both directions, on or off, so nothing of the previous user stays visible.
void PatrolRatingItem::Create(const Ptr<IUserInfo>& info, int32_t position, int32_t scores, int64_t change,
                              bool isPlayer, bool hasRewards) {
    // Detaches from the previous user first; otherwise an update of that user would repaint a row
    // that now shows someone else.
    if (_info)
        std::exchange(_info, nullptr)->UpdateEvent.RemoveAll(this);
    // The template's blank face and flag, taken before any pilot's: a row back from its pool keeps the last one's.
    if (!_blankTaken) {
        _blankTaken = true;
        _blankAvatar = _avatar ? _avatar->Sprite() : nullptr;
        _blankFlag = _flag ? _flag->Sprite() : nullptr;
        // The player's note is shown once now, while the row is made: as the list scrolls, whichever row comes to
        // hold the player shows it without laying it out for the first time.
        for (const Ref<SceneObject>& item : _noRewardsGroup)
            if (item) {
                // The state is put back afterwards, so the early layout does not change what is
                // visible.
                const bool shown = item->IsActive();
                item->SetActive(true);
                for (const Ref<Label>& label : item->GetComponentsInChildren<Label>(Inactive::Include))
                    label->Arranged();
                item->SetActive(shown);
            }
    }
    _info = info;
    if (_info) {
        RepaintUserInfo(*_info);
        // Later changes of the user's avatar, country or nickname repaint the row through the same
        // method that just filled it.
        _info->UpdateEvent.Add(this, &PatrolRatingItem::RepaintUserInfo);
    } else {
        // A row without a user gets the blank pictures and an empty name in place of the previous
        // user's.
        if (_avatar)
            _avatar->SetSprite(_blankAvatar);
        if (_flag)
            _flag->SetSprite(_blankFlag);
        if (_nicknameText)
            _nicknameText->SetText("");
    }
    if (_positionText)
        _positionText->SetText(std::to_string(position));
    if (_scoreText)
        ShowSpaced(*_scoreText, scores);
    // Lights every second row: places 1, 3 and 5 have the glow, 2 and 4 do not.
    if (_backGlow)
        _backGlow->SetActive(position % 2 == 1);
    if (_playerGlow)
        _playerGlow->SetActive(isPlayer && hasRewards);
    // The player's row shows either the glow above or this note, depending on the rewards; other
    // rows show neither.
    for (const Ref<SceneObject>& item : _noRewardsGroup)
        if (item)
            item->SetActive(isPlayer && !hasRewards);
    // A smaller number is a better place, so a negative change means up: from 7 to 4 is -3 and
    // shows the up arrow, from 4 to 7 is 3 and shows the down arrow. With 0 both are hidden.
    if (_upArrow)
        _upArrow->SetActive(change < 0);
    if (_downArrow)
        _downArrow->SetActive(change > 0);
}

// Touches only what belongs to the user, as place, score and arrows come from the row data and do
// not change with an update of the profile.
void PatrolRatingItem::RepaintUserInfo(IUserInfo& info) {
    if (_avatar)
        _avatar->SetSprite(Load(info.Avatar().Icon().Id()));
    if (_flag)
        _flag->SetSprite(Load(info.Country().Icon().Id()));
    if (_nicknameText)
        _nicknameText->SetText(info.Nickname());
}

// Entry point for the scroll list. Data of another type leaves the row as it is.
void PatrolRatingItem::SetData(const Ptr<Object>& data, int) {
    if (const Ptr<PatrolRatingRow> row = data.As<PatrolRatingRow>())
        Create(row->Info, row->Position, row->Score, row->Change, row->IsPlayer, row->HasRewards);
}

// Ends the subscription when the row is given up, so a row that is not in use no longer follows a
// user. Its pictures stay until the next Create.
void PatrolRatingItem::Reset() {
    if (_info)
        std::exchange(_info, nullptr)->UpdateEvent.RemoveAll(this);
}

// The view

void PatrolRatingView::Describe(Fields<PatrolRatingView>& f) {
    f.Base<ScreenBehaviour>();
    f("_titleText", &PatrolRatingView::_titleText);
    f("_goldColor", &PatrolRatingView::_goldColor);
    f("_silverColor", &PatrolRatingView::_silverColor);
    f("_bronzeColor", &PatrolRatingView::_bronzeColor);
    f("_rewardContainer", &PatrolRatingView::_rewardContainer);
    f("_noRewardsGroup", &PatrolRatingView::_noRewardsGroup);
    f("_bonusObj", &PatrolRatingView::_bonusObj);
    f("_bonusSlot", &PatrolRatingView::_bonusSlot);
    f("_rewardSlot", &PatrolRatingView::_rewardSlot);
    f("_ratingContent", &PatrolRatingView::_ratingContent);
    f("_userContainer", &PatrolRatingView::_userContainer);
    f.Method("ActionRulesClick", &PatrolRatingView::ActionRulesClick);
    f.Method("ActionGoBack", &PatrolRatingView::ActionGoBack);
    f.Method("ActionInfoClick", &PatrolRatingView::ActionInfoClick);
}

const Registered<PatrolRatingPresenterConfig, PatrolRatingItem, PatrolRatingView> registered;

void PatrolRatingView::SetTitle(const std::string& value, PatrolLeagueType league) {
    if (!_titleText)
        return;
    _titleText->SetText(value);
    // Silver and gold are tested by name; any other league takes the bronze colour.
    _titleText->SetColor(league == PatrolLeagueType::Silver ? _silverColor
                         : league == PatrolLeagueType::Gold ? _goldColor
                                                            : _bronzeColor);
}

// The field is emptied before the slots are given back, so it never lists a slot that has already
// gone to the pool.
void PatrolRatingView::ClearRewards() {
    for (const Ref<SceneObject>& slot : std::exchange(_rewardSlots, {}))
        if (slot)
            DestroyOrMoveToPool(slot);
}

// Shows either the rewards or the group for no rewards, then spawns a slot for each reward and
// sets up the bonus.
void PatrolRatingView::SetRewards(const std::optional<std::vector<IRewardObjectLinkSafe>>& rewards, bool offerInactive,
                                  bool hasRewards, UniSlot::ClickCallback callback,
                                  const IRewardObjectLinkSafe& bonusReward) {
    if (_rewardContainer)
        _rewardContainer->Node().SetActive(hasRewards);
    if (_noRewardsGroup)
        _noRewardsGroup->SetActive(!hasRewards);
    // The container is already hidden at this point, so there is nothing to spawn.
    if (!hasRewards || !rewards)
        return;
    // The old slots go first, or a second call would add the new rewards behind them.
    ClearRewards();
    if (_rewardContainer)
        for (const IRewardObjectLinkSafe& reward : *rewards)
            if (const Ref<UniSlot> slot = PatrolRewards::Spawn(_rewardSlot, _rewardContainer->Node(), reward))
                _rewardSlots.push_back(Ref<SceneObject>(&slot->Node()));
    // A bonus link that does not load means that the bracket has no bonus, and its block is
    // hidden.
    const bool bonus = bonusReward.Load() != nullptr;
    if (_bonusObj)
        _bonusObj->SetActive(bonus);
    if (bonus && _bonusSlot)
        PatrolRewards::SetBonus(*_bonusSlot, bonusReward, offerInactive, std::move(callback));
}

void PatrolRatingView::AddUser(const PatrolUser& user, int64_t change, bool isPlayer, bool hasRewards) {
    // Taken before the row is added, so the size is the index it will get: with 12 rows present,
    // the player's row becomes number 12 counted from 0. Only a player with rewards is scrolled
    // to.
    if (isPlayer && hasRewards)
        _selected = static_cast<int>(_rows.size());
    _rows.push_back(Make<PatrolRatingRow>(user.UserInfo, user.Position, user.Score, change, isPlayer, hasRewards));
    // The presenter adds the rows one by one; the list takes them together, at the end of the opening or the frame.
    _rowsChanged = true;
}

void PatrolRatingView::ShowRows() {
    // The flag is cleared as it is read, so calls without new rows in between cost nothing and do
    // not reset the list.
    if (!std::exchange(_rowsChanged, false) || !_userContainer)
        return;
    _userContainer->SetData(_rows);
    if (_selected >= 0)
        UpdateSelect(_selected);
}

// Collects the rows that have a view in the list at present. Others are left out, so an index in
// the result need not match one in _rows.
std::vector<Ref<PatrolRatingItem>> PatrolRatingView::Users() const {
    std::vector<Ref<PatrolRatingItem>> shown;
    if (!_userContainer)
        return shown;
    for (int index = 0; index < static_cast<int>(_rows.size()); ++index)
        if (const Ref<SmartScrollItemBase> view = _userContainer->ViewOf(index))
            if (const Ref<PatrolRatingItem> row = view->Node().GetComponent<PatrolRatingItem>())
                shown.push_back(row);
    return shown;
}

// Brings the player's row to the top of the visible list, or leaves the list at its top when the row is near it.
void PatrolRatingView::UpdateSelect(int index) {
    // Relies on ShowRows having checked the container.
    _userContainer->ShowItem(index, true);
}

void PatrolRatingView::BeforeOpen() {
    // Cleared before the base call, because the presenter adds its rows in the course of it;
    // clearing afterwards would lose them.
    _rows.clear();
    _selected = -1;
    ScreenView<IPatrolRatingView>::BeforeOpen();
    // Hands the rows over as part of the opening, without waiting for the first late tick.
    ShowRows();
}

// Catches rows added after the opening, once per frame however many there are.
void PatrolRatingView::OnLateTick() {
    ShowRows();
}

void PatrolRatingView::AfterClose() {
    ScreenView<IPatrolRatingView>::AfterClose();
    // The list lets go of its rows too, not only the view.
    if (_userContainer)
        _userContainer->SetData({});
    _rows.clear();
    _selected = -1;
    // Keeps a later tick from handing the emptied rows to the list.
    _rowsChanged = false;
    ClearRewards();
}

} // namespace corvane
