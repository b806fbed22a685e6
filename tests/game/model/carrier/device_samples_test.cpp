/*
 * Compiles the game's own assets into a test package, installs a config manager over it in
 * ResourceSystem, and checks that named samples load as the expected C++ type. Devices are loaded
 * through the ObstacleConfig base and compared by their dynamic type. Carrier effects go one step
 * further: the loaded config has to build an effect, and it is that effect's type that is
 * compared. ResourceSystem holds shared state, so the loads must lie between SetConfigs and
 * ReleaseInstance.
 */
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/config_manager.h"
#include "game/ground/content/configs/configs_reader.h"
#include "game/model/battle/effects/carrier/carrier_effects.h"
#include "game/model/battle/effects/carrier/turret_effects.h"
#include "game/model/carrier/devices/obstacle_config.h"
#include "support/paths.h"
#include "support/test_content.h"

#include <gtest/gtest.h>

#include <typeindex>

namespace corvane {
namespace {

// The sample of every device and carrier effect kind loads from the compiled game as its kind.
TEST(DeviceSamples, EachLoadsAsItsKind) {
    TestContent content;
    content.Copy(SourceRoot() / "assets");
    // Stops here on compile errors, since the loads below would then fail for a secondary reason;
    // comparing with an empty vector also prints the errors themselves.
    ASSERT_EQ(content.Compile().Errors, std::vector<std::string>());
    ResourceSystem::SetConfigs(
        Make<ConfigManager>(Make<AssetResolver>(), Make<JsonConfigBaseReader>(content.Package())));
    const std::pair<const char*, std::type_index> devices[] = {
        {"RailHammer", typeid(HammerDeviceConfig)},   {"ShieldGenerator", typeid(ObstacleConfig)},
        {"DrifterBay", typeid(SummonerDeviceConfig)}, {"DeckGun", typeid(GunDeviceConfig)},
        {"HullCore", typeid(ObstacleConfig)},         {"BendField", typeid(ObstacleConfig)}};
    for (const auto& [name, kind] : devices) {
        const Ptr<ObstacleConfig> device =
            ResourceSystem::Load<ObstacleConfig>(ConfigUtils::IdOf(Args("devices/{0}", name)));
        ASSERT_TRUE(device) << name;
        // typeid yields the dynamic type when given a reference to a polymorphic object; given the
        // Ptr it would yield the pointer's own type and tell the kinds apart no more.
        const ObstacleConfig& loaded = *device;
        EXPECT_EQ(std::type_index(typeid(loaded)), kind) << name;
    }
    const Ptr<SummonerDeviceConfig> bay =
        ResourceSystem::Load<ObstacleConfig>(ConfigUtils::IdOf("devices/DrifterBay")).As<SummonerDeviceConfig>();
    // The pointers are tested before the lines below reach through them, so a sample without stats
    // or fire modes fails as a test and does not crash.
    ASSERT_TRUE(bay && bay->Stats && bay->FireModes);
    EXPECT_EQ(bay->Stats->front()->SumObjLink().OrEmpty().size(), 1u);
    EXPECT_EQ(bay->FireModes->front()->MaxShootsAtOnce, 3);

    const std::pair<const char*, std::type_index> effects[] = {
        {"StageChangeFrenzy", typeid(BattleshipStageChangeEffect)},
        {"CarrierStateDown", typeid(CarrierStateDownEffect)},
        {"TurretExtraTime", typeid(CarrierTimeLimitEffect)},
        {"CannonDrill", typeid(CarrierTurretClassIndexEffect)},
        {"PlatformAwake", typeid(PlatformAwakeEffect)},
        {"PlatformDelegate", typeid(PlatformDelegateEffect)},
        {"PlatformShutdown", typeid(PlatformShutdownEffect)},
        {"PlatformStateDown", typeid(PlatformStateDownEffect)},
        {"TurretDeathFrenzy", typeid(TurretDeathDelegateEffect)},
        {"TurretsRally", typeid(TurretsDelegateEffect)},
        {"TurretShutdown", typeid(TurretShutdownEffect)},
        {"TurretStateUp", typeid(TurretStateOffsetEffect)},
        {"TurretPlating", typeid(TurretStatsEffect)},
        {"TurretVengeance", typeid(TurretStatsByDeathEffect)}};
    for (const auto& [name, kind] : effects) {
        const Ptr<EffectConfig> config =
            ResourceSystem::Load<EffectConfig>(ConfigUtils::IdOf(Args("carrier_effects/{0}", name)));
        ASSERT_TRUE(config) << name;
        const Ptr<IEffect> effect = config->MakeEffect();
        // The factory returns the IEffect interface, so a cross cast to Object comes first; typeid
        // on that reference then names the class that was really made.
        const Object& made = *dynamic_cast<Object*>(effect.Get());
        EXPECT_EQ(std::type_index(typeid(made)), kind) << name;
    }
    ResourceSystem::ReleaseInstance();
}

} // namespace
} // namespace corvane
