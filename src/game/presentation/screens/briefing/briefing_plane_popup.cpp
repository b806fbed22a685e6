/*
 * Fills the popup from its Data on each opening and tidies up when it goes. BeforeOpen subscribes
 * to co-op rejections, spawns the ship's slot, writes the warning and puts the label and price on
 * the play button. Play runs the caller's Callback and closes, while a rejection of the same
 * invitation closes without running it. The spawned slot is held in _slot, and ReturnSlot gives it
 * back both before a new one is spawned and after closing.
 */
#include "game/presentation/screens/briefing/briefing_plane_popup.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/instantiate.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/events/social_events.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/coop/coop_manager.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/team_up_manager.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"

#include <algorithm>
#include <cctype>

namespace corvane {
namespace {

const Registered<BriefingPlanePopup> registered;

constexpr float LabelSize = 25;
constexpr float CurrencySize = 17;

} // namespace

const SceneObjectLinkSafe& BriefingPlanePopup::Prefab() {
    return UIPrefabConfig::Instance()->BriefingPlanePopup;
}

void BriefingPlanePopup::Describe(Fields<BriefingPlanePopup>& f) {
    f.Base<PopupContent>();
    // The only field marked Required, and BeforeOpen uses it without a null test; the slot
    // container and the warning text are tested before use.
    f("_playButton", &BriefingPlanePopup::_playButton).Required();
    f("_playLabel", &BriefingPlanePopup::_playLabel);
    f("_popupHeader", &BriefingPlanePopup::_popupHeader);
    f("_uniSlotPrefab", &BriefingPlanePopup::_uniSlotPrefab);
    f("_warningSlotContainer", &BriefingPlanePopup::_warningSlotContainer);
    f("_warningText", &BriefingPlanePopup::_warningText);
    f("_warningTextFormat", &BriefingPlanePopup::_warningTextFormat);
    f.Method("OnPlayClick", &BriefingPlanePopup::OnPlayClick);
}

void BriefingPlanePopup::BeforeOpen() {
    PopupContent::BeforeOpen();
    const Ref<CoopManager> coop = AppContainerHolder::GetOptional<CoopManager>();
    if (coop) {
        // Removing before adding leaves exactly one subscription, even if the popup opens again
        // without OnDisable in between.
        coop->RejectEvent.RemoveAll(this);
        coop->RejectEvent.Add(this, &BriefingPlanePopup::OnCoopRejected);
    }
    _data = GetData<Data>();
    if (SetPopupHeader)
        SetPopupHeader(_popupHeader);
    // Without data the slot, warning and button stay as they were. The rejection handler is
    // already subscribed by then, which is why it tests _data itself.
    if (!_data)
        return;

    // A slot left from an earlier opening goes back first; otherwise two would sit in the same
    // container.
    ReturnSlot();
    const Ref<SceneObject> prefab = corvane::Load(_uniSlotPrefab.Id());
    if (prefab && _warningSlotContainer) {
        const Ref<IPoolManager> pools = AppController::Pool();
        const Ref<SpawnPool> pool = pools && WindowManager::PoolEnabled() ? pools->UIPool() : nullptr;
        const Ref<SceneObject> parent(&_warningSlotContainer->Node());
        // The slot comes from the UI pool when there is one and pooling is enabled, and is a fresh
        // instance otherwise. ReturnSlot hands both kinds to the same DestroyOrMoveToPool.
        const Ref<SceneObject> spawned =
            pool ? pool->Spawn(prefab, prefab->LocalPosition(), Quaternion::Identity, parent)
                 : Instantiate(prefab, parent);
        _slot = spawned ? spawned->GetComponent<UniSlot>() : nullptr;
        const Ref<IShipManager> ships = AppController::Ship();
        const Ptr<ShipData> ship = ships && _data->ShipConfig ? ships->ShipData(*_data->ShipConfig) : nullptr;
        if (_slot && ship)
            _slot->SetData(ship, ShipUtility::GetSlotData(*ship), {});
    }

    if (_warningText && _data->ShipConfig) {
        std::string title = LocalizedOrKey(_data->ShipConfig->Title);
        // The lambda takes unsigned char because toupper is undefined for negative values, which
        // bytes above 127 would be where char is signed.
        std::ranges::transform(title, title.begin(),
                               [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        // Without the string system the bare title in capitals stands in for the whole sentence.
        _warningText->SetText(StringSystem::Strings
                                  ? StringSystem::Strings->GetValueWithVariables(
                                        _warningTextFormat, std::vector<FormatArgument>{FormatArgument(title)})
                                  : title);
    }

    const Ref<IServerManager> server = AppController::Server();
    // The player counts as a helper when somebody else started the co-op mission. The flag goes
    // into GetPrice, and it is false without an invitation or a server manager.
    const bool helper = _data->CoopData && server && server->Uid() != _data->CoopData->Starter;
    Ptr<ModePointData> point = _data->PointData;
    // For a team-up point the price is taken from the team-up manager's point for this complexity,
    // if it has one; otherwise the point from the data is kept.
    if (point && point->IsTeamUp(_data->Complexity))
        if (const Ref<TeamUpManager> teamUp = AppContainerHolder::GetOptional<TeamUpManager>())
            if (const Ptr<ModePointData> teamUpPoint = teamUp->GetPoint(_data->Complexity))
                point = teamUpPoint;
    const Ref<IModeManager> modes = AppController::Mode();
    const Ref<IShopManager> shop = AppController::Shop();
    Ptr<ShopItemConfigPrice> price;
    if (point && modes && shop)
        if (const Ptr<ShopItemConfigPrice> base = modes->GetPrice(*point, _data->Complexity, helper))
            price = shop->GetRealPrice(*base);
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const Ptr<ICurrencyData> free = currencies ? currencies->FreeCurrency() : nullptr;
    // A missing price or currency also counts as free, so the test below reads price->Value only
    // when price is set. A price of 500 in another currency appears on the button; 500 in the free
    // currency, or a price of 0, leaves the label alone.
    const bool freeCurrency =
        !price || !price->CurrencyConfig ||
        (free && free->Config() && price->CurrencyConfig.Id() == ConfigId<CurrencyConfig>(free->Config()->ConfigId()));
    const std::string label = LocalizedOrKey(_playLabel);
    if (!freeCurrency && price->Value > 0)
        _playButton->SetText(label, price->CurrencyConfig.Load(), price->Value, LabelSize, CurrencySize);
    else
        _playButton->SetText(label, LabelSize);
}

void BriefingPlanePopup::OnPlayClick() {
    // The callback runs before the close, while the popup still has its data.
    if (_data && _data->Callback)
        _data->Callback();
    ActionClose();
}

void BriefingPlanePopup::OnCoopRejected(uint64_t coopId, CoopRejectType) {
    if (_data && _data->CoopData && _data->CoopData->Id == coopId)
        ActionClose();
}

void BriefingPlanePopup::ReturnSlot() {
    // The exchange empties _slot before the object is given back, so a second call finds nothing
    // and cannot return the same slot twice.
    if (const Ref<UniSlot> slot = std::exchange(_slot, nullptr))
        DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
}

void BriefingPlanePopup::AfterClose() {
    ReturnSlot();
    PopupContent::AfterClose();
}

void BriefingPlanePopup::OnDisable() {
    // Counterpart of the subscription in BeforeOpen: a disabled popup no longer reacts to
    // rejections.
    if (const Ref<CoopManager> coop = AppContainerHolder::GetOptional<CoopManager>())
        coop->RejectEvent.RemoveAll(this);
    PopupContent::OnDisable();
}

} // namespace corvane
