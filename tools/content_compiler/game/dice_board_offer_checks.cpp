#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/presentation/screens/dice_board/dice_board_offers.h"

namespace corvane {
namespace {

size_t CountOf(const YamlNode* list) {
    return list && list->IsList() ? list->AsList().size() : 0;
}

// How many items the offer store can hold at once: one for each slot, or each ship.
size_t ItemsOf(const YamlNode& store) {
    if (const YamlNode* slots = store.Find("Slots"))
        return CountOf(slots);
    const YamlNode* ships = store.Find("ShipItems");
    return ships && ships->IsMap() ? CountOf(ships->Find("Ships")) : 0;
}

// The augment offers pair the store's items with their pages by index, so a store that can hold more items than the
// offers have pages would leave an item that nothing shows.
class DiceBoardOfferChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        for (const auto& [id, source] : build.Catalogue.All())
            if (source->Class && source->Class->IsA(ClassOf<DedurazudAugOffersPresenterConfig>()) && source->Yaml)
                build.Errors.Try(source->Start(), [&] { Check(build, *source); });
    }

private:
    static void Check(const ContentBuild& build, const ContentSource& source) {
        const YamlNode& record = *source.Yaml;
        const YamlNode* offer = record.Find("OfferConfig");
        if (!offer || !offer->IsScalar() || offer->IsNone())
            return;
        const ContentSource* store = nullptr;
        // A link that names no store has been reported by the field reader.
        try {
            store = &build.Catalogue.Find(*offer, "offer store", [](const ContentSource& candidate) {
                return candidate.Class && candidate.Class->IsA(ClassOf<OfferStoreConfig>());
            });
        } catch (const ContentError&) {
            return;
        }
        if (!store->Yaml)
            return;
        const YamlNode* pages = record.Find("AugOfferParams");
        const size_t items = ItemsOf(*store->Yaml);
        const size_t given = CountOf(pages);
        if (given < items)
            throw ContentError(pages ? pages->Where : (record.Key.empty() ? source.Start() : record.KeyWhere),
                               "the augment offers '{}' have {} AugOfferParams for the {} items of the store '{}'",
                               source.Name.substr(source.Name.rfind('/') + 1), given, items, offer->AsText());
    }
};

const RegisteredContentStep<DiceBoardOfferChecks> checks;

} // namespace
} // namespace corvane
