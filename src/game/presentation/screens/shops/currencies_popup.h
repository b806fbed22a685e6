#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/popup_content_view.h"
#include "game/ground/windows/unislot_data.h"

#include <string>
#include <vector>

namespace corvane {

class ButtonController;
class Image;
class Label;

// One entry of the currencies view: its icon and what the player holds.
class CurrenciesItem final : public Component {
public:
    struct Data {
        const IUnislotItem* Item = nullptr;
        Ptr<UnislotData> SlotData;
        bool Infinity = false; // The infinity text instead of the count.
    };

    static void Describe(Fields<CurrenciesItem>& f);

    void SetData(const Data& data);
    // Its info popup; an entry that has none takes no taps.
    void ActionClick();
    const Data& GetData() const { return _data; }

private:
    bool HasInfo() const;

    Ref<Image> _icon;
    Ref<Label> _count;
    std::string _infinity;
    Ref<ButtonController> _button;
    Data _data;
};

// The currencies view as its presenter sees it.
class ICurrenciesView : public IWindowView {
public:
    virtual void SetBasic(const std::vector<CurrenciesItem::Data>& items) = 0;
    virtual void SetAdvanced(const std::vector<CurrenciesItem::Data>& items) = 0;
};

// Fills the view once, from the configured basic and advanced currencies and items.
class CurrenciesPresenter final : public Object, public IWindowPresenter<ICurrenciesView> {
public:
    // Opens the view in the popup shell, as the header's currencies button does.
    static void Open();

    void OnOpen(ICurrenciesView& view) override;
    void OnClose(ICurrenciesView&) override {}

    static std::vector<CurrenciesItem::Data> GetBasicItems();
    static std::vector<CurrenciesItem::Data> GetAdvancedItems();
};

// What the player holds, in the popup shell: a row of basic currencies, and one of advanced currencies and items.
class CurrenciesPopup final : public PopupContentView<ICurrenciesView> {
public:
    static void Describe(Fields<CurrenciesPopup>& f);

    void SetBasic(const std::vector<CurrenciesItem::Data>& items) override {
        Fill(items, _basicContainer, _basicItems);
    }
    void SetAdvanced(const std::vector<CurrenciesItem::Data>& items) override {
        Fill(items, _advancedContainer, _advancedItems);
    }

    const std::vector<Ref<CurrenciesItem>>& BasicItems() const { return _basicItems; }
    const std::vector<Ref<CurrenciesItem>>& AdvancedItems() const { return _advancedItems; }

    void BeforeOpen() override;

private:
    void Fill(const std::vector<CurrenciesItem::Data>& items, const Ref<SceneObject>& container,
              std::vector<Ref<CurrenciesItem>>& entries);

    Ref<SceneObject> _basicContainer;
    Ref<SceneObject> _advancedContainer;
    SceneObjectLinkSafe _itemPrefab;
    std::string _header;
    std::vector<Ref<CurrenciesItem>> _basicItems;
    std::vector<Ref<CurrenciesItem>> _advancedItems;
};

} // namespace corvane
