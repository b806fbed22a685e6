#pragma once

#include "base/callback.h"
#include "base/error.h"
#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/connection/data/rank.h"
#include "game/ground/content/configs/config_link.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/modes/mission_data.h"

#include <vector>

namespace corvane {

class GameMissionConfig;
class IGeneratedPeriod;
class IItemSource;
class ItemConfig;
class ModeConfig;
class ModeChapterData;
class ModePointCondition;
class ModePointConfig;
class ModePointData;
class PowerUpConfig;
class ShipData;
class ShopItemConfigPrice;
enum class ModePointType : int32_t;

// The runtime state of one mode: its points with the server's progress, its chapters and stars, and the rules that
// lock a point.
class IModeData {
public:
    virtual ~IModeData() = default;

    // With this mode, whenever its state changes.
    Signal<IModeData&> ChangeEvent;

    virtual Ptr<ModeConfig> Config() const = 0;
    virtual bool Available() const = 0;
    virtual Ptr<ModePointData> GetPointData(int32_t point) const = 0;
    virtual const std::vector<Ptr<ModePointData>>& Points() const = 0;
    virtual IGeneratedPeriod& GeneratedPeriod() const = 0;
    virtual const std::vector<Ptr<ModeChapterData>>& Chapters() const = 0;
    // The last point completed, or null.
    virtual Ptr<ModePointData> LastPoint() const = 0;
    // The point to play next, or null.
    virtual Ptr<ModePointData> NextPoint() const = 0;
    virtual std::vector<IMissionRewardObjectLinkSafe> GetDefaultMissionRewards(ModePointType type) const = 0;
    virtual bool IsPointAvailable(const ModePointData& point, MissionComplexity complexity) const = 0;
    virtual bool IsLockedByPoint(const ModePointData& point) const = 0;
    // A null point is locked. The ship and rank that the point needs go to the out values when given.
    virtual bool IsLockedByShip(const ModePointData* point, MissionComplexity complexity,
                                ShipConfigLink* ship = nullptr, Rank* rank = nullptr) const = 0;
    // A battle of this mode is about to start.
    virtual void StartGameplay() = 0;
    // The stars earned on the mode's points, only those of the chapter when it is not 0.
    virtual int32_t GetStars(int32_t chapter) const = 0;
    virtual int32_t GetMaxStars(int32_t chapter) const = 0;
    // Where the mode offers the item, or null.
    virtual Ptr<IItemSource> GetItemSource(const Ptr<ItemConfig>& config) const = 0;
    // The enemy level of a battle of the mission at the point.
    virtual int32_t GetStageLevel(int32_t point, const GameMissionConfig& mission,
                                  MissionComplexity complexity) const = 0;
};

// What a point asks of its mode, so that each mode can answer in its own way.
class IModeImplementation : public IModeData {
public:
    // The ship that the player flies at the point: its lock ship, or the current one; null while locked by ship.
    virtual Ptr<ShipData> GetPlayerShipData(const ModePointData* point, MissionComplexity complexity) const = 0;
    virtual Ptr<ModePointData> GetNextPointData(const ModePointData* point) const = 0;
    virtual GameMissionConfigLink GetConfigMission(const ModePointData& point) const = 0;
    virtual int32_t GetChapter(const ModePointData& point) const = 0;
    // The carrier core level that the point needs.
    virtual int32_t UnlockCoreLevel(const ModePointData& point) const = 0;
    // The ids of the modifiers of a battle at the point: the mode's that apply, then the point's own.
    virtual std::vector<ConfigId<class ComplexityModifierBaseConfig>>
    GetModifiers(const ModePointData& point, MissionComplexity complexity) const = 0;
    virtual std::string GetTitle(const ModePointData& point) const = 0;
    virtual std::string GetDescription(const ModePointData& point) const = 0;
    virtual void OpenBriefing(const Ptr<ModePointData>& point, MissionComplexity complexity,
                              bool pushCurrentToStack) = 0;
};

// One chapter of the stars, over every mode that counts stars.
class ChapterData final : public Object {
public:
    explicit ChapterData(int32_t chapter) : Chapter(chapter) {}

    const int32_t Chapter;

    bool Locked() const { return _locked; }
    int32_t Stars() const { return _stars; }
    int32_t MaxStars() const { return _maxStars; }

    void Recalculate(const std::vector<Ref<IModeData>>& modesForStar, int32_t currentChapter);

private:
    bool _locked = false;
    int32_t _stars = 0;
    int32_t _maxStars = 0;
};

// The game's modes, fed with the server's progress.
class IModeManager : public IManager {
public:
    // With the mode config of a mission that starts, and of one whose local result arrived.
    Signal<const Ptr<ModeConfig>&> ModeMissionStartEvent;
    Signal<const Ptr<ModeConfig>&> ModeMissionFinishEvent;

    // In config order.
    virtual std::vector<Ref<IModeData>> Modes() const = 0;
    virtual bool Cheating() const = 0;
    virtual void SetCheating(bool cheating) = 0;
    virtual bool HasResult() const = 0;
    virtual bool LastVictoryResult() const = 0;
    // Null for a mode that the manager does not hold.
    virtual Ref<IModeData> Mode(ConfigId<ModeConfig> configId) const = 0;
    // The first mode of that kind of play, or null.
    virtual Ref<IModeData> ModeOfType(int32_t gameplayType) const = 0;
    virtual Ptr<ShopItemConfigPrice> GetPrice(const ModePointData& point, MissionComplexity complexity,
                                              bool helper) const = 0;
    virtual Ptr<ModeConfig> GetAvailableModeConfig(int32_t coreLevel) const = 0;
    virtual bool Check(const ModePointCondition& condition) const = 0;
    // The number of the story's last completed point, 0 when none.
    virtual int Progress() const = 0;
    // The player's current story chapter.
    virtual int32_t Chapter() const = 0;
    virtual Ptr<ChapterData> GetChapter(int32_t chapter) const = 0;
    virtual const std::vector<Ptr<ChapterData>>& Chapters() const = 0;
    // The first mode's that offers the item, in config order.
    virtual Ptr<IItemSource> GetItemSource(const Ptr<ItemConfig>& config) const = 0;

    // Asks the server to start a flight once the mode is available, the point exists, the player can pay and has a
    // ship for it. The callback hears whether the server took it and the co-op flight id; a refused check calls it
    // with (false, 0) and sends nothing. The battle itself starts only with the server's pushed start.
    virtual void StartMission(const StartMissionInfo& info,
                              std::optional<std::vector<ConfigId<PowerUpConfig>>> powerUps,
                              Callback<void(bool, uint64_t)> callback) = 0;
    // The same against the attack recorded as the flight, with no price to pay.
    virtual void StartRevengeMission(const StartMissionInfo& info, uint64_t flightId,
                                     Callback<void(bool, uint64_t)> callback) = 0;

    // Typed; null when absent, and an error when the mode's data is of another type.
    template <class T>
    Ref<T> ModeAs(ConfigId<ModeConfig> configId) const {
        return Cast<T>(Mode(configId));
    }
    template <class T, class E>
        requires std::is_enum_v<E>
    Ref<T> ModeAs(E gameplayType) const {
        return Cast<T>(ModeOfType(static_cast<int32_t>(gameplayType)));
    }

private:
    template <class T>
    static Ref<T> Cast(const Ref<IModeData>& mode) {
        if (!mode)
            return {};
        Ref<T> typed = mode.template As<T>();
        if (!typed)
            throw StateError("The mode's data is of another type");
        return typed;
    }
};

} // namespace corvane
