/*
 * Drives an EffectPlayer by event names and by switching its node on and off, and counts what it
 * takes from the effects pool. The fixture registers an asset manager that serves two templates
 * and a real pool manager, then places the player. Slots name a template by id, and the tests
 * compare the player's own list of attached instances with the pool's count.
 */
#include "game/model/battle/fx/effect_player.h"

#include "game/ground/foundation/pools/pool_manager.h"
#include "game/ground/foundation/pools/pool_manager_config.h"
#include "game/ground/foundation/pools/prefab_pool.h"
#include "game/model/battle/battle_fixture.h"
#include "game/model/battle/held_assets.h"

#include <gtest/gtest.h>

#include <map>

namespace corvane {
namespace {

// A player at (10, 10) with a flash template (id 1) and a ring template (id 2) behind the effects pool.
class EffectPlayerTest : public BattleFixture {
protected:
    EffectPlayerTest() {
        const Ptr<PoolManagerConfig> pools = ResourceSystem::CreateSingleton<PoolManagerConfig>();
        // The field is found by its name and cast from an untyped address, so renaming Default or
        // changing its type is not caught by the compiler and breaks only at run time.
        const FieldInfo* settings = ClassOf<PoolManagerConfig>().FindField("Default");
        static_cast<PoolSettings*>(settings->In(ClassOf<PoolManagerConfig>().AddressOf(*pools)))
            ->CheckVisibilityChecker = false;
        AppController::Set(Service::Of<IAssetManager>(Assets));
        AppController::Set(Service::Of<IPoolManager>(Pools));
        for (const auto& [id, name] : {std::pair(1u, "flash"), std::pair(2u, "ring")}) {
            const Ref<SceneObject> effect = SceneObject::Create(name);
            effect->SetActive(false);
            Assets->Templates[id] = effect;
        }
        // The player is placed last, when the services and templates it works with are already
        // registered.
        Player = Place<EffectPlayer>({10, 10, 0});
    }

    // The effect id has to be a key of Assets->Templates, 1 or 2, for the link to find its
    // template.
    static EffectSlot Slot(std::string event, uint32_t effect, bool inWorld = false, float delay = 0) {
        EffectSlot slot;
        slot._event = std::move(event);
        slot._effectLink = SceneObjectLinkSafe(AssetId<SceneObject>(effect));
        slot._inWorld = inWorld;
        slot._delay = delay;
        return slot;
    }

    int Out() { return Pools->FxPool()->Count(); }

    Ptr<HeldAssets> Assets = Make<HeldAssets>();
    Ptr<PoolManager> Pools = Make<PoolManager>();
    Ref<EffectPlayer> Player;
};

TEST_F(EffectPlayerTest, AnEventSpawnsItsSlotsAttachedOrFreeAndDisablingReturnsTheAttachedOnes) {
    // Fire matches two of the three slots. Both instances count as out of the pool, but only the
    // one not marked inWorld is listed by the player.
    Player->EffectSlots() = {Slot("Fire", 1), Slot("Fire", 2, true), Slot("Land", 1)};
    Player->EventEffectByName("Fire");
    EXPECT_EQ(Out(), 2);
    ASSERT_EQ(Player->SpawnedInstances().size(), 1u);
    const Ref<SceneObject> attached = Player->SpawnedInstances()[0];
    EXPECT_EQ(attached->Parent().Get(), &Player->Node());
    EXPECT_EQ(attached->LocalPosition(), Vector3::Zero);

    Player->Node().SetActive(false);
    EXPECT_TRUE(Player->SpawnedInstances().empty());
    EXPECT_EQ(Out(), 1) << "the free ring lives on by itself";

    // None of these slots is an on-enable one, so switching the node on spawns nothing and the
    // count stays at 1 through the empty event as well.
    Player->Node().SetActive(true);
    Logs.Expect("Event name is null or empty. EffectPlayer from EffectPlayer.EventEffectByName");
    Player->EventEffectByName("");
    EXPECT_EQ(Out(), 1);
}

TEST_F(EffectPlayerTest, EnablingSpawnsTheOnEnableSlotsAndThePreloadSizesByTheSlotsThatShareATemplate) {
    // The node is off while the slots are set, so that switching it on is what finds them.
    Player->Node().SetActive(false);
    Player->EffectSlots() = {Slot("ShieldOnEnable", 1), Slot("Fire", 1), Slot("Land", 2)};
    Player->Node().SetActive(true);
    EXPECT_EQ(Player->SpawnedInstances().size(), 1u);

    Player->Node().SetActive(false);
    // The 3 is an amount per slot: the flash is used by ShieldOnEnable and Fire, 2 * 3 = 6, and
    // the ring by Land alone, 3.
    ASSERT_TRUE(RunToEnd(Player->PreloadEnumerator(3)));
    std::map<std::string, int> made;
    for (const Ptr<PrefabPool>& pool : Pools->FxPool()->PrefabPools())
        made[pool->Prefab()->Name()] = pool->TotalCount();
    EXPECT_EQ(made, (std::map<std::string, int>{{"flash", 6}, {"ring", 3}})) << "two slots share the flash";
}

} // namespace
} // namespace corvane
