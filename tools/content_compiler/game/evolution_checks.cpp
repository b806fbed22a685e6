/*
 * Refuses evolution ranks that have no price, for ships whose ControlType is Player and for mates.
 * Check walks the catalogue twice: first for the manager config, which gives the set of priced
 * ranks, then for the items whose ItemRankInfo is held against that set. Two walks are needed
 * because an item may come before its manager in the catalogue. An unpriced rank becomes an error
 * at its own place in the item's file.
 */
#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/items/mates/mate_config.h"

#include <set>
#include <string>

namespace corvane {
namespace {

// Without a '/' rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
std::string RecordName(const ContentSource& source) {
    return source.Name.substr(source.Name.rfind('/') + 1);
}

// A null `prices` gives an empty set, so each rank after an item's first is then refused. Ranks
// are compared as text: 2 and 02 differ.
std::set<std::string, std::less<>> Ranks(const YamlNode* prices) {
    std::set<std::string, std::less<>> ranks;
    if (prices)
        for (const YamlNode& price : prices->AsList())
            if (const YamlNode* rank = price.Find("Rank"); rank && rank->IsScalar())
                ranks.insert(rank->Text);
    return ranks;
}

// A ship of the player or a drone evolves into each of its ranks after the first for the price that its manager config
// lists for that rank: a rank without one could not be reached, and the evolution screen could not count the cards it
// takes.
class EvolutionPriceChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        Check<ShipManagerConfig, ShipConfig>(build, [](const YamlNode& ship) {
            const YamlNode* control = ship.Find("ControlType");
            return control && control->IsScalar() && control->Text == "Player";
        });
        Check<MateManagerConfig, MateConfig>(build, [](const YamlNode&) { return true; });
    }

private:
    template <class Manager, class Item>
    static void Check(ContentBuild& build, bool (*players)(const YamlNode&)) {
        std::set<std::string, std::less<>> priced;
        std::string manager;
        for (const auto& [id, source] : build.Catalogue.All())
            if (source->Class == &ClassOf<Manager>() && source->Yaml) {
                priced = Ranks(source->Yaml->Find("EvolutionPrices"));
                manager = source->Name;
            }
        if (manager.empty())
            return;
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (source->Class != &ClassOf<Item>() || !source->Yaml || !players(*source->Yaml))
                continue;
            const YamlNode* ranks = source->Yaml->Find("ItemRankInfo");
            if (!ranks)
                continue;
            bool first = true;
            for (const YamlNode& info : ranks->AsList()) {
                const YamlNode* rank = info.Find("Rank");
                // The order of the tests matters: an entry without a scalar Rank is skipped before
                // the exchange, so it does not use up `first`. With ranks 1, 2, 3 and a price for
                // 2 alone, 1 is skipped, 2 passes and 3 is reported.
                if (!rank || !rank->IsScalar() || std::exchange(first, false))
                    continue;
                build.Errors.Try(rank->Where, [&] {
                    if (!priced.contains(rank->Text))
                        throw ContentError(rank->Where, "'{}' evolves into rank {}, which {} does not price",
                                           RecordName(*source), rank->Text, manager);
                });
            }
        }
    }
};

const RegisteredContentStep<EvolutionPriceChecks> checks;

} // namespace
} // namespace corvane
