#pragma once

#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/economy/shop/shop_item_config_price.h"

namespace corvane {

// A point of the track. A token that lands here moves on to MoveToNumber, if that is another point.
class GameBoardPoint final : public Object {
public:
    int16_t Number = 0;
    int16_t MoveToNumber = 0;
    std::vector<IRewardObjectLinkSafe> Rewards;

    static void Describe(Fields<GameBoardPoint>& f);
};

// A die: the steps on each face, used up to a lap of the track. Only the server rolls.
class GameCube final : public Object {
public:
    std::vector<int32_t> Faces;
    int32_t cycleTo = 0;

    static void Describe(Fields<GameCube>& f);
};

// A dice-board event: a track of points with rewards, the dice, the rule of the event and what a roll costs.
class GameBoardConfig final : public ConfigBase {
public:
    std::vector<Ptr<GameBoardPoint>> Points;
    std::vector<Ptr<GameCube>> Cube;
    RuleConfigLinkSafe Rule;
    // A roll names the price that it pays by its index here.
    std::vector<Ptr<ShopItemConfigPrice>> Price;
    int32_t ExpireWarningOffset = 0; // Seconds; only stored.

    // Null for a number that no point has.
    Ptr<GameBoardPoint> Point(int32_t number) const;

    static void Describe(Fields<GameBoardConfig>& f);
};

} // namespace corvane
