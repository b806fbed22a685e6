// The rows and the window of the tournament's rating screen; its presenter is in tournament_rating.cpp.

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/presentation/kit/utility/player_names.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/toggles.h"
#include "game/presentation/screens/briefing/briefing_window_kit.h"
#include "game/presentation/screens/tournament/tournament_rating.h"
#include "game/presentation/screens/tournament/tournament_widgets.h"

namespace corvane {

namespace {

using BriefingKit::SpawnUnder;
using Extensions::Show;

// An invalid sprite id leaves the image with the picture it already has, and an unassigned image
// is skipped, so callers below pass icons on without checking either.
void SetSprite(const Ref<Image>& image, AssetId<Sprite> sprite) {
    if (image && sprite.Valid())
        image->SetSprite(Load(sprite));
}

} // namespace

// The rows

void TournamentRatingItem::Describe(Fields<TournamentRatingItem>& f) {
    // The compiler does not check that a quoted name matches the member beside it. When a member
    // is renamed or added, its line here has to be looked at too.
    f("_nicknameText", &TournamentRatingItem::_nicknameText);
    f("_avatarImage", &TournamentRatingItem::_avatarImage);
    f("_flagImage", &TournamentRatingItem::_flagImage);
    f("_positionText", &TournamentRatingItem::_positionText);
    f("_ratingText", &TournamentRatingItem::_ratingText);
    f("_positionUpColor", &TournamentRatingItem::_positionUpColor);
    f("_positionDownColor", &TournamentRatingItem::_positionDownColor);
    f("_positionNormalColor", &TournamentRatingItem::_positionNormalColor);
    f("_backGroup", &TournamentRatingItem::_backGroup);
    f("_selfGroup", &TournamentRatingItem::_selfGroup);
    f("_upArrowImage", &TournamentRatingItem::_upArrowImage);
    f("_downArrowImage", &TournamentRatingItem::_downArrowImage);
    f("_upArrowBody", &TournamentRatingItem::_upArrowBody);
    f("_downArrowBody", &TournamentRatingItem::_downArrowBody);
    f("_platformsInfo", &TournamentRatingItem::_platformsInfo);
}

// Nothing below refers to this object by name; it stands at namespace scope so that it is
// constructed during static initialisation.
const Registered<TournamentRatingItem> registeredItem;

void TournamentRatingItem::SetNickname(std::string_view nickname) {
    if (_nicknameText)
        PlayerNames::Show(*_nicknameText, nickname);
}

void TournamentRatingItem::SetAvatar(AvatarId avatar) {
    SetSprite(_avatarImage, avatar.Icon().Id());
}

void TournamentRatingItem::SetCountry(CountryId country) {
    SetSprite(_flagImage, country.Icon().Id());
}

// Only `value` turns on the self group and the arrow bodies, while the colour of the position and
// the arrow images follow `change` alone. With `value` true and `change` -2, both bodies are on,
// the position takes the up colour and only the up arrow shows; with `change` 0 both bodies and
// both arrows are off and the colour is the normal one.
void TournamentRatingItem::SetSelf(bool value, int32_t change) {
    if (_platformsInfo)
        _platformsInfo->Node().SetActive(!value);
    Show(_selfGroup, value);
    // Both bodies share one condition, so they say that the place changed but not which way; the
    // arrow images and the colour tell the direction.
    Show(_upArrowBody, value && change != 0);
    Show(_downArrowBody, value && change != 0);
    // A smaller place number is a better one, which is why a negative change counts as a climb:
    // going from place 5 to place 3 is -2.
    if (_positionText)
        _positionText->SetColor(change < 0 ? _positionUpColor : change > 0 ? _positionDownColor : _positionNormalColor);
    Show(_upArrowImage, change < 0);
    Show(_downArrowImage, change > 0);
}

// The striping follows the place in the table, not the order of the rows on screen. Where the
// table is cut, two neighbours can therefore look alike: place 4 followed by place 10 gives two
// rows with the back group on.
void TournamentRatingItem::SetPosition(int32_t position) {
    Show(_backGroup, position % 2 == 0);
    if (_positionText)
        _positionText->SetText(std::to_string(position));
}

void TournamentRatingItem::SetRating(int32_t rating) {
    if (_ratingText)
        _ratingText->SetText(std::to_string(rating));
}

void TournamentRatingItem::SetPlatforms(std::span<const UserPlatformInfo> platforms) {
    if (_platformsInfo)
        _platformsInfo->SetPlatforms(platforms);
}

void TournamentHistoryItem::Describe(Fields<TournamentHistoryItem>& f) {
    f("_enemyNickNameTexts", &TournamentHistoryItem::_enemyNickNameTexts);
    f("_enemyFlagImages", &TournamentHistoryItem::_enemyFlagImages);
    f("_attackGroup", &TournamentHistoryItem::_attackGroup);
    f("_defenceGroup", &TournamentHistoryItem::_defenceGroup);
    f("_ratingDeltaText", &TournamentHistoryItem::_ratingDeltaText);
    f("_victoryColor", &TournamentHistoryItem::_victoryColor);
    f("_defeatColor", &TournamentHistoryItem::_defeatColor);
    f("_victoryBack", &TournamentHistoryItem::_victoryBack);
    f("_defeatBack", &TournamentHistoryItem::_defeatBack);
}

const Registered<TournamentHistoryItem> registeredHistoryItem;

// All the labels and flags in the lists get the same name and country, and empty slots are
// skipped. It can be called again on an entry already shown, as UpdateHistoryUser does when a
// profile changes, because it leaves the result alone.
void TournamentHistoryItem::SetEnemy(std::string_view nickName, CountryId country) {
    for (const Ref<Label>& text : _enemyNickNameTexts)
        if (text)
            PlayerNames::Show(*text, nickName);
    for (const Ref<Image>& flag : _enemyFlagImages)
        SetSprite(flag, country.Icon().Id());
}

void TournamentHistoryItem::SetResult(bool isAttack, int32_t ratingDelta) {
    Show(_attackGroup, isAttack);
    Show(_defenceGroup, !isAttack);
    // A delta of zero is not a loss, so it takes the victory back and the victory colour.
    const bool loss = ratingDelta < 0;
    Show(_defeatBack, loss);
    Show(_victoryBack, !loss);
    // The groups and backs are set before this check, so an entry without a delta label still
    // shows who attacked and how it ended.
    if (!_ratingDeltaText)
        return;
    _ratingDeltaText->SetColor(loss ? _defeatColor : _victoryColor);
    // std::to_string writes the minus sign but no plus, so the plus is added by hand for gains: 12
    // becomes "+12", -7 stays "-7" and 0 stays "0".
    _ratingDeltaText->SetText(ratingDelta >= 1 ? "+" + std::to_string(ratingDelta) : std::to_string(ratingDelta));
}

void TournamentHistoryContent::Describe(Fields<TournamentHistoryContent>& f) {
    f("_nickName", &TournamentHistoryContent::_nickName);
    f("_avatarImage", &TournamentHistoryContent::_avatarImage);
    f("_flagImage", &TournamentHistoryContent::_flagImage);
    f("_scoreText", &TournamentHistoryContent::_scoreText);
    f("_historyContainer", &TournamentHistoryContent::_historyContainer);
    f("_loader", &TournamentHistoryContent::_loader);
    f("_defenceHistory", &TournamentHistoryContent::_defenceHistory);
    f("_attackHistory", &TournamentHistoryContent::_attackHistory);
}

// The window

void TournamentRatingWindow::Describe(Fields<TournamentRatingWindow>& f) {
    // The fields of the base screen are described first, then the window's own.
    f.Base<ScreenBehaviour>();
    f("_dontChangeStack", &TournamentRatingWindow::_dontChangeStack);
    f("_dontChangeStackContent", &TournamentRatingWindow::_dontChangeStackContent);
    f("_dontChangeStackItem", &TournamentRatingWindow::_dontChangeStackItem);
    f("_dontChangeStackItemSelf", &TournamentRatingWindow::_dontChangeStackItemSelf);
    f("_moveUpStack", &TournamentRatingWindow::_moveUpStack);
    f("_moveUpStackContent", &TournamentRatingWindow::_moveUpStackContent);
    f("_moveUpStackItem", &TournamentRatingWindow::_moveUpStackItem);
    f("_moveUpStackItemSelf", &TournamentRatingWindow::_moveUpStackItemSelf);
    f("_moveDownStack", &TournamentRatingWindow::_moveDownStack);
    f("_moveDownStackContent", &TournamentRatingWindow::_moveDownStackContent);
    f("_moveDownStackItem", &TournamentRatingWindow::_moveDownStackItem);
    f("_moveDownStackItemSelf", &TournamentRatingWindow::_moveDownStackItemSelf);
    f("_moreItem", &TournamentRatingWindow::_moreItem);
    f("_ratingContainer", &TournamentRatingWindow::_ratingContainer);
    f("_loading", &TournamentRatingWindow::_loading);
    f("_leagueText", &TournamentRatingWindow::_leagueText);
    f("_leagueIcon", &TournamentRatingWindow::_leagueIcon);
    f("_timerPanel", &TournamentRatingWindow::_timerPanel);
    f("_stateWarning", &TournamentRatingWindow::_stateWarning);
    f("_notEnoughWarning", &TournamentRatingWindow::_notEnoughWarning);
    f("_notEnoughKey", &TournamentRatingWindow::_notEnoughKey);
    f("_playButton", &TournamentRatingWindow::_playButton);
    f("_tabController", &TournamentRatingWindow::_tabController);
    f("_notifyHolder", &TournamentRatingWindow::_notifyHolder);
    f("_historyTab", &TournamentRatingWindow::_historyTab);
    // The button actions are described by name like the fields, so renaming one of these methods
    // means checking its string as well.
    f.Method("ActionPlay", &TournamentRatingWindow::ActionPlay);
    f.Method("ActionRewards", &TournamentRatingWindow::ActionRewards);
    f.Method("ActionShop", &TournamentRatingWindow::ActionShop);
    f.Method("ActionNotEnoughInfo", &TournamentRatingWindow::ActionNotEnoughInfo);
}

const Registered<TournamentRatingPresenterConfig, TournamentRatingWindow> registered;

void TournamentRatingWindow::ActionPlay() {
    // A press while no presenter is listening does nothing. The other three actions keep the same
    // rule.
    if (PlayEvent.HasListeners())
        PlayEvent();
}

void TournamentRatingWindow::ActionRewards() {
    if (RewardsEvent.HasListeners())
        RewardsEvent();
}

void TournamentRatingWindow::ActionShop() {
    if (ShopEvent.HasListeners())
        ShopEvent();
}

void TournamentRatingWindow::ActionNotEnoughInfo() {
    if (NotEnoughInfoEvent.HasListeners())
        NotEnoughInfoEvent();
}

// Brings the window to its starting look. The three zones and the two logs start hidden because
// the clearing methods remove rows without hiding their containers; AddRatingUser and
// AddHistoryUser turn a container on again when something is added to it.
void TournamentRatingWindow::BeforeOpen() {
    ScreenView<ITournamentRatingView>::BeforeOpen();
    Show(_historyTab._attackHistory, false);
    Show(_historyTab._defenceHistory, false);
    Show(_dontChangeStack, false);
    Show(_moveUpStack, false);
    Show(_moveDownStack, false);
    PanelExtensions::Hide(&_notEnoughWarning);
    if (_tabController) {
        // The handler is added before the first tab is selected, so that a change raised by that
        // selection already reaches OnTabChanged.
        _tabController->TabChangeEvent.Add(this, &TournamentRatingWindow::OnTabChanged);
        _tabController->Select(0);
    }
}

void TournamentRatingWindow::AfterClose() {
    ScreenView<ITournamentRatingView>::AfterClose();
    // Undoes the subscription made in BeforeOpen; without this, each further opening would add the
    // handler once more.
    if (_tabController)
        _tabController->TabChangeEvent.RemoveAll(this);
    // Rows and log entries are given up on closing, so the next opening starts with empty lists.
    // ClearRatingUsers also stops a scroll that is still waiting for its frame.
    ClearHistoryUsers();
    ClearRatingUsers();
}

// Index 0 is the rating tab, the one BeforeOpen selects; every other index is treated as the
// history tab.
void TournamentRatingWindow::OnTabChanged(int index) {
    if (index == 0) {
        if (RatingTabEvent.HasListeners())
            RatingTabEvent();
    } else if (HistoryTabEvent.HasListeners()) {
        HistoryTabEvent();
    }
}

// The returned Zone holds references to this window's members, not copies, so it must not outlive
// the window. A state outside the three cases falls through to nullopt, and the caller decides
// what to do with it.
std::optional<TournamentRatingWindow::Zone> TournamentRatingWindow::ZoneOf(TournamentUserState state) const {
    switch (state) {
    case TournamentUserState::DontChange:
        return Zone{_dontChangeStack, _dontChangeStackContent, _dontChangeStackItem, _dontChangeStackItemSelf};
    case TournamentUserState::MoveUp:
        return Zone{_moveUpStack, _moveUpStackContent, _moveUpStackItem, _moveUpStackItemSelf};
    case TournamentUserState::MoveDown:
        return Zone{_moveDownStack, _moveDownStackContent, _moveDownStackItem, _moveDownStackItemSelf};
    }
    return std::nullopt;
}

void TournamentRatingWindow::SetLeague(std::string_view title, AssetId<Sprite> icon) {
    if (_leagueText && !title.empty())
        _leagueText->SetText(title);
    SetSprite(_leagueIcon, icon);
}

void TournamentRatingWindow::HideTimer() {
    PanelExtensions::Hide(&_timerPanel);
}

void TournamentRatingWindow::ShowTimer(TimeSpan remaining) {
    if (remaining <= TimeSpan()) {
        PanelExtensions::Hide(&_timerPanel);
        return;
    }
    PanelExtensions::Show(&_timerPanel);
    _timerPanel.Content().Set(remaining);
}

// A row whose state the table knows no zone for goes to the middle zone, so that the player still sees it.
void TournamentRatingWindow::AddRatingUser(PlayerId uid, std::string_view nickname, AvatarId avatar, CountryId country,
                                           bool self, TournamentUserState state, int32_t position, int32_t change,
                                           int32_t rating, std::span<const UserPlatformInfo> platforms) {
    const std::optional<Zone> known = ZoneOf(state);
    // Reading the second result without a check is fine because DontChange has a case in ZoneOf.
    // The optional it comes from is a temporary, but the copied references point at the window's
    // members and stay valid.
    const Zone zone = known ? *known : *ZoneOf(TournamentUserState::DontChange);
    // The gap test below relies on rows being added in rising order of position, starting after
    // ClearRatingUsers has put the last position back to 0.
    const int32_t previous = _lastUserPosition;
    _lastUserPosition = position;
    // Keeps the zone really used, not the raw state, so that ShowDelimiter can find the same zone
    // again for the closing gap.
    _lastUserState = known ? state : TournamentUserState::DontChange;
    // One gap row stands for any number of skipped places: 8 after 3 differs by 5 and gets a
    // single gap. The first row is compared with 0, so place 1 gets none, while a table that
    // starts at place 4 gets one above it. The gap goes into the zone of the new row and is
    // spawned before that row.
    if (position - previous > 1)
        if (const Ref<SceneObject> gap = SpawnUnder(_moreItem, zone.Content))
            _delimiters.push_back(gap);
    const Ref<SceneObject> spawned = SpawnUnder(self ? zone.ItemSelf : zone.Item, zone.Content);
    // The first row to land in a zone makes the zone visible.
    Show(zone.Stack, true);
    const Ref<TournamentRatingItem> item = spawned ? spawned->GetComponent<TournamentRatingItem>() : nullptr;
    // An object without the row component cannot be filled in and would be in neither list that
    // ClearRatingUsers walks, so it is handed back at once.
    if (!item) {
        if (spawned)
            DestroyOrMoveToPool(spawned);
        return;
    }
    item->SetNickname(nickname);
    item->SetAvatar(avatar);
    item->SetCountry(country);
    item->SetSelf(self, change);
    item->SetPosition(position);
    item->SetRating(rating);
    item->SetPlatforms(platforms);
    // A uid that the server sent twice keeps one row under it; the other goes back to the pool with the rest.
    if (const Ref<TournamentRatingItem> twice = std::exchange(_ratingItems[uid], item))
        _delimiters.push_back(Ref<SceneObject>(&twice->Node()));
}

void TournamentRatingWindow::UpdateRatingUser(PlayerId uid, std::string_view nickname, AvatarId avatar,
                                              CountryId country) {
    // A lookup with find, not with operator[], so a profile that arrives for a player who is not
    // in the table adds no empty entry. Place, rating and change are left as AddRatingUser set
    // them.
    const auto found = _ratingItems.find(uid);
    if (found == _ratingItems.end() || !found->second)
        return;
    found->second->SetNickname(nickname);
    found->second->SetAvatar(avatar);
    found->second->SetCountry(country);
}

void TournamentRatingWindow::ClearRatingUsers() {
    // The waiting scroll is stopped first, because its target is one of the rows about to be given
    // up.
    StopRoutine(_scrolling);
    for (const auto& [uid, item] : _ratingItems)
        if (item)
            DestroyOrMoveToPool(Ref<SceneObject>(&item->Node()));
    // This list also holds rows pushed out of the map by a repeated uid, so both loops are needed
    // to give up everything that was spawned.
    for (const Ref<SceneObject>& gap : _delimiters)
        if (gap)
            DestroyOrMoveToPool(gap);
    _ratingItems.clear();
    _delimiters.clear();
    // The next table has to be measured from 0. If 20 were left over, a new table starting at
    // place 5 would give 5 - 20 = -15 and lose the gap above its first row.
    _lastUserPosition = 0;
    _lastUserState = TournamentUserState::DontChange;
}

void TournamentRatingWindow::ShowUser(PlayerId uid) {
    // A new request replaces the one still waiting, even when the new uid turns out to have no
    // row.
    StopRoutine(_scrolling);
    const auto found = _ratingItems.find(uid);
    if (found == _ratingItems.end() || !found->second)
        return;
    const Ref<SceneObject> row(&found->second->Node());
    ScrollRowToTop(_ratingContainer, *row);
    // A screen that is still opening lays itself out once more in its first frame: the row is brought up again then.
    _scrolling = StartRoutine([](Ref<TournamentRatingWindow> self, Ref<SceneObject> target) -> Routine {
        // The window and the row come in as parameters, not as lambda captures: parameters are
        // copied into the coroutine's frame, while captures live in the closure, which is gone
        // once the starting statement ends and before this wait is over.
        co_yield WaitEndOfFrame();
        // Time has passed since the call, so both references are tested again, and a row that is
        // no longer visible in the hierarchy is not scrolled to.
        if (self && target && target->IsActiveInHierarchy())
            ScrollRowToTop(self->_ratingContainer, *target);
    }(this, row));
}

void TournamentRatingWindow::ShowRating(bool value) {
    Show(_ratingContainer, value);
    Show(_loading, !value);
}

// Call it after the last AddRatingUser, with `count` as the size of the whole table. With 50
// players and a last shown row at place 23, a gap is added to that row's zone; when the last row
// is place 50, nothing follows it and no gap is added. A table without rows gets none either.
void TournamentRatingWindow::ShowDelimiter(int32_t count) {
    if (count == _lastUserPosition || _ratingItems.empty())
        return;
    if (const std::optional<Zone> zone = ZoneOf(_lastUserState))
        if (const Ref<SceneObject> gap = SpawnUnder(_moreItem, zone->Content))
            _delimiters.push_back(gap);
}

void TournamentRatingWindow::SetAttackState(TimeSpan remaining) {
    const bool closed = remaining > TimeSpan();
    if (_playButton) {
        _playButton->SetState(closed ? ButtonState::Disabled : ButtonState::CallToAction);
        _playButton->SetEnabled(!closed);
    }
    // Closing attacks also hides the not-enough warning, so the two warnings do not stand
    // together. Reopening them does not bring it back; that takes a call to ShowNotEnough, which
    // does not look at the attack state itself, so the later of the two calls decides.
    if (closed) {
        PanelExtensions::Show(&_stateWarning);
        _stateWarning.Content().Set(remaining);
        PanelExtensions::Hide(&_notEnoughWarning);
    } else {
        PanelExtensions::Hide(&_stateWarning);
    }
}

void TournamentRatingWindow::ShowNotEnough(int32_t count, int32_t minCount) {
    // Reaching the minimum is enough: with a minimum of 5, a count of 4 shows the warning and a
    // count of 5 hides it.
    if (count >= minCount) {
        PanelExtensions::Hide(&_notEnoughWarning);
        return;
    }
    // The localized text receives the present count first and the minimum second.
    PanelExtensions::Show(&_notEnoughWarning, LocalizedWithVariables(_notEnoughKey, count, minCount));
}

// Fills the header of the history tab only; the player's own row in the table is changed through
// UpdateRatingUser.
void TournamentRatingWindow::SetCurrentUser(std::string_view nickname, AvatarId avatar, CountryId country) {
    if (_historyTab._nickName)
        PlayerNames::Show(*_historyTab._nickName, nickname);
    SetSprite(_historyTab._avatarImage, avatar.Icon().Id());
    SetSprite(_historyTab._flagImage, country.Icon().Id());
}

void TournamentRatingWindow::SetCurrentRating(int32_t rating) {
    if (_historyTab._scoreText)
        _historyTab._scoreText->SetText(std::to_string(rating));
}

void TournamentRatingWindow::AddHistoryUser(PlayerId uid, std::string_view nickname, CountryId country, bool isAttack,
                                            int32_t ratingDelta) {
    // Attacks and defences use the same entry template; the flag picks the log here and the
    // matching group inside the entry in SetResult. An unassigned log drops the entry.
    const Ref<SceneObject>& parent = isAttack ? _historyTab._attackHistory : _historyTab._defenceHistory;
    if (!parent)
        return;
    parent->SetActive(true);
    const Ref<SceneObject> spawned = SpawnUnder(UIPrefabConfig::Instance()->TournamentHistoryItem, parent);
    const Ref<TournamentHistoryItem> item = spawned ? spawned->GetComponent<TournamentHistoryItem>() : nullptr;
    // As with the table rows, an object without its component is handed back, since `_history`
    // could not keep track of it.
    if (!item) {
        if (spawned)
            DestroyOrMoveToPool(spawned);
        return;
    }
    item->SetEnemy(nickname, country);
    item->SetResult(isAttack, ratingDelta);
    // The same opponent can appear in several raids, so each uid keeps a list of entries, unlike
    // the table with its one row for each uid.
    _history[uid].push_back(item);
}

void TournamentRatingWindow::UpdateHistoryUser(PlayerId uid, std::string_view nickname, CountryId country) {
    const auto found = _history.find(uid);
    if (found == _history.end())
        return;
    // Each entry with this opponent, in either log, gets the new name and flag; the results stay
    // as they were.
    for (const Ref<TournamentHistoryItem>& item : found->second)
        if (item)
            item->SetEnemy(nickname, country);
}

void TournamentRatingWindow::ShowHistory(bool show) {
    Show(_historyTab._historyContainer, show);
    Show(_historyTab._loader, !show);
}

void TournamentRatingWindow::ShowHistoryNotify(bool show) {
    Show(_notifyHolder, show);
}

void TournamentRatingWindow::ClearHistoryUsers() {
    // The objects are given up before the map is cleared, because the map is the window's only
    // record of them.
    for (const auto& [uid, items] : _history)
        for (const Ref<TournamentHistoryItem>& item : items)
            if (item)
                DestroyOrMoveToPool(Ref<SceneObject>(&item->Node()));
    _history.clear();
}

std::vector<Ref<TournamentRatingItem>> TournamentRatingWindow::ShownRows() const {
    std::vector<Ref<TournamentRatingItem>> rows;
    // Zones are read from the top of the table down: climbing, staying, falling.
    for (const Ref<SceneObject>& content : {_moveUpStackContent, _dontChangeStackContent, _moveDownStackContent}) {
        if (!content)
            continue;
        // Reads the scene and not `_ratingItems`, since that map is sorted by uid and holds no gap
        // rows.
        for (const Ptr<SceneObject>& child : content->Children()) {
            if (!child || !child->IsActive())
                continue;
            // A gap row has no row component, so the lookup yields the null that stands for it in
            // the result.
            rows.push_back(child->GetComponent<TournamentRatingItem>());
        }
    }
    return rows;
}

} // namespace corvane
