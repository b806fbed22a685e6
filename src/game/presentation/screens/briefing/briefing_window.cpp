/*
 * Runs one opening of the briefing, from its window data to a started flight or a closed screen.
 * BeforeOpen takes the data and its point, subscribes to the managers' events and fills the view
 * through UpdateBriefing, and the event handlers then redraw parts of it. Play either answers a
 * co-op invitation through Ready or goes on to StartMissionInternal, whose callback may open the
 * radar. _isServerRequest marks a request that is still unanswered, and _loadWindow holds the
 * loading screen shown meanwhile. Each opening must be matched by UnsubscribeAll, because the
 * managers outlive the view. The spawning and sound helpers of BriefingKit are defined here too.
 */
#include "game/presentation/screens/briefing/briefing_window.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/controls/control.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/instantiate.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/coop/coop_manager.h"
#include "game/model/economy/currency/energy_buy_opener.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/sources/i_item_source.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/modes/briefing_window_data.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/team_up_manager.h"
#include "game/model/modes/team_up_mode_config.h"
#include "game/model/social/i_info_manager.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/screens/briefing/briefing_plane_popup.h"
#include "game/presentation/screens/briefing/briefing_seams.h"
#include "game/presentation/screens/briefing/briefing_window_kit.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/warning_window.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

const Registered<BriefingWindow> registered;

// Null when there is no pool manager or pooling is switched off; SpawnUnder then instantiates a
// new object instead.
Ref<SpawnPool> UiPool() {
    const Ref<IPoolManager> pools = AppController::Pool();
    return pools && WindowManager::PoolEnabled() ? pools->UIPool() : nullptr;
}

// A price is free without a currency, in the manager's free currency, or with a value of zero or
// less. So 50 of the free currency and 0 energy are both free, while 50 energy is not. Without a
// currency manager only the missing currency and the value count.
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
    // A price that IsFree turns down has a currency link, so the link can be loaded here. A null
    // price gets the plain label.
    if (price && !IsFree(*price))
        button.SetText(label, price->CurrencyConfig.Load(), price->Value, BriefingKit::LabelSize,
                       BriefingKit::CurrencySize);
    else
        button.SetText(label, BriefingKit::LabelSize);
}

// Takes the listed price of the point from the mode manager and lets the shop turn it into the
// real one. A missing manager or a missing listed price gives the free price, so the play button
// then shows no cost.
Ptr<ShopItemConfigPrice> RealPrice(const ModePointData& point, MissionComplexity complexity, bool helper) {
    const Ref<IModeManager> modes = AppController::Mode();
    const Ref<IShopManager> shop = AppController::Shop();
    if (!modes || !shop)
        return ShopItemConfigPrice::Free();
    const Ptr<ShopItemConfigPrice> price = modes->GetPrice(point, complexity, helper);
    return price ? shop->GetRealPrice(*price) : ShopItemConfigPrice::Free();
}

} // namespace

// Puts the prefab under the parent, from the pool if there is one. The pooled path passes the
// prefab's own local position and no rotation. Null when the link loads nothing, so callers have
// to test the result.
Ref<SceneObject> BriefingKit::SpawnUnder(const SceneObjectLinkSafe& link, SceneObject& parent) {
    const Ref<SceneObject> prefab = corvane::Load(link.Id());
    if (!prefab)
        return nullptr;
    if (const Ref<SpawnPool> pool = UiPool())
        return pool->Spawn(prefab, prefab->LocalPosition(), Quaternion::Identity, Ref<SceneObject>(&parent));
    return Instantiate(prefab, Ref<SceneObject>(&parent));
}

Ref<UniSlot> BriefingKit::SpawnSlot(const SceneObjectLinkSafe& link, SceneObject& parent, const Ptr<Object>& shown,
                                    const Ptr<UnislotData>& slotData) {
    const Ref<SceneObject> spawned = SpawnUnder(link, parent);
    const Ref<UniSlot> slot = spawned ? spawned->GetComponent<UniSlot>() : nullptr;
    if (!slot) {
        // A prefab without a UniSlot is given back at once; otherwise an object that no caller
        // knows of would stay under the parent.
        if (spawned)
            DestroyOrMoveToPool(spawned);
        return nullptr;
    }
    // Callers without slot data get the overload that takes a number, with 0.
    if (slotData)
        slot->SetData(shown, slotData, {});
    else
        slot->SetData(shown, 0, {});
    return slot;
}

// An empty link or a missing sound manager means silence, so callers need no tests of their own.
void BriefingKit::PlaySound(const SoundEventsChainLink& sound, Object* owner) {
    if (!sound)
        return;
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->Execute(sound.Config().Get(), Ref<Object>(owner));
}

using namespace BriefingKit;

const SceneObjectLinkSafe& BriefingWindow::Prefab() {
    return UIPrefabConfig::Instance()->BriefingWindow;
}

// Pairs each text name with a member. The names are plain strings, so renaming a member in C++
// does not change them, and they have to be kept in step by hand with whatever refers to them.
// PlayButton is required because UpdatePrice uses it directly, while optional parts such as
// TitleText are tested before use.
void BriefingWindow::Describe(Fields<BriefingWindow>& f) {
    f.Base<ScreenBehaviour>();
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
    f("_raidComplexityText", &BriefingWindow::_raidComplexityText);
    f("_raidComplexityFormat", &BriefingWindow::_raidComplexityFormat);
    f("BeepSound", &BriefingWindow::BeepSound);
    // These four can be reached by name. The requirement panel's two handlers are not listed,
    // since OnCreate attaches them in code.
    f.Method("OnButtonPlayClick", &BriefingWindow::OnButtonPlayClick);
    f.Method("OnButtonBackClick", &BriefingWindow::OnButtonBackClick);
    f.Method("OnCoopToggle", &BriefingWindow::OnCoopToggle);
    f.Method("ActionWatch", &BriefingWindow::ActionWatch);
}

void BriefingWindow::OnCreate() {
    ScreenBehaviour::OnCreate();
    // The order is the rising order of complexity. The list copies the four references, so it is
    // built here, once they have been filled in.
    _items = {_easyItem, _normalItem, _hardItem, _epicItem};
    if (_requirementPanel) {
        // Attached once for the life of the view. UnsubscribeAll leaves these two alone, so they
        // must not be added again at each opening.
        _requirementPanel->DetailsPressed.Add(this, &BriefingWindow::OnDetailsPressed);
        _requirementPanel->OfferPressed.Add(this, &BriefingWindow::ActionGoToLootBox);
    }
}

bool BriefingWindow::CoopSupported() const {
    const Ptr<ModeConfig> config = ModeConfigOfPoint();
    return config && config->CoopType != ModeCoopType::None;
}

// Tells that the screen shows a co-op flight that already exists, whoever started it. IsHelper is
// the stricter test, which also compares the players.
bool BriefingWindow::IsHelperWindow() const {
    return _data && _data->CoopData && CoopSupported();
}

// True only when someone else started the flight: with starter 7, player 9 is the helper and
// player 7 is not. The answer goes into the price lookup, so it can change what play costs.
bool BriefingWindow::IsHelper() const {
    const Ref<IServerManager> server = AppController::Server();
    return _data && _data->CoopData && server && server->Uid() != _data->CoopData->Starter;
}

bool BriefingWindow::IsCarrierRaid() const {
    return _data && _data->CoopData && _data->CoopData->CarrierMission.has_value();
}

Ptr<ModeConfig> BriefingWindow::ModeConfigOfPoint() const {
    return _point && _point->HasMode() ? _point->Mode().Config() : nullptr;
}

// The complexity that the team-up event has placed on this very point, or nothing when the event
// has no entry for it.
std::optional<MissionComplexity> BriefingWindow::TeamUpTier() const {
    const Ref<TeamUpManager> teamUp = AppContainerHolder::GetOptional<TeamUpManager>();
    const Ptr<ModeConfig> config = ModeConfigOfPoint();
    if (!teamUp || !config)
        return std::nullopt;
    // _point can be read here because ModeConfigOfPoint gives a config only when there is a point.
    const auto entry = teamUp->FindPoint(*config, _point->Number());
    if (!entry)
        return std::nullopt;
    return static_cast<MissionComplexity>(entry->Complexity());
}

bool BriefingWindow::TeamUpModeAvailable() const {
    const Ref<TeamUpManager> teamUp = AppContainerHolder::GetOptional<TeamUpManager>();
    const Ref<TeamUpModeData> mode = teamUp ? teamUp->GetMode() : nullptr;
    return mode && mode->Available();
}

void BriefingWindow::BeforeOpen() {
    ScreenBehaviour::BeforeOpen();
    // A view can be used for several openings, so the state left by the last one is reset before
    // any data is read.
    _toggleFirstChoose = true;
    if (const Ref<IPlayerManager> player = AppController::Player())
        player->PremiumChangeEvent.Add(this, &BriefingWindow::UpdatePrice);
    if (const Ref<ICurrencyManager> currencies = AppController::Currency())
        currencies->ChangeEvent.Add(this, &BriefingWindow::OnCurrencyChange);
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
    // Without data or a point nothing is filled in. The premium and currency handlers are attached
    // by then, but UpdatePrice and OnCurrencyChange do nothing when there is no point.
    if (!_data || !_point)
        return;
    // Only data that has no choice yet takes its starting complexity. When a briefing comes back
    // on the same data, the player's last choice stays, and the price is worked out from it.
    if (_data->LastActiveComplexity() == MissionComplexity::None)
        _data->SetLastActiveComplexity(_data->Complexity);

    const bool helper = IsHelperWindow();
    // At most one of the two groups shows: the request without co-op data, the response with it. A
    // mode without co-op shows neither.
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
                // The starter's info may still be loading. Until it arrives the nick shows a
                // waiting text with a default name in it, or the bare default name when there is
                // no string table.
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
                    // Kept so that UnsubscribeAll can detach from the user info if the screen
                    // closes before the info arrives.
                    _playerInfo = user.Get();
                    user->UpdateEvent.Add(this, &BriefingWindow::OnPlayerInfoUpdateEvent);
                }
            }
    }
    // A remembered choice of World counts only where the mode supports co-op; in any other mode
    // the value passed is false.
    SetCoop(CoopSupported() && _data->LastActiveMode == LastActiveModeType::World);
    UpdateBriefing();

    // The flight may have ended before the screen opened. If the data is for flight 12 while the
    // manager holds flight 15 or none, this is handled as a decline. The reject and second
    // handlers come off first, so that the direct call is not followed by the same news through
    // the event.
    if (helper) {
        const Ptr<CoopData>& current = coop ? coop->Data() : nullptr;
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
    // The event's end matters only to a player whose highest complexity reaches the team-up tiers,
    // so others do not listen for it.
    if (AsInt(GetMaxLevelComplexity()) >= FirstTeamUpTier)
        if (const Ref<TeamUpManager> teamUp = AppContainerHolder::GetOptional<TeamUpManager>())
            teamUp->ExpireEvent.Add(this, &BriefingWindow::OnTeamUpExpire);
}

// Checks once more after opening, since the co-op can be gone by now. This test only asks whether
// there is a current co-op; BeforeOpen has compared the ids.
void BriefingWindow::AfterOpen() {
    ScreenBehaviour::AfterOpen();
    const Ref<CoopManager> coop = AppContainerHolder::GetOptional<CoopManager>();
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

// The requirement panel and the reward slots are emptied here and not in BeforeClose, so the view
// keeps its content until it is switched off.
void BriefingWindow::OnDisable() {
    ScreenBehaviour::OnDisable();
    UnsubscribeAll();
    if (_requirementPanel)
        _requirementPanel->Clear();
    ReleaseRewards();
    _playerInfo = nullptr;
    _isServerRequest = false;
}

// Has to stand being called several times for one closing, since the back button, BeforeClose and
// OnDisable all come here. An event subscribed to in BeforeOpen needs its removal in this method,
// or a closed view would go on receiving it.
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
    // The list is emptied together with the handlers; a toggle still listed would count as routed
    // at the next opening and get no handler.
    for (const Ref<Toggle>& toggle : _routedToggles)
        if (toggle)
            toggle->Changed.RemoveAll(this);
    _routedToggles.clear();
}

// The full redraw, for a new opening or when the tabs themselves may change. RefreshWindow is the
// smaller one, which leaves the title, stars, tabs and raid enemy as they are.
void BriefingWindow::UpdateBriefing() {
    if (!_point)
        return;
    if (TitleText)
        TitleText->SetText(_point->Title());
    Ptr<ModeConfig> starsMode = ModeConfigOfPoint();
    // In co-op the mode of the flight's own mission, if it has one, decides whether stars are
    // shown. The number of stars still comes from the point.
    if (_data->CoopData && _data->CoopData->Mission && _data->CoopData->Mission->Mode)
        starsMode = _data->CoopData->Mission->Mode->Config();
    const bool story = starsMode && starsMode->GameplayType == ModeGameplayType::Story;
    Show(StarContainer, story);
    if (story) {
        const int32_t stars = _point->Stars();
        // Images below the star count are full and the rest empty: with 2 stars and three images,
        // indices 0 and 1 are full and index 2 is empty.
        for (size_t i = 0; i < _stars.size(); ++i)
            if (_stars[i])
                _stars[i]->SetSprite(
                    corvane::Load((static_cast<int32_t>(i) < stars ? StarFullImage : StarEmptyImage).Id()));
    }
    UpdateMissions();
    UpdateRequirements();
    UpdateCoopEnemy();
    UpdatePrice();
    UpdateControls();
    UpdateRewards();
    UpdateCoop();
}

void BriefingWindow::RefreshWindow() {
    UpdateRequirements();
    UpdateRewards();
    UpdateCoop();
    UpdatePrice();
    UpdateControls();
}

// A team-up complexity is priced by the event's point and not by the one the screen was opened on.
// If the event has no such point, the screen's own is used, so the result is null only when _point
// is.
Ptr<ModePointData> BriefingWindow::GetRealModePointData() const {
    const MissionComplexity k = GetCurrentComplexity();
    if (MissionComplexityHelper::IsTeamUp(k))
        if (const Ref<TeamUpManager> teamUp = AppContainerHolder::GetOptional<TeamUpManager>())
            if (const Ptr<ModePointData> point = teamUp->GetPoint(k))
                return point;
    return _point;
}

// Checks whatever currency the price is in, not energy alone. Without a shop or a price there is
// nothing to check and the answer is true. Needs _data and _point to be set.
bool BriefingWindow::IsEnergyEnough() const {
    const Ref<IShopManager> shop = AppController::Shop();
    const Ptr<ShopItemConfigPrice> price =
        RealPrice(*GetRealModePointData(), _data->LastActiveComplexity(), IsHelper());
    return !shop || !price || shop->CheckPrice(*price);
}

// Crystals open the crystal shop over the briefing, energy the purchase popup's not-enough form; any other currency,
// or buying switched off, shows the warning.
void BriefingWindow::OpenCurrencyBuyPop(const Ptr<CurrencyConfig>& currency) {
    // A null currency ends up at the warning as well, so callers may pass the currency of a
    // missing price.
    if (!currency || !ShopUtility::CanCurrencyBuy(ConfigId<CurrencyConfig>(currency)) ||
        ShopUtility::CurrencyBuyingIsOff()) {
        ShopUtility::ShowCurrencyBuy(currency, ShopUtility::DefaultWarning);
        return;
    }
    const Ptr<CurrencyManagerConfig>& currencies = CurrencyManagerConfig::Instance();
    if (currency->ConfigId() == currencies->CrystalCurrency.ConfigId()) {
        PresenterConfigExtensions::Open(UIPrefabConfig::Instance()->CrystalsWindowPresenter, true);
    } else if (currency->ConfigId() == currencies->EnergyCurrency.ConfigId()) {
        if (IEnergyBuyOpener* opener = IEnergyBuyOpener::Current())
            opener->OpenEnergyBuy(true);
    }
}

// Also the handler of the premium event, so the label follows a change of premium while the screen
// is open. Both redraw methods call UpdateControls after this one, so what that sets on the button
// has the last word over the state set here.
void BriefingWindow::UpdatePrice() {
    if (!_point)
        return;
    const Ptr<ModePointData> point = GetRealModePointData();
    PlayButton->SetState(ButtonState::CallToAction);
    SetPlayText(*PlayButton, PlayLabel, RealPrice(*point, _data->LastActiveComplexity(), IsHelper()));
}

void BriefingWindow::OnButtonPlayClick() {
    if (!_point)
        return;
    ShipConfigLink ship;
    // Called only for the ship it writes out, which the popup below shows; the returned answer is
    // not used.
    _point->IsLockedByShip(GetCurrentComplexity(), &ship);
    // The ship popup comes before the start. Its callback clears the flag and calls this method
    // again, and the second pass then goes past this branch. Without the clearing, the popup would
    // open again each time.
    if (_needShowShip) {
        auto inner = Make<BriefingPlanePopup::Data>();
        inner->PointData = _point;
        inner->Complexity = _data->LastActiveComplexity();
        inner->CoopData = _data->CoopData;
        inner->ShipConfig = ship.Load();
        inner->Callback = {this, [this] {
                               _needShowShip = false;
                               OnButtonPlayClick();
                           }};
        AppController::Window()->OpenWindow(Popup::Prefab().Id(),
                                            Make<Popup::Data>(BriefingPlanePopup::Prefab().Id(), inner), false, false);
        return;
    }
    if (const Ref<ICurrencyManager> currencies = AppController::Currency())
        currencies->ChangeEvent.RemoveAll(this);
    // Until the answer comes, OnCurrencyChange ignores balance changes, such as the payment for
    // this start, and leaves the controls alone.
    _isServerRequest = true;
    if (_data->CoopData) {
        LoadWindow::Show({this, [this](LoadWindow& window) { _loadWindow = &window; }}, LoadWindow::MaxTimeToLive, {});
        const Ref<CoopManager> coop = AppContainerHolder::GetOptional<CoopManager>();
        if (!coop)
            return;
        // A player with co-op data joins a flight that exists, so no mission is started here.
        // Success only takes the loading screen away; failure also leads back to the base menu.
        coop->Ready(*_data->CoopData, {this, [this](bool ok) {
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

void BriefingWindow::StartMissionInternal() {
    Ptr<ModePointData> point = _point;
    Ptr<ModeConfig> mode = ModeConfigOfPoint();
    const MissionComplexity k = GetCurrentComplexity();
    const auto tier = TeamUpTier();
    const Ref<TeamUpManager> teamUp = AppContainerHolder::GetOptional<TeamUpManager>();
    // On a point of another mode that carries a team-up entry, choosing exactly the entry's
    // complexity starts the event's mission: both mode and point are swapped. Any other complexity
    // starts the point's own mission.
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
    // Without a team-up entry the player may go one step beyond the best result. With Easy
    // completed, Normal passes and Hard ends here without a message.
    if (!tier && AsInt(k) > AsInt(Next(_point->ComplexityResult()))) {
        _isServerRequest = false;
        return;
    }
    // The flag is cleared before the controls are redrawn, since no request is under way. The
    // player is then offered the currency that the price asks for.
    if (!IsEnergyEnough()) {
        _isServerRequest = false;
        UpdateControls();
        const Ptr<ShopItemConfigPrice> shown = RealPrice(*point, _data->LastActiveComplexity(), IsHelper());
        OpenCurrencyBuyPop(shown ? shown->CurrencyConfig.Load() : nullptr);
        return;
    }
    const Ref<IModeManager> modes = AppController::Mode();
    // Removing first keeps a single handler, even if an earlier attempt has left one behind.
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

// The start event and this answer may come in either order. Calling the event's handler directly
// makes sure that the loading screen goes away, also when the start has failed and no event comes.
void BriefingWindow::OnStartCallback(bool success, uint64_t flightId) {
    _isServerRequest = false;
    Log::Info("[BriefingWindow] StartMission success = {0} flightId = {1}", success, flightId);
    OnMissionStartEvent(nullptr);
    // Only the player who has just started a new co-op flight goes on to wait for a partner; solo
    // starts and joined flights stop here.
    if (!success || !CoopSupported() || _data->CoopData || !_isCoop)
        return;
    const Ref<CoopManager> coop = AppContainerHolder::GetOptional<CoopManager>();
    const Ptr<CoopData> current = coop ? coop->Data() : nullptr;
    if (!current) {
        Log::Error("[BriefingWindow] No coop data");
        return;
    }
    // The radar must wait for the flight just started. If the answer says 40 while the manager
    // holds 41, the error is logged and no radar opens.
    if (current->Id != flightId) {
        Log::Error("[BriefingWindow] Unexpected flight id {0} {1}", current->Id, flightId);
        return;
    }
    const Ref<IServerManager> server = AppController::Server();
    BriefingSeams::OpenRadar(CoopPathIdentifier(flightId, server ? server->Uid() : PlayerId{}));
}

// Works once per start: it takes itself off the event. Its argument is unused, which is why
// OnStartCallback can pass null.
void BriefingWindow::OnMissionStartEvent(const Ptr<ModeConfig>&) {
    if (const Ref<IModeManager> modes = AppController::Mode())
        modes->ModeMissionStartEvent.Remove(this, &BriefingWindow::OnMissionStartEvent);
    HideLoading();
}

void BriefingWindow::HideLoading() {
    // The member is emptied before Hide is called, so a second call finds nothing to hide.
    if (const Ref<LoadWindow> window = std::exchange(_loadWindow, nullptr))
        window->Hide();
}

void BriefingWindow::OnButtonBackClick() {
    // Must come before the rejection below, or the screen could be told of its own reject through
    // OnCoopRejected.
    UnsubscribeAll();
    if (_data && _data->CoopData) {
        if (const Ref<CoopManager> coop = AppContainerHolder::GetOptional<CoopManager>())
            coop->Reject(_data->CoopData->Path(), CoopRejectCause::PlayerReject, false);
        _data = nullptr;
    }
    GoBack(false);
}

// The forced base menu is only for leaving a co-op briefing outside the prologue. In all other
// cases, also with force set, the screen simply closes.
void BriefingWindow::GoBack(bool force) {
    const Ref<ITutorialManager> tutorial = AppController::Tutorial();
    if (force && _data && _data->CoopData && !(tutorial && tutorial->IsPrologue())) {
        BriefingSeams::OpenBaseMenuForce();
        return;
    }
    ActionClose();
}

void BriefingWindow::ActionWatch() {
    if (!IsCarrierRaid() || !_point)
        return;
    const Ref<IModeManager> modes = AppController::Mode();
    const Ref<IShopManager> shop = AppController::Shop();
    // Asks for the helper's price whoever is looking, unlike the play button, which passes
    // IsHelper.
    const Ptr<ShopItemConfigPrice> price =
        modes ? modes->GetPrice(*_point, _data->LastActiveComplexity(), true) : nullptr;
    const Ptr<ShopItemConfigPrice> real = price && shop ? shop->GetRealPrice(*price) : nullptr;
    // Judged by the listed price, before the shop's change to it. A listed value of 0 passes on no
    // currency and 0; otherwise the real currency and value are passed.
    const bool free = !price || IsFree(*price);
    BriefingSeams::OpenRaidStage(_data, free || !real ? nullptr : real->CurrencyConfig.Load(),
                                 free || !real ? 0 : real->Value);
}

// Only ships matter here, because a complexity can be locked by a ship. The tabs are redrawn as
// well, since RefreshWindow leaves them out.
void BriefingWindow::OnItemChange(const Ptr<ItemData>& item) {
    if (!item || !item->Config || !item->Config.As<ShipConfig>() || !_point)
        return;
    RefreshWindow();
    UpdateMissions();
}

void BriefingWindow::OnCurrencyChange(const Ptr<CurrencyConfig>& currency) {
    const Ptr<ModeConfig> config = ModeConfigOfPoint();
    if (_isServerRequest || !config || !config->Price || !currency)
        return;
    // Only the currency of the mode's own price can change whether play is affordable, so changes
    // in others are ignored.
    if (config->Price->CurrencyConfig.Id() == ConfigId<CurrencyConfig>(currency->ConfigId()))
        UpdateControls();
}

} // namespace corvane
