#pragma once

#include "base/ordered_map.h"
#include "game/ground/connection/data/carrier_descriptor.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/connection/data/mission_result_data.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/battle/controller/ship_slot_data.h"

#include <optional>
#include <vector>

namespace corvane {

class IRewardObject;
class IUserInfo;
class ModePointData;
class ShipData;
class ShipPreset;

// The co-operative state of a flight. A solo battle starts as Single, a co-operative one as NotSet.
enum class CoopStatus : int32_t {
    NotSet = 0,
    Single = 1,
    NotConnected = 2,
    RemoteNotConnected = 3,
    ConnectionLost = 4,
    RemoteConnectionLost = 5,
    RemoteQuit = 6,
    Quit = 7,
    Normal = 8,
};
CORVANE_ENUM(CoopStatus, NotSet, Single, NotConnected, RemoteNotConnected, ConnectionLost, RemoteConnectionLost,
             RemoteQuit, Quit, Normal)

// How often one tag was met in a battle.
struct ResultTagItem {
    TagConfigLink Tag;
    int32_t Count = 0;
};

namespace ResultTagItemHelper {
// Counts one more of the tag: the first item of it goes up, or a new one is added at the end. Nothing happens
// without a list or a tag.
void AddTag(std::optional<std::vector<ResultTagItem>>& list, const TagConfigLink& tag);
} // namespace ResultTagItemHelper

// Boosters used from the stock brought along, boosters gained in the battle, and drone abilities.
struct UsedBoosterItem {
    int32_t Count = 0;
    int32_t GameplayCount = 0;
    int32_t MateCount = 0;
};

using ShipSlots = OrderedMap<int32_t, ShipSlotData>;

// What the quests, the modes and the debriefing read of a finished battle.
class IMissionResult {
public:
    virtual ~IMissionResult() = default;

    virtual bool IsVictory() const = 0;
    virtual bool FirstPass() const = 0;
    virtual Ptr<ModePointData> Point() const = 0;
    virtual MissionComplexity Complexity() const = 0;
    virtual int32_t Chapter() const = 0;
    virtual Ptr<ShipPreset> LocalShip() const = 0;
    virtual const std::optional<ShipSlots>& LocalSlots() const = 0;
    virtual const std::optional<std::vector<ConfigId<ShipConfig>>>& LocalShipConfigIds() const = 0;
    virtual const std::optional<std::vector<ConfigId<ShipConfig>>>& RemoteShipConfigIds() const = 0;
    virtual Ptr<ShipData> RemoteShip() const = 0;
    virtual const std::optional<ShipSlots>& RemoteSlots() const = 0;
    virtual Ptr<IUserInfo> RemoteUserInfo() const = 0;
    virtual Ptr<IUserInfo> Enemy() const = 0;
    virtual bool Master() const = 0;
    virtual int32_t LastCarrierRating() const = 0;
    virtual const WireArray<std::optional<PlatformInfo>>& PlatformData() const = 0;
    virtual const std::optional<CarrierDescriptor>& Carrier() const = 0;
    virtual ConfigId<TournamentLeagueConfig> TournamentLeague() const = 0;
    virtual const WireArray<ClientQuestInfo>& CompletedGameplayQuests() const = 0;
    virtual void SetCompletedGameplayQuests(WireArray<ClientQuestInfo> quests) = 0;
};

// The outcome of a battle as the battle gathered it. Whoever holds it owns it; nothing in it leads back to the
// battle. The figures are the score's own, in its units.
class MissionResult final : public Object, public IMissionResult {
public:
    float Distance = 0;
    WireArray<int32_t> Scores;
    int32_t Coins = 0;
    int32_t TechCoins = 0;
    int32_t Spawns = 0;
    int32_t Kills = 0;
    int32_t Deaths = 0;
    float Damages = 0;
    float PlayerDamage = 0;
    float Heal = 0;
    uint64_t FlightId = 0;
    CoopStatus CoopState = CoopStatus::NotSet;
    // Absent unless the battle was won in a mode that gives them.
    std::optional<std::vector<Ptr<IRewardObject>>> Rewards = std::vector<Ptr<IRewardObject>>();
    UsedBoosterItem Overdrive;
    std::optional<std::vector<ResultTagItem>> Enemies = std::vector<ResultTagItem>();
    std::optional<std::vector<ResultTagItem>> Collectables = std::vector<ResultTagItem>();
    int32_t CarrierGearScore = 0;
    int32_t ShipGearScore = 0;
    std::optional<OrderedMap<ConfigId<TagConfig>, int32_t>> CustomCounters;

    explicit MissionResult(uint64_t flightId) : FlightId(flightId) {}

    bool IsVictory() const override { return _isVictory; }
    void SetIsVictory(bool value) { _isVictory = value; }
    bool FirstPass() const override { return _firstPass; }
    void SetFirstPass(bool value) { _firstPass = value; }
    Ptr<ModePointData> Point() const override { return _point; }
    void SetPoint(Ptr<ModePointData> point) { _point = std::move(point); }
    MissionComplexity Complexity() const override { return _complexity; }
    void SetComplexity(MissionComplexity value) { _complexity = value; }
    int32_t Chapter() const override { return _chapter; }
    void SetChapter(int32_t value) { _chapter = value; }
    Ptr<ShipPreset> LocalShip() const override { return _localShip; }
    void SetLocalShip(Ptr<ShipPreset> preset) { _localShip = std::move(preset); }
    const std::optional<ShipSlots>& LocalSlots() const override { return _localSlots; }
    void SetLocalSlots(std::optional<ShipSlots> slots) { _localSlots = std::move(slots); }
    const std::optional<std::vector<ConfigId<ShipConfig>>>& LocalShipConfigIds() const override { return _localShips; }
    void SetLocalShipConfigIds(std::optional<std::vector<ConfigId<ShipConfig>>> ids) { _localShips = std::move(ids); }
    const std::optional<std::vector<ConfigId<ShipConfig>>>& RemoteShipConfigIds() const override {
        return _remoteShips;
    }
    void SetRemoteShipConfigIds(std::optional<std::vector<ConfigId<ShipConfig>>> ids) { _remoteShips = std::move(ids); }
    Ptr<ShipData> RemoteShip() const override { return _remoteShip; }
    void SetRemoteShip(Ptr<ShipData> ship) { _remoteShip = std::move(ship); }
    const std::optional<ShipSlots>& RemoteSlots() const override { return _remoteSlots; }
    void SetRemoteSlots(std::optional<ShipSlots> slots) { _remoteSlots = std::move(slots); }
    Ptr<IUserInfo> RemoteUserInfo() const override { return _remoteUserInfo; }
    void SetRemoteUserInfo(Ptr<IUserInfo> user) { _remoteUserInfo = std::move(user); }
    Ptr<IUserInfo> Enemy() const override { return _enemy; }
    void SetEnemy(Ptr<IUserInfo> user) { _enemy = std::move(user); }
    bool Master() const override { return _master; }
    void SetMaster(bool value) { _master = value; }
    int32_t LastCarrierRating() const override { return _lastCarrierRating; }
    const WireArray<std::optional<PlatformInfo>>& PlatformData() const override { return _platformData; }
    void SetPlatformData(WireArray<std::optional<PlatformInfo>> platforms) { _platformData = std::move(platforms); }
    const std::optional<CarrierDescriptor>& Carrier() const override { return _carrier; }
    void SetCarrier(std::optional<CarrierDescriptor> carrier) { _carrier = std::move(carrier); }
    ConfigId<TournamentLeagueConfig> TournamentLeague() const override { return _tournamentLeague; }
    void SetTournamentLeague(ConfigId<TournamentLeagueConfig> league) { _tournamentLeague = league; }
    const WireArray<ClientQuestInfo>& CompletedGameplayQuests() const override { return _quests; }
    void SetCompletedGameplayQuests(WireArray<ClientQuestInfo> quests) override { _quests = std::move(quests); }

    // The record that goes to the server. Drones of the slots are looked up with the mate manager, when there is one.
    MissionResultData ToData() const;
    // The ships and slots, for a look at a result in the console.
    std::string LogText() const;
    void Log() const;

private:
    bool _isVictory = false;
    bool _firstPass = false;
    Ptr<ModePointData> _point;
    MissionComplexity _complexity = MissionComplexity::None;
    int32_t _chapter = 0;
    Ptr<ShipPreset> _localShip;
    std::optional<ShipSlots> _localSlots;
    std::optional<std::vector<ConfigId<ShipConfig>>> _localShips;
    std::optional<std::vector<ConfigId<ShipConfig>>> _remoteShips;
    Ptr<ShipData> _remoteShip;
    std::optional<ShipSlots> _remoteSlots;
    Ptr<IUserInfo> _remoteUserInfo;
    Ptr<IUserInfo> _enemy;
    bool _master = true;
    int32_t _lastCarrierRating = 0;
    WireArray<std::optional<PlatformInfo>> _platformData;
    std::optional<CarrierDescriptor> _carrier;
    ConfigId<TournamentLeagueConfig> _tournamentLeague;
    WireArray<ClientQuestInfo> _quests;
};

} // namespace corvane
