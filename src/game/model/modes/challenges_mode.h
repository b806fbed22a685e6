#pragma once

#include "base/math/random.h"
#include "base/token.h"
#include "game/ground/app/container/manager.h"
#include "game/model/modes/i_mode_factory.h"
#include "game/model/modes/map_mode_data.h"

#include <functional>

namespace corvane {

class IConnectionManager;
class IShipManager;
class ITimeManager;
class LimitConfig;
class ShipConfig;
struct GetChallengeInfoResponse;
struct RerollChallengeShipResponse;

// The daily challenges: a fixed number of slots, each of which the server fills every day with one point of the mode
// and the one ship that may fly it.
class ChallengesModeConfig final : public MultiplyPointMode {
public:
    // The ranks and the free rerolls of one slot.
    class ChallengePointParam final : public Object {
    public:
        // A slot spans at most this many ranks.
        static constexpr int32_t RankRange = 4;

        corvane::Rank ComplexityFrom = corvane::Rank::C;
        corvane::Rank ComplexityTo = corvane::Rank::C;
        // The ships that the server draws the slot's ship from.
        std::optional<std::vector<ShipConfigLinkSafe>> Ships;
        LimitConfigLinkSafe FreeRerollShipDayLimit;

        static void Describe(Fields<ChallengePointParam>& f);

        corvane::Rank MaxRank() const { return ComplexityTo; }
        // Never below C.
        corvane::Rank MinRank() const;
    };

    // By slot index.
    std::optional<std::vector<Ptr<ChallengePointParam>>> Slots;
    int32_t RankRange = 0;

    static void Describe(Fields<ChallengesModeConfig>& f);

    Ptr<IModeData> CreateModeData() override;
};

// Marks the challenges' data for lookups by type.
class IChallengesModeData {
public:
    virtual ~IChallengesModeData() = default;
};

// The server's assignment of the slots for today and tomorrow. Every reader takes tomorrow's values once today's end
// has passed, without a request and without an event; the assignment is asked for again one to two hours later.
class ChallengesModeData final : public MapModeData<ChallengesModeConfig>, public IChallengesModeData {
public:
    struct Slot {
        int32_t CurrentPoint = 0;
        int32_t NextPoint = 0;
        ConfigId<ShipConfig> CurrentShip;
        ConfigId<ShipConfig> NextShip;
    };

    // The earliest and latest refresh after an expiry, in whole seconds.
    static constexpr int32_t RefreshDelayFrom = 3600;
    static constexpr int32_t RefreshDelayTo = 7199;

    ChallengesModeData(Ref<IConnectionManager> connectionManager, Ref<ITimeManager> timeManager,
                       Ref<IShipManager> shipManager, Ptr<ChallengesModeConfig> config,
                       Ptr<IGeneratedPeriod> generatedPeriod);

    DateTime ExpireTime() const;
    TimeSpan TimeToReset() const;
    int32_t SlotCount() const { return static_cast<int32_t>(_slots.size()); }
    // The slots whose point has a result.
    int32_t Completed() const;

    bool IsLockedByShip(const ModePointData* point, MissionComplexity complexity, ShipConfigLink* ship = nullptr,
                        Rank* rank = nullptr) const override;
    bool IsLockedByComplexity(const ModePointData& point, MissionComplexity complexity) const override;
    void Dispose() override;
    void OpenBriefing(const Ptr<ModePointData>& point, MissionComplexity complexity, bool pushCurrentToStack) override;

    // An index outside the slots, or for the four below outside the configured slots, gives null or -1.
    Ptr<ModePointData> GetPointBySlot(int32_t slotIndex) const;
    Ptr<ShipConfig> GetShipForSlot(int32_t slotIndex) const;
    // The player's rank of the slot's ship up to the slot's highest; -1 below its lowest.
    int32_t GetMaxAvailableRankForSlot(int32_t slotIndex) const;
    int32_t GetMinRankForSlot(int32_t slotIndex) const;
    int32_t GetMaxRankForSlot(int32_t slotIndex) const;
    // Asks the server for another ship; `callback` runs once the answer is applied.
    void RerollShip(int32_t slotNumber, std::function<void()> callback = {});
    Ptr<LimitConfig> FreeRerollShipLimit(int32_t slotIndex) const;
    // Whether the player owns a ship of the slot's lowest rank or better that stands in no slot.
    bool CanReroll(int32_t slotIndex) const;

private:
    // The day's values of the slot, by the server's clock now.
    bool NextDay() const;
    int32_t PointOf(const Slot& slot) const { return NextDay() ? slot.NextPoint : slot.CurrentPoint; }
    ConfigId<ShipConfig> ShipOf(const Slot& slot) const { return NextDay() ? slot.NextShip : slot.CurrentShip; }
    const Slot* SlotAt(int32_t slotIndex) const;
    const ChallengesModeConfig::ChallengePointParam* ParamAt(int32_t slotIndex) const;
    // The first slot that holds the point, or -1.
    int32_t SlotOfPoint(int32_t number) const;
    Rank PlayerRank(ConfigId<ShipConfig> ship) const;

    void UpdatePoints();
    void OnInfo(const GetChallengeInfoResponse& response);
    void OnReroll(const RerollChallengeShipResponse& response, const std::function<void()>& callback);

    Ref<IConnectionManager> _connectionManager;
    Ref<ITimeManager> _timeManager;
    Ref<IShipManager> _shipManager;
    std::vector<Slot> _slots;
    DateTime _currentExpireTime;
    DateTime _nextExpireTime;
    Token _updateToken;
    // The refresh's delay is drawn from a source of its own, seeded as the data is made: an answer that lands during
    // a battle draws nothing that the battle would have drawn.
    Random _refreshDelay;
};

// Makes the challenges' data over the managers that it needs. One lives for each scene; the data keeps the managers,
// not the factory.
class ChallengesModeFactory final : public Object, public ISceneInstant, public IModeFactory<ChallengesModeConfig> {
public:
    void Declare(Dependencies& needs) override;

    Ptr<IModeData> Create(Ptr<ChallengesModeConfig> mode) const override;

private:
    Ref<IConnectionManager> _connectionManager;
    Ref<ITimeManager> _timeManager;
    Ref<IShipManager> _shipManager;
};

} // namespace corvane
