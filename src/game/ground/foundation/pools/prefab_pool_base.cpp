#include "game/ground/foundation/pools/prefab_pool_base.h"

namespace corvane {

bool PrefabPoolStat::Admit(int prespawnCount, bool forced) {
    Counter += 1;
    float need = 1;
    if (!forced) {
        // With a count of 0 the ratio is infinite once an instance is out, and before that no number, which costs 1.
        const float ratio = static_cast<float>(ActiveCount) / static_cast<float>(prespawnCount);
        if (ratio <= SpawnThreshold)
            Counter = 1;
        else if (SpawnThreshold > 0 && ratio / SpawnThreshold > 1)
            need = ratio / SpawnThreshold;
        if (Counter < need)
            return false;
    }
    Counter -= need;
    MaxActiveCount = std::max(MaxActiveCount, ++ActiveCount);
    return true;
}

} // namespace corvane
