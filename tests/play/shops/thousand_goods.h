/*
 * Builds sample content in which a generated store of a thousand goods stands beside HangarStore,
 * from two new YAML texts and two patched copies of files read from the source tree. The variant
 * is made on the first call and shared by later ones, while the store's id can be had without it.
 */
#pragma once

#include "game/ground/content/configs/config_base.h"
#include "game/model/economy/stores/store_config.h"
#include "play/content/sample_variant.h"
#include "support/paths.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <string>

namespace corvane {

// A sample whose shop has a second store of a thousand goods, all of them for sale at once.
inline const SampleVariant& ThousandGoods() {
    static const SampleVariant game = [] {
        std::string goods = "type: ShopItemConfig\nrecords:\n";
        std::string pool;
        for (int index = 0; index < 1000; ++index) {
            // Index 7 gives BulkGood0007 with the key bulk_good_0007 at 17 Coins. Doubled braces
            // come out as single ones.
            goods +=
                fmt::format("  BulkGood{0:04}: {{Key: bulk_good_{0:04}, Reward: CoinPouch, Price: {{CurrencyConfig: "
                            "Coins, Value: {1}}}}}\n",
                            index, 10 + index);
            pool += fmt::format("          - {{Item: BulkGood{0:04}}}\n", index);
        }
        const std::string store = "records:\n  BulkStore:\n    type: StoreConfig\n    Title: store_hangar_title\n"
                                  "    ShopCurrencyShow: Coins\n    ResetLimitConfig: HangarStoreDay\n"
                                  "    Blocks:\n      - Max: 1000\n        Items:\n" +
                                  pool + "    MaxUsageCount: 3\n";
        const auto read = [](const char* name) {
            std::ifstream file(SourceRoot() / "assets" / name);
            std::stringstream text;
            text << file.rdbuf();
            return text.str();
        };
        std::string shop = read("configs/ShopManagerConfig.yaml");
        // 26 is the length of the text searched for, as 21 is below; change them together. If the
        // asset no longer holds the text, find gives npos and replace throws std::out_of_range.
        shop.replace(shop.find("ShopConfigs: [HangarStore]"), 26, "ShopConfigs: [HangarStore, BulkStore]");
        std::string offers = read("configs/OfferManagerConfig.yaml");
        offers.replace(offers.find("Stores: [HangarStore,"), 21, "Stores: [HangarStore, BulkStore,");
        return SampleVariant({{"configs/bulk_goods.yaml", goods},
                              {"configs/bulk_store.yaml", store},
                              {"configs/ShopManagerConfig.yaml", shop},
                              {"configs/OfferManagerConfig.yaml", offers}});
    }();
    return game;
}

inline ConfigId<AbstractStoreConfig> ThousandGoodsStore() {
    // The file's name without its extension, then the record's name.
    return ConfigId<AbstractStoreConfig>(ConfigUtils::IdOf("bulk_store/BulkStore"));
}

} // namespace corvane
