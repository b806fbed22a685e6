#pragma once

#include "game/ground/windows/window_data.h"
#include "game/model/economy/items/item_config.h"

namespace corvane {

// The window data that carries one item to the craft popup.
class ItemConfigPopupData final : public WindowData {
public:
    explicit ItemConfigPopupData(Ptr<corvane::ItemConfig> itemConfig) : ItemConfig(std::move(itemConfig)) {}

    Ptr<corvane::ItemConfig> ItemConfig;
};

} // namespace corvane
