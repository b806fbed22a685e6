#pragma once

#include "game/ground/connection/data/rank.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/economy/rewards/roulette_moving_params.h"

#include <optional>
#include <vector>

namespace corvane {

class ShopItemConfigPrice;

struct ModifierListEntry {
    ComplexityModifierConfigLinkSafe Modifier;
    float Weight = 1;

    static void Describe(Fields<ModifierListEntry>& f);
};

// One modifier of an amulet is drawn from each list, by weight.
struct ModifierList {
    std::optional<std::vector<std::optional<ModifierListEntry>>> Items;

    static void Describe(Fields<ModifierList>& f);
};

// A kind of ship equipment with mission modifiers. The server draws an amulet's ship and modifiers; the client only
// shows what can be drawn.
class AmuletConfig final : public ConfigBase {
public:
    std::vector<ShipConfigLinkSafe> Ships;
    std::optional<std::vector<std::optional<ModifierList>>> Modifiers;
    Ptr<ShopItemConfigPrice> ShipRerollPrice;
    // By the number of modifiers chosen: the entry of that number less one, or the last.
    std::optional<std::vector<Ptr<ShopItemConfigPrice>>> ModifierRerollPrices;
    // How the craft screen's roulette moves.
    std::optional<RouletteMovingParams> RouletteMoving;
    corvane::Rank Rank = corvane::Rank::SSS;
    PresenterConfigLinkSafe CraftPresenter;

    // Null with nothing chosen, or without prices.
    Ptr<ShopItemConfigPrice> ModifierRerollPrice(size_t chosen) const;

    static void Describe(Fields<AmuletConfig>& f);
};

} // namespace corvane
