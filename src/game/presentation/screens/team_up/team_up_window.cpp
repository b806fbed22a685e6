/*
 * Turns the state of the team-up mode into the tier rows, the screen around them and the lobby
 * button. Each tier has two points behind it: the one in the team-up mode, which says whether the
 * tier is done, and the real one found by TeamUpManager::FindPoint, which gives the title and the
 * mission to open. The rows and the button listen to the mode's change event while they are
 * enabled and redraw from scratch, while the one-second tick only moves the countdown texts.
 * Clicks lead on to the briefing of the real point, the shop or the choice of the mode.
 */
#include "game/presentation/screens/team_up/team_up_window.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/button_state.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/briefing_window_data.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/team_up_manager.h"
#include "game/model/modes/team_up_mode_config.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/utility/modes_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/briefing/briefing_window.h"
#include "game/presentation/screens/briefing/briefing_window_kit.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"

namespace corvane {

namespace {

// UpdatePoint sets one of these two sizes on each full pass, so a font size set on the label in
// the prefab does not last.
constexpr float DoneTitleSize = 20;
constexpr float OpenTitleSize = 28;

std::string TierName(MissionComplexity tier) {
    return ToString(tier);
}

// The point carries only the id of its mode, so the config is loaded here; both callers check for
// null before they use it.
Ptr<ModeConfig> RealModeOf(const TeamUpManager::RealPoint& point) {
    return ResourceSystem::Load<ModeConfig>(point.ModeId().Id);
}

} // namespace

// Gives no text when a manager is missing or the end has passed. A remainder of exactly zero still
// gives text, since only a negative one is turned away. The callers treat the empty answer
// differently: the screen keeps its last label, the lobby button hides its timer block.
std::optional<std::string> TeamUpRemainingText() {
    const Ref<TeamUpManager> teamUp = AppController::TeamUpManager();
    const Ref<ITimeManager> time = AppController::Time();
    if (!teamUp || !time)
        return std::nullopt;
    const TimeSpan remaining = teamUp->ExpireTime() - time->SystemTimeUTC();
    if (remaining < TimeSpan())
        return std::nullopt;
    return CommonUtility::FormatTimeSpan(remaining, 2, true, " ");
}

// The factory and the config

void TeamUpPresenterConfig::Describe(Fields<TeamUpPresenterConfig>& f) {
    f.With(ConfigTypeId{459});
    DescribePrefab(f);
}

void TeamUpPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_windowManager, "_windowManager");
}

// The parameters type has no fields of its own, so they are ignored and the window manager gets no
// data.
bool TeamUpPresenterFactory::Open(PrefabId prefab, const Ptr<TeamUpPresenterParameters>&, bool pushCurrentToStack) {
    return _windowManager->OpenScreen(prefab, nullptr, false, pushCurrentToStack);
}

bool TeamUpPresenterFactory::Open(bool pushCurrentToStack) {
    return Open(UIPrefabConfig::Instance()->TeamUpWindow.Id(), nullptr, pushCurrentToStack);
}

// A tier

void TeamUpPointComponent::Describe(Fields<TeamUpPointComponent>& f) {
    f("_titleText", &TeamUpPointComponent::_titleText);
    f("_completedText", &TeamUpPointComponent::_completedText);
    f("_rewardBlock", &TeamUpPointComponent::_rewardBlock);
    f("_rewardContainer", &TeamUpPointComponent::_rewardContainer);
    f("_activeBackground", &TeamUpPointComponent::_activeBackground);
    f("_completedBackground", &TeamUpPointComponent::_completedBackground);
    f("_playButton", &TeamUpPointComponent::_playButton);
    f("_complexity", &TeamUpPointComponent::_complexity);
}

// Both the expiry of the points and a change of the mode end in UpdatePoint, since either can
// alter what the row shows. The mode data is kept in a member so that OnDisable unsubscribes from
// the very object that was subscribed to here, whatever GetMode returns by then.
void TeamUpPointComponent::OnEnable() {
    const Ref<TeamUpManager> teamUp = AppController::TeamUpManager();
    if (teamUp) {
        _teamUpModeData = teamUp->GetMode();
        teamUp->ExpireEvent.Add(this, &TeamUpPointComponent::UpdatePoint);
    }
    if (_teamUpModeData)
        _teamUpModeData->ChangeEvent.Add(this, &TeamUpPointComponent::OnModeChange);
    // Events that came while the row was disabled were not heard, so the row is brought up to date
    // at once.
    UpdatePoint();
}

void TeamUpPointComponent::OnDisable() {
    if (const Ref<TeamUpManager> teamUp = AppController::TeamUpManager())
        teamUp->ExpireEvent.RemoveAll(this);
    if (const Ref<IModeData> mode = std::exchange(_teamUpModeData, nullptr))
        mode->ChangeEvent.RemoveAll(this);
    ClearRewards();
}

// Every lookup is done before the first change to the row. When one of them fails, the error is
// logged and the row keeps what it showed before, instead of being left half updated.
void TeamUpPointComponent::UpdatePoint() {
    const std::string tier = TierName(_complexity);
    if (!_teamUpModeData) {
        Log::Error("No teamUp mode data " + tier);
        return;
    }
    const Ref<TeamUpManager> teamUp = AppController::TeamUpManager();
    const std::optional<TeamUpManager::RealPoint> point = teamUp ? teamUp->FindPoint(_complexity) : std::nullopt;
    if (!point) {
        Log::Error("No point " + tier);
        return;
    }
    const Ptr<ModeConfig> realMode = RealModeOf(*point);
    if (!realMode) {
        Log::Error("Incorrect mode " + tier);
        return;
    }
    const Ptr<TeamUpModeConfig> config = MechanicConfig::Instance()->TeamUpModeConfig.Load().As<TeamUpModeConfig>();
    if (!config) {
        Log::Error("No TeamUpModeConfig");
        return;
    }
    // The team-up mode numbers its own points by tier, while the real point further down is looked
    // up by the number that FindPoint gave; the two numbers belong to different modes and must not
    // be swapped.
    const Ptr<ModePointData> teamUpPoint = _teamUpModeData->GetPointData(TeamUpManager::PointNumber(_complexity));
    if (!teamUpPoint) {
        Log::Error("No teamUp mode point data " + tier);
        return;
    }
    const Ref<IModeManager> modes = AppController::Mode();
    const Ref<IModeData> realModeData = modes ? modes->Mode(ConfigId<ModeConfig>(realMode->ConfigId())) : nullptr;
    const Ptr<ModePointData> realPoint = realModeData ? realModeData->GetPointData(point->Number()) : nullptr;
    if (!realPoint) {
        Log::Error("No mode point data " + tier);
        return;
    }
    // Completion is read from the team-up point, so a result that exists only on the real point
    // does not mark the tier as done.
    const bool done = teamUpPoint->ComplexityResult() != MissionComplexity::None;
    // The button stands out only when the real point has been completed at Hard; every other
    // result, None included, gives the normal state.
    if (_playButton)
        _playButton->SetState(realPoint->ComplexityResult() == MissionComplexity::Hard ? ButtonState::CallToAction
                                                                                       : ButtonState::Normal);
    BriefingKit::Show(_rewardBlock, !done);
    // UpdatePoint runs again on each event, and AddRewards only appends, so without this the slots
    // would double. For a done tier it also leaves the reward block empty.
    ClearRewards();
    if (!done)
        AddRewards(*config);
    BriefingKit::Show(_activeBackground, !done);
    BriefingKit::Show(_completedBackground, done);
    BriefingKit::Show(_completedText, done);
    if (_titleText) {
        _titleText->SetFontSize(done ? DoneTitleSize : OpenTitleSize);
        _titleText->SetText(realPoint->Title());
    }
}

// Fills the container with a slot for each reward of the entries whose complexity matches this
// row. Entries or links that cannot be resolved are skipped one by one, so one bad reward does not
// cost the others. The caller must have cleared the old slots first.
void TeamUpPointComponent::AddRewards(const TeamUpModeConfig& config) {
    if (!config.MasterRewards || !_rewardContainer)
        return;
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const Ptr<ICurrencyData> social = currencies ? currencies->SocialCurrency() : nullptr;
    for (const Ptr<TeamUpRewards>& entry : *config.MasterRewards) {
        if (!entry || entry->Complexity != _complexity || !entry->Rewards)
            continue;
        for (const IRewardObjectLink& link : *entry->Rewards) {
            const Ptr<IRewardObject> reward = link.Load();
            if (!reward)
                continue;
            const Ref<SceneObject> spawned =
                BriefingKit::SpawnUnder(UIPrefabConfig::Instance()->ResultUniSlot60, _rewardContainer->Node());
            if (!spawned)
                continue;
            // The object is recorded before its slot is looked up, so that one without a UniSlot
            // is still taken away by ClearRewards.
            _gridItems.push_back(spawned);
            const Ref<UniSlot> slot = spawned->GetComponent<UniSlot>();
            if (!slot)
                continue;
            const Ptr<UnislotData> data = reward->GetSlotData();
            const Ptr<RewardCurrency> currency = reward.As<RewardCurrency>();
            // The ace bonus changes the count only for a currency reward paid in the social
            // currency, and it has to be applied before the slot receives the data. The ship
            // lookup in HasAceBonus stands last, so it runs only for such a reward.
            if (data && currency && social && currency->Config.Id().Id == social->Config()->ConfigId() && HasAceBonus())
                data->Count = MechanicConfig::ApplyAceCoopBonus(data->Count);
            slot->SetData(reward, data, 0, {});
        }
    }
}

// Runs before each refill and from OnDisable, so a disabled row holds no slots. The list is
// emptied as well, or the next call would hand back the same objects a second time.
void TeamUpPointComponent::ClearRewards() {
    for (const Ref<SceneObject>& item : _gridItems)
        if (item)
            DestroyOrMoveToPool(item);
    _gridItems.clear();
}

// The ship is the one ModesUtility::GetRequiredShip gives for this tier's point, not one picked on
// this screen. No ship means no bonus.
bool TeamUpPointComponent::HasAceBonus() const {
    const Ptr<ShipData> ship =
        ModesUtility::GetRequiredShip(_teamUpModeData.Get(), TeamUpManager::PointNumber(_complexity));
    return ship && ship->IsAceSkin();
}

// The screen

void TeamUpWindow::Describe(Fields<TeamUpWindow>& f) {
    f.Base<ScreenBehaviour>();
    f("_expireLabel", &TeamUpWindow::_expireLabel);
    f("_shopButton", &TeamUpWindow::_shopButton);
    f.Method("OnBackButtonClick", &TeamUpWindow::OnBackButtonClick);
    f.Method("ActionGold", &TeamUpWindow::ActionGold);
    f.Method("ActionSilver", &TeamUpWindow::ActionSilver);
    f.Method("ActionBronze", &TeamUpWindow::ActionBronze);
    f.Method("ActionSocialCurrency", &TeamUpWindow::ActionSocialCurrency);
    f.Method("OnShopBtnClick", &TeamUpWindow::OnShopBtnClick);
}

void TeamUpWindow::BeforeOpen() {
    ScreenBehaviour::BeforeOpen();
    if (const Ref<ITimeManager> time = AppController::Time())
        time->SecondEvent.Add(this, &TeamUpWindow::OnSecond);
    // Called directly so that the label is filled on opening and not only at the first tick.
    OnSecond();
    if (_shopButton)
        _shopButton->SetActive(Store().Id != 0);
}

void TeamUpWindow::AfterClose() {
    if (const Ref<ITimeManager> time = AppController::Time())
        time->SecondEvent.RemoveAll(this);
    ScreenBehaviour::AfterClose();
}

// Once the end has passed there is no text, and the label keeps the last one it showed.
void TeamUpWindow::OnSecond() {
    if (const std::optional<std::string> text = TeamUpRemainingText(); text && _expireLabel)
        _expireLabel->SetText(*text);
}

// Joins the two sides of a tier: the point data comes from the real mode, while the complexity
// passed on is the team-up one, so the briefing opens the real mission under the tier that was
// tapped.
void TeamUpWindow::OpenBriefing(MissionComplexity complexity) {
    const Ref<TeamUpManager> teamUp = AppController::TeamUpManager();
    const std::optional<TeamUpManager::RealPoint> point = teamUp ? teamUp->FindPoint(complexity) : std::nullopt;
    if (!point) {
        Log::Error("No point " + TierName(complexity));
        return;
    }
    const Ptr<ModeConfig> mode = RealModeOf(*point);
    if (!mode) {
        Log::Error("Incorrect mode");
        return;
    }
    const Ref<IModeManager> modes = AppController::Mode();
    const Ref<IModeData> data = modes ? modes->Mode(ConfigId<ModeConfig>(mode->ConfigId())) : nullptr;
    const Ptr<ModePointData> pointData = data ? data->GetPointData(point->Number()) : nullptr;
    if (!pointData) {
        Log::Error("Incorrect mode");
        return;
    }
    // The last argument takes the place of pushCurrentToStack, as in the factory above, so this
    // screen goes on the stack beneath the briefing.
    AppController::Window()->OpenScreen(
        BriefingWindow::Prefab().Id(),
        Make<BriefingWindowData>(pointData, nullptr, complexity, std::vector<Ptr<ComplexityModifierBaseConfig>>{}),
        false, true);
}

// An id of zero stands for no store, whether the config or its store link is missing. BeforeOpen
// hides the shop button on it and OnShopBtnClick does nothing.
ConfigId<AbstractStoreConfig> TeamUpWindow::Store() {
    const Ptr<TeamUpModeConfig> config = MechanicConfig::Instance()->TeamUpModeConfig.Load().As<TeamUpModeConfig>();
    return config && config->StoreConfig ? ConfigId<AbstractStoreConfig>(config->StoreConfig.Id().Id)
                                         : ConfigId<AbstractStoreConfig>();
}

void TeamUpWindow::OnShopBtnClick() {
    if (const ConfigId<AbstractStoreConfig> store = Store(); store.Id != 0)
        BattleshipClickRouter::OpenShopWindow(store);
}

// The lobby button

void TeamUpButton::Describe(Fields<TeamUpButton>& f) {
    f("_containerImage", &TeamUpButton::_containerImage);
    f("_buttonImage", &TeamUpButton::_buttonImage);
    f("_inactiveImage", &TeamUpButton::_inactiveImage);
    f("_activeImage", &TeamUpButton::_activeImage);
    f("_passedImage", &TeamUpButton::_passedImage);
    f("_progressGroup", &TeamUpButton::_progressGroup);
    f("_progressElements", &TeamUpButton::_progressElements);
    f("_inactiveMaterial", &TeamUpButton::_inactiveMaterial);
    f("_timerBlock", &TeamUpButton::_timerBlock);
    f("_timerText", &TeamUpButton::_timerText);
    f.Method("OnButtonClick", &TeamUpButton::OnButtonClick);
}

const Registered<TeamUpPresenterConfig, TeamUpPointComponent, TeamUpWindow, TeamUpButton> registered;

// Subscribes first and then calls Refresh and OnSecond itself, so that the button is right from
// the first frame and misses no change in between.
void TeamUpButton::OnEnable() {
    const Ref<TeamUpManager> teamUp = AppController::TeamUpManager();
    _modeData = teamUp ? teamUp->GetMode() : nullptr;
    if (_modeData)
        _modeData->ChangeEvent.Add(this, &TeamUpButton::OnModeChange);
    Refresh();
    if (const Ref<ITimeManager> time = AppController::Time())
        time->SecondEvent.Add(this, &TeamUpButton::OnSecond);
    OnSecond();
}

void TeamUpButton::OnDisable() {
    if (const Ref<TeamUpModeData> mode = std::exchange(_modeData, nullptr))
        mode->ChangeEvent.RemoveAll(this);
    if (const Ref<ITimeManager> time = AppController::Time())
        time->SecondEvent.RemoveAll(this);
}

// One open point is enough for false. Null entries are passed over, so a list without open points,
// even an empty one, counts as completed; without mode data the answer is false.
bool TeamUpButton::Completed() const {
    if (!_modeData)
        return false;
    for (const Ptr<ModePointData>& point : _modeData->Points())
        if (point && point->ComplexityResult() == MissionComplexity::None)
            return false;
    return true;
}

void TeamUpButton::Refresh() {
    // Content without the team-up mode, such as a pack that leaves it out, shows the button as it is.
    if (!_modeData) {
        Log::Warning("No Mode Data");
        return;
    }
    const bool available = _modeData->Available();
    const auto& points = _modeData->Points();
    const auto total = static_cast<int32_t>(points.size());
    int32_t completed = 0;
    for (const Ptr<ModePointData>& point : points)
        if (point && point->ComplexityResult() != MissionComplexity::None)
            ++completed;
    if (_containerImage) {
        // Being unavailable outweighs progress. With three points, two done gives 2 < 3 and the
        // active image, three done gives the passed image. A sprite that is not set leaves the
        // current one in place.
        const Ptr<Sprite>& sprite = !available ? _inactiveImage : completed < total ? _activeImage : _passedImage;
        if (sprite)
            _containerImage->SetSprite(sprite);
    }
    // The null matters as much as the material: it takes off the inactive look that an earlier
    // refresh may have put on.
    if (_buttonImage)
        _buttonImage->Material = available ? nullptr : _inactiveMaterial;
    BriefingKit::Show(_progressGroup, available && completed < total);
    // The progress group has just been hidden, so its marks need no update until the mode is
    // available again.
    if (!available)
        return;
    // The prefab's number of marks need not match the number of points. With three points and five
    // marks, the first three are set and the last two stay as they are.
    const size_t count = std::min(points.size(), _progressElements.size());
    for (size_t i = 0; i < count; ++i)
        BriefingKit::Show(_progressElements[i], points[i] && points[i]->ComplexityResult() != MissionComplexity::None);
}

// The timer shows only when all tiers are done, the mode is available and time is left. One
// optional text decides both the label and the block, so the block is never shown with an outdated
// time.
void TeamUpButton::OnSecond() {
    const std::optional<std::string> text =
        Completed() && _modeData && _modeData->Available() ? TeamUpRemainingText() : std::nullopt;
    if (text && _timerText)
        _timerText->SetText(*text);
    BriefingKit::Show(_timerBlock, text.has_value());
}

// The end of the current points is written to the settings on each click, even when the config
// then fails to load and no mode is selected.
void TeamUpButton::OnButtonClick() {
    if (const Ref<TeamUpManager> teamUp = AppController::TeamUpManager())
        Settings::Instance()->SetTeamUpExpireTime(teamUp->ExpireTime());
    const Ptr<TeamUpModeConfig> config = MechanicConfig::Instance()->TeamUpModeConfig.Load().As<TeamUpModeConfig>();
    if (config)
        ModesUtility::SelectGameMode(config, true);
}

} // namespace corvane
