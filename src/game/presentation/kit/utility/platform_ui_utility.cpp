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

BattleshipMenuType PlatformUIUtility::GetStageTypeByIndex(int32_t platformIndex) {
    switch (platformIndex) {
    case 0: return BattleshipMenuType::Stage1;
    case 1: return BattleshipMenuType::Stage2;
    case 2: return BattleshipMenuType::Stage3;
    default: return BattleshipMenuType::None;
    }
}

} // namespace corvane
