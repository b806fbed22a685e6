/*
 * Presents one carrier and what a raid on it yields, and starts that raid. BeforeOpen takes the
 * Data from the opener and fills in price, enemy, rewards, the coop choice, the countdown and
 * power; the player's actions then start a mission, search again or hand over to the stage
 * briefing. Data is shared with the opener and the stage briefing's callbacks, so the coop choice
 * and the Flown mark written into it outlive the window. An end that comes before the window is
 * open is kept in _expired and carried out by AfterOpen.
 */
#include "game/presentation/screens/raid_briefing/pvp_briefing_window.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/canvas/rect_transform.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/carrier/matchmaking_config.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/energy_buy_opener.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/mechanics/star_reward_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mission_data.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/utility/stub_item.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/briefing/briefing_seams.h"
#include "game/presentation/screens/briefing/briefing_window.h"
#include "game/presentation/screens/briefing/briefing_window_kit.h"
#include "game/presentation/screens/raid_briefing/pvp_countdown.h"
#include "game/presentation/screens/raid_briefing/pvp_enemy_info.h"
#include "game/presentation/screens/raid_briefing/pvp_stage.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {
namespace {

const Registered<PVPBriefingWindow> registered;

constexpr float LabelSize = 25;
constexpr float CurrencySize = 17;
// About eleven and a half days, so in practice the load window stays until OnStarted hides it.
constexpr float LoadSeconds = 999999;

DateTime Now() {
    const Ref<ITimeManager> time = AppController::Time();
    return time ? time->SystemTimeUTC() : DateTime::UtcNow();
}

// Without a config this is 0; the start in BeforeOpen then equals the end, and the countdown draws
// its bar empty.
int32_t MatchmakingSeconds() {
    const auto& config = MatchmakingConfig::Instance();
    return config ? config->MatchmakingTime : 0;
}

} // namespace

const SceneObjectLinkSafe& PVPBriefingWindow::Prefab() {
    return UIPrefabConfig::Instance()->PVPBriefing;
}

void PVPBriefingWindow::Open(const Ptr<Data>& data, bool pushCurrentToStack) {
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->OpenScreen(Prefab().Id(), data, false, pushCurrentToStack);
}

// The strings are the names under which the members are bound, so data that uses an old name no
// longer matches once it is changed here.
void PVPBriefingWindow::Describe(Fields<PVPBriefingWindow>& f) {
    f.Base<ScreenBehaviour>();
    f("_countdown", &PVPBriefingWindow::_countdown);
    f("_enemyInfo", &PVPBriefingWindow::_enemyInfo);
    f("_expireText", &PVPBriefingWindow::_expireText);
    f("_findNextButton", &PVPBriefingWindow::_findNextButton);
    f("_playButton", &PVPBriefingWindow::_playButton);
    f("_powerText", &PVPBriefingWindow::_powerText);
    f("_rewardsContainer", &PVPBriefingWindow::_rewardsContainer);
    f("_rewardsGrid", &PVPBriefingWindow::_rewardsGrid);
    f("_soloToggle", &PVPBriefingWindow::_soloToggle);
    f("_worldToggle", &PVPBriefingWindow::_worldToggle);
    f("BeepSound", &PVPBriefingWindow::BeepSound);
    f.Method("ActionStartGame", &PVPBriefingWindow::ActionStartGame);
    f.Method("ActionFindNext", &PVPBriefingWindow::ActionFindNext);
    f.Method("ActionWatch", &PVPBriefingWindow::ActionWatch);
    f.Method("OnCoopToggle", &PVPBriefingWindow::OnCoopToggle);
    f.Method("OnBackPressed", &PVPBriefingWindow::OnBackPressed);
}

void PVPBriefingWindow::BeforeOpen() {
    ScreenBehaviour::BeforeOpen();
    // UpdateRewards may replace the template with one of another size, so each opening sets it
    // again.
    _slotTemplate = UIPrefabConfig::Instance()->ResultUniSlot97;
    // Cleared before the countdown starts, because an end already past sets it again within this
    // same call.
    _expired = false;
    // Added before the data check; AfterClose removes it on either path, and UpdatePrice returns
    // early when there is no data.
    if (const Ref<IPlayerManager> player = AppController::Player())
        player->PremiumChangeEvent.Add(this, &PVPBriefingWindow::UpdatePrice);
    // While this is set OnCoopToggle plays no sound, so filling in the toggles below does not
    // beep.
    _toggleFirstChoose = true;
    _data = GetData<Data>();
    if (!_data || !_data->RadarData) {
        Log::Error("[PVPBriefingWindow] Opened without a carrier");
        return;
    }
    const Ref<IModeManager> modes = AppController::Mode();
    // Stays null without a mode manager: UpdateRewards then adds no star slot, and ActionStartGame
    // finds no point to price.
    _modeData = modes ? modes->Mode(_data->RadarData->Mode) : nullptr;
    UpdatePrice();
    UpdateInfo();
    SetCoop(_data->IsCoop);
    _toggleFirstChoose = false;

    if (_countdown) {
        DateTime start;
        DateTime expire;
        // A revenge counts from this moment to its limit, so its bar starts full at each opening.
        // For a found carrier only the end is known and the start is worked back from it: with a
        // MatchmakingTime of 60 and an end at 12:01:00, the start is 12:00:00, and a reopened
        // briefing goes on from where the bar would be.
        if (_data->LogData) {
            expire = _data->LogData->MaxRevengeTime;
            start = Now();
        } else {
            expire = TimeUtils::FromUnixTime(_data->Carrier.ExpireTime);
            start = expire - TimeSpan::FromSeconds(MatchmakingSeconds());
        }
        _countdown->Countdown(start, expire, {this, [this] { OnExpire(); }});
    }
    // Marks the end whatever time is left, so AfterOpen closes the briefing of a carrier already
    // raided.
    if (_data->Flown)
        _expired = true;
    if (_powerText && _data->Carrier.CarrierDescriptor)
        _powerText->SetText(std::to_string(PlatformData::CalcPower(*_data->Carrier.CarrierDescriptor)));
}

// The exchange clears the mark before OnExpire runs, so a past end and a flown raid together close
// the window once.
void PVPBriefingWindow::AfterOpen() {
    ScreenBehaviour::AfterOpen();
    // The window manager hears no close while the screen changes: an end that came meanwhile closes it now.
    if (std::exchange(_expired, false))
        OnExpire();
}

// Gives back what BeforeOpen took. Stopping the countdown drops its timer, so a window closed by
// the player gets no later OnExpire.
void PVPBriefingWindow::AfterClose() {
    ReleaseRewards();
    if (_countdown)
        _countdown->Stop();
    if (const Ref<IPlayerManager> player = AppController::Player())
        player->PremiumChangeEvent.RemoveAll(this);
    ScreenBehaviour::AfterClose();
}

// Null when the radar data, the mode or the point in it is missing; callers check for that.
Ptr<ModePointConfig> PVPBriefingWindow::PointConfig() const {
    if (!_data || !_data->RadarData)
        return nullptr;
    const Ptr<ModeConfig> mode = _data->RadarData->Mode.Load();
    return mode ? mode->GetPoint(_data->RadarData->Point) : nullptr;
}

// Null when the point has no price or currency, or there is no shop. UpdatePrice then shows the
// label alone, and ActionWatch hands over 0.
Ptr<ShopItemConfigPrice> PVPBriefingWindow::RealPrice() const {
    const Ptr<ModePointConfig> point = PointConfig();
    const Ref<IShopManager> shop = AppController::Shop();
    if (!point || !point->Price || !point->Price->CurrencyConfig || !shop)
        return nullptr;
    return shop->GetRealPrice(*point->Price);
}

// The configured price on the label, whatever the player would pay: the stage briefing shows the real one.
void PVPBriefingWindow::UpdatePrice() {
    const Ptr<ModePointConfig> point = PointConfig();
    if (!point || !_playButton)
        return;
    const std::string label = Localized("Lobby_Play_PlayButton");
    const Ptr<ShopItemConfigPrice> real = RealPrice();
    const Ptr<CurrencyConfig> currency = point->Price ? point->Price->CurrencyConfig.Load() : nullptr;
    // The real price only decides whether a price is shown. With 10 configured and 8 real the
    // button says 10; with 0 real it shows no price.
    if (currency && real && real->Value > 0)
        _playButton->SetText(label, currency, point->Price->Value, LabelSize, CurrencySize);
    else
        _playButton->SetText(label, LabelSize);
}

// Reads _data unchecked, so it may run only after BeforeOpen has passed its check for missing
// data.
void PVPBriefingWindow::UpdateInfo() {
    if (_enemyInfo)
        _enemyInfo->SetData(_data->Carrier);
    UpdateRewards();
    if (_findNextButton)
        _findNextButton->SetActive(!_data->LogData);
}

// The list is emptied before its slots are released, so each slot goes back once and a repeated
// call does nothing.
void PVPBriefingWindow::ReleaseRewards() {
    for (const Ref<UniSlot>& slot : std::exchange(_rewardSlots, {}))
        if (slot)
            DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
}

// Only slots that were really spawned enter _rewardSlots, since UpdateRewards judges by that list
// whether the container has anything to show.
void PVPBriefingWindow::AddSlot(const Ptr<Object>& shown, const Ptr<UnislotData>& slotData) {
    if (!_rewardsContainer || !shown)
        return;
    if (const Ref<UniSlot> slot = BriefingKit::SpawnSlot(_slotTemplate, _rewardsContainer->Node(), shown, slotData))
        _rewardSlots.push_back(slot);
}

void PVPBriefingWindow::AddReward(const Ptr<IRewardObject>& given) {
    Ptr<IRewardObject> reward = given;
    // The alternative takes the reward's place only if there is one; otherwise the reward itself
    // is shown.
    if (reward && reward->NeedAlternativeReward())
        if (const Ptr<IRewardObject> alternative = reward->GetAlternativeReward())
            reward = alternative;
    if (!reward)
        return;
    // Decided before the type is looked at, so a currency reward is shown even when its type is
    // Hidden.
    if (reward.As<AbstractRewardCurrency>())
        return AddSlot(StubItem::GetObjectFromReward(reward, true), nullptr);
    switch (reward->Type) {
    case RewardType::Base:
        // Loot is unpacked one level: three simple rewards inside give up to three slots and none
        // for the loot itself. The inner rewards do not pass through AddReward again, so no
        // alternative is sought for them.
        if (reward.As<RewardLoot>() || reward.As<RewardChanceBox>() || reward.As<RewardItemsLoot>()) {
            for (const Ptr<IRewardObject>& inner : reward->GetSimpleRewards())
                if (inner)
                    AddSlot(StubItem::GetObjectFromReward(inner, true), nullptr);
            return;
        }
        return AddSlot(StubItem::GetObjectFromReward(reward, true), nullptr);
    case RewardType::Box:
    case RewardType::Unlock: return AddSlot(StubItem::GetObjectFromReward(reward, true), reward->GetSlotData());
    case RewardType::Hidden: return;
    }
}

// Builds the row from nothing each time: the star first, then the point's rewards, then the
// carrier's gold and tech points. Without a point it stops after the release and leaves the
// container as it was.
void PVPBriefingWindow::UpdateRewards() {
    ReleaseRewards();
    const Ptr<ModePointConfig> point = PointConfig();
    if (!point)
        return;
    const Ptr<ModeConfig> mode = _data->RadarData->Mode.Load();
    const Ptr<ModePointData> pointData = _modeData ? _modeData->GetPointData(point->Number) : nullptr;
    // With 0, 1 or 2 stars the chapter's star reward is still shown; from 3 on it is left out.
    if (pointData && mode && mode->IsForStars && pointData->Stars() <= 2)
        if (const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance())
            if (const Ptr<StarRewardConfig> star = mechanics->GetStarReward(pointData->Chapter()))
                AddSlot(star, star->GetSlotData());

    // A point without a reward list counts as an empty one, and links that load nothing are
    // dropped.
    std::vector<Ptr<IRewardObject>> rewards;
    for (const IRewardObjectLink& link : point->Rewards.value_or(std::vector<IRewardObjectLink>{}))
        if (const Ptr<IRewardObject> reward = link.Load())
            rewards.push_back(reward);
    std::optional<RewardSizeData> size;
    if (const auto& sizes = UIPrefabConfig::Instance()->RewardSizes; sizes && _rewardsContainer)
        size =
            GetRewardSizeData(*sizes, static_cast<int>(_rewardSlots.size()), _rewardsContainer->Width(), std::nullopt);
    // The template has to change before AddReward, because AddSlot spawns from it. The star above
    // already used the earlier one; gold and tech points below use whichever is set by then.
    if (!rewards.empty()) {
        if (size)
            _slotTemplate = size->UniSlot;
        for (const Ptr<IRewardObject>& reward : rewards)
            AddReward(reward);
    }
    const Ptr<CurrencyManagerConfig>& currencies = CurrencyManagerConfig::Instance();
    // Gold is shown as the credit currency: 500 gives one slot made with that amount, 0 gives
    // none.
    if (_data->Carrier.Gold > 0 && currencies)
        if (const Ptr<CurrencyConfig> credit = currencies->CreditCurrency.Load())
            AddSlot(credit, credit->GetSlotDataAdd(_data->Carrier.Gold, true));
    if (_data->Carrier.TechPoint > 0)
        if (const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance())
            if (const Ptr<CurrencyConfig> tech = mechanics->TechnologyUpgradeCurrency.Load())
                AddSlot(tech, tech->GetSlotDataAdd(_data->Carrier.TechPoint, true));
    if (size && _rewardsGrid) {
        _rewardsGrid->SetCellSize(size->Size);
        _rewardsGrid->SetSpacing(size->Spacing);
    }
    if (_rewardsContainer)
        _rewardsContainer->Node().SetActive(!_rewardSlots.empty());
}

// Keeps four things in step: the window's flag, the one in Data that a reopened briefing reads,
// and the two toggles, which are opposites. The toggles are set silently because OnCoopToggle
// itself leads here.
void PVPBriefingWindow::SetCoop(bool value) {
    _isCoop = value;
    if (_data)
        _data->IsCoop = value;
    if (_soloToggle)
        _soloToggle->SetOnSilently(!value);
    if (_worldToggle)
        _worldToggle->SetOnSilently(value);
}

// The argument is ignored and the world toggle alone decides, so the result is the same whichever
// toggle calls. Without a world toggle the raid is solo.
void PVPBriefingWindow::OnCoopToggle(bool) {
    SetCoop(_worldToggle && _worldToggle->IsOn());
    if (!_toggleFirstChoose)
        BriefingKit::PlaySound(BeepSound, this);
    _toggleFirstChoose = false;
}

// Checks the price, covers the screen and sends the request; OnStarted takes the answer. When the
// point, its price or the shop is missing there is nothing to check and the mission is requested
// anyway.
void PVPBriefingWindow::ActionStartGame() {
    if (!_data || !_data->RadarData)
        return;
    const Ref<IModeManager> modes = AppController::Mode();
    const Ref<IShopManager> shop = AppController::Shop();
    const Ptr<ModePointData> point = _modeData ? _modeData->GetPointData(_data->RadarData->Point) : nullptr;
    if (!modes)
        return;
    // This price comes from the mode manager and takes in the complexity, unlike the configured
    // one on the button.
    const Ptr<ShopItemConfigPrice> price =
        point ? modes->GetPrice(*point, _data->RadarData->Complexity, false) : nullptr;
    const Ptr<ShopItemConfigPrice> real = price && shop ? shop->GetRealPrice(*price) : nullptr;
    // A player who cannot pay is offered energy instead, and no mission is requested.
    if (real && shop && !shop->CheckPrice(*real)) {
        if (IEnergyBuyOpener* opener = IEnergyBuyOpener::Current())
            opener->OpenEnergyBuy(true);
        return;
    }
    // Shown before the request, so that even an answer given at once finds it there to hide.
    LoadWindow::ShowSingle(LoadSeconds, {});
    StartMissionInfo info;
    info.Mode = _data->RadarData->Mode;
    info.Point = _data->RadarData->Point;
    info.Complexity = _data->RadarData->Complexity;
    info.IsCoop = _isCoop;
    const Callback<void(bool, uint64_t)> done{this, [this](bool ok, uint64_t flight) { OnStarted(ok, flight); }};
    // A revenge also names the logged flight it answers.
    if (_data->LogData)
        modes->StartRevengeMission(info, static_cast<uint64_t>(_data->LogData->FlightId), done);
    else
        modes->StartMission(info, std::nullopt, done);
}

// The load window goes on success and failure alike. After a failure Data stays unmarked and the
// briefing remains, so the player can try again.
void PVPBriefingWindow::OnStarted(bool success, uint64_t flightId) {
    LoadWindow::HideSingle();
    if (!success)
        return;
    // Set before the coop check, because a solo raid uses up the carrier as well.
    if (_data)
        _data->Flown = true;
    if (!_isCoop)
        return;
    const Ref<IServerManager> server = AppController::Server();
    BriefingSeams::OpenRadar(CoopPathIdentifier(flightId, server ? server->Uid() : PlayerId{}));
}

// Searches with the same radar data, so mode, point and complexity stay as they were. The last
// argument keeps this briefing off the screen stack.
void PVPBriefingWindow::ActionFindNext() {
    if (!_data)
        return;
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->OpenScreen(PVPRadarWindow::Prefab().Id(), _data->RadarData, false, false);
}

void PVPBriefingWindow::ActionWatch() {
    if (!_data)
        return;
    // The actions below hold this pointer and not the window, which will be closed when they run.
    const Ptr<Data> data = _data;
    const Ptr<ModePointConfig> point = PointConfig();
    const Ptr<ShopItemConfigPrice> real = RealPrice();
    // This screen is gone once the stage briefing opens: each action brings it back on the same data first.
    const auto reopenThen = [data](void (PVPBriefingWindow::*action)()) {
        return Action(Owner(data), [data, action] {
            // The action runs on the newly opened briefing, and only if the opened window is one.
            // A null action, as in the last argument below, just reopens it.
            OpenScreenThen(Prefab().Id(), data, [action](WindowBase& window) {
                if (auto* briefing = dynamic_cast<PVPBriefingWindow*>(&window); briefing && action)
                    (briefing->*action)();
            });
        });
    };
    // A carrier without a descriptor is passed on as an empty one.
    auto presenter = Make<PvpStageController>(
        data->Carrier.CarrierDescriptor.value_or(CarrierDescriptor{}), reopenThen(&PVPBriefingWindow::ActionStartGame),
        reopenThen(&PVPBriefingWindow::ActionFindNext), static_cast<bool>(data->LogData), false,
        point && point->Price ? point->Price->CurrencyConfig.Load() : nullptr, real ? real->Value : 0, true,
        TimeUtils::FromUnixTime(data->Carrier.ExpireTime), nullptr, reopenThen(nullptr));
    PVPBriefingStageWindow::Open(std::move(presenter));
}

// Before the window is open this only leaves the mark for AfterOpen.
void PVPBriefingWindow::OnExpire() {
    if (State() != WindowState::Open) {
        _expired = true;
        return;
    }
    // Orphan and child windows go first, then the briefing; the warning is shown last, so it is
    // not among the windows closed here.
    if (const Ref<IWindowManager> windows = AppController::Window()) {
        windows->CloseAllOrphanWindows(false);
        windows->CloseAllChildWindows(this, false);
    }
    ActionClose();
    WarningWindow::Show(Localized(_expireText), true);
}

void PVPBriefingWindow::OnBackPressed() {
    ActionClose();
}

} // namespace corvane
