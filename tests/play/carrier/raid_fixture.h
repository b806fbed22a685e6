#pragma once

#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/find_carrier_data.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/engine_utils/input/clickable_object.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/carrier/slots/obstacle_slot.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/screens/battle/carrier/gameplay_carrier_ui.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace corvane {

// A raid on one of the sample's carriers, started through the mode manager as the raid's screens will start it. The
// Hard carrier has the Bastion (hammer on a rail) at stage 0, the Citadel (shield and summoner) at stage 1 and the
// Rampart (field, deck gun and core) at stage 2.
class RaidFixture : public testing::Test {
public:
    // Finds a carrier of that complexity, starts the raid on it and waits until its fight and its carrier are there.
    // The owner holds the listeners of the requests.
    static void StartRaid(ClientDriver& client, const Object& owner, MissionComplexity complexity);
    // Once the choice is shown and its markers have faded in, taps the marker of the platform that a player takes on
    // first: the one with the fewest turrets, then the lower level, then the nearer. The platforms after it come in
    // the order that the battle draws. Returns the stage tapped, or -1.
    static int32_t TapTheWeakestMarker(ClientDriver& client, const CarrierBehaviour& carrier);

protected:
    RaidFixture() {
        client.Boot();
        battle = AppController::Gameplay();
    }

    static ConfigId<ModeConfig> RaidMode() { return ConfigId<ModeConfig>(ConfigUtils::IdOf("carrier_modes/Carrier")); }

    void Start(MissionComplexity complexity = MissionComplexity::Hard) {
        StartRaid(client, owner, complexity);
        carrier = battle->Carrier();
    }

    // The one live component of that kind in the world; null when there is none.
    template <class T>
    Ref<T> FindAny() {
        for (const Ref<SceneObject>& root : client.GetWorld().Roots())
            for (const Ref<T>& found : root->template GetComponentsInChildren<T>(Inactive::Include))
                if (found)
                    return found;
        return nullptr;
    }
    template <class T>
    size_t CountActive() {
        size_t count = 0;
        for (const Ref<SceneObject>& root : client.GetWorld().Roots())
            for (const Ref<T>& found : root->template GetComponentsInChildren<T>())
                count += found && found->Node().IsActiveInHierarchy() ? 1 : 0;
        return count;
    }

    Ref<Ship> PlayerShip() const { return battle->Data() ? battle->Data()->PlayerShip : nullptr; }
    // The pilot's ship outlasts whatever the raid throws at it.
    void Immortal() {
        client.WaitUntil([&] { return !!PlayerShip(); });
        PlayerShip()->Body()->ChangeMaxHitpoints(1e9f);
    }

    // Once the choice is shown and its markers have faded in, taps the marker of that stage on the screen.
    void TapMarker(int32_t stage) {
        const Ref<GameplayCarrierUI> ui = FindAny<GameplayCarrierUI>();
        ASSERT_TRUE(ui);
        client.WaitUntil([&] { return ui->Showed() && carrier->ComplexityAnimationFinished(); }, 20);
        const Ref<PlatformComplexityInfo> marker = carrier->PlatformComplexityInfos()[static_cast<size_t>(stage)];
        ASSERT_TRUE(marker && marker->ClickableObject());
        client.Tap(Ref<SceneObject>(&marker->ClickableObject()->Node()));
    }

    // Taps the stage's marker and waits until its fight has begun.
    void Attack(int32_t stage) {
        TapMarker(stage);
        client.WaitUntil([&] { return carrier->CurrentStage() == stage + 1; }, 20);
    }

    // Brings down whatever of the platform's current phase stands, phase after phase, until the platform is destroyed.
    void Destroy(int32_t stage) {
        const Ref<PlatformSlot> slot = carrier->Slots()[static_cast<size_t>(stage)];
        client.WaitUntil(
            [&] {
                for (const Ref<ObstacleSlot>& obstacle : slot->Obstacles())
                    if (obstacle && !obstacle->Dead() && obstacle->Enabled())
                        obstacle->Kill();
                return slot->Dead();
            },
            20);
    }

    // Owns the test's listeners.
    Object owner;
    ClientDriver client;
    Ref<GameplayManager> battle;
    Ref<CarrierBehaviour> carrier;
};

inline void RaidFixture::StartRaid(ClientDriver& client, const Object& owner, MissionComplexity complexity) {
    const Ref<GameplayManager> battle = AppController::Gameplay();
    std::optional<bool> found;
    AppController::Server()->FindCarrier(
        RaidMode(), 1, complexity,
        {&owner, [&](const std::optional<FindCarrierData>& data) { found = data && data->CarrierDescriptor; }});
    client.WaitUntil([&] { return found.has_value(); });
    ASSERT_TRUE(*found);
    std::optional<bool> started;
    AppController::Mode()->StartMission({.Mode = RaidMode(), .Point = 1, .Complexity = complexity}, std::nullopt,
                                        {&owner, [&](bool ok, uint64_t) { started = ok; }});
    client.WaitUntil([&] { return started.has_value(); });
    ASSERT_TRUE(*started);
    client.WaitUntil([&] { return battle->Data() && battle->Data()->State == GameplayState::Started; });
    client.WaitUntil([&] { return !!battle->Carrier(); });
}

inline int32_t RaidFixture::TapTheWeakestMarker(ClientDriver& client, const CarrierBehaviour& carrier) {
    Ref<GameplayCarrierUI> ui;
    for (const Ref<SceneObject>& root : client.GetWorld().Roots())
        if (!ui)
            ui = root->GetComponentInChildren<GameplayCarrierUI>(Inactive::Include);
    EXPECT_TRUE(ui && carrier.Descriptor());
    if (!ui || !carrier.Descriptor())
        return -1;
    client.WaitUntil([&] { return ui->Showed() && carrier.ComplexityAnimationFinished(); }, 20);
    const auto weight = [](const PlatformDescriptor& platform) {
        const auto turrets = std::ranges::count_if(OrEmpty(platform.Turrets), [](ResourceId id) { return id.Valid(); });
        return std::tuple(turrets, platform.Level, platform.Index);
    };
    const PlatformDescriptor* weakest = nullptr;
    for (const PlatformDescriptor& platform : OrEmpty(carrier.Descriptor()->Platforms))
        if (platform.Geometry.Valid() && carrier.IsStageAlive(platform.Index) &&
            (!weakest || weight(platform) < weight(*weakest)))
            weakest = &platform;
    EXPECT_TRUE(weakest) << "a platform to choose";
    if (!weakest)
        return -1;
    const Ref<PlatformComplexityInfo> marker = carrier.PlatformComplexityInfos()[static_cast<size_t>(weakest->Index)];
    EXPECT_TRUE(marker && marker->ClickableObject());
    if (!marker || !marker->ClickableObject())
        return -1;
    client.Tap(Ref<SceneObject>(&marker->ClickableObject()->Node()));
    return weakest->Index;
}

} // namespace corvane
