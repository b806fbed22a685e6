// What a ship pools and loads before its battle starts, so that nothing is loaded in the middle of a fight.
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/curves/spline_data.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/model/battle/ai/ai_base.h"
#include "game/model/battle/ai/ai_changers.h"
#include "game/model/battle/ai/path_config.h"
#include "game/model/battle/collectables/preload_helper.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/effects/bonus_config.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/mechanics/abilities/ability_config.h"

#include <algorithm>

namespace corvane {

namespace {

// The AIs that the changers on a ship's own object can give it.
std::vector<AIBaseLink> ChangedAIs(const SceneObject& node) {
    std::vector<AIBaseLink> links;
    // Drops empty links and repeats: items naming the AIs A, B and A again give A, B, so each is
    // pooled once.
    const auto add = [&links](const AIItem& item) {
        if (item.AI && std::ranges::find(links, item.AI) == links.end())
            links.push_back(item.AI);
    };
    // Timer and state items wrap their AIItem in a field, while an animated changer's items are
    // AIItems themselves, hence the separate loops.
    for (const Ref<TimerAIChanger>& changer : node.GetComponents<TimerAIChanger>())
        for (const TimerAIChanger::ChangerItem& item : changer->Items)
            add(item.AI);
    for (const Ref<StateAIChanger>& changer : node.GetComponents<StateAIChanger>())
        for (const StateAIChanger::ChangerItem& item : changer->Items)
            add(item.AI);
    for (const Ref<AnimatedAIChanger>& changer : node.GetComponents<AnimatedAIChanger>())
        for (const AIItem& item : changer->Items)
            add(item);
    return links;
}

} // namespace

// Spreads the loading over many steps: each co_yield waits for a nested routine or for the next
// frame. Bodies come first, then the config's AIs, path and splines, then the mounts and last the
// abilities.
Routine Ship::PreloadEnumerator(int rank, int level, bool isAce, int count) {
    // Holds the ship for as long as the routine lives. The coroutine itself keeps only a bare
    // this, which would dangle if the ship were released between two steps.
    const Ptr<Ship> held(this);
    for (const Ref<corvane::Body>& body : Node().GetComponentsInChildren<corvane::Body>(Inactive::Include))
        if (body)
            co_yield body->PreloadEnumerator(count);
    const Ptr<ShipConfig> config = Config();
    if (config) {
        if (const auto ai = config->DefaultAI.Config()) {
            if (const Ref<IPoolManager> pools = AppController::Pool())
                if (const Ref<SpawnPool> pool = pools->AiPool())
                    pool->EnsurePrefabPool(Ref<SceneObject>(&ai->Node()), count, -1);
            // Only a ship with a default AI pauses here, and it does so even when there was no
            // pool to fill. The pool manager is looked up afresh afterwards, as it may have
            // changed during the pause.
            co_yield NextFrame{};
        }
        // The AIs that its own changers switch to on the way, such as a boss's next phase, are pooled as its own is.
        if (const Ref<IPoolManager> pools = AppController::Pool())
            if (const Ref<SpawnPool> pool = pools->AiPool())
                for (const AIBaseLink& link : ChangedAIs(Node()))
                    if (const auto ai = link.Config())
                        pool->EnsurePrefabPool(Ref<SceneObject>(&ai->Node()), count, -1);
        if (const Ptr<PathConfig> path = config->DefaultPath.Config())
            path->EnsureScaledPath();
        config->DefaultEntrySpline.Preload();
        config->DefaultSpline.Preload();
        co_yield NextFrame{};
    }
    // Iterates over a copy because the loop suspends inside: a change to _slotPoints between two
    // steps would invalidate iterators into the member itself.
    for (const Ref<SlotPoint>& slot : std::vector<Ref<SlotPoint>>(_slotPoints))
        if (slot)
            co_yield slot->PreloadEnumerator(static_cast<corvane::Rank>(rank), level, isAce, count);
    // Stands outside the config block, since without a config PreloadAbilities finds no rank info
    // and ends at once.
    co_yield PreloadAbilities(rank);
}

// Passes the numbers on to the mounts in one go. Nothing suspends here, so the loop walks
// _slotPoints itself, unlike the one in PreloadEnumerator.
void Ship::WantWeapons(int rank, int level, int lives) const {
    for (const Ref<SlotPoint>& slot : _slotPoints)
        if (slot)
            slot->WantWeapons(static_cast<corvane::Rank>(rank), level, lives);
}

Routine Ship::PreloadAbilities(int rank) {
    const Ptr<Ship> held(this);
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    IGameplayContext* context = gameplay ? static_cast<IGameplayContext*>(gameplay->Context().Get()) : nullptr;
    const Ptr<ShipConfig> config = Config();
    // Needs the battle context as well as the config, because the abilities are filtered by it
    // below. Outside a battle nothing is preloaded, rather than everything.
    const Ptr<ItemRankInfo> info = config && context ? config->GetRankInfo(static_cast<corvane::Rank>(rank)) : nullptr;
    if (!info)
        co_return;
    for (const AbilityConfigLink& link : info->AvailableAbilities()) {
        // The ability's config has to be loaded before it can be asked about the mode. What the
        // check saves is the preload of a bonus that this battle can't use.
        const Ptr<AbilityConfig> ability = link.Load();
        if (ability && ability->CheckModeAndComplexity(context))
            co_yield PreloadHelper::PreloadBonus(ability->BonusConfig);
    }
}

// The list is taken by value, so the coroutine holds its own pointer to it while it is suspended.
Routine Ship::PreloadItems(Ptr<SlotList> slots) {
    if (!slots)
        co_return;
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    // Without a gameplay manager or its data this is false, and mates are preloaded like other
    // items.
    const bool noMates = gameplay && gameplay->Data() && gameplay->Data()->DisableMate;
    for (const Ptr<SlotData>& slot : *slots) {
        const Ptr<ItemData> item = slot ? slot->Item : nullptr;
        // With DisableMate set, a mate with a count of 2 is skipped and an item of another slot
        // type with the same count is loaded. A count of 0 skips either. An item without a config
        // can't be told to be a mate, so it stays in.
        if (!item || item->Count() <= 0 || (noMates && item->Config && item->Config->SlotType == ItemSlotType::Mate))
            continue;
        co_yield item->PreloadEnumerator();
    }
}

} // namespace corvane
