#pragma once

#include "base/object.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter.h"

#include <functional>
#include <vector>

namespace corvane {

// What the battle's crystal purchase is opened with: the packs it may sell, and whom to tell whether one was bought.
struct CrystalBuyPresenterParameters : Object, IPresenterParameters {
    std::vector<ShopItemConfigLinkSafe> ShopItems;
    std::function<void(bool)> BuyCallback;
};

} // namespace corvane
