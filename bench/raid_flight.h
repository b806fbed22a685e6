#pragma once

// The raid of the raid figures: the real client with the sample game, in a raid on the sample's Hard carrier, a rival's
// full carrier of three platforms and ten turrets, started from its briefing as a player starts it. The pilot's ship
// flies and fires at the platform that it attacks, whose turrets and devices fire back, and neither the ship nor the
// platform is destroyed, so that the fight stays at its busiest for as long as it is measured. A figure may bring more
// into the fight before its warm-up (bench/raid.cpp brings the battle step's crowd).

#include "flights.h"
#include "support/client/client_driver.h"
#include "swarm.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace corvane {

class CarrierBehaviour;
class GameplayManager;
class IRenderDevice;
class Ship;

class RaidFlight {
public:
    // The Citadel: four turrets of three kinds, where the other platforms have three, with its shield and its summoner.
    static constexpr int32_t BusiestStage = 1;

    // On the local server of its own, or on the one at this address; drawn by no display, ever, if told so, or by this
    // one from the end of the boot. What the figure brings is brought once the ship attacks, before the warm-up.
    explicit RaidFlight(const std::string& serverUrl = {}, bool willDraw = true, IRenderDevice* device = nullptr,
                        const std::function<void(RaidFlight&)>& bring = {});
    ~RaidFlight();
    RaidFlight(const RaidFlight&) = delete;
    RaidFlight& operator=(const RaidFlight&) = delete;

    // While this is set, each frame of Play lands in it, timed on the wall clock with what it allocated, and the hook
    // after it is called outside its time.
    std::vector<FrameRecord>* Frames = nullptr;
    std::function<void()> AfterFrame;

    // swarm::StepsPerRound frames at the battle's fixed rate, the finger moving the ship along a small circle.
    void Play();

    // Throws unless, in the rounds that it plays, the raid is still on, its ship's shots hit the platform within a few
    // rounds and the platform's shots fly, and nothing went wrong.
    void Check();

    // What the raid simulates, as movers of the stock world: each collider, as a disc as large as its bounds, moving
    // as its body does, put back on its start at the period of the bullets that fly, by its side and kind. Each meets
    // there what it meets here: the layers that the battle's matrix lets its layer meet, such as the enemy shots and
    // the four aura areas of each of the crowd's ships, and never a collider of its own body (a ship's aura areas, a
    // platform's parts), nor, as here, one collider without a body another.
    std::vector<swarm::Mover> Movers();

    // The pilot's ship flies up to the middle of the screen, below the platform, and leaves the lower half to what a
    // figure brings, so that nothing stands between its guns and the platform.
    void FlyUp();

    Ref<Ship> PlayerShip() const;
    ClientDriver& Client() { return _client; }

private:
    bool Fighting() const;
    void Start();
    void Attack(int32_t stage);

    size_t _failuresBefore = 0;
    Object _owner;
    ClientDriver _client;
    Ref<GameplayManager> _battle;
    Ref<CarrierBehaviour> _carrier;
    double _hitsOnPlatform = 0;
    Vector2 _anchor;
    Vector2 _finger;
    float _time = 0;
};

} // namespace corvane
