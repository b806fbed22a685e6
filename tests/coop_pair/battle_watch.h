#pragma once

#include "base/object.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace corvane {

class Bullet;
class IStageZone;
class SceneObject;
class Ship;
class StageController;

namespace CoopFlight {

// The partner's ship as the battle knows it, or else the ship that the partner's client spawned here: what the relay
// brought of a ship with the partner's own data.
class PartnerWatch {
public:
    void Follow(const Object& owner);
    bool IsThere() const;

private:
    bool _following = false;
    Ref<SceneObject> _spawned;
};

// What this side's own battle objects show of the shared battle, told as it sees it: the drawn opacity of its own
// bullets and of the partner's, the ids of the stage's first enemy and of the first enemy inside its first zone, each
// enemy that this side's damage kills, and each that goes here by any other way.
class BattleWatch {
public:
    void Follow(const Object& owner);
    // Once a frame while the battle runs.
    void Step();

private:
    struct Spawned {
        Ref<corvane::Ship> Ship;
        bool InFirstZone = false;
    };
    struct Enemy {
        Ref<corvane::Ship> Ship;
        std::unique_ptr<Object> Listener = std::make_unique<Object>();
        bool KilledHere = false;
        // It was linked to the partner's copy, whose messages then reach it.
        bool Linked = false;
    };

    static Ref<StageController> Stage();
    // Whether the zone open now is the stage's first, which it notes when it sees it first.
    bool InFirstZone();
    void Track(const Spawned& spawned);
    // The opacity that a bullet is drawn with: its sprite's, times the factor that its shader values give it.
    static float DrawnAlpha(const Bullet& bullet);
    void TellOpacity();
    // The escapes that count against the battle here and the ids of all that it heard of, its own and the partner's,
    // as "count id id ...", whenever they change.
    void TellCounted();

    static constexpr size_t RoomForSpawns = 64;

    bool _following = false;
    // The spawns of the game's frame, heard within it, and those being tracked after it: the two lists trade places
    // and keep their room, so that the watch takes no memory in the frames that the figures count.
    std::vector<Spawned> _spawned;
    std::vector<Spawned> _tracked;
    std::map<uint64_t, Enemy> _enemies;
    Ptr<IStageZone> _firstZone;
    uint64_t _first = 0;
    uint64_t _zoneFirst = 0;
    bool _idsTold = false;
    bool _opacityTold = false;
    int _frames = 0;
    std::string _counted;
};

// The avatar whose picture the partner panel shows: the partner's as this side knows it, or -1 when the panel shows
// another picture or none.
int32_t PortraitShown();
// The bond's bonuses that a ship holds, by name and in order of name; "-" for none.
std::string BondsOf(const Ref<Ship>& ship);

} // namespace CoopFlight
} // namespace corvane
