#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"

namespace corvane {

// A box whose contents are a list of rewards with counts. The server holds the rule for opening it; the client only
// previews it.
class QueueBoxConfig final : public ConfigBase {
public:
    class Item final : public Object {
    public:
        IRewardObjectLinkSafe Reward;
        int32_t Count = 1;

        static void Describe(Fields<Item>& f);
    };

    std::optional<std::vector<Ptr<Item>>> Items;
    uint32_t OffsetSalt = 0;
    AbstractGameEventConfigLinkSafe Event;
    QueueBoxConfigLink NormalizeQueueBox;

    static void Describe(Fields<QueueBoxConfig>& f);
};

class QueueBoxManagerConfig final : public ManagerConfig<QueueBoxManagerConfig> {
public:
    class QueueBoxInfo final : public Object {
    public:
        std::optional<std::vector<QueueBoxConfigLinkSafe>> QueueBoxes;
        int32_t PeriodPlayerOffsetLife = 0;

        static void Describe(Fields<QueueBoxInfo>& f);
    };

    std::optional<std::vector<Ptr<QueueBoxInfo>>> QueueBoxInfos;

    static void Describe(Fields<QueueBoxManagerConfig>& f);
};

} // namespace corvane
