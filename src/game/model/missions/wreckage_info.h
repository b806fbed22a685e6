#pragma once

#include "game/ground/connection/data/wreckage.h"

namespace corvane {

// Wreckage that a battle notes when the player's ship dies on a carrier stage.
struct WreckageInfo {
    int32_t Stage = 0;
    WreckageType Type = WreckageType::Master;

    static void Describe(Fields<WreckageInfo>& f);
    bool operator==(const WreckageInfo&) const = default;
};

// The wreckage that one battle has noted. It lives with the battle's data.
class WreckageLog {
public:
    const std::vector<WreckageInfo>& Entries() const { return _entries; }

    // The local ship died on the stage: its own wreckage if this client is the room's master, its friend's if not.
    void Note(int32_t stage, bool master);
    // The master's ship came back, and the wreckage it left last counts as a respawn's.
    void OnMasterResurrected();
    void Clear() { _entries.clear(); }

private:
    std::vector<WreckageInfo> _entries;
};

} // namespace corvane
