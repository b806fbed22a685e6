/*
 * Shows the raid logs that BattleLogManager keeps: a raids screen with two tabs, a popup with the
 * raids not yet seen, and a popup with the details of one revenge. The screen repaints when it is
 * enabled, when the tab changes and when the logs change; a repaint sorts one list, hands each row
 * its log and hides the rows left over. A defence row then follows the clock by itself until its
 * revenge is closed. The offer tile shares the rows' parent, so each repaint sets its place again
 * and it counts when the screen decides whether it is empty. Events are joined on enable and left
 * on disable, so the two sides must stay in step.
 */
#include "game/presentation/screens/battle_logs/battle_logs_window.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/instantiate.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/data/find_carrier_data.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/ground/windows/battleship_menu_type.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/carrier/arsenal_utility.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_config.h"
#include "game/model/social/i_info_manager.h"
#include "game/model/social/user_info.h"
#include "game/presentation/kit/widgets/buttons/toggles.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/screens/battle_logs/robbery_results.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/lobby/lobby_offer_item.h"
#include "game/presentation/screens/raid_briefing/pvp_briefing_window.h"

#include <algorithm>

namespace corvane {
namespace {

// Templates may leave any of these parts out, so a null node is passed over and callers need no
// test of their own.
void ShowNode(const Ref<SceneObject>& node, bool show) {
    if (node)
        node->SetActive(show);
}

// Without the carrier config there are no stages to count, and the answer is 0 rather than a
// failure.
int32_t StageCount() {
    const CarrierMechanicsConfig* carrier = CarrierMechanicsConfig::Instance().Get();
    return carrier ? carrier->MaxStageCount : 0;
}

// Newest first.
template <class T>
std::vector<Ptr<T>> Newest(const std::vector<Ptr<T>>& logs) {
    // The sort works on a copy that leaves null entries out: the comparison reads Timestamp from
    // both sides, and the manager's own list keeps its order.
    std::vector<Ptr<T>> sorted;
    for (const Ptr<T>& log : logs)
        if (log)
            sorted.push_back(log);
    // Stable, so raids with equal times keep their order and rows do not swap places between
    // repaints. Times 10, 30, 20, 30 become 30, 30, 20, 10, with the earlier of the two 30s still
    // first.
    std::ranges::stable_sort(sorted, [](const Ptr<T>& a, const Ptr<T>& b) { return a->Timestamp > b->Timestamp; });
    return sorted;
}

// An object with a PoolMarker goes back by way of the marker, and one without is destroyed.
// Callers therefore need not remember whether a pool or a plain instantiation made it, and may
// pass null.
void Release(const Ref<SceneObject>& node) {
    if (!node)
        return;
    if (const Ref<PoolMarker> marker = node->GetComponent<PoolMarker>())
        marker->Despawn();
    else
        node->Destroy();
}

} // namespace

// The player info widget.

void AbstractPlayerUIInfo::SetData(std::string_view nickname, AssetId<Sprite> avatar, AssetId<Sprite> flag) const {
    if (_nickname) {
        // A name is the player's own writing: its angle brackets are no tags.
        _nickname->SetRich(false);
        _nickname->SetText(nickname);
    }
    // A raid on a carrier of no one, as the story's, names no player: its portrait shows nothing rather than a blank
    // white picture.
    const auto show = [](const Ref<Image>& image, AssetId<Sprite> id) {
        if (!image)
            return;
        // The sprite is tested before it is moved into the image; after the move the local pointer
        // would no longer tell whether there was a picture.
        Ptr<Sprite> sprite = Load(id);
        // The node is switched on as well as off, since a reused row may have had its portrait
        // hidden by the log shown before.
        image->Node().SetActive(sprite != nullptr);
        image->SetSprite(std::move(sprite));
    };
    show(_avatar, avatar);
    show(_flag, flag);
}

// No player gives an empty name and two invalid ids, which blanks the text and hides both
// pictures. A player without a nickname still gets the portrait and the flag.
void AbstractPlayerUIInfo::SetData(const std::optional<server_data::PlayerData>& player) const {
    if (!player)
        return SetData("", {}, {});
    SetData(player->Nickname.value_or(""), AvatarId(player->Avatar).Icon().Id(),
            CountryId(player->Country).Icon().Id());
}

// Takes the derived type as a parameter because Fields is typed by the class being described. A
// subclass calls this from its own Describe to bind the shared parts.
template <class T>
void AbstractPlayerUIInfo::DescribeInfo(Fields<T>& f) {
    f("_nickname", &T::_nickname);
    f("_avatar", &T::_avatar);
    f("_flag", &T::_flag);
}

Ref<SceneObject> AbstractPlayerUIInfo::Panel() const {
    // The cast is there because this method is const while the reference handed out is to a node
    // that can be changed.
    return Ref<SceneObject>(&const_cast<AbstractPlayerUIInfo*>(this)->Node());
}

void SimplePlayerInfo::Describe(Fields<SimplePlayerInfo>& f) {
    f.template Base<Component>();
    DescribeInfo(f);
    f("_panel", &SimplePlayerInfo::_panel);
}

// The other typed overloads end here, and this one turns the avatar and country into sprite ids
// for the base class, which does the drawing.
void SimplePlayerInfo::SetData(std::string_view nickname, AvatarId avatar, CountryId country) const {
    AbstractPlayerUIInfo::SetData(nickname, avatar.Icon().Id(), country.Icon().Id());
}

void SimplePlayerInfo::SetData(const server_data::PlayerData& player) const {
    SetData(player.Nickname.value_or(""), AvatarId(player.Avatar), CountryId(player.Country));
}

void SimplePlayerInfo::SetData(IUserInfo& user) const {
    SetData(user.Nickname(), user.Avatar(), user.Country());
}

Ref<SceneObject> SimplePlayerInfo::Panel() const {
    return _panel ? _panel : AbstractPlayerUIInfo::Panel();
}

const Registered<SimplePlayerInfo> registeredPlayerInfo;

// A row of the raids screen.

void BattleLogItem::Describe(Fields<BattleLogItem>& f) {
    f.Base<Component>();
    f("_playerInfo", &BattleLogItem::_playerInfo);
    f("_platformResult", &BattleLogItem::_platformResult);
    f("_currencyResult", &BattleLogItem::_currencyResult);
    f("_timerText", &BattleLogItem::_timerText);
    f("_timerPanel", &BattleLogItem::_timerPanel);
    f("_revengeButton", &BattleLogItem::_revengeButton);
    f("_resultText", &BattleLogItem::_resultText);
    f("_victoryResultString", &BattleLogItem::_victoryResultString);
    f("_defeatResultString", &BattleLogItem::_defeatResultString);
    f("_timeLeft", &BattleLogItem::_timeLeft);
    f("_revenged", &BattleLogItem::_revenged);
    f("_dontNeedRevenge", &BattleLogItem::_dontNeedRevenge);
    f("_infoButton", &BattleLogItem::_infoButton);
    f("_newLogPlate", &BattleLogItem::_newLogPlate);
    f.Method("ActionRevengeClick", &BattleLogItem::ActionRevengeClick);
    f.Method("ActionInfoClick", &BattleLogItem::ActionInfoClick);
}

const Registered<BattleLogItem> registeredLogItem;

// The flag makes this cheap to repeat, so every path that ends or replaces a row's log can call it
// without knowing whether the row was subscribed.
void BattleLogItem::StopListening() {
    if (!_listening)
        return;
    _listening = false;
    if (const Ref<ITimeManager> time = AppController::Time())
        time->SecondEvent.RemoveAll(this);
}

// A row switched off with its window stops ticking here. It joins the clock again only through
// SetData, which the screen's Repaint calls when the screen is enabled.
void BattleLogItem::OnDisable() {
    StopListening();
}

void BattleLogItem::Clear() {
    StopListening();
    _data = nullptr;
    Node().SetActive(false);
}

void BattleLogItem::SetData(const Ptr<PVPLogAttack>& log) {
    // The row may come from the defence tab and still be on the clock, so it leaves the clock
    // before it takes the new log.
    StopListening();
    _data = log;
    Node().SetActive(static_cast<bool>(log));
    if (!log)
        return;
    // An attack has no revenge, and a reused row may still show these parts from a defence log, so
    // they are all switched off.
    for (const Ref<SceneObject>& node :
         {_revengeButton, _timerPanel, _dontNeedRevenge, _revenged, _infoButton, _timeLeft, _newLogPlate})
        ShowNode(node, false);
    FillInfo(true);
}

void BattleLogItem::SetData(const Ptr<PVPDefenceLogMission>& log) {
    // Leaving the clock first keeps a refilled row from being subscribed twice and updated twice a
    // second.
    StopListening();
    _data = log;
    Node().SetActive(static_cast<bool>(log));
    if (!log)
        return;
    if (const Ref<ITimeManager> time = AppController::Time()) {
        // Joined before UpdateTimer runs below, so that a row whose revenge is already closed
        // leaves again at once. In the other order it would stay subscribed until the next tick.
        time->SecondEvent.Add(this, &BattleLogItem::UpdateTimer);
        _listening = true;
    }
    ShowNode(_dontNeedRevenge, log->DestroyedPlatforms.DestroyedPlatformCount(StageCount()) == 0);
    const Ref<BattleLogManager> logs = AppController::BattleLogs();
    // Compares the log pointers themselves, so the plate shows only when the manager's list of new
    // raids holds this very log.
    const bool isNew = logs && std::ranges::find(logs->NewLogs(), log) != logs->NewLogs().end();
    ShowNode(_newLogPlate, isNew);
    UpdateTimer();
    FillInfo(false);
}

// Reads _data without a test, so it is called only after SetData has stored a log that is not
// null. The attack flag says whose side the player was on.
void BattleLogItem::FillInfo(bool attack) {
    if (_playerInfo)
        _playerInfo->SetData(_data->Enemy);
    if (_platformResult)
        _platformResult->SetData(_data->DestroyedPlatforms, attack);
    // The count picks one of two parts. With 0 stages destroyed the row hides the currency and
    // shows the text; with 2 it shows the currency and hides the text.
    const int32_t destroyed = _data->DestroyedPlatforms.DestroyedPlatformCount(StageCount());
    // A reused row hides whichever part this log has not.
    if (_currencyResult) {
        _currencyResult->Node().SetActive(destroyed > 0);
        if (destroyed > 0)
            _currencyResult->SetData(*_data, attack);
    }
    if (_resultText) {
        _resultText->Node().SetActive(destroyed < 1);
        // Nothing destroyed means a failed raid for an attacker and a held carrier for a defender,
        // so the same count gives the defeat text on one tab and the victory text on the other.
        if (destroyed < 1)
            _resultText->SetText(Localized(attack ? _defeatResultString : _victoryResultString));
    }
}

// Runs once from SetData and then on each SecondEvent. It works out the whole revenge state again
// each time, so a revenge that is marked on the log while the row is shown appears at the next
// tick.
void BattleLogItem::UpdateTimer() {
    const Ptr<PVPDefenceLogMission> log = Defence();
    if (!log)
        return StopListening();
    const Ref<ITimeManager> time = AppController::Time();
    const DateTime now = time ? time->SystemTimeUTC() : DateTime();
    // Either sign is enough: a log may carry the mark without a result, or the result without the
    // mark.
    const bool revenged = log->Revenged || log->RevengeResult.has_value();
    const int32_t destroyed = log->DestroyedPlatforms.DestroyedPlatformCount(StageCount());
    // The deadline itself is already too late. For a deadline of 12:00:00 the button shows at
    // 11:59:59; at 12:00:00 the button and timer go and _timeLeft appears. With nothing destroyed
    // neither side shows, as SetData has switched on _dontNeedRevenge instead.
    const bool open = !revenged && destroyed >= 1 && now < log->MaxRevengeTime;
    ShowNode(_infoButton, revenged);
    ShowNode(_revenged, revenged);
    ShowNode(_timerPanel, open);
    ShowNode(_revengeButton, open);
    ShowNode(_timeLeft, !revenged && destroyed > 0 && now >= log->MaxRevengeTime);
    // A closed revenge needs no more ticks. The nodes are set above this return, so the last tick
    // still draws the closed state.
    if (!open)
        return StopListening();
    if (_timerText)
        _timerText->SetText(CommonUtility::FormatTimeSpan(log->MaxRevengeTime - now, 2, true, " "));
}

// Asks the server for the raider's carrier by the fight's id and opens the briefing only from the
// answer. With no log, no server or no carrier found, nothing opens.
void BattleLogItem::ActionRevengeClick() {
    const Ptr<PVPDefenceLogMission> log = Defence();
    const Ref<IServerManager> server = AppController::Server();
    if (!log || !server)
        return;
    // The log is captured by value, because the row may be given another log before the answer
    // comes; the briefing must still use the raid that was clicked.
    server->GetCarrierByFightId(
        log->FlightId, {this, [log](const std::optional<FindCarrierData>& found) {
                            if (!found)
                                return;
                            // The answer is const, so a copy is made to carry the changed expiry.
                            FindCarrierData carrier = *found;
                            if (const Ref<IInfoManager> info = AppController::Info())
                                info->ShortUser(carrier.CarrierOwner, AvatarId(carrier.Avatar),
                                                CountryId(carrier.Country), carrier.NickName, carrier.CarrierRating);
                            // The carrier expires when the right to revenge does, so the briefing
                            // follows the same deadline as the row's countdown.
                            carrier.ExpireTime = TimeUtils::ToUnixTime(log->MaxRevengeTime);
                            const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
                            auto radar = Make<PVPRadarWindow::Data>(
                                ConfigId<ModeConfig>(mechanics->RevengeModeConfig.Id()), 0, MissionComplexity::Easy);
                            PVPBriefingWindow::Open(Make<PVPBriefingWindow::Data>(radar, carrier, log), true);
                        }});
}

void BattleLogItem::ActionInfoClick() {
    // The log travels in two wrappers: the outer data names the content prefab for the general
    // popup, and the inner one is what PopupRevengeInfo reads back in BeforeOpen.
    const Ptr<Popup::Data> data = Make<Popup::Data>(PopupRevengeInfo::Prefab().Id(), Make<RevengeInfoData>(Defence()));
    AppController::Window()->OpenWindow(Popup::Prefab().Id(), data, false, false);
}

// The raids screen.

void BattleLogsWindow::Describe(Fields<BattleLogsWindow>& f) {
    f.Base<ScreenBehaviour>();
    f("_content", &BattleLogsWindow::_content);
    f("_logItemPrefab", &BattleLogsWindow::_logItemPrefab);
    f("_tabs", &BattleLogsWindow::_tabs);
    f("_emptyList", &BattleLogsWindow::_emptyList);
    f("_offerInventoryIndex", &BattleLogsWindow::_offerInventoryIndex);
    f.Method("ActionBackPressed", &BattleLogsWindow::ActionBackPressed);
    f.Method("OnDefenceTabClick", &BattleLogsWindow::OnDefenceTabClick);
    f.Method("OnAttackTabClick", &BattleLogsWindow::OnAttackTabClick);
}

const Registered<BattleLogsWindow> registeredLogsWindow;

// Events are joined first, then the tab, the offer and the rows are brought up to date, since any
// of them may have changed while the screen was disabled.
void BattleLogsWindow::OnEnable() {
    if (const Ref<IOfferManager> offers = AppController::Offer()) {
        offers->ActivateEvent.Add(this, &BattleLogsWindow::OnOfferActivated);
        offers->DeactivateEvent.Add(this, &BattleLogsWindow::OnOfferDeactivated);
    }
    if (const Ref<BattleLogManager> logs = AppController::BattleLogs())
        logs->PVPLogsChangedEvent.Add(this, &BattleLogsWindow::Repaint);
    if (_tabs) {
        _tabs->TabChanged.Add(this, &BattleLogsWindow::TabChanged);
        // Selects the tab last used, as _currentType outlives a disable and enable of the same
        // window.
        _tabs->Select(std::string(_currentType == BattleLogType::Defence ? DefenceTab : "AttackTab"), true);
    }
    // Comes before Repaint, which places the tile and decides on the empty notice, and so needs
    // the current offer. Repaint is called outright so that the rows are drawn whether or not the
    // selection raised TabChanged.
    UpdateOffer();
    Repaint();
}

void BattleLogsWindow::OnDisable() {
    if (const Ref<IOfferManager> offers = AppController::Offer()) {
        offers->ActivateEvent.RemoveAll(this);
        offers->DeactivateEvent.RemoveAll(this);
    }
    if (const Ref<BattleLogManager> logs = AppController::BattleLogs())
        logs->PVPLogsChangedEvent.RemoveAll(this);
    if (_tabs)
        _tabs->TabChanged.RemoveAll(this);
}

void BattleLogsWindow::AfterClose() {
    ScreenBehaviour::AfterClose();
    // Done after closing rather than on opening, so that repaints while the screen is up can still
    // mark the new raids.
    if (const Ref<BattleLogManager> logs = AppController::BattleLogs())
        logs->ClearNewLogs();
}

void BattleLogsWindow::ActionBackPressed() {
    ActionClose();
    _sameFontSize.Clear();
}

void BattleLogsWindow::OnDefenceTabClick() {
    if (_tabs)
        _tabs->Select(std::string(DefenceTab));
}

void BattleLogsWindow::OnAttackTabClick() {
    if (_tabs)
        _tabs->Select("AttackTab");
}

void BattleLogsWindow::TabChanged(const std::string& tabName) {
    // Any name other than DefenceTab counts as the attack tab, so a third tab would need a case of
    // its own here.
    _currentType = tabName == DefenceTab ? BattleLogType::Defence : BattleLogType::Attack;
    Repaint();
}

// Rows are reused and never removed: with 3 rows and 5 logs, 2 more are made; with 5 rows and 2
// logs, the last 3 are cleared. The steps go in order: rows made, filled, then the tile placed and
// the empty notice set.
void BattleLogsWindow::Repaint() {
    const Ref<BattleLogManager> logs = AppController::BattleLogs();
    if (!logs)
        return;
    const bool defence = _currentType == BattleLogType::Defence;
    // Only the list of the shown tab is copied and sorted; the other stays empty and is not read
    // below.
    const std::vector<Ptr<PVPDefenceLogMission>> defences = defence ? Newest(logs->Defences()) : decltype(defences){};
    const std::vector<Ptr<PVPLogAttack>> attacks = defence ? decltype(attacks){} : Newest(logs->Attacks());
    const size_t count = defence ? defences.size() : attacks.size();
    const size_t rows = std::max(count, _logItems.size());

    // The loop below enters every row again, so the group is emptied first; rows kept from the
    // last repaint would otherwise be entered twice.
    _sameFontSize.Clear();
    const Ref<SceneObject> prefab = _logItemPrefab.Id().Valid() ? _logItemPrefab.Config() : nullptr;
    const Ref<SceneObject> parent = _content ? _content : Ref<SceneObject>(&Node());
    for (size_t i = _logItems.size(); i < rows && prefab; ++i) {
        const Ref<SceneObject> spawned = Instantiate(prefab, parent);
        const Ref<BattleLogItem> item = spawned ? spawned->GetComponent<BattleLogItem>() : nullptr;
        if (!item) {
            Log::Error("The battle log row template {0} has no row", _logItemPrefab.Path());
            if (spawned)
                spawned->Destroy();
            // The same template would fail for each further row, so the loop ends, but the repaint
            // goes on with the rows there are. The fill loop below runs over the rows, not the
            // logs, so it stays in range.
            break;
        }
        _logItems.push_back(item);
    }
    for (const Ref<BattleLogItem>& item : _logItems)
        if (item)
            _sameFontSize.AddItem(Ref<SceneObject>(&item->Node()));
    _sameFontSize.SetSizes();

    for (size_t i = 0; i < _logItems.size(); ++i) {
        const Ref<BattleLogItem>& item = _logItems[i];
        if (!item)
            continue;
        if (i >= count)
            item->Clear();
        else if (defence)
            item->SetData(defences[i]);
        else
            item->SetData(attacks[i]);
    }
    PlaceOffer();
    UpdateEmptyList();
}

// The index is held to the number of rows, hidden ones included: a configured place of 5 with 3
// rows gives 3. It runs after the rows are made because their number sets this limit.
void BattleLogsWindow::PlaceOffer() {
    if (!_offerItem)
        return;
    _offerItem->SetActive(_currentType == BattleLogType::Defence);
    _offerItem->SetSiblingIndex(std::min(_offerInventoryIndex, static_cast<int32_t>(_logItems.size())));
}

bool BattleLogsWindow::EmptyShown() const {
    const Ref<BattleLogManager> logs = AppController::BattleLogs();
    if (!logs)
        return true;
    // The tile is hidden on the attack tab, so only the raids count there. On the defence tab a
    // tile alone is enough to keep the notice away.
    if (_currentType == BattleLogType::Attack)
        return logs->Attacks().empty();
    return logs->Defences().empty() && !_offerItem;
}

void BattleLogsWindow::UpdateEmptyList() {
    ShowNode(_emptyList, EmptyShown());
}

// Forgets the offer and its tile together. The tile is told to let go of its data before its
// object is released, and the member is null by the time Release runs.
void BattleLogsWindow::DropOffer() {
    _offer = nullptr;
    if (_offerItem)
        if (const Ref<LobbyOfferItem> tile = _offerItem->GetComponent<LobbyOfferItem>())
            tile->ResetData();
    Release(std::exchange(_offerItem, nullptr));
}

void BattleLogsWindow::UpdateOffer() {
    const Ptr<IOfferStoreData> offer = ArsenalUtility::FindFirstBattleLogsOffer();
    // The same offer keeps its tile, so repeated events do not rebuild it. No offer at all must
    // not stop here, or an old tile would stay on the screen.
    if (offer && offer == _offer)
        return;
    DropOffer();
    const OfferStoreUIInfo* info = offer && offer->Available() ? offer->GetUiInfo() : nullptr;
    if (!info)
        return UpdateEmptyList();
    const SceneObjectLink& link = info->BattleLogUiPrefab;
    const Ref<SceneObject> prefab = link.Id().Valid() ? link.Config() : nullptr;
    const Ref<SceneObject> spawned =
        prefab ? Instantiate(prefab, _content ? _content : Ref<SceneObject>(&Node())) : nullptr;
    if (!spawned)
        return UpdateEmptyList();
    // Stored only once the tile exists. If the link is empty or nothing was spawned, _offer stays
    // null and the next call tries again.
    _offer = offer;
    _offerItem = spawned;
    if (const Ref<LobbyOfferItem> tile = spawned->GetComponent<LobbyOfferItem>())
        tile->SetData(offer);
    PlaceOffer();
    UpdateEmptyList();
}

void BattleLogsWindow::OnOfferActivated(ConfigId<OfferStoreConfig>) {
    // Any activation may change which offer comes first, so the choice is made anew whatever the
    // id.
    UpdateOffer();
}

void BattleLogsWindow::OnOfferDeactivated(ConfigId<OfferStoreConfig> id) {
    // The end of an offer that is not on the screen changes nothing here, so only the shown one
    // leads to an update.
    if (_offer && _offer->Config() && _offer->Config()->ConfigId() == id.Id)
        UpdateOffer();
}

// The history popup.

void BattleHistoryItem::Describe(Fields<BattleHistoryItem>& f) {
    f.Base<Component>();
    f("_playerInfo", &BattleHistoryItem::_playerInfo);
    f("_platformResult", &BattleHistoryItem::_platformResult);
}

const Registered<BattleHistoryItem> registeredHistoryItem;

void BattleHistoryItem::SetData(const Ptr<PVPDefenceLogMission>& log, bool) {
    Node().SetActive(static_cast<bool>(log));
    if (!log)
        return;
    if (_playerInfo)
        _playerInfo->SetData(log->Enemy);
    if (_platformResult)
        _platformResult->SetData(log->DestroyedPlatforms, false);
}

void BattleHistoryPopup::Describe(Fields<BattleHistoryPopup>& f) {
    f.Base<WindowBehaviour>();
    f("_logItem", &BattleHistoryPopup::_logItem);
    f("_itemsParent", &BattleHistoryPopup::_itemsParent);
    f("_maxCount", &BattleHistoryPopup::_maxCount);
    f.Method("ActionRevenge", &BattleHistoryPopup::ActionRevenge);
    f.Method("ActionContinue", &BattleHistoryPopup::ActionContinue);
}

const Registered<BattleHistoryPopup> registeredHistoryPopup;

void BattleHistoryPopup::OnEnable() {
    const Ref<BattleLogManager> logs = AppController::BattleLogs();
    if (!logs)
        return;
    // Held by value, so the rows are filled from one steady list even if the manager's own changes
    // meanwhile.
    const std::vector<Ptr<PVPDefenceLogMission>> newLogs = logs->NewLogs();
    // A negative limit is raised to 0 before the cast, which would otherwise turn it into a huge
    // number. A limit of 3 with 5 new raids shows the first 3, in the manager's order.
    const size_t count = std::min(static_cast<size_t>(std::max(_maxCount, 0)), newLogs.size());
    const Ref<SceneObject> prefab = _logItem.Id().Valid() ? _logItem.Config() : nullptr;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    const Ref<SceneObject> parent = _itemsParent ? _itemsParent : Ref<SceneObject>(&Node());
    for (size_t i = 0; i < count && prefab; ++i) {
        const Ref<SceneObject> spawned = SpawnOrInstantiate(pool, prefab, parent);
        const Ref<BattleHistoryItem> item = spawned ? spawned->GetComponent<BattleHistoryItem>() : nullptr;
        if (!item) {
            Log::Error("Object not contains BattleHistoryItem component");
            Release(spawned);
            // Rows made before the failure are already in _items and stay shown; OnDisable
            // releases them as usual.
            return;
        }
        item->SetData(newLogs[i], true);
        _items.push_back(item);
    }
}

void BattleHistoryPopup::OnDisable() {
    // The list is moved out first, so _items is already empty while the rows are released and the
    // next OnEnable starts afresh.
    for (const Ref<BattleHistoryItem>& item : std::exchange(_items, {}))
        if (item)
            Release(Ref<SceneObject>(&item->Node()));
}

// Unlike ActionContinue, this leaves the list of new raids alone, so rows filled afterwards can
// still show _newLogPlate.
void BattleHistoryPopup::ActionRevenge() {
    ActionClose();
    BattleshipClickRouter::OpenLogWindow();
}

void BattleHistoryPopup::ActionContinue() {
    if (const Ref<BattleLogManager> logs = AppController::BattleLogs())
        logs->ClearNewLogs();
    ActionClose();
    if (const Ref<LobbyManager> lobby = AppController::Lobby())
        lobby->ToLobbyMenu(BattleshipMenuType::Logs, false);
}

// The revenge details.

const SceneObjectLinkSafe& PopupRevengeInfo::Prefab() {
    return UIPrefabConfig::Instance()->RevengeInfo;
}

void PopupRevengeInfo::Describe(Fields<PopupRevengeInfo>& f) {
    f.Base<PopupContent>();
    f("_playerInfo", &PopupRevengeInfo::_playerInfo);
    f("_robbedCurrency", &PopupRevengeInfo::_robbedCurrency);
    f("_revengedCurrency", &PopupRevengeInfo::_revengedCurrency);
    f("_robbedPlatforms", &PopupRevengeInfo::_robbedPlatforms);
    f("_revengedPlatforms", &PopupRevengeInfo::_revengedPlatforms);
    f("_title", &PopupRevengeInfo::_title);
}

const Registered<PopupRevengeInfo> registeredRevengeInfo;

void PopupRevengeInfo::BeforeOpen() {
    // The title does not depend on the log, so it is set before the test that may return early.
    if (SetPopupHeader)
        SetPopupHeader(_title);
    const Ptr<RevengeInfoData> data = GetData<RevengeInfoData>();
    const Ptr<PVPDefenceLogMission> log = data ? data->Log : nullptr;
    if (!log)
        return;
    if (_playerInfo)
        _playerInfo->SetData(log->Enemy);
    // The flag is false for what the raid took and true for what the revenge won back, the same
    // sense in which the rows use it for defence and attack.
    if (_robbedCurrency)
        _robbedCurrency->SetData(*log, false);
    if (_robbedPlatforms)
        _robbedPlatforms->SetData(log->DestroyedPlatforms, false);
    // A log marked revenged without its result shows nothing won back.
    const RevengeResult revenge = log->RevengeResult.value_or(RevengeResult());
    if (_revengedCurrency)
        _revengedCurrency->SetData(revenge, true);
    if (_revengedPlatforms)
        _revengedPlatforms->SetData(revenge.RevengedPlatforms(), true);
}

} // namespace corvane
