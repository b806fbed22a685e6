#pragma once

#include "game/economy/items/item_config.h"
#include "game/ui/framework/window_data.h"

namespace corvane {

// The window data that carries one item to the craft popup.
class ItemConfigPopupData final : public WindowData {
public:
    explicit ItemConfigPopupData(Ptr<corvane::ItemConfig> itemConfig) : ItemConfig(std::move(itemConfig)) {}

    Ptr<corvane::ItemConfig> ItemConfig;
};

} // namespace corvane
