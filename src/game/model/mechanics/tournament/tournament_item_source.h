#pragma once

#include "game/model/economy/items/sources/i_item_source.h"

namespace corvane {

class TournamentManager;

// The tournament, for one of its main items: open while the player is in a running tournament and may attack.
class TournamentItemSource final : public Object, public IItemSource {
public:
    TournamentItemSource(Ref<TournamentManager> tournament, Ptr<ItemConfig> item);

    Ptr<ItemConfig> Item() const override { return _item; }
    std::string ButtonTitle() const override;
    bool ButtonEnabled() const override { return true; }
    bool IsLimited() const override { return true; }
    // The item's.
    std::optional<std::string> Description() const override;
    bool Available() const override;
    // Zero once it is not available.
    TimeSpan Remaining() const override;
    void OpenPopup() override { ItemSources::OpenCraftPopup(*this); }
    // The rating screen.
    void Open() override;

private:
    Ref<TournamentManager> _tournament;
    Ptr<ItemConfig> _item;
};

} // namespace corvane
