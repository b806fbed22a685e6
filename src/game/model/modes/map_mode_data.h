#pragma once

#include "game/model/modes/mode_data.h"

namespace corvane {

// One chapter of one map: the points from its first to its last number.
class ModeChapterData final : public Object {
public:
    static const std::vector<Ptr<ModeChapterData>> EmptyArray;

    ModeChapterData(int32_t chapter, int32_t firstPoint, int32_t lastPoint)
        : Chapter(chapter), FirstPoint(firstPoint), LastPoint(lastPoint) {}

    const int32_t Chapter;
    const int32_t FirstPoint;
    const int32_t LastPoint;

    bool Contains(int32_t number) const { return FirstPoint <= number && number <= LastPoint; }
};

// A mode shaped as a map: numbered points, played one after another, grouped in chapters. The points and chapters
// are built once; only the points' server state changes. The last and next points are kept until a point changes.
class MapModeDataBase : public ModeDataBase {
public:
    MapModeDataBase(Ptr<MultiplyPointMode> config, Ptr<IGeneratedPeriod> generatedPeriod);

    const std::vector<Ptr<ModePointData>>& Points() const override { return _points; }
    const std::vector<Ptr<ModeChapterData>>& Chapters() const override { return _chapters; }
    int32_t GetStars(int32_t chapter) const override;
    int32_t GetMaxStars(int32_t chapter) const override;
    Ptr<ModePointData> LastPoint() const override;
    Ptr<ModePointData> NextPoint() const override;
    std::vector<IMissionRewardObjectLinkSafe> GetDefaultMissionRewards(ModePointType type) const override;
    Ptr<ModePointData> GetPointData(int32_t pointNumber) const override;
    Ptr<ModePointData> GetNextPointDataInternal(const ModePointData* point) const override;
    int32_t GetChapterInternal(const ModePointData& point) const override;
    bool IsLockedByPoint(const ModePointData& point) const override;

    // The point of the chapter most worth playing for stars: the lowest result first, then the lowest number.
    Ptr<ModePointData> FindFirstNotCompletedModePoint(int32_t chapter) const;
    // The same among the points that wait only for a better rank of a ship that the player owns.
    Ptr<ModePointData> FindFirstNotCompletedModePointRequiredEvoluteShip(int32_t chapter) const;

private:
    void OnPointChangeEvent(ModePointData& point);
    bool HasChapter(int32_t chapter) const;
    std::vector<Ptr<ModePointData>> InChapter(int32_t chapter) const;
    // The chapter number of a point through the lock points it waits for; a cycle of them gives 0.
    int32_t ChapterThroughLocks(const ModePointData& point, int depth) const;

    Ptr<MultiplyPointMode> _mapConfig;
    Ptr<ModePointData> _firstPoint;
    mutable Ptr<ModePointData> _lastPoint;
    mutable bool _lastPointKnown = false;
    mutable Ptr<ModePointData> _nextPoint;
    std::vector<Ptr<ModeChapterData>> _chapters;
    std::vector<Ptr<ModePointData>> _points;
};

template <class TConfig>
class MapModeData : public MapModeDataBase {
public:
    MapModeData(Ptr<TConfig> config, Ptr<IGeneratedPeriod> generatedPeriod)
        : MapModeDataBase(config, std::move(generatedPeriod)), _typedConfig(std::move(config)) {}

    const TConfig& TypedConfig() const { return *_typedConfig; }

private:
    Ptr<TConfig> _typedConfig;
};

} // namespace corvane
