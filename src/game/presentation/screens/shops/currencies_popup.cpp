/*
 * Shows what the player holds as two lists of entries in a popup. CurrenciesPresenter::Open hands
 * a new presenter to the view manager; its OnOpen builds the basic and the advanced list from
 * CurrencyManagerConfig and passes them to CurrenciesPopup, where Fill matches entries to list
 * places. An entry stores its data in SetData, draws it and enables its button if there is info to
 * open; ActionClick later works from that stored data.
 */
#include "game/presentation/screens/shops/currencies_popup.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/instantiate.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"

namespace corvane {
namespace {

const Registered<CurrenciesItem, CurrenciesPopup> registered;

} // namespace

void CurrenciesItem::Describe(Fields<CurrenciesItem>& f) {
    f("_icon", &CurrenciesItem::_icon);
    f("_count", &CurrenciesItem::_count);
    f("_infinity", &CurrenciesItem::_infinity);
    f("_button", &CurrenciesItem::_button);
    f.Method("ActionClick", &CurrenciesItem::ActionClick);
}

// A custom window counts just together with its data: an id without data falls through to the info
// prefab, and if that is not valid either, the entry has no info. It reads _data, so SetData has
// to store the new data before asking.
bool CurrenciesItem::HasInfo() const {
    const UnislotData* slot = _data.SlotData.Get();
    return slot && ((slot->CustomWindow.Id().Valid() && slot->CustomWindowData) || slot->InfoPrefab.Id().Valid());
}

void CurrenciesItem::SetData(const Data& data) {
    // Data holds its Item as a raw pointer, which owns nothing, so the item must live as long as
    // the entry can be tapped.
    _data = data;
    if (_icon && data.SlotData && data.SlotData->Icon().Valid())
        _icon->SetSprite(Load(data.SlotData->Icon()));
    // Infinity wins over the count, even without slot data; with neither, the label reads 0.
    if (_count)
        _count->SetText(data.Infinity   ? LocalizedOrKey(_infinity)
                        : data.SlotData ? std::to_string(data.SlotData->Count)
                                        : std::string("0"));
    // The item-info popups come with the info screens; until then an entry without its own popup takes no taps.
    if (_button)
        _button->SetEnabled(HasInfo(), false, false);
}

void CurrenciesItem::ActionClick() {
    const Ref<IWindowManager> windows = AppController::Window();
    const UnislotData* slot = _data.SlotData.Get();
    if (!windows || !slot || !HasInfo())
        return;
    if (slot->CustomWindow.Id().Valid() && slot->CustomWindowData) {
        windows->OpenWindow(slot->CustomWindow.Id(), slot->CustomWindowData.As<WindowData>(), false, false);
        return;
    }
    // An entry that brings no info of its own tells what its item is, as a fresh look at the item shows it now.
    Ptr<PopupContentData> info = slot->InfoData.As<PopupContentData>();
    if (!info) {
        const Ptr<UnislotData> fresh = _data.Item ? _data.Item->GetSlotData() : nullptr;
        // The stored slot data is the fallback and cannot be null here, because slot was taken
        // from it and checked above.
        const Ptr<UnislotData>& shown = fresh ? fresh : _data.SlotData;
        // The item is known here by its slot interface, so dynamic_cast looks for the Object
        // behind it; a null item stays null.
        info = Make<PopupInfoWindowData>(Ptr<Object>(const_cast<Object*>(dynamic_cast<const Object*>(_data.Item))),
                                         shown, shown->SkipAlternative, false, 0);
    }
    // HasInfo has passed and the custom window was ruled out above, so InfoPrefab is valid at this
    // point.
    windows->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(slot->InfoPrefab.Id(), info), false, false);
}

void CurrenciesPresenter::Open() {
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    if (const Ref<IViewManager> views = AppController::View(); views && prefabs)
        views->OpenPopup<ICurrenciesView>(prefabs->CurrenciesWindow.Id(), Make<CurrenciesPresenter>(), false);
}

void CurrenciesPresenter::OnOpen(ICurrenciesView& view) {
    // No event is subscribed to, so the counts stay as they were at opening and OnClose has
    // nothing to undo.
    view.SetBasic(GetBasicItems());
    view.SetAdvanced(GetAdvancedItems());
}

// A premium player's energy is shown as without end.
std::vector<CurrenciesItem::Data> CurrenciesPresenter::GetBasicItems() {
    std::vector<CurrenciesItem::Data> items;
    const Ptr<CurrencyManagerConfig>& config = CurrencyManagerConfig::Instance();
    const Ref<IPlayerManager> player = AppController::Player();
    // A missing player manager counts as not premium, so energy then shows its count.
    const bool premium = player && player->Premium();
    for (const CurrencyConfigLink& link : config->BasicCurrencies) {
        const Ptr<CurrencyConfig> currency = link.Load();
        if (!currency)
            continue;
        items.push_back({currency.Get(), currency->GetSlotData(),
                         premium && currency->ConfigId() == config->EnergyCurrency.ConfigId()});
    }
    return items;
}

std::vector<CurrenciesItem::Data> CurrenciesPresenter::GetAdvancedItems() {
    std::vector<CurrenciesItem::Data> items;
    const Ptr<CurrencyManagerConfig>& config = CurrencyManagerConfig::Instance();
    for (const CurrencyConfigLink& link : config->AdvancedCurrencies)
        if (const Ptr<CurrencyConfig> currency = link.Load())
            items.push_back({currency.Get(), currency->GetSlotData(), false});
    for (const ItemConfigLink& link : config->AdvancedItems) {
        const Ptr<ItemConfig> item = link.Load();
        if (!item)
            continue;
        const Ptr<UnislotData> slot = item->GetSlotData();
        // Set before the entry is drawn, as SetData takes the icon from the slot data. An item
        // without slot data is still listed, with a count of 0.
        if (slot && item->SmallIcon)
            slot->SetIcon(item->SmallIcon);
        items.push_back({item.Get(), slot, false});
    }
    return items;
}

void CurrenciesPopup::Describe(Fields<CurrenciesPopup>& f) {
    f.Base<PopupContentView<ICurrenciesView>>();
    f("_basicContainer", &CurrenciesPopup::_basicContainer);
    f("_advancedContainer", &CurrenciesPopup::_advancedContainer);
    f("_itemPrefab", &CurrenciesPopup::_itemPrefab);
    f("_header", &CurrenciesPopup::_header);
}

void CurrenciesPopup::BeforeOpen() {
    // An empty header leaves the shell's own header untouched, and so does a shell that gave no
    // SetPopupHeader.
    if (!_header.empty() && SetPopupHeader)
        SetPopupHeader(_header);
    PopupContentView<ICurrenciesView>::BeforeOpen();
}

// Entries are kept and reused by place; those beyond the list hide.
void CurrenciesPopup::Fill(const std::vector<CurrenciesItem::Data>& items, const Ref<SceneObject>& container,
                           std::vector<Ref<CurrenciesItem>>& entries) {
    // With 5 entries from an earlier fill and 3 items now, the first three are shown again below
    // and the last two stay hidden.
    for (const Ref<CurrenciesItem>& entry : entries)
        if (entry)
            entry->Node().SetActive(false);
    const Ref<SceneObject> prefab = _itemPrefab.Config();
    for (size_t i = 0; i < items.size(); ++i) {
        if (i >= entries.size()) {
            const Ref<SceneObject> spawned = prefab && container ? Instantiate(prefab, container) : Ref<SceneObject>();
            // A failed spawn is stored as null, so that an entry keeps the index of its item; that
            // place is not tried again on a later fill.
            entries.push_back(spawned ? spawned->GetComponent<CurrenciesItem>() : nullptr);
        }
        if (const Ref<CurrenciesItem>& entry = entries[i]) {
            entry->Node().SetActive(true);
            entry->SetData(items[i]);
        }
    }
}

} // namespace corvane
