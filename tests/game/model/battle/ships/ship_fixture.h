#pragma once

#include "engine/scene/instantiate.h"
#include "game/ground/foundation/dispatcher/main_thread.h"
#include "game/model/battle/ai/ai_base.h"
#include "game/model/battle/held_assets.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/weapon_fixture.h"
#include "game/model/battle/weapons/gun.h"
#include "game/model/coop/network_id.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/mechanics/mechanic_config.h"

namespace corvane {

// A battle with the stat table of one ship kind, whose base values each test chooses, and weapon templates by id: a
// gun that never fires by itself (id 1) and one of a higher rank (id 2).
class ShipFixture : public WeaponFixture {
protected:
    static constexpr uint32_t GunId = 1;
    static constexpr uint32_t StrongGunId = 2;

    ShipFixture() {
        // The timers run in this test's world.
        MainThread::Release();
        AppController::Set(Service::Of<IAssetManager>(Assets));
        Mechanics = ResourceSystem::CreateSingleton<MechanicConfig>();
        StatParam row;
        row.Group = StatGroup::ShipPlayer;
        StatParamRank rankC;
        rankC.StatBonusConfig.MaxLevel = 100;
        row.StatBonuses = std::vector<StatParamRank>{rankC};
        Mechanics->StatParams = {row};
        SetBase(Plain());
        Config->StatGroup = StatGroup::ShipPlayer;
        const Ptr<ItemRankInfo> rank = Make<ItemRankInfo>();
        Config->ItemRankInfo = std::vector<Ptr<ItemRankInfo>>{rank};
        Assets->Templates[GunId] = MakeGun("gun");
        Assets->Templates[StrongGunId] = MakeGun("strong gun");
    }

    ~ShipFixture() override { MainThread::Release(); }

    // The base values of every ship data made after this.
    void SetBase(ParamValues values) { Mechanics->StatParams[0].Base = values; }

    // Hit points 100, all multipliers 1, no rage.
    static ParamValues Plain() {
        ParamValues v;
        v.Hitpoints = 100;
        v.DamageMultiplier = 1;
        v.HiddenDamageMultiplier = 1;
        v.SpecialDamageMultiplier = 1;
        v.SpecialFireRateMultiplier = 1;
        v.IncomingHitpointMultiplier = 1;
        v.BulletSpeedMultiplier = 1;
        return v;
    }

    Ref<SceneObject> MakeGun(const std::string& name) {
        const Ref<SceneObject> node = SceneObject::Create(name, Templates);
        const Ref<Gun> gun = node->AddComponent<Gun>();
        gun->AutoFire = false;
        gun->FireStartDelay = 0;
        gun->DefaultBulletPrefab = Shot;
        return node;
    }

    struct Mount {
        SlotPointType Type = SlotPointType::BaseWeapon;
        SlotKind Kind = SlotKind::None;
        // Rank C and up, levels 0 to 100.
        uint32_t Weapon = GunId;
    };

    // An active ship with a body of 100 hit points and its mounts, parts gathered as for a validated template.
    Ref<Ship> MakeShip(std::vector<Mount> mounts, const std::string& name = "ship", Vector2 at = {50, 50},
                       std::function<void(SceneObject&)> parts = {}) {
        Plan plan;
        plan.Name = name;
        plan.At = at;
        plan.Radius = 0;
        plan.Inactive = true;
        if (parts)
            plan.Before = [parts](SceneObject& node, corvane::Body&) { parts(node); };
        const Made made = Spawn(plan);
        for (const Mount& mount : mounts) {
            const Ref<SceneObject> child = SceneObject::Create("mount", made.Node);
            child->AddComponent<NetworkId>();
            const Ref<SlotPoint> slot = child->AddComponent<SlotPoint>();
            slot->Type = mount.Type;
            slot->Kind = mount.Kind;
            if (mount.Weapon)
                slot->WeaponByLevel = {
                    WeaponBaseByLevel{.MaxLevel = 100, .Prefab = SceneObjectLink(AssetId<SceneObject>(mount.Weapon))}};
            slot->OnPrepare();
        }
        const Ref<Ship> ship = made.Node->AddComponent<Ship>();
        ship->OnPrepare();
        made.Node->SetActive(true);
        return ship;
    }

    ShipSpawnData Spawned(BodyLayer layer = BodyLayer::NormalEnemy, int level = 1) const {
        ShipSpawnData data;
        data.Layer = layer;
        data.SpeedMultiplier = 1;
        data.EffectiveLevel = level;
        data.StageLayer = StageLayer::Player;
        return data;
    }

    void Live(const Ref<Ship>& ship, BodyLayer layer = BodyLayer::NormalEnemy, int level = 1) {
        ship->SetData(Make<ShipData>(Config, false), Spawned(layer, level), nullptr, nullptr);
    }

    Ptr<HeldAssets> Assets = Make<HeldAssets>();
    Ptr<MechanicConfig> Mechanics;
    Ptr<ShipConfig> Config = Make<ShipConfig>();
    Ref<Bullet> Shot = MakeTemplate("shot");
};

} // namespace corvane
