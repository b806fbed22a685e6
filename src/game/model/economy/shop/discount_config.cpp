/*
 * Works out what remains of a price after discounts. ApplyDiscounts lets Best pick up to four
 * configs, Best filters them through IsAvailable, and the value then runs through GetPriceValue
 * once for each one found. All that is known of the player comes in through DiscountContext.
 */
#include "game/model/economy/shop/discount_config.h"

#include "base/fields/fields.h"
#include "game/model/economy/items/item_data.h"

namespace corvane {

int32_t DiscountConfig::GetPriceValue(int32_t value) const {
    // Multiplied in 64 bits: 30,000,000 at 15 percent is 2,550,000,000 before the division, too
    // much for 32 bits, and 25,500,000 after it.
    return static_cast<int32_t>(int64_t{Value()} * value / 100);
}

void DiscountConfig::Describe(Fields<DiscountConfig>& f) {
    f.With(ConfigTypeId{2501});
    f.Base<ItemConfig>();
    f("Enabled", &DiscountConfig::Enabled);
    f("DiscountTag", &DiscountConfig::DiscountTag);
    f("Discount", &DiscountConfig::Discount);
    f("Condition", &DiscountConfig::Condition);
    f("Global", &DiscountConfig::Global);
    f("Premium", &DiscountConfig::Premium);
}

namespace {

bool IsAvailable(const DiscountConfig& discount, const DiscountContext& context) {
    // Compares addresses, so an equal copy of a config does not count as present.
    const auto same = [&](const Ptr<DiscountConfig>& other) { return other.Get() == &discount; };
    // The config's own Global flag chooses the list to search: a global discount that is merely
    // among the owned ones is not available. A missing condition or a missing Holds function
    // counts as fulfilled.
    const bool present =
        discount.Global ? std::ranges::any_of(context.Global, same) : std::ranges::any_of(context.Owned, same);
    return present && (!discount.Condition || !context.Holds || context.Holds(*discount.Condition));
}

Ptr<DiscountConfig> Best(const std::vector<Ptr<DiscountConfig>>& among, const std::vector<TagConfigLink>& tags,
                         bool premium, const DiscountContext& context) {
    Ptr<DiscountConfig> best;
    for (const Ptr<DiscountConfig>& config : among)
        if (config && std::ranges::find(tags, config->DiscountTag) != tags.end() && config->Premium == premium &&
            IsAvailable(*config, context) && (!best || config->Discount > best->Discount))
            best = config;
    return best;
}

} // namespace

int32_t ApplyDiscounts(const std::vector<TagConfigLink>& tags, int32_t value, const DiscountContext& context) {
    // The order affects the result because each step truncates: 15 less 10 and then 15 percent
    // goes 13, 11, while the reverse goes 12, 10.
    const Ptr<DiscountConfig> found[] = {Best(context.Owned, tags, false, context),
                                         context.Premium ? Best(context.Owned, tags, true, context) : nullptr,
                                         Best(context.Global, tags, false, context),
                                         context.Premium ? Best(context.Global, tags, true, context) : nullptr};
    for (const Ptr<DiscountConfig>& discount : found)
        if (discount)
            value = discount->GetPriceValue(value);
    return value;
}

DiscountData::DiscountData(Ptr<ItemData> item) : Item(std::move(item)) {
    // Reads the member, since the parameter has been moved from. Config is null without an item or
    // when the item is no discount.
    Config = Item ? Item->Config.As<DiscountConfig>() : nullptr;
}

void DiscountData::Describe(Fields<DiscountData>&) {}

namespace {
const Registered<DiscountConfig, DiscountData> registered;
}

} // namespace corvane
