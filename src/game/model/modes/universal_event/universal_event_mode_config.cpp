/*
 * Binds the config fields of the event and its tutorial to their names, and answers two lookups
 * from the complexity table they share: how hard a point is, and how far story progress shifts its
 * level. Both lookups walk the rows in order and have a fixed answer when nothing matches. The
 * configs do not build their runtime data themselves: CreateModeData fetches the matching factory
 * from the app container and passes the config along, so the container has to provide that factory
 * by then.
 */
#include "game/model/modes/universal_event/universal_event_mode_config.h"

#include "base/fields/fields.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/modes/universal_event/universal_event_mode_data.h"

namespace corvane {

void BaseUniversalEventModeConfig::StageLevelOffsetInfo::Describe(Fields<StageLevelOffsetInfo>& f) {
    f("MinProgress", &StageLevelOffsetInfo::MinProgress);
    f("MaxProgress", &StageLevelOffsetInfo::MaxProgress);
    f("StageLevelOffset", &StageLevelOffsetInfo::StageLevelOffset);
}

void BaseUniversalEventModeConfig::ComplexityInfo::Describe(Fields<ComplexityInfo>& f) {
    f("Number", &ComplexityInfo::Number);
    f("StageLevelOffsetTable", &ComplexityInfo::StageLevelOffsetTable);
    f("Complexity", &ComplexityInfo::Complexity);
}

void BaseUniversalEventModeConfig::Describe(Fields<BaseUniversalEventModeConfig>& f) {
    // Each of the three mode configs has a type id of its own, 326 to 328; the nested row types
    // have none.
    f.With(ConfigTypeId{326});
    f.Base<GameEventModeConfig>();
    f("ComplexityTable", &BaseUniversalEventModeConfig::ComplexityTable);
    f("ComplexityPointTypes", &BaseUniversalEventModeConfig::ComplexityPointTypes);
}

MissionComplexity BaseUniversalEventModeConfig::GetPointComplexity(int32_t pointNumber) const {
    // An absent table reads as an empty one and null rows are passed over, so both end in the
    // default below.
    for (const Ptr<ComplexityInfo>& row : OrEmpty(ComplexityTable))
        if (row && row->Number == pointNumber)
            return row->Complexity;
    return MissionComplexity::Hard;
}

int32_t BaseUniversalEventModeConfig::GetStageLevelOffset(int16_t pointNumber, int32_t progress) const {
    for (const Ptr<ComplexityInfo>& row : OrEmpty(ComplexityTable)) {
        if (!row || row->Number != pointNumber)
            continue;
        // Both bounds belong to the range. With 0 to 10 giving -2 and 10 to 20 giving 3, a
        // progress of 10 gives -2, because the earlier range is met first.
        for (const Ptr<StageLevelOffsetInfo>& range : OrEmpty(row->StageLevelOffsetTable))
            if (range && range->MinProgress <= progress && progress <= range->MaxProgress)
                return range->StageLevelOffset;
        // The point's first row settles the answer: a later row with the same number is not
        // consulted, even if one of its ranges holds the progress.
        return 0;
    }
    return 0;
}

void UniversalEventModeConfig::GenerateProgressPointsInfo::Describe(Fields<GenerateProgressPointsInfo>& f) {
    f("MaxProgress", &GenerateProgressPointsInfo::MaxProgress);
    f("Offset", &GenerateProgressPointsInfo::Offset);
    f("StartFromLastTen", &GenerateProgressPointsInfo::StartFromLastTen);
    f("CountPoints", &GenerateProgressPointsInfo::CountPoints);
}

void UniversalEventModeConfig::ConditionalModifiers::Describe(Fields<ConditionalModifiers>& f) {
    f("Condition", &ConditionalModifiers::Condition);
    f("Modifiers", &ConditionalModifiers::Modifiers);
}

void UniversalEventModeConfig::GeneratePointInfo::Describe(Fields<GeneratePointInfo>& f) {
    f("Number", &GeneratePointInfo::Number);
    f("Modifiers", &GeneratePointInfo::Modifiers);
    f("AllowedPointTypes", &GeneratePointInfo::AllowedPointTypes);
}

void UniversalEventModeConfig::Describe(Fields<UniversalEventModeConfig>& f) {
    f.With(ConfigTypeId{327});
    f.Base<BaseUniversalEventModeConfig>();
    f("TutorialMode", &UniversalEventModeConfig::TutorialMode);
    f("BonusShipRewards", &UniversalEventModeConfig::BonusShipRewards);
    f("RerollBonusPrice", &UniversalEventModeConfig::RerollBonusPrice);
    f("FreeRerollBonusShipIntervalLimit", &UniversalEventModeConfig::FreeRerollBonusShipIntervalLimit);
    f("FreeRerollBonusShipDayLimit", &UniversalEventModeConfig::FreeRerollBonusShipDayLimit);
    f("RerollBonusShipsInfo", &UniversalEventModeConfig::RerollBonusShipsInfo);
    f("ResetModeLimit", &UniversalEventModeConfig::ResetModeLimit);
    f("ResetPrices", &UniversalEventModeConfig::ResetPrices);
    f("SourcePointsModes", &UniversalEventModeConfig::SourcePointsModes);
    f("GenerateProgressPointsParams", &UniversalEventModeConfig::GenerateProgressPointsParams);
    f("GeneratePointsParams", &UniversalEventModeConfig::GeneratePointsParams);
}

Ptr<IModeData> UniversalEventModeConfig::CreateModeData() {
    // The factory supplies the managers that the data needs and the config does not hold. The
    // result is null when the mode's game event has no rule.
    return AppContainerHolder::Get<UniversalEventModeFactory>()->Create(Ptr<UniversalEventModeConfig>(this));
}

void UniversalEventTutorialModeConfig::Describe(Fields<UniversalEventTutorialModeConfig>& f) {
    f.With(ConfigTypeId{328});
    f.Base<BaseUniversalEventModeConfig>();
    // The counterpart of the event's TutorialMode, and the two links have to agree: the event
    // finds its tutorial's data through one, and the tutorial opens the event's briefing through
    // the other.
    f("MainMode", &UniversalEventTutorialModeConfig::MainMode);
}

Ptr<IModeData> UniversalEventTutorialModeConfig::CreateModeData() {
    return AppContainerHolder::Get<UniversalEventTutorialModeFactory>()->Create(
        Ptr<UniversalEventTutorialModeConfig>(this));
}

const Registered<ModeConfig, BaseUniversalEventModeConfig, BaseUniversalEventModeConfig::StageLevelOffsetInfo,
                 BaseUniversalEventModeConfig::ComplexityInfo, UniversalEventModeConfig,
                 UniversalEventModeConfig::GenerateProgressPointsInfo, UniversalEventModeConfig::ConditionalModifiers,
                 UniversalEventModeConfig::GeneratePointInfo, UniversalEventTutorialModeConfig>
    registered;

} // namespace corvane
