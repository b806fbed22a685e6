#pragma once

#include "game/model/economy/items/sources/i_item_source.h"

namespace corvane {

class TournamentManager;

// The tournament, for one of its main items: open while the player is in a running tournament and may attack.
class TournamentItemSource final : public LimitedItemSource {
public:
    TournamentItemSource(Ref<TournamentManager> tournament, Ptr<ItemConfig> item);

    std::string ButtonTitle() const override;
    bool Available() const override;
    // Zero once it is not available.
    TimeSpan Remaining() const override;
    // The rating screen.
    void Open() override;

private:
    Ref<TournamentManager> _tournament;
};

} // namespace corvane
