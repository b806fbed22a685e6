#pragma once

#include "game/ground/content/configs/manager_config.h"

#include <optional>
#include <vector>

namespace corvane {

// What generated opponents are called. The client reads only `Names`; the rest travels with the configs.
class FakePlayersGeneratorConfig final : public ManagerConfig<FakePlayersGeneratorConfig> {
public:
    std::optional<std::vector<std::string>> Names;
    std::optional<std::vector<std::string>> Surnames;
    std::optional<std::vector<std::string>> Countries;
    int16_t AvatarsNumber = 0;
    std::optional<std::vector<std::string>> AvatarUrls;

    static void Describe(Fields<FakePlayersGeneratorConfig>& f);
};

} // namespace corvane
