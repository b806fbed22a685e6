#include "game/presentation/kit/utility/platform_ui_utility.h"

namespace corvane {

int32_t PlatformUIUtility::GetPlatformIndexByType(BattleshipMenuType type) {
    switch (type) {
    case BattleshipMenuType::Stage1:
    case BattleshipMenuType::GeneratorMiddle: return 0;
    case BattleshipMenuType::Stage2:
    case BattleshipMenuType::GeneratorLeft: return 1;
    case BattleshipMenuType::Stage3:
    case BattleshipMenuType::GeneratorRight: return 2;
    default: return -1;
    }
}

} // namespace corvane
