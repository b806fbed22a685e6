#pragma once

#include "game/ground/connection/data/model/profile_records.h"

// The raid logs that the server reports: raids by the player on other carriers, and raids on the player's own.

namespace corvane {

// Two bits for each stage of a raided carrier: bit 2i is set when the platform of stage i was destroyed, bit 2i + 1
// when stage i had a platform that took part. Stage indexes wrap at 16.
class PlatformDestroyedInfo {
public:
    static constexpr auto StoredAs() { return &PlatformDestroyedInfo::_value; }

    constexpr PlatformDestroyedInfo() = default;
    constexpr explicit PlatformDestroyedInfo(int32_t value) : _value(value) {}
    constexpr explicit operator int32_t() const { return _value; }
    auto operator<=>(const PlatformDestroyedInfo&) const = default;

    bool PlatformDestroyed(int32_t index) const { return Bit(2 * Stage(index)); }
    bool PlatformActive(int32_t index) const { return Bit(2 * Stage(index) + 1); }
    // Over the stages 0 to stageCount - 1, which is the carrier mechanics' MaxStageCount.
    int32_t DestroyedPlatformCount(int32_t stageCount) const;
    int32_t ActivePlatformCount(int32_t stageCount) const;

    std::string ToString() const;

private:
    static constexpr int32_t StageCount = 16;
    static int32_t Stage(int32_t index) { return ((index % StageCount) + StageCount) % StageCount; }
    bool Bit(int32_t bit) const { return (static_cast<uint32_t>(_value) >> bit) & 1u; }

    int32_t _value = 0;
};

// What a revenge won back.
class RevengeResult {
public:
    int32_t RevengedGold = 0;
    int32_t RevengedTechPoints = 0;

    // The platforms destroyed in the revenge. One that was never read holds an empty set.
    const PlatformDestroyedInfo& RevengedPlatforms() const { return _revengedPlatforms; }
    void SetRevengedPlatforms(PlatformDestroyedInfo platforms) { _revengedPlatforms = platforms; }

    static void Describe(Fields<RevengeResult>& f);

private:
    PlatformDestroyedInfo _revengedPlatforms;
};

// One raid, by the player or on the player. The server tags each entry with its class.
struct PVPLogMission : Object {
    std::optional<server_data::PlayerData> Enemy; // The other player.
    DateTime Timestamp;
    PlatformDestroyedInfo DestroyedPlatforms;
    int32_t RobbedGold = 0;
    int32_t RobbedTechPoints = 0;

    static void Describe(Fields<PVPLogMission>& f);

protected:
    PVPLogMission() = default;
};

// A raid that the player made.
struct PVPLogAttack : PVPLogMission {
    static void Describe(Fields<PVPLogAttack>& f);
};

// A raid on the player's carrier, for which the player may take revenge until MaxRevengeTime.
struct PVPDefenceLogMission : PVPLogMission {
    int64_t FlightId = 0; // The revenge event names the entry by it.
    DateTime MaxRevengeTime;
    bool Revenged = false;
    std::optional<corvane::RevengeResult> RevengeResult;

    static void Describe(Fields<PVPDefenceLogMission>& f);
};

} // namespace corvane
