#pragma once

#include "game/model/modes/game_event_mode_config.h"

namespace corvane {

class Condition;
class ShopItemConfigPrice;

// What the universal event and its tutorial share: the complexity at which each point is flown, how story progress
// shifts its enemy level, and the story point types that anchor that level.
class BaseUniversalEventModeConfig : public GameEventModeConfig {
public:
    // An inclusive range of story progress and the shift of the enemy level within it.
    class StageLevelOffsetInfo final : public Object {
    public:
        int16_t MinProgress = 0;
        int16_t MaxProgress = 0;
        int32_t StageLevelOffset = 0; // May be negative.

        static void Describe(Fields<StageLevelOffsetInfo>& f);
    };

    // One point of the mode.
    class ComplexityInfo final : public Object {
    public:
        int32_t Number = 0;
        // The first range that holds the progress applies.
        std::optional<std::vector<Ptr<StageLevelOffsetInfo>>> StageLevelOffsetTable;
        MissionComplexity Complexity = MissionComplexity::None;

        static void Describe(Fields<ComplexityInfo>& f);
    };

    std::optional<std::vector<Ptr<ComplexityInfo>>> ComplexityTable;
    std::optional<std::vector<ModePointType>> ComplexityPointTypes;

    static void Describe(Fields<BaseUniversalEventModeConfig>& f);

    // That of the point's first row; Hard for a point without one.
    MissionComplexity GetPointComplexity(int32_t pointNumber) const;
    // The shift of the point's first row for the progress; 0 without a row or a range that holds it.
    int32_t GetStageLevelOffset(int16_t pointNumber, int32_t progress) const;
};

// The daily event whose points the server fills with points of other modes. It also has bonus ships, which earn extra
// rewards and can be rerolled, and priced resets of the day's points. The generation parameters are the server's:
// the client only carries them.
class UniversalEventModeConfig final : public BaseUniversalEventModeConfig {
public:
    class GenerateProgressPointsInfo final : public Object {
    public:
        int32_t MaxProgress = 0;
        int32_t Offset = 0;
        bool StartFromLastTen = false;
        int32_t CountPoints = 0;

        static void Describe(Fields<GenerateProgressPointsInfo>& f);
    };

    // Modifiers that may be drawn for a point while their condition holds.
    class ConditionalModifiers final : public Object {
    public:
        Ptr<corvane::Condition> Condition;
        std::optional<std::vector<ComplexityModifierConfigLinkSafe>> Modifiers;

        static void Describe(Fields<ConditionalModifiers>& f);
    };

    // How one event point is drawn.
    class GeneratePointInfo final : public Object {
    public:
        int32_t Number = 0;
        std::optional<std::vector<Ptr<ConditionalModifiers>>> Modifiers;
        // No list, or an empty one, takes a point of any type.
        std::optional<std::vector<ModePointType>> AllowedPointTypes;

        static void Describe(Fields<GeneratePointInfo>& f);
    };

    UniversalEventTutorialModeConfigLinkSafe TutorialMode;
    std::optional<std::vector<IRewardObjectLink>> BonusShipRewards;
    Ptr<ShopItemConfigPrice> RerollBonusPrice;
    LimitConfigLink FreeRerollBonusShipIntervalLimit;
    LimitConfigLink FreeRerollBonusShipDayLimit;
    BonusShipsInfoLinkSafe RerollBonusShipsInfo;
    // Counts the resets of the day's points; without it a reset is always possible.
    LimitConfigLink ResetModeLimit;
    // By the reset limit's value, the last repeating.
    std::optional<std::vector<Ptr<ShopItemConfigPrice>>> ResetPrices;
    std::optional<std::vector<ModeConfigLinkSafe>> SourcePointsModes;
    std::optional<std::vector<Ptr<GenerateProgressPointsInfo>>> GenerateProgressPointsParams;
    std::optional<std::vector<Ptr<GeneratePointInfo>>> GeneratePointsParams;

    static void Describe(Fields<UniversalEventModeConfig>& f);

    Ptr<IModeData> CreateModeData() override;
};

// The fixed points flown before the event's first generated ones.
class UniversalEventTutorialModeConfig final : public BaseUniversalEventModeConfig {
public:
    UniversalEventModeConfigLinkSafe MainMode;

    static void Describe(Fields<UniversalEventTutorialModeConfig>& f);

    Ptr<IModeData> CreateModeData() override;
};

} // namespace corvane
