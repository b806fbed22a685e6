/*
 * Describes a wreckage entry for text and for the wire, and keeps a battle's entries in the order
 * they were noted.
 */
#include "game/model/missions/wreckage_info.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

void WreckageInfo::Describe(Fields<WreckageInfo>& f) {
    f.With(TextForm{"(WreckageInfo){ type=$Type stage=$Stage}"});
    f("Type", &WreckageInfo::Type);
    f("Stage", &WreckageInfo::Stage);
}

void WreckageLog::Note(int32_t stage, bool master) {
    _entries.push_back({.Stage = stage, .Type = master ? WreckageType::Master : WreckageType::Friend});
}

// Changes the last entry whatever its type was; its stage stays, and an empty log is left alone.
void WreckageLog::OnMasterResurrected() {
    if (!_entries.empty())
        _entries.back().Type = WreckageType::Respawn;
}

namespace {

const WireTypes types = {WireScope::Data, Wire<WreckageInfo>(NoTypeId)};

} // namespace
} // namespace corvane
