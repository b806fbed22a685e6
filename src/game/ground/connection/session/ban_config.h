#pragma once

#include "game/ground/content/configs/config_base.h"

namespace corvane {

// What the ban window says for one reason.
class BanConfig final : public ConfigBase {
public:
    std::string Title;
    std::string ReasonMsgKey;

    static void Describe(Fields<BanConfig>& f);
};

} // namespace corvane
