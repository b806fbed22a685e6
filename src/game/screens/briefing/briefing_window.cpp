/*
 * Shows a mode point before its battle, with its complexities, rewards, ship requirement and
 * price, and then starts the mission or answers a co-op offer. BeforeOpen takes the window data,
 * subscribes to the managers and calls UpdateBriefing, which fills each block; RefreshWindow later
 * redraws the blocks that follow the chosen complexity. That choice lives both in the toggles and
 * in the data's last active complexity, and ToggleChanged keeps the two in step. When the data
 * carries a co-op mission, its complexity replaces the toggles' choice. UnsubscribeAll undoes the
 * subscriptions of an opening, since the view can be pooled and opened again.
 */
#include "game/screens/briefing/briefing_window.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/controls/control.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/instantiate.h"
#include "game/app/app_controller.h"
#include "game/app/container/app_container_holder.h"
#include "game/app/time/i_time_manager.h"
#include "game/battle/ships/i_ship_manager.h"
#include "game/battle/ships/ship_config.h"
#include "game/content/strings/i_string_manager.h"
#include "game/content/strings/localization_keys_config.h"
#include "game/content/strings/string_system.h"
#include "game/coop/coop_manager.h"
#include "game/economy/currency/i_currency_data.h"
#include "game/economy/currency/i_currency_manager.h"
#include "game/economy/items/i_item_manager.h"
#include "game/economy/items/item_data.h"
#include "game/economy/items/sources/i_item_source.h"
#include "game/economy/items/sources/item_source_factory.h"
#include "game/economy/shop/i_shop_manager.h"
#include "game/economy/shop/shop_item_config_price.h"
#include "game/engine_utils/sound/i_sound_manager.h"
#include "game/foundation/pools/i_pool_manager.h"
#include "game/foundation/pools/pool_marker_extensions.h"
#include "game/foundation/pools/spawn_pool.h"
#include "game/mechanics/mechanic_config.h"
#include "game/mechanics/player/i_player_manager.h"
#include "game/missions/mission_complexity_helper.h"
#include "game/modes/i_mode_manager.h"
#include "game/modes/mode_config.h"
#include "game/modes/mode_manager_config.h"
#include "game/modes/mode_point_config.h"
#include "game/modes/mode_point_data.h"
#include "game/modes/team_up_manager.h"
#include "game/modes/team_up_mode_config.h"
#include "game/screens/briefing/briefing_plane_popup.h"
#include "game/screens/briefing/briefing_seams.h"
#include "game/screens/briefing/briefing_window_data.h"
#include "game/server/events/social_events.h"
#include "game/server/session/i_server_manager.h"
#include "game/social/i_info_manager.h"
#include "game/social/user_info.h"
#include "game/ui/framework/popup.h"
#include "game/ui/framework/unislot_data.h"
#include "game/ui/framework/window_manager.h"
#include "game/ui/slots/uni_slot.h"
#include "game/ui/slots/uni_slot_view.h"
#include "game/ui/tutorial/i_tutorial_manager.h"
#include "game/ui/utility/shop_utility.h"
#include "game/ui/widgets/buttons/button_controller.h"
#include "game/ui/widgets/progress/progress_bar.h"
#include "game/ui/widgets/text/ui_rank.h"
#include "game/ui/windows/load_window.h"
#include "game/ui/windows/warning_window.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const Registered<BriefingComplexityItem> registeredItem;
const Registered<RequirementBlock> registeredRequirement;
const Registered<BriefingWindow> registered;

constexpr float LabelSize = 25;
constexpr float CurrencySize = 17;
constexpr int32_t FirstTeamUpTier = 5; // Compared as plain integers: anything from here on is a team-up tier.
// Slot number i, counted from 0, begins its fade after i times this: the third slot waits 100 ms.
constexpr double FadeStepMs = 50;

int32_t AsInt(MissionComplexity complexity) {
    return static_cast<int32_t>(complexity);
}

MissionComplexity Next(MissionComplexity complexity) {
    return MissionComplexityHelper::NextComplexity(complexity);
}

// Accepts null, so callers can pass optional prefab nodes without a check.
void Show(const Ref<SceneObject>& node, bool shown) {
    if (node)
        node->SetActive(shown);
}

template <class T>
void ShowComponent(const Ref<T>& component, bool shown) {
    if (component)
        component->Node().SetActive(shown);
}

// Null when there is no pool manager or window pooling is off; SpawnUnder then creates the object
// instead.
Ref<SpawnPool> UiPool() {
    const Ref<IPoolManager> pools = AppController::Pool();
    return pools && WindowManager::PoolEnabled() ? pools->UIPool() : nullptr;
}

// Gives null when the prefab does not load, so callers check the result. What it returns is given
// back through DestroyOrMoveToPool, whichever of the two ways it was made.
Ref<SceneObject> SpawnUnder(const SceneObjectLinkSafe& link, SceneObject& parent) {
    const Ref<SceneObject> prefab = corvane::Load(link.Id());
    if (!prefab)
        return nullptr;
    if (const Ref<SpawnPool> pool = UiPool())
        return pool->Spawn(prefab, prefab->LocalPosition(), Quaternion::Identity, Ref<SceneObject>(&parent));
    return Instantiate(prefab, Ref<SceneObject>(&parent));
}

// A price is free in three cases: it names no currency, it names the free currency, or its value
// is 0 or less. So 5 units of the free currency count as free, and the play button then shows its
// label alone.
bool IsFree(const ShopItemConfigPrice& price) {
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const Ptr<ICurrencyData> free = currencies ? currencies->FreeCurrency() : nullptr;
    const bool freeCurrency =
        !price.CurrencyConfig ||
        (free && free->Config() && price.CurrencyConfig.Id() == ConfigId<CurrencyConfig>(free->Config()->ConfigId()));
    return freeCurrency || price.Value <= 0;
}

// The play label, with the price when there is one to pay.
void SetPlayText(ButtonController& button, const std::string& labelKey, const Ptr<ShopItemConfigPrice>& price) {
    const std::string label = LocalizedOrKey(labelKey);
    if (price && !IsFree(*price))
        button.SetText(label, price->CurrencyConfig.Load(), price->Value, LabelSize, CurrencySize);
    else
        button.SetText(label, LabelSize);
}

// A missing manager or a point without a price gives the free price. The shop's own answer is
// handed on unchecked, which is why the callers still test the result for null.
Ptr<ShopItemConfigPrice> RealPrice(const ModePointData& point, MissionComplexity complexity, bool helper) {
    const Ref<IModeManager> modes = AppController::Mode();
    const Ref<IShopManager> shop = AppController::Shop();
    if (!modes || !shop)
        return ShopItemConfigPrice::Free();
    const Ptr<ShopItemConfigPrice> price = modes->GetPrice(point, complexity, helper);
    return price ? shop->GetRealPrice(*price) : ShopItemConfigPrice::Free();
}

// These names end the localisation key that OnCoopRejected builds, for example
// Briefing_Coop_Rejected_Timeout, so changing one changes which text is looked up. A value outside
// the enum reads as Reject.
std::string_view CauseName(CoopRejectType cause) {
    switch (cause) {
    case CoopRejectType::Reject: return "Reject";
    case CoopRejectType::Staffed: return "Staffed";
    case CoopRejectType::Decline: return "Decline";
    case CoopRejectType::Empty: return "Empty";
    case CoopRejectType::Timeout: return "Timeout";
    }
    return "Reject";
}

void PlaySound(const SoundEventsChainLink& sound, Object* owner) {
    if (!sound)
        return;
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->Execute(sound.Config().Get(), Ref<Object>(owner));
}

} // namespace

// Returns the first layout that fits, so the list has to run from the largest to the smallest. A
// row of n cells has n - 1 gaps: three cells of 100 with a spacing of 10 need 320. The comparison
// is strict, so a container of exactly 320 is refused and 321 is accepted. Empty entries and those
// wider than maxRewardWidth are passed over; nullopt means that nothing fitted.
std::optional<RewardSizeData> GetRewardSizeData(const std::vector<std::optional<RewardSizeData>>& datas,
                                                int rewardCount, float containerWidth,
                                                std::optional<float> maxRewardWidth) {
    const float n = static_cast<float>(rewardCount);
    for (const std::optional<RewardSizeData>& data : datas) {
        if (!data || (maxRewardWidth && data->Size.x > *maxRewardWidth))
            continue;
        if (containerWidth > data->Size.x * n + data->Spacing.x * (n - 1))
            return data;
    }
    return std::nullopt;
}

// ----- BriefingComplexityItem

void BriefingComplexityItem::Describe(Fields<BriefingComplexityItem>& f) {
    // Required because SetToggle and the window use the toggle without a null check. The other
    // nodes may be absent and are tested before use.
    f("ToggleItem", &BriefingComplexityItem::ToggleItem).Required();
    f("ComplexityNameText", &BriefingComplexityItem::ComplexityNameText);
    f("_complexityLockIcon", &BriefingComplexityItem::_complexityLockIcon);
    f("_complexityIcon", &BriefingComplexityItem::_complexityIcon);
    f("_complitedLevel", &BriefingComplexityItem::_complitedLevel);
    f("_disabledTextColor", &BriefingComplexityItem::_disabledTextColor);
    f("_completeBack", &BriefingComplexityItem::_completeBack);
    f("_completeBackLeft", &BriefingComplexityItem::_completeBackLeft);
    f("_completeBackCenter", &BriefingComplexityItem::_completeBackCenter);
    f("_completeBackRight", &BriefingComplexityItem::_completeBackRight);
    f("_completeSeparator", &BriefingComplexityItem::_completeSeparator);
}

void BriefingComplexityItem::SetData(MissionComplexityStatus status, MissionComplexity complexity,
                                     MissionComplexity maxLevel) {
    // Stored before the early return, so Complexity answers for a hidden item too.
    _complexity = complexity;
    if (status == MissionComplexityStatus::Offline) {
        Node().SetActive(false);
        return;
    }
    Node().SetActive(true);
    const bool completed =
        status == MissionComplexityStatus::Completed || status == MissionComplexityStatus::LastCompleted;
    if (_completeBack) {
        _completeBack->Node().SetActive(completed);
        if (completed) {
            // The background pieces join into one bar. With Hard as the maximum, Easy gets the
            // left piece, Normal the centre and Hard the right. Easy is tested first, so it keeps
            // the left piece even when it is the maximum itself.
            const SpriteLink& sprite = complexity == MissionComplexity::Easy ? _completeBackLeft
                                       : AsInt(complexity) < AsInt(maxLevel) ? _completeBackCenter
                                                                             : _completeBackRight;
            _completeBack->SetSprite(corvane::Load(sprite.Id()));
        }
    }
    // Marks where the completed run ends. At the highest level nothing follows, so there is
    // nothing to separate.
    Show(_completeSeparator, status == MissionComplexityStatus::LastCompleted && complexity != maxLevel);
    if (const Ptr<ComplexityInfo> info = MechanicConfig::GetComplexityInfo(complexity)) {
        if (_complexityIcon)
            _complexityIcon->SetSprite(corvane::Load(info->Icon.Id()));
        if (ComplexityNameText) {
            ComplexityNameText->Node().SetActive(true);
            ComplexityNameText->SetText(LocalizedOrKey(info->Title));
            ComplexityNameText->SetColor(status == MissionComplexityStatus::Locked ? _disabledTextColor : info->Color);
        }
    }
    Show(_complexityLockIcon, status == MissionComplexityStatus::Locked);
    Show(_complitedLevel, completed);
}

// The group is assigned before the toggle is switched on, so the change takes place inside the
// group. SetOn is not the silent form: handlers already attached hear it, and ToggleChanged relies
// on its own comparison to ignore a choice that is not new.
void BriefingComplexityItem::SetToggle(const Ref<ToggleGroup>& group, bool current, bool interactable) {
    ToggleItem->SetGroup(group);
    ToggleItem->SetOn(current);
    ToggleItem->SetInteractable(interactable);
}

// ----- RequirementBlock

void RequirementBlock::Describe(Fields<RequirementBlock>& f) {
    f("_detailsButton", &RequirementBlock::_detailsButton);
    f("_requirementSlotContainer", &RequirementBlock::_requirementSlotContainer);
    f("_requirementText", &RequirementBlock::_requirementText);
    f("_requirementTextFormat", &RequirementBlock::_requirementTextFormat);
    f("_playLabelEvolution", &RequirementBlock::_playLabelEvolution);
    f("_playLabelHangar", &RequirementBlock::_playLabelHangar);
    f("_offerButton", &RequirementBlock::_offerButton);
    f("_offerButtonPanel", &RequirementBlock::_offerButtonPanel);
    f("_offerTimerPanel", &RequirementBlock::_offerTimerPanel);
    f("_offerTimerText", &RequirementBlock::_offerTimerText);
    f.Method("OnDetails", &RequirementBlock::OnDetails);
    f.Method("OnOffer", &RequirementBlock::OnOffer);
}

// Fills the panel for the ship and rank that the point asks for. The slot object is created on the
// first call and reused until Clear, so repeated calls only refresh its content. A null config is
// remembered, but the visible content stays as it was.
void RequirementBlock::SetData(const Ptr<ShipConfig>& config, Rank rank) {
    _config = config;
    if (!config)
        return;
    SetItemSource();
    const Ref<IShipManager> ships = AppController::Ship();
    const Ptr<ShipData> data = ships ? ships->ShipData(*config) : nullptr;
    if (_detailsButton) {
        // The button calls for action only when the player owns the ship at its present rank and
        // the config has a further rank to reach.
        const bool canGrow = data && config->GetNextRankInfo(data->Rank()) && ships->OwnedShip(*config, data->Rank());
        _detailsButton->SetState(canGrow ? ButtonState::CallToAction : ButtonState::Normal);
    }
    if (_requirementText) {
        std::string title = LocalizedOrKey(config->Title);
        // The unsigned char parameter matters: toupper is undefined for negative values, which a
        // plain char can hold for bytes outside ASCII.
        std::ranges::transform(title, title.begin(),
                               [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        const std::string rankText =
            UIRank::GetRankWithFormat(rank, static_cast<int32_t>(_requirementText->FontSize()));
        _requirementText->SetText(
            StringSystem::Strings ? StringSystem::Strings->GetValueWithVariables(
                                        _requirementTextFormat,
                                        std::vector<FormatArgument>{FormatArgument(title), FormatArgument(rankText)})
                                  : title + " " + rankText);
    }
    if (!_requirementUniSlot && _requirementSlotContainer)
        if (const Ref<SceneObject> spawned =
                SpawnUnder(UIPrefabConfig::Instance()->ResultUniSlot115, _requirementSlotContainer->Node()))
            _requirementUniSlot = spawned->GetComponent<UniSlot>();
    if (_requirementUniSlot) {
        Ptr<UnislotData> slot = config->GetSlotData();
        if (slot) {
            // The rank is written into a copy, so the slot data that the config handed out keeps
            // its own rank.
            slot = Make<UnislotData>(*slot);
            slot->Rank = rank;
            _requirementUniSlot->SetData(config, slot, {});
        }
    }
}

// Chooses between the details button and the offer. An owned ship, or a source whose button is
// disabled, leads to details; a ship not owned with an enabled source leads to the offer. The two
// conditions are exact opposites, so one of the two is always asked for and never both.
void RequirementBlock::SetItemSource() {
    const Ref<ItemSourceFactory> factory = AppContainerHolder::GetOptional<ItemSourceFactory>();
    _source = factory && _config ? factory->Create(_config, false) : nullptr;
    const Ref<IShipManager> ships = AppController::Ship();
    const bool owned = _config && ships && ships->OwnedShip(ConfigId<ShipConfig>(_config->ConfigId()), true);
    const bool enabled = _source && _source->ButtonEnabled();
    ShowComponent(_detailsButton, owned || !enabled);
    const bool offer = !owned && enabled;
    Show(_offerButtonPanel, offer);
    if (offer && _offerButton) {
        _offerButton->SetState(_source->IsLimited() ? ButtonState::CallToAction : ButtonState::Normal);
        _offerButton->SetText(_source->ButtonTitle(), LabelSize);
    }
    // offer implies that _source is set, so the dereference here and in the block above needs no
    // further check.
    const bool timer = offer && _source->IsLimited();
    Show(_offerTimerPanel, timer);
    if (timer && _offerTimerText)
        _offerTimerText->SetText(_source->Remaining().ToString());
    if (_detailsButton)
        _detailsButton->SetText(LocalizedOrKey(owned ? _playLabelEvolution : _playLabelHangar), LabelSize);
}

void RequirementBlock::SetRemaining() {
    // While the offer runs, only the countdown text changes. Once it is over, SetItemSource builds
    // the source anew and redraws the buttons and the timer panel.
    if (_source && _source->Available()) {
        if (_offerTimerText)
            _offerTimerText->SetText(_source->Remaining().ToString());
        return;
    }
    SetItemSource();
}

void RequirementBlock::Clear() {
    if (_requirementUniSlot)
        DestroyOrMoveToPool(Ref<SceneObject>(&_requirementUniSlot->Node()));
    // The slot may now belong to the pool, so the reference is dropped; the next SetData sees null
    // and spawns another.
    _requirementUniSlot = nullptr;
    Show(_offerButtonPanel, false);
}

// ----- BriefingWindow

const SceneObjectLinkSafe& BriefingWindow::Prefab() {
    return UIPrefabConfig::Instance()->BriefingWindow;
}

void BriefingWindow::Describe(Fields<BriefingWindow>& f) {
    f.Base<ScreenBehaviour>();
    // The epic item and the play button are dereferenced later without a null check, so they have
    // to be Required. Optional fields are tested where they are used.
    f("_easyItem", &BriefingWindow::_easyItem).Required();
    f("_normalItem", &BriefingWindow::_normalItem).Required();
    f("_hardItem", &BriefingWindow::_hardItem).Required();
    f("_epicItem", &BriefingWindow::_epicItem).Required();
    f("ComplexityToggleGroup", &BriefingWindow::ComplexityToggleGroup);
    f("_complexityBlock", &BriefingWindow::_complexityBlock);
    f("ComplexityLockedText", &BriefingWindow::ComplexityLockedText);
    f("_defaultTextColor", &BriefingWindow::_defaultTextColor);
    f("_warningTextColor", &BriefingWindow::_warningTextColor);
    f("TitleText", &BriefingWindow::TitleText);
    f("StarContainer", &BriefingWindow::StarContainer);
    f("_stars", &BriefingWindow::_stars);
    f("StarEmptyImage", &BriefingWindow::StarEmptyImage);
    f("StarFullImage", &BriefingWindow::StarFullImage);
    f("RewardsGroup", &BriefingWindow::RewardsGroup);
    f("RewardsContent", &BriefingWindow::RewardsContent);
    f("_rewardsGrid", &BriefingWindow::_rewardsGrid);
    f("_requirementPanel", &BriefingWindow::_requirementPanel);
    f("PlayButton", &BriefingWindow::PlayButton).Required();
    f("PlayLabel", &BriefingWindow::PlayLabel);
    f("_soloToggle", &BriefingWindow::_soloToggle);
    f("_worldToggle", &BriefingWindow::_worldToggle);
    f("HelpRequestGroup", &BriefingWindow::HelpRequestGroup);
    f("HelpResponseGroup", &BriefingWindow::HelpResponseGroup);
    f("HelpResponseNick", &BriefingWindow::HelpResponseNick);
    f("HelpResponseAvatarIcon", &BriefingWindow::HelpResponseAvatarIcon);
    f("HelpResponseFlagIcon", &BriefingWindow::HelpResponseFlagIcon);
    f("_helpResponseCarrierRating", &BriefingWindow::_helpResponseCarrierRating);
    f("_helpResponseProgressbar", &BriefingWindow::_helpResponseProgressbar);
    f("_enemyInfo", &BriefingWindow::_enemyInfo);
    f("_pveHeader", &BriefingWindow::_pveHeader);
    f("_pvpHeader", &BriefingWindow::_pvpHeader);
    f("_pvpBorder", &BriefingWindow::_pvpBorder);
    f("BeepSound", &BriefingWindow::BeepSound);
    f.Method("OnButtonPlayClick", &BriefingWindow::OnButtonPlayClick);
    f.Method("OnButtonBackClick", &BriefingWindow::OnButtonBackClick);
    f.Method("OnCoopToggle", &BriefingWindow::OnCoopToggle);
    f.Method("ActionWatch", &BriefingWindow::ActionWatch);
}

// Runs once for the object, not for each opening. The panel's two signals are therefore attached
// here and left out of UnsubscribeAll; moving them to BeforeOpen would add a handler every time a
// pooled window opens.
void BriefingWindow::OnCreate() {
    ScreenBehaviour::OnCreate();
    // The order counts: GetCurrentComplexity takes the first item in this list whose toggle is on.
    _items = {_easyItem, _normalItem, _hardItem, _epicItem};
    if (_requirementPanel) {
        _requirementPanel->DetailsPressed.Add(this, &BriefingWindow::OnDetailsPressed);
        _requirementPanel->OfferPressed.Add(this, &BriefingWindow::ActionGoToLootBox);
    }
}

// The three team-up tiers share one item, because a point offers at most one of them at a time.
// Values without a case, None among them, map to the easy item.
Ref<BriefingComplexityItem> BriefingWindow::ItemFor(MissionComplexity complexity) const {
    switch (complexity) {
    case MissionComplexity::Normal: return _normalItem;
    case MissionComplexity::Hard: return _hardItem;
    case MissionComplexity::TeamUpBronze:
    case MissionComplexity::TeamUpSilver:
    case MissionComplexity::TeamUpGold: return _epicItem;
    default: return _easyItem;
    }
}

bool BriefingWindow::CoopSupported() const {
    const Ptr<ModeConfig> config = ModeConfigOfPoint();
    return config && config->CoopType != ModeCoopType::None;
}

// Tells whether to show the co-op answer block. Unlike IsHelper, it does not ask who started the
// co-op, but it does need a mode that supports co-op.
bool BriefingWindow::IsHelperWindow() const {
    return _data && _data->CoopData && CoopSupported();
}

// Compares the player's own id with the starter's, and the result selects the helper's price.
// Without a server the answer is false, so the ordinary price applies.
bool BriefingWindow::IsHelper() const {
    const Ref<IServerManager> server = AppController::Server();
    return _data && _data->CoopData && server && server->Uid() != _data->CoopData->Starter;
}

bool BriefingWindow::IsCarrierRaid() const {
    return _data && _data->CoopData && _data->CoopData->CarrierMission.has_value();
}

// Null when there is no point or the point has no mode, so callers can use it as the test for
// both.
Ptr<ModeConfig> BriefingWindow::ModeConfigOfPoint() const {
    return _point && _point->HasMode() ? _point->Mode().Config() : nullptr;
}

// The tier that the team-up manager lists for this mode and point number; nullopt when there is no
// manager, mode or entry. The entry's complexity is cast without a check, so its numbers have to
// match those of MissionComplexity.
std::optional<MissionComplexity> BriefingWindow::TeamUpTier() const {
    const Ref<TeamUpManager> teamUp = AppContainerHolder::GetOptional<TeamUpManager>();
    const Ptr<ModeConfig> config = ModeConfigOfPoint();
    if (!teamUp || !config)
        return std::nullopt;
    const auto entry = teamUp->FindPoint(*config, _point->Number());
    if (!entry)
        return std::nullopt;
    return static_cast<MissionComplexity>(entry->Complexity());
}

// Separate from TeamUpTier because a point can have a tier while the mode is not available.
// GetMaxLevelComplexity and UpdateMissions ask for both before they offer the tier.
bool BriefingWindow::TeamUpModeAvailable() const {
    const Ref<TeamUpManager> teamUp = AppContainerHolder::GetOptional<TeamUpManager>();
    const Ref<TeamUpModeData> mode = teamUp ? teamUp->GetMode() : nullptr;
    return mode && mode->Available();
}

void BriefingWindow::BeforeOpen() {
    ScreenBehaviour::BeforeOpen();
    // Makes the first co-op toggle of this opening silent; OnCoopToggle clears it.
    _toggleFirstChoose = true;
    if (const Ref<IPlayerManager> player = AppController::Player())
        player->PremiumChangeEvent.Add(this, &BriefingWindow::UpdatePrice);
    if (const Ref<ICurrencyManager> currencies = AppController::Currency())
        currencies->ChangeEvent.Add(this, &BriefingWindow::OnCurrencyChange);
    // Fields left from an earlier opening of the same object are reset before any handler or
    // update reads them.
    _isServerRequest = false;
    _needShowShip = false;
    _source = nullptr;
    // A pooled view starts from the template's state: every complexity hidden and off.
    for (const Ref<BriefingComplexityItem>& item : _items)
        if (item) {
            item->ToggleItem->SetOnSilently(false);
            item->Node().SetActive(false);
        }

    _data = GetData<BriefingWindowData>();
    _point = _data ? _data->PointData : nullptr;
    // Price and currency handlers are attached by now, so they have to cope with a window that has
    // no point, and they test for it themselves.
    if (!_data || !_point)
        return;
    // A choice kept in the data from an earlier opening wins over the complexity the caller asked
    // for. If both are None, UpdateMissions settles it from the toggles.
    if (_data->LastActiveComplexity() == MissionComplexity::None)
        _data->SetLastActiveComplexity(_data->Complexity);

    const bool helper = IsHelperWindow();
    Show(HelpRequestGroup, CoopSupported() && !_data->CoopData);
    Show(HelpResponseGroup, helper);
    const Ref<CoopManager> coop = AppContainerHolder::GetOptional<CoopManager>();
    if (helper && coop) {
        coop->RejectEvent.Add(this, &BriefingWindow::OnCoopRejected);
        if (const Ref<ITimeManager> time = AppController::Time())
            time->SecondEvent.Add(this, &BriefingWindow::OnSecond);
        PlayCoopProgressbarAnimation();
        if (const Ref<IInfoManager> info = AppController::Info())
            if (const Ptr<IUserInfo> user = info->User(_data->CoopData->Starter)) {
                // A profile already loaded is shown at once. Otherwise a placeholder name stands
                // in until the user's UpdateEvent arrives.
                if (user->Loaded()) {
                    FillPlayerInfo(*user);
                } else {
                    if (HelpResponseNick) {
                        const std::string name = LocalizedOrKey("coop_waiting_player_name_default");
                        HelpResponseNick->SetText(
                            StringSystem::Strings
                                ? StringSystem::Strings->GetValueWithVariables(
                                      "coop_waiting_player_text", std::vector<FormatArgument>{FormatArgument(name)})
                                : name);
                    }
                    // Remembered so that UnsubscribeAll can detach from this user if the window
                    // closes before the profile arrives.
                    _playerInfo = user.Get();
                    user->UpdateEvent.Add(this, &BriefingWindow::OnPlayerInfoUpdateEvent);
                }
            }
    }
    // The choice is restored before UpdateBriefing, whose last step can still force co-op on for a
    // team-up tier; the other way round, this line would undo that.
    SetCoop(CoopSupported() && _data->LastActiveMode == LastActiveModeType::World);
    UpdateBriefing();

    if (helper) {
        const Ptr<CoopData>& current = coop ? coop->Data() : nullptr;
        // The offer may have ended, or given way to another, before this window opened. A missing
        // or different id is handled as a decline. Both subscriptions are removed first, so that
        // neither a late rejection nor a tick handles the same ending again.
        if (!current || current->Id != _data->CoopData->Id) {
            if (coop)
                coop->RejectEvent.RemoveAll(this);
            if (const Ref<ITimeManager> time = AppController::Time())
                time->SecondEvent.RemoveAll(this);
            OnCoopRejected(_data->CoopData->Id, CoopRejectType::Decline);
        }
    }
    if (const Ref<IItemManager> items = AppController::Item())
        items->ItemChangeEvent.Add(this, &BriefingWindow::OnItemChange);
    // The expiry of team-up concerns this window only when a tier is the highest complexity on
    // offer.
    if (AsInt(GetMaxLevelComplexity()) >= FirstTeamUpTier)
        if (const Ref<TeamUpManager> teamUp = AppContainerHolder::GetOptional<TeamUpManager>())
            teamUp->ExpireEvent.Add(this, &BriefingWindow::OnTeamUpExpire);
}

void BriefingWindow::AfterOpen() {
    ScreenBehaviour::AfterOpen();
    const Ref<CoopManager> coop = AppContainerHolder::GetOptional<CoopManager>();
    // The co-op can also end between BeforeOpen and this point; the window then closes without
    // redrawing its controls.
    if (_data && _data->CoopData && (!coop || !coop->Data())) {
        ActionClose();
        return;
    }
    UpdateControls();
}

void BriefingWindow::BeforeClose() {
    ScreenBehaviour::BeforeClose();
    UnsubscribeAll();
}

// Repeats the unsubscribing of BeforeClose, so that a disable without a close also leaves no
// handler behind, and gives the spawned slots back.
void BriefingWindow::OnDisable() {
    ScreenBehaviour::OnDisable();
    UnsubscribeAll();
    if (_requirementPanel)
        _requirementPanel->Clear();
    ReleaseRewards();
    _playerInfo = nullptr;
    _isServerRequest = false;
}

// Undoes the subscriptions of BeforeOpen, UpdateRequirements and AddMission. It is called from the
// back button, on close and on disable, so it has to bear repetition: each manager is looked up
// again and may be absent. A subscription added to an opening needs its counterpart here.
void BriefingWindow::UnsubscribeAll() {
    if (const Ref<IPlayerManager> player = AppController::Player())
        player->PremiumChangeEvent.RemoveAll(this);
    if (const Ref<ICurrencyManager> currencies = AppController::Currency())
        currencies->ChangeEvent.RemoveAll(this);
    if (const Ref<CoopManager> coop = AppContainerHolder::GetOptional<CoopManager>())
        coop->RejectEvent.RemoveAll(this);
    if (const Ref<ITimeManager> time = AppController::Time())
        time->SecondEvent.RemoveAll(this);
    if (_playerInfo)
        _playerInfo->UpdateEvent.RemoveAll(this);
    _playerInfo = nullptr;
    if (const Ref<IItemManager> items = AppController::Item())
        items->ItemChangeEvent.RemoveAll(this);
    if (const Ref<TeamUpManager> teamUp = AppContainerHolder::GetOptional<TeamUpManager>())
        teamUp->ExpireEvent.RemoveAll(this);
    for (const Ref<Toggle>& toggle : _routedToggles)
        if (toggle)
            toggle->Changed.RemoveAll(this);
    // AddMission routes a toggle only if this list lacks it, so without the clear the next opening
    // would get no toggle events.
    _routedToggles.clear();
}

void BriefingWindow::FillPlayerInfo(IUserInfo& info) {
    if (HelpResponseNick)
        HelpResponseNick->SetText(info.Nickname());
    if (HelpResponseAvatarIcon)
        HelpResponseAvatarIcon->SetSprite(corvane::Load(info.Avatar().Icon().Id()));
    if (HelpResponseFlagIcon)
        HelpResponseFlagIcon->SetSprite(corvane::Load(info.Country().Icon().Id()));
    if (_helpResponseCarrierRating)
        _helpResponseCarrierRating->SetText(std::to_string(info.CarrierRating()));
}

// Serves a single update: it detaches first and forgets the user, so later changes to the profile
// no longer reach this window.
void BriefingWindow::OnPlayerInfoUpdateEvent(IUserInfo& info) {
    info.UpdateEvent.RemoveAll(this);
    _playerInfo = nullptr;
    FillPlayerInfo(info);
}

void BriefingWindow::PlayCoopProgressbarAnimation() {
    const Ref<CoopManager> coop = AppContainerHolder::GetOptional<CoopManager>();
    const Ref<ITimeManager> time = AppController::Time();
    if (!coop || !coop->Data() || !time || !_helpResponseProgressbar)
        return;
    // Measured against SystemTimeUTC, as in OnSecond. An offer whose time is already past gives 0
    // or less and starts no animation.
    const double left = (coop->Data()->Expire - time->SystemTimeUTC()).TotalSeconds();
    if (left > 0)
        _helpResponseProgressbar->PlayCoroutineAnimation(static_cast<float>(left), 1);
}

// The one place where the co-op choice is written: the flag, the window data and both toggles
// change together. The copy in the data is what BeforeOpen restores when the window opens again
// with the same data.
void BriefingWindow::SetCoop(bool value) {
    _isCoop = value;
    if (_data)
        _data->LastActiveMode = value ? LastActiveModeType::World : LastActiveModeType::None;
    // Quietly: the toggles' own handlers would set the choice again half-way through.
    if (_soloToggle)
        _soloToggle->SetOnSilently(!value);
    if (_worldToggle)
        _worldToggle->SetOnSilently(value);
}

// The argument is ignored, since the state of the world toggle decides. If the radar does not
// open, SetCoop gets false and puts the toggles back to solo.
void BriefingWindow::OnCoopToggle(bool) {
    const bool world = _worldToggle && _worldToggle->IsOn();
    SetCoop(world && BriefingSeams::RadarOpens());
    if (!_toggleFirstChoose)
        PlaySound(BeepSound, this);
    _toggleFirstChoose = false;
}

void BriefingWindow::UpdateBriefing() {
    if (!_point)
        return;
    if (TitleText)
        TitleText->SetText(_point->Title());
    Ptr<ModeConfig> starsMode = ModeConfigOfPoint();
    // A co-op mission can bring its own mode, and then that mode decides whether stars are shown,
    // not the mode of the point.
    if (_data->CoopData && _data->CoopData->Mission && _data->CoopData->Mission->Mode)
        starsMode = _data->CoopData->Mission->Mode->Config();
    const bool story = starsMode && starsMode->GameplayType == ModeGameplayType::Story;
    Show(StarContainer, story);
    if (story) {
        const int32_t stars = _point->Stars();
        // Star i is full while i is below the count: 2 earned stars out of 3 images give full,
        // full, empty.
        for (size_t i = 0; i < _stars.size(); ++i)
            if (_stars[i])
                _stars[i]->SetSprite(
                    corvane::Load((static_cast<int32_t>(i) < stars ? StarFullImage : StarEmptyImage).Id()));
    }
    // UpdateMissions has to come first: it sets the toggles and fills in a missing last active
    // complexity, and the steps after it read both.
    UpdateMissions();
    UpdateRequirements();
    UpdateCoopEnemy();
    UpdatePrice();
    UpdateControls();
    UpdateRewards();
    UpdateCoop();
}

// Redraws what depends on the chosen complexity. The title and stars do not depend on it, and
// UpdateMissions is left out because ToggleChanged calls this while a toggle is being handled, and
// UpdateMissions would set the toggles again.
void BriefingWindow::RefreshWindow() {
    UpdateRequirements();
    UpdateRewards();
    UpdateCoop();
    UpdatePrice();
    UpdateControls();
}

// The highest complexity that the window offers, from the first source that applies: Easy for a
// carrier raid, the team-up tier while its mode is available, the last reward entry, the rank of
// the required ship, and Easy if none does. Taking the last reward entry relies on the list being
// ordered with the highest complexity at the end.
MissionComplexity BriefingWindow::GetMaxLevelComplexity() const {
    if (IsCarrierRaid())
        return MissionComplexity::Easy;
    if (const auto tier = TeamUpTier(); tier && TeamUpModeAvailable())
        return *tier;
    const ModePointConfig& config = *_point->Config();
    if (config.ComplexityRewards && !config.ComplexityRewards->empty() && config.ComplexityRewards->back())
        return config.ComplexityRewards->back()->Complexity;
    if (config.LockShipConfig) {
        const Ptr<ModeManagerConfig> modes = ModeManagerConfig::Instance();
        if (modes)
            return MissionComplexityHelper::GetComplexityForRank(modes->ComplexityRanks, config.LockShipRank);
    }
    return MissionComplexity::Easy;
}

// Keeps the last choice as long as it does not exceed the maximum; otherwise takes the step after
// the best result, capped by the maximum. If that step is Hard but the point ends at Normal, the
// answer is Normal.
MissionComplexity BriefingWindow::GetDefaultComplexity() const {
    const MissionComplexity max = GetMaxLevelComplexity();
    const MissionComplexity last = _data->LastActiveComplexity();
    if (last != MissionComplexity::None && AsInt(max) >= AsInt(last))
        return last;
    const MissionComplexity next = Next(_point->ComplexityResult());
    return AsInt(max) < AsInt(next) ? max : next;
}

// The co-op mission's complexity overrides the toggles. Otherwise the first toggle that is on
// decides, and with none on the answer is Easy, so the result is never None on that path.
// UpdateMissions must have set the toggles before this can mirror the intended choice.
MissionComplexity BriefingWindow::GetCurrentComplexity() const {
    if (_data && _data->CoopData && _data->CoopData->Mission)
        return _data->CoopData->Mission->Complexity;
    for (const Ref<BriefingComplexityItem>& item : _items)
        if (item && item->ToggleItem && item->ToggleItem->IsOn())
            return item->Complexity();
    return MissionComplexity::Easy;
}

// Derives an item's state from the best result on the point. With Normal as the result and the
// levels available, Easy comes out Completed, Normal LastCompleted, and the step that Next gives
// Unlocked.
MissionComplexityStatus BriefingWindow::CalcStatus(MissionComplexity complexity) const {
    const auto tier = TeamUpTier();
    const Ref<TeamUpManager> teamUp = AppContainerHolder::GetOptional<TeamUpManager>();
    const Ptr<ModeConfig> config = ModeConfigOfPoint();
    const bool done = tier && teamUp && config && teamUp->IsCompleted(*config, _point->Number());
    const MissionComplexity result = _point->ComplexityResult();
    // A team-up tier does not follow the ladder below: without an entry it is Offline, which hides
    // the item; once done it is LastCompleted; until then it is open only if the point's result is
    // exactly Hard.
    if (_point->IsTeamUp(complexity)) {
        if (!tier)
            return MissionComplexityStatus::Offline;
        if (done)
            return MissionComplexityStatus::LastCompleted;
        return result == MissionComplexity::Hard ? MissionComplexityStatus::Unlocked : MissionComplexityStatus::Locked;
    }
    if (!_point->IsAvailable(complexity))
        return MissionComplexityStatus::Locked;
    // The first comparison covers a Next that returns the same value at the top of the ladder; the
    // result itself must not be reported as still to be played.
    if (complexity != result && complexity == Next(result))
        return MissionComplexityStatus::Unlocked;
    // When the team-up tier is done, it carries the LastCompleted mark itself, so the point's own
    // best result falls through to Completed and the bar ends in one place.
    if (complexity == result && !done)
        return MissionComplexityStatus::LastCompleted;
    return MissionComplexityStatus::Completed;
}

// Sets up one item for each reward entry and puts the team-up tier in the epic item. A carrier
// raid hides the whole block and leaves the toggles untouched.
void BriefingWindow::UpdateMissions() {
    const bool block = !IsCarrierRaid();
    Show(_complexityBlock, block);
    if (!block)
        return;
    const MissionComplexity def = GetDefaultComplexity();
    for (const Ptr<ModePointComplexityReward>& entry : OrEmpty(_point->Config()->ComplexityRewards))
        if (entry)
            AddMission(ItemFor(entry->Complexity), entry->Complexity, def);
    const auto tier = TeamUpTier();
    if (tier && TeamUpModeAvailable()) {
        AddMission(_epicItem, *tier, def);
        _epicItem->Node().SetActive(true);
    } else {
        // Hides the epic item even if the loop above has filled it from a reward entry, so a tier
        // is offered only while its mode is available.
        _epicItem->Node().SetActive(false);
    }
    // The toggles were set before they were routed, so an opening that asked for no complexity would otherwise
    // price and check the start at None while it starts at the one shown.
    if (_data->LastActiveComplexity() == MissionComplexity::None)
        _data->SetLastActiveComplexity(GetCurrentComplexity());
}

void BriefingWindow::AddMission(const Ref<BriefingComplexityItem>& item, MissionComplexity complexity,
                                MissionComplexity def) {
    if (!item)
        return;
    item->SetData(CalcStatus(complexity), complexity, GetMaxLevelComplexity());
    // The toggles accept input only in a mode that supports co-op. When the window answers a co-op
    // offer, just the default complexity stays interactive.
    const bool interactable = CoopSupported() && (!_data->CoopData || complexity == def);
    item->SetToggle(ComplexityToggleGroup, complexity == def, interactable);
    const Ref<Toggle>& toggle = item->ToggleItem;
    // UpdateMissions can run again within one opening, from OnItemChange, so the list prevents a
    // second subscription. As routing follows SetToggle, the first setting of a toggle is not
    // reported to ToggleChanged.
    if (std::ranges::find(_routedToggles, toggle) == _routedToggles.end()) {
        toggle->Changed.Add(this, &BriefingWindow::ToggleChanged);
        _routedToggles.push_back(toggle);
    }
}

void BriefingWindow::ToggleChanged(bool value) {
    // A change of choice also reports the toggle that went off; only the one that went on is of
    // interest.
    if (!value || !_data)
        return;
    const MissionComplexity k = GetCurrentComplexity();
    // Stops here when code sets the toggle that is already the choice, as UpdateMissions does, so
    // there is no sound and no second redraw.
    if (k == _data->LastActiveComplexity())
        return;
    if (const Ptr<ComplexityInfo> info = MechanicConfig::GetComplexityInfo(k))
        PlaySound(info->SoundSelect, this);
    // Stored before the redraw, because UpdatePrice takes the complexity from the data and would
    // otherwise show the price of the previous choice.
    _data->SetLastActiveComplexity(k);
    RefreshWindow();
}

// Shows or hides the ship requirement for the current complexity. IsLockedByShip also hands back
// the ship and rank through its pointers. When a ship locks the complexity, the help request gives
// way to the requirement panel, and a limited offer starts a countdown; in the other case the
// source is dropped and the panel is hidden.
void BriefingWindow::UpdateRequirements() {
    ShipConfigLink ship;
    Rank rank = Rank::C;
    const MissionComplexity k = GetCurrentComplexity();
    const bool locked = _point->IsLockedByShip(k, &ship, &rank);
    const Ptr<ShipConfig> shipConfig = ship.Load();
    const Ref<IShipManager> ships = AppController::Ship();
    if (locked && shipConfig) {
        Show(HelpRequestGroup, false);
        const Ref<ItemSourceFactory> factory = AppContainerHolder::GetOptional<ItemSourceFactory>();
        // The panel creates a source of its own; this one serves the window, for the checks in
        // OnSecond and for opening the offer's popup.
        _source = factory ? factory->Create(shipConfig, false) : nullptr;
        if (_requirementPanel) {
            _requirementPanel->Node().SetActive(true);
            _requirementPanel->SetData(shipConfig, rank);
        }
        const bool owned = ships && ships->OwnedShip(ConfigId<ShipConfig>(shipConfig->ConfigId()), true);
        // An offer that has ended gets no tick: the tick would only bring the window back here.
        if (!owned && _source && _source->IsLimited() && _source->ButtonEnabled() && _source->Available()) {
            // Called at once so that the countdown is drawn without waiting for the first tick.
            OnSecond();
            if (const Ref<ITimeManager> time = AppController::Time()) {
                // Remove before Add keeps a single subscription, as BeforeOpen or an earlier pass
                // may already have attached this handler.
                time->SecondEvent.Remove(this, &BriefingWindow::OnSecond);
                time->SecondEvent.Add(this, &BriefingWindow::OnSecond);
            }
        }
    } else {
        // Left from another complexity or an earlier opening, it would stand for a ship this point does not ask for.
        _source = nullptr;
        Show(HelpRequestGroup, CoopSupported() && !_data->CoopData);
        if (_requirementPanel)
            _requirementPanel->Node().SetActive(false);
    }
    const Ptr<ShipData>& current = ships ? ships->PlayerShip() : nullptr;
    // Worked out in both branches. If a ship config came back and it is not the ship the player
    // has now, the play button opens the plane popup before anything starts.
    _needShowShip = shipConfig && (!current || current->Config != shipConfig);
}

// One handler serves two clocks, the limited ship offer and the expiry of the co-op. It stays
// attached while either runs; when neither does, it detaches itself and redraws the requirements.
void BriefingWindow::OnSecond() {
    bool ticked = false;
    if (_source && _source->IsLimited() && _source->Available() && _requirementPanel) {
        _requirementPanel->SetRemaining();
        ticked = true;
    }
    const Ref<CoopManager> coop = AppContainerHolder::GetOptional<CoopManager>();
    const Ref<ITimeManager> time = AppController::Time();
    if (_data && _data->CoopData) {
        const Ptr<CoopData> current = coop ? coop->Data() : nullptr;
        if (current && time) {
            const DateTime now = time->SystemTimeUTC();
            if (now < current->Expire) {
                // The cast cuts off the fraction: with 1.9 s left this is 1 and nothing happens,
                // with 0.4 s left it is 0 and the window goes back as if the player had pressed
                // the button, which also sends the rejection.
                const auto left = static_cast<int64_t>((current->Expire - now).TotalSeconds());
                if (left == 0)
                    OnButtonBackClick();
            } else {
                coop->RejectEvent.RemoveAll(this);
                time->SecondEvent.RemoveAll(this);
                ActionClose();
            }
            // Leaves before the detaching below, so a ship offer that ends does not stop the
            // co-op's clock.
            return;
        }
    }
    if (ticked)
        return;
    if (time)
        time->SecondEvent.Remove(this, &BriefingWindow::OnSecond);
    if (_point)
        UpdateRequirements();
}

// The fades are stopped before the slots are released. A routine holds on to its slot, so one left
// running could animate a slot that the pool has already given to another screen.
void BriefingWindow::ReleaseRewards() {
    for (RoutineHandle& fade : _rewardFades)
        StopRoutine(fade);
    _rewardFades.clear();
    for (const Ref<UniSlot>& slot : _rewardSlots)
        if (slot)
            DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
    _rewardSlots.clear();
}

void BriefingWindow::UpdateRewards() {
    ReleaseRewards();
    if (!RewardsContent)
        return;
    std::vector<RewardSlotData> rewards =
        _point->CollectRewards(GetCurrentComplexity(), _data->CoopData ? _data->CoopData.Get() : nullptr);
    // The stable sort keeps rewards that compare as equal in the order in which CollectRewards
    // gave them, so a redraw does not shuffle them.
    std::ranges::stable_sort(rewards, [](const RewardSlotData& x, const RewardSlotData& y) {
        return RewardSlotData::BriefingComparison(x, y) < 0;
    });
    const auto& sizes = UIPrefabConfig::Instance()->RewardSizes;
    std::optional<RewardSizeData> size;
    if (sizes && !sizes->empty()) {
        size = GetRewardSizeData(*sizes, static_cast<int>(rewards.size()), RewardsContent->Width(), std::nullopt);
        // None fits: the smallest layout overflows least.
        if (!size)
            size = sizes->back();
    }
    if (size && _rewardsGrid) {
        _rewardsGrid->SetCellSize(size->Size);
        _rewardsGrid->SetSpacing(size->Spacing);
    }
    // The slot prefab belongs to the chosen size, so cell and content match; the general result
    // slot serves when there are no sizes at all.
    const SceneObjectLinkSafe& slotLink = size ? size->UniSlot : UIPrefabConfig::Instance()->ResultUniSlot115;
    for (const RewardSlotData& reward : rewards) {
        const Ref<SceneObject> spawned = SpawnUnder(slotLink, RewardsContent->Node());
        const Ref<UniSlot> slot = spawned ? spawned->GetComponent<UniSlot>() : nullptr;
        if (!slot) {
            // An object without a UniSlot would never enter _rewardSlots, and ReleaseRewards would
            // miss it, so it is given back here.
            if (spawned)
                DestroyOrMoveToPool(spawned);
            continue;
        }
        if (reward.SlotData)
            slot->SetData(reward.Data, reward.SlotData, {});
        else
            slot->SetData(reward.Data, 0, {});
        _rewardSlots.push_back(slot);
    }
    // Follows the slots that were really created, not the rewards collected, so the group also
    // hides when none could be spawned.
    Show(RewardsGroup, !_rewardSlots.empty());
    ShowRewards();
}

// Makes the slots transparent and starts one delayed fade for each, so they appear one after
// another. Fades of an earlier call are stopped first, as two on one slot would compete.
void BriefingWindow::ShowRewards() {
    for (RoutineHandle& fade : _rewardFades)
        StopRoutine(fade);
    _rewardFades.clear();
    for (size_t i = 0; i < _rewardSlots.size(); ++i) {
        const Ref<UniSlot>& slot = _rewardSlots[i];
        if (!slot || !slot->View)
            continue;
        slot->View->SetCanvasGroupAlpha(0);
        // The slot and delay are parameters rather than captures: a coroutine copies its
        // parameters into its frame, while captures live in the lambda object, which is gone once
        // this statement ends. Slot 3 gets 150 ms, which becomes 0.15 s.
        _rewardFades.push_back(StartRoutine([](Ref<UniSlot> slot, double delay) -> Routine {
            co_yield WaitSeconds{static_cast<float>(delay / 1000)};
            // Tested again after the wait, since the slot or its view may have gone in the
            // meantime.
            if (slot && slot->View)
                slot->View->DoCanvasGroupAnimation();
        }(slot, FadeStepMs * static_cast<double>(i))));
    }
}

// The point whose price counts. A team-up complexity is priced by the team-up mode's own point; if
// there is none, or for any other complexity, the window's point is used.
Ptr<ModePointData> BriefingWindow::GetRealModePointData() const {
    const MissionComplexity k = GetCurrentComplexity();
    if (MissionComplexityHelper::IsTeamUp(k))
        if (const Ref<TeamUpManager> teamUp = AppContainerHolder::GetOptional<TeamUpManager>())
            if (const Ptr<ModePointData> point = teamUp->GetPoint(k))
                return point;
    return _point;
}

// With no shop or no price there is nothing to check, and the answer is true. It prices the same
// point, complexity and role as UpdatePrice, so the check agrees with the label on the button.
bool BriefingWindow::IsEnergyEnough() const {
    const Ref<IShopManager> shop = AppController::Shop();
    const Ptr<ShopItemConfigPrice> price =
        RealPrice(*GetRealModePointData(), _data->LastActiveComplexity(), IsHelper());
    return !shop || !price || shop->CheckPrice(*price);
}

// Energy and crystals have their purchase popup; for any other currency, or while buying is off, the warning.
void BriefingWindow::OpenCurrencyBuyPop(const Ptr<CurrencyConfig>& currency) {
    ShopUtility::ShowCurrencyBuy(currency, ShopUtility::DefaultWarning);
}

// Also the handler for a change of premium status, which can come while the window has no point,
// hence the test.
void BriefingWindow::UpdatePrice() {
    if (!_point)
        return;
    const Ptr<ModePointData> point = GetRealModePointData();
    PlayButton->SetState(ButtonState::CallToAction);
    SetPlayText(*PlayButton, PlayLabel, RealPrice(*point, _data->LastActiveComplexity(), IsHelper()));
}

// Levels up to Hard are not its concern, nor is a tier other than the one this point has now. The
// point's own tier is locked until the result is exactly Hard, and after that only if it has been
// completed already; a completed tier does not lock a player who answers a co-op offer.
bool BriefingWindow::IsLockedByTeamUp(MissionComplexity k) const {
    if (AsInt(k) <= AsInt(MissionComplexity::Hard))
        return false;
    const auto tier = TeamUpTier();
    if (!tier || k != *tier)
        return false;
    if (_point->ComplexityResult() != MissionComplexity::Hard)
        return true;
    if (_data->CoopData)
        return false;
    const Ref<TeamUpManager> teamUp = AppContainerHolder::GetOptional<TeamUpManager>();
    return teamUp && teamUp->IsCompleted(k);
}

// Levels below 5 are judged by the point, those from 5 on by the team-up rules.
bool BriefingWindow::IsLocked(MissionComplexity k) const {
    return AsInt(k) < FirstTeamUpTier ? !_point->IsAvailable(k) : IsLockedByTeamUp(k);
}

// Shows either the play button or the reason why the complexity is locked. A missing text node
// ends the work early, but only after the button has been set.
void BriefingWindow::UpdateControls() {
    if (!_point)
        return;
    const MissionComplexity k = GetCurrentComplexity();
    const bool locked = IsLocked(k);
    PlayButton->Node().SetActive(!locked);
    if (!ComplexityLockedText)
        return;
    if (!locked) {
        ComplexityLockedText->SetColor(_defaultTextColor);
        ComplexityLockedText->Node().SetActive(false);
        return;
    }
    const MissionLockingKeys& keys = LocalizationKeysConfig::Instance()->MissionLocking;
    const bool byShip = _point->IsLockedByShip(k);
    // The tests below run from the weakest reason to the strongest, each overwriting the key
    // before it, so their order is the priority. A point locked both by an earlier point and by
    // core level shows the core level.
    std::string key;
    if (AsInt(k) > AsInt(Next(_point->ComplexityResult())) && !byShip)
        key = keys.ComplexityUnavailable;
    // A ship lock gets no text of its own, because the requirement panel explains it.
    if (byShip)
        key.clear();
    if (_point->IsLockedByPoint())
        key = keys.LockedByPoint;
    if (_point->IsLockedByCoreLevel())
        key = keys.LockedByCoreLevel;
    // The second half means a result of Hard or above. IsLockedByTeamUp is also true for a lower
    // result, and there an earlier key has to stand: with Normal the tier is not completed, merely
    // out of reach.
    if (IsLockedByTeamUp(k) && AsInt(_point->ComplexityResult()) > AsInt(MissionComplexity::Hard) - 1)
        key = keys.LockedByComplete;
    ComplexityLockedText->SetText(key.empty() ? std::string() : LocalizedOrKey(key));
    ComplexityLockedText->SetColor(_warningTextColor);
    ComplexityLockedText->Node().SetActive(true);
}

// A team-up tier is played in co-op only, so the solo toggle disappears; for other complexities it
// comes back, while the co-op choice stays as it was.
void BriefingWindow::UpdateCoop() {
    if (!_point)
        return;
    if (_point->IsTeamUp(GetCurrentComplexity())) {
        ShowComponent(_soloToggle, false);
        // From code, so that the toggle's own handlers turn co-op on.
        if (_worldToggle)
            _worldToggle->SetOn(true);
        // Covers a window without a world toggle, and a toggle whose handler did not run or left
        // co-op off.
        if (!_isCoop)
            SetCoop(true);
    } else {
        ShowComponent(_soloToggle, true);
    }
}

void BriefingWindow::UpdateCoopEnemy() {
    const bool raid = IsCarrierRaid();
    Show(_enemyInfo, raid);
    Show(_pvpHeader, raid);
    Show(_pvpBorder, raid);
    Show(_pveHeader, !raid);
    if (raid)
        BriefingSeams::ShowRaidEnemy(*_data->CoopData);
}

// Takes up to two passes. If the wanted ship is not the current one, the plane popup opens first
// and its callback comes back here. After that, a window with co-op data reports ready, and any
// other starts the mission.
void BriefingWindow::OnButtonPlayClick() {
    if (!_point)
        return;
    ShipConfigLink ship;
    // Called only for the ship it hands back; whether the complexity is locked is not examined
    // here.
    _point->IsLockedByShip(GetCurrentComplexity(), &ship);
    if (_needShowShip) {
        auto inner = Make<BriefingPlanePopup::Data>();
        inner->PointData = _point;
        inner->Complexity = _data->LastActiveComplexity();
        inner->CoopData = _data->CoopData;
        inner->ShipConfig = ship.Load();
        inner->Callback = {this, [this] {
                               // Cleared before the second call, which would otherwise open the
                               // popup again instead of going on.
                               _needShowShip = false;
                               OnButtonPlayClick();
                           }};
        AppController::Window()->OpenWindow(Popup::Prefab().Id(),
                                            Make<Popup::Data>(BriefingPlanePopup::Prefab().Id(), inner), false, false);
        return;
    }
    // A start can change the balance. With this handler removed and the flag below set, such a
    // change does not redraw the controls in the middle of the request.
    if (const Ref<ICurrencyManager> currencies = AppController::Currency())
        currencies->ChangeEvent.RemoveAll(this);
    _isServerRequest = true;
    if (_data->CoopData) {
        LoadWindow::Show({this, [this](LoadWindow& window) { _loadWindow = &window; }}, LoadWindow::MaxTimeToLive, {});
        const Ref<CoopManager> coop = AppContainerHolder::GetOptional<CoopManager>();
        if (!coop)
            return;
        coop->Ready(*_data->CoopData, {this, [this](bool ok) {
                                           // Runs on both outcomes, so the loading window goes
                                           // away even when the server refuses. On failure the
                                           // controls are redrawn and the base menu opens; on
                                           // success nothing more is done here.
                                           HideLoading();
                                           _isServerRequest = false;
                                           if (!ok) {
                                               UpdateControls();
                                               BriefingSeams::OpenBaseMenu();
                                           }
                                       }});
        return;
    }
    StartMissionInternal();
}

// Settles which mode and point are really started, checks the complexity and the price, and sends
// the request. Each early return clears _isServerRequest, since OnCurrencyChange ignores changes
// for as long as it is set.
void BriefingWindow::StartMissionInternal() {
    Ptr<ModePointData> point = _point;
    Ptr<ModeConfig> mode = ModeConfigOfPoint();
    const MissionComplexity k = GetCurrentComplexity();
    const auto tier = TeamUpTier();
    const Ref<TeamUpManager> teamUp = AppContainerHolder::GetOptional<TeamUpManager>();
    // A tier chosen on a point of another mode is started as a team-up mission: mode and point are
    // both replaced, so that the request does not mix one mode with the point number of the other.
    if (tier && mode && mode->GameplayType != ModeGameplayType::TeamUp && k == *tier && teamUp) {
        const Ref<TeamUpModeData> teamUpMode = teamUp->GetMode();
        mode = teamUpMode ? teamUpMode->Config() : nullptr;
        point = teamUp->GetPoint(*tier);
    }
    if (!mode || !point) {
        Log::Error("No mapModeData");
        _isServerRequest = false;
        return;
    }
    // Without a tier, a level beyond the next step after the best result is refused quietly. For a
    // tier, the check is skipped, as it does not belong to that ladder.
    if (!tier && AsInt(k) > AsInt(Next(_point->ComplexityResult()))) {
        _isServerRequest = false;
        return;
    }
    if (!IsEnergyEnough()) {
        _isServerRequest = false;
        UpdateControls();
        // The price is fetched again to learn which currency is short, so the purchase popup opens
        // for that one.
        const Ptr<ShopItemConfigPrice> shown = RealPrice(*point, _data->LastActiveComplexity(), IsHelper());
        OpenCurrencyBuyPop(shown ? shown->CurrencyConfig.Load() : nullptr);
        return;
    }
    const Ref<IModeManager> modes = AppController::Mode();
    // Remove before Add leaves one handler, even if an earlier start never reached its event.
    modes->ModeMissionStartEvent.Remove(this, &BriefingWindow::OnMissionStartEvent);
    modes->ModeMissionStartEvent.Add(this, &BriefingWindow::OnMissionStartEvent);
    LoadWindow::Show({this, [this](LoadWindow& window) { _loadWindow = &window; }}, LoadWindow::MaxTimeToLive, {});
    Log::Info("[BriefingWindow] StartMission isCoop = {0}", _isCoop);
    StartMissionInfo info;
    info.Mode = ConfigId<ModeConfig>(mode->ConfigId());
    info.Point = point->Number();
    info.Complexity = k;
    info.IsCoop = _isCoop;
    modes->StartMission(info, std::nullopt,
                        {this, [this](bool success, uint64_t flightId) { OnStartCallback(success, flightId); }});
}

void BriefingWindow::OnStartCallback(bool success, uint64_t flightId) {
    _isServerRequest = false;
    Log::Info("[BriefingWindow] StartMission success = {0} flightId = {1}", success, flightId);
    // The mission event and this callback can arrive in either order. Both end in the same
    // clean-up, and the second finds no handler and no loading window left.
    OnMissionStartEvent(nullptr);
    // Only a player who has just started a co-op flight goes on to the radar; failures, solo
    // starts and answers to an offer stop here.
    if (!success || !CoopSupported() || _data->CoopData || !_isCoop)
        return;
    const Ref<CoopManager> coop = AppContainerHolder::GetOptional<CoopManager>();
    const Ptr<CoopData> current = coop ? coop->Data() : nullptr;
    if (!current) {
        Log::Error("[BriefingWindow] No coop data");
        return;
    }
    // The co-op data has to belong to the flight just started. With another id, the radar would
    // open for the wrong co-op.
    if (current->Id != flightId) {
        Log::Error("[BriefingWindow] Unexpected flight id {0} {1}", current->Id, flightId);
        return;
    }
    const Ref<IServerManager> server = AppController::Server();
    BriefingSeams::OpenRadar(CoopPathIdentifier(flightId, server ? server->Uid() : PlayerId{}));
}

// Handles one start and then detaches itself. The config is not used, so OnStartCallback can pass
// null.
void BriefingWindow::OnMissionStartEvent(const Ptr<ModeConfig>&) {
    if (const Ref<IModeManager> modes = AppController::Mode())
        modes->ModeMissionStartEvent.Remove(this, &BriefingWindow::OnMissionStartEvent);
    HideLoading();
}

void BriefingWindow::HideLoading() {
    // The exchange empties the field before Hide is called, so a second or nested call does
    // nothing.
    if (const Ref<LoadWindow> window = std::exchange(_loadWindow, nullptr))
        window->Hide();
}

// Only a rejection of this window's own co-op sends the player back with a warning; one with
// another id leaves the window open. The progress animation is stopped in both cases.
void BriefingWindow::OnCoopRejected(uint64_t coopId, CoopRejectType cause) {
    if (_data && _data->CoopData && _data->CoopData->Id == coopId) {
        GoBack(true);
        const std::string key = "Briefing_Coop_Rejected_" + std::string(CauseName(cause));
        WarningWindow::Show(LocalizedOrKey(key), true);
    }
    if (_helpResponseProgressbar)
        _helpResponseProgressbar->KillAnimation();
}

// Unsubscribing comes first, so that the rejection sent below does not return through RejectEvent
// and show a warning for the player's own decision. Dropping _data then tells later callbacks that
// the co-op is over.
void BriefingWindow::OnButtonBackClick() {
    UnsubscribeAll();
    if (_data && _data->CoopData) {
        if (const Ref<CoopManager> coop = AppContainerHolder::GetOptional<CoopManager>())
            coop->Reject(_data->CoopData->Path(), CoopRejectCause::PlayerReject, false);
        _data = nullptr;
    }
    GoBack(false);
}

// Goes to the base menu only when forced, with co-op data, and outside the prologue; in every
// other case the window simply closes.
void BriefingWindow::GoBack(bool force) {
    const Ref<ITutorialManager> tutorial = AppController::Tutorial();
    if (force && _data && _data->CoopData && !(tutorial && tutorial->IsPrologue())) {
        BriefingSeams::OpenBaseMenuForce();
        return;
    }
    ActionClose();
}

void BriefingWindow::OnDetailsPressed() {
    ShipConfigLink ship;
    // The lock is evaluated again rather than remembered, because the player may have changed the
    // complexity or gained the ship since the panel was filled.
    if (!_point || !_point->IsLockedByShip(GetCurrentComplexity(), &ship)) {
        Log::Error("Not locked");
        return;
    }
    BriefingSeams::OpenShipDetails(ship.Load());
}

void BriefingWindow::ActionGoToLootBox() {
    if (_source)
        _source->OpenPopup();
}

void BriefingWindow::ActionWatch() {
    // This test also guarantees that _data and its CoopData are set, which the dereference below
    // relies on.
    if (!IsCarrierRaid())
        return;
    BriefingSeams::OpenRaidStage(*_data->CoopData);
}

// Only ship items matter, since a gained or upgraded ship can lift a lock. UpdateMissions is added
// to the refresh because the states of the complexity items can change as well.
void BriefingWindow::OnItemChange(const Ptr<ItemData>& item) {
    if (!item || !item->Config || !item->Config.As<ShipConfig>() || !_point)
        return;
    RefreshWindow();
    UpdateMissions();
}

// Reacts only to the currency in which the mode is priced, and not while a request is running.
void BriefingWindow::OnCurrencyChange(const Ptr<CurrencyConfig>& currency) {
    const Ptr<ModeConfig> config = ModeConfigOfPoint();
    if (_isServerRequest || !config || !config->Price || !currency)
        return;
    if (config->Price->CurrencyConfig.Id() == ConfigId<CurrencyConfig>(currency->ConfigId()))
        UpdateControls();
}

} // namespace corvane
