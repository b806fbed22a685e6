/*
 * Feeds the widgets of the gallery with sample data once their scene starts. Most components look
 * up the widget on their own object in OnStart and hand it the data in one call, so the object has
 * to carry that widget. The sector page works the other way round: it is given its data through
 * SetData.
 */
#include "game/presentation/scenes/gallery_pages.h"

#include "engine/scene/scene_object.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/kit/widgets/scroll/smart_scroll.h"
#include "game/presentation/screens/shop/price_item_data.h"

namespace corvane {
namespace {

const Registered<GallerySectorPage, GallerySectors, GalleryHours, GalleryProgress, GalleryPrice> registered;

} // namespace

void GallerySectorPage::Describe(Fields<GallerySectorPage>& f) {
    f("Title", &GallerySectorPage::Title).Required();
    f("Detail", &GallerySectorPage::Detail).Required();
}

void GallerySectorPage::SetData(const Ptr<Object>& data) {
    // Counted even when the data is null or no sector, in which case both labels are emptied.
    ++Loads;
    const Ptr<GallerySector> sector = data.As<GallerySector>();
    Title->SetText(sector ? sector->Name : "");
    Detail->SetText(sector ? sector->Threat : "");
}

void GallerySectors::OnStart() {
    const Ref<RoundPageScroll> pager = Node().GetComponent<RoundPageScroll>();
    pager->OnOpen();
    pager->SetData({Make<GallerySector>("Ember Belt", "Raiders, light"), Make<GallerySector>("Glass Reach", "Drones"),
                    Make<GallerySector>("Hollow Gate", "Cruisers, heavy"),
                    Make<GallerySector>("Saffron Deep", "Mines and turrets"),
                    Make<GallerySector>("Last Light", "The flagship")});
}

// The pager is checked here, as it may be gone at teardown; OnStart relies on it.
void GallerySectors::OnDestroy() {
    if (const Ref<RoundPageScroll> pager = Node().GetComponent<RoundPageScroll>())
        pager->OnClose();
}

void GalleryHours::OnStart() {
    std::vector<Ptr<Object>> hours;
    // Runs from 0 to 23, each entry with its text and its number.
    for (int hour = 0; hour < HoursADay; ++hour)
        hours.push_back(Make<SmartScrollValue>(ToText(hour), hour));
    Node().GetComponent<SmartScroll>()->SetData(std::move(hours));
}

void GalleryProgress::Describe(Fields<GalleryProgress>& f) {
    f("Primary", &GalleryProgress::Primary);
    f("Secondary", &GalleryProgress::Secondary);
    f("Max", &GalleryProgress::Max);
}

void GalleryProgress::OnStart() {
    Node().GetComponent<ProgressBar>()->SetData(Primary, Secondary, Max, false);
}

void GalleryPrice::Describe(Fields<GalleryPrice>& f) {
    f("ShopItem", &GalleryPrice::ShopItem).Required();
    f("Count", &GalleryPrice::Count);
    f("Available", &GalleryPrice::Available);
    f("LimitText", &GalleryPrice::LimitText);
}

void GalleryPrice::OnStart() {
    const Ptr<ShopItemConfig> item = ShopItem.Config();
    if (!item)
        return;
    // A count of 0 is priced as one unit, while the price data still gets the 0.
    const Ptr<PriceItemData> price = StorePrices::PriceOf(*item, std::max(Count, 1), false);
    price->Count = Count;
    // A store item that is gone can no longer be bought either.
    price->Available = Available;
    // This can only take the permission away: what PriceOf found not buyable stays so when
    // `Available` is true.
    price->CanBuy = price->CanBuy && Available;
    price->LimitText = LimitText;
    Node().GetComponent<PriceButton>()->SetData(*price);
}

} // namespace corvane
