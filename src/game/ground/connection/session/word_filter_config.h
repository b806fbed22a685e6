#pragma once

#include "game/ground/content/configs/manager_config.h"

namespace corvane {

// What a nickname may be made of, besides letters and digits, and what it must not say.
class WordFilterConfig final : public ManagerConfig<WordFilterConfig> {
public:
    std::string WhiteSeparators = "._ ";
    std::optional<std::vector<std::string>> BlackWords; // Absent in a file that lists none.

    static void Describe(Fields<WordFilterConfig>& f);
};

} // namespace corvane
