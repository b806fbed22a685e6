/*
 * Checks the mode manager's record and what it links to: the shop named in
 * ChallengesAutoResetShop, and the slots of the challenge modes in its Modes list. The manager is
 * looked up first, and without one nothing is checked. Its rank table is read once and handed to
 * the slot check of each listed mode. Both checks read the records' YAML directly, so they test
 * for a missing field or a wrong shape before they go deeper, and raise ContentError inside a Try.
 */
#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/stores/store_config.h"
#include "game/model/modes/challenges_mode.h"
#include "game/model/modes/mode_manager_config.h"

#include <map>

namespace corvane {
namespace {

// The record that a link names, when it is of the kind wanted; the field reader reports the rest.
const ContentSource* Named(const ContentCatalogue& catalogue, const YamlNode& node, const ClassInfo& kind) {
    // A failed lookup becomes null, so callers treat a broken link as nothing to check and it is
    // not reported a second time.
    try {
        // The class pointer is tested first because a source may have no class.
        return &catalogue.Find(node, "config",
                               [&](const ContentSource& source) { return source.Class && source.Class->IsA(kind); });
    } catch (const ContentError&) {
        return nullptr;
    }
}

// Returns the first record in the catalogue's order whose class is exactly ModeManagerConfig, or
// null. Sources without YAML are passed over, so callers may dereference the manager's Yaml
// without testing it.
const ContentSource* Manager(const ContentBuild& build) {
    for (const auto& [id, source] : build.Catalogue.All())
        if (source->Yaml && source->Class == &ClassOf<ModeManagerConfig>())
            return source;
    return nullptr;
}

// The ranks that the manager maps to a complexity.
std::map<int64_t, std::string> MappedRanks(const ContentSource& manager) {
    std::map<int64_t, std::string> ranks;
    if (const YamlNode* rows = manager.Yaml->Find("ComplexityRanks"); rows && rows->IsList())
        for (const YamlNode& row : rows->AsList()) {
            // Find is called on map rows only; a row of another shape yields null here and is
            // skipped below.
            const YamlNode* rank = row.IsMap() ? row.Find("Rank") : nullptr;
            const YamlNode* complexity = row.IsMap() ? row.Find("Complexity") : nullptr;
            if (!rank || !complexity)
                continue;
            const std::optional<Rank> value = ParseEnum<Rank>(rank->AsText());
            // Rows with an unknown rank or the complexity None stay out of the map, so a rank's
            // absence means that it gives no complexity, which CheckSlots relies on. If a rank is
            // listed twice, emplace keeps the first row.
            if (value && complexity->AsText() != "None")
                ranks.emplace(static_cast<int64_t>(*value), complexity->AsText());
        }
    return ranks;
}

// A challenge slot spans ranks that each give a complexity: its briefing offers the complexities of its lowest to its
// highest rank, and would offer none otherwise.
void CheckSlots(ContentBuild& build, const ContentSource& mode, const std::map<int64_t, std::string>& ranks) {
    const YamlNode* slots = mode.Yaml->Find("Slots");
    if (!slots || !slots->IsList())
        return;
    for (const YamlNode& slot : slots->AsList()) {
        // Each slot has its own Try, since a throw leaves the lambda at once and would otherwise
        // skip the slots after it.
        build.Errors.Try(slot.Where, [&] {
            const YamlNode* to = slot.IsMap() ? slot.Find("ComplexityTo") : nullptr;
            // A slot without ComplexityTo is taken to end at rank C.
            const std::optional<Rank> toRank = ParseEnum<Rank>(to ? to->AsText() : std::string("C"));
            if (!toRank)
                return;
            // The span counts its highest rank, hence the minus one, and is cut off at 0. With a
            // RankRange of 3, a highest rank of 4 gives 4 - 2 = 2 as the lowest, while a highest
            // rank of 1 gives -1, raised to 0.
            const auto highest = static_cast<int64_t>(*toRank);
            const int64_t lowest =
                std::max<int64_t>(0, highest - (ChallengesModeConfig::ChallengePointParam::RankRange - 1));
            for (const int64_t rank : {lowest, highest})
                if (!ranks.contains(rank))
                    throw ContentError(slot.Where, "the challenge slot's rank {} gives no complexity",
                                       EnumInfoOf(Rank{}).ToString(rank));
        });
    }
}

// The challenges' shop is renewed by its update price, whose currency also fills the bar and opens each chest: without
// a price the bar has no end, and a chest that does not wait for that currency opens at any amount.
void CheckChallengesShop(ContentBuild& build, const ContentSource& manager) {
    // The shop is optional: a manager with no link, or a null one, passes.
    const YamlNode* link = manager.Yaml->Find("ChallengesAutoResetShop");
    if (!link || link->IsNull())
        return;
    build.Errors.Try(link->Where, [&] {
        const ContentSource* shop = Named(build.Catalogue, *link, ClassOf<AutoResetShopConfig>());
        if (!shop || !shop->Yaml)
            return;
        const YamlNode* price = shop->Yaml->Find("UpdatePrice");
        const YamlNode* currency = price && price->IsMap() ? price->Find("CurrencyConfig") : nullptr;
        const YamlNode* value = price && price->IsMap() ? price->Find("Value") : nullptr;
        // Past this test currency is not null, which the chest loop needs when it compares and
        // reports.
        if (!currency || !value || value->AsInteger() <= 0)
            throw ContentError(link->Where, "the challenges' shop {} has no UpdatePrice above 0", shop->Name);
        const YamlNode* blocks = shop->Yaml->Find("Blocks");
        if (!blocks || !blocks->IsList())
            return;
        for (const YamlNode& block : blocks->AsList()) {
            const YamlNode* items = block.IsMap() ? block.Find("Items") : nullptr;
            if (!items || !items->IsList())
                continue;
            for (const YamlNode& item : items->AsList()) {
                const YamlNode* name = item.IsMap() ? item.Find("Item") : nullptr;
                const ContentSource* product =
                    name ? Named(build.Catalogue, *name, ClassOf<ShopItemConfig>()) : nullptr;
                if (!product || !product->Yaml)
                    continue;
                // One row that names the price's currency is enough, whatever the other rows hold.
                // A product without a Condition, or without rows in it, stays unconditioned and is
                // reported.
                bool conditioned = false;
                const YamlNode* condition = product->Yaml->Find("Condition");
                const YamlNode* rows =
                    condition && condition->IsMap() ? condition->Find("CurrencyConditions") : nullptr;
                if (rows && rows->IsList())
                    for (const YamlNode& row : rows->AsList())
                        if (const YamlNode* held = row.IsMap() ? row.Find("CurrencyConfig") : nullptr)
                            conditioned = conditioned || held->AsText() == currency->AsText();
                if (!conditioned)
                    throw ContentError(name->Where, "the challenges' chest {} is not conditioned on {}", product->Name,
                                       currency->AsText());
            }
        }
    });
}

class ChallengeChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        const ContentSource* manager = Manager(build);
        if (!manager)
            return;
        // The shop comes before the test of Modes, so a manager that lists no modes still has its
        // shop checked.
        CheckChallengesShop(build, *manager);
        // Only the modes that the manager lists are flown.
        const std::map<int64_t, std::string> ranks = MappedRanks(*manager);
        const YamlNode* modes = manager->Yaml->Find("Modes");
        if (!modes || !modes->IsList())
            return;
        for (const YamlNode& entry : modes->AsList()) {
            // A listed mode of another kind comes back as null and is skipped, as it has no
            // challenge slots to check.
            const ContentSource* mode = Named(build.Catalogue, entry, ClassOf<ChallengesModeConfig>());
            if (mode && mode->Yaml)
                CheckSlots(build, *mode, ranks);
        }
    }
};

const RegisteredContentStep<ChallengeChecks> checks;

} // namespace
} // namespace corvane
