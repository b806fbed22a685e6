/*
 * Picks a pair of border colours for a battle from two tables of one config record. A background's
 * config id finds a row in the first table, the row gives an index for the mission's difficulty,
 * and the index addresses the list of colour packs. The lookups change nothing in the record.
 */
#include "game/presentation/screens/battle/border_ui_config.h"

#include "base/fields/fields.h"
#include "game/model/missions/background/stage_background_params_config.h"

namespace corvane {
namespace {

const Registered<BorderUIConfig> registered;

} // namespace

void BorderUIConfig::PackColorsData::Describe(Fields<PackColorsData>& f) {
    f("Back", &PackColorsData::Back);
    f("Front", &PackColorsData::Front);
}

void BorderUIConfig::BackgroundColorsData::Describe(Fields<BackgroundColorsData>& f) {
    f("Backdround", &BackgroundColorsData::Backdround);
    f("IdBackgroundColor", &BackgroundColorsData::IdBackgroundColor);
    f("IdHardModeColor", &BackgroundColorsData::IdHardModeColor);
}

void BorderUIConfig::Describe(Fields<BorderUIConfig>& f) {
    f.With(ConfigTypeId{4190});
    f("PackBorderColors", &BorderUIConfig::PackBorderColors);
    f("PackBackgroundColors", &BorderUIConfig::PackBackgroundColors);
}

int32_t BorderUIConfig::GetIndexColor(const StageBackgroundParamsConfig* config,
                                      MissionComplexity dataComplexity) const {
    if (!config || !PackBackgroundColors)
        return -1;
    // The first matching row wins, so a second row for the same background has no effect. Absent
    // rows are skipped.
    for (const Ptr<BackgroundColorsData>& row : *PackBackgroundColors) {
        if (!row || row->Backdround.Id().Id != config->ConfigId())
            continue;
        return dataComplexity == MissionComplexity::Hard ? row->IdHardModeColor : row->IdBackgroundColor;
    }
    return -1;
}

const BorderUIConfig::PackColorsData*
BorderUIConfig::GetBackgroundColorsPackById(const StageBackgroundParamsConfig* config,
                                            MissionComplexity dataComplexity) const {
    if (!PackBorderColors || PackBorderColors->empty())
        return Default.Get();
    int32_t index = GetIndexColor(config, dataComplexity);
    // With three packs, 0 to 2 stand, while 3 and the -1 of an unmatched background become 0. The
    // list is not empty here, so 0 can be addressed.
    if (index < 0 || static_cast<size_t>(index) >= PackBorderColors->size())
        index = 0;
    return (*PackBorderColors)[static_cast<size_t>(index)].Get();
}

} // namespace corvane
