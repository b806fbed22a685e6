#pragma once

#include "game/model/economy/items/sources/i_item_source.h"

namespace corvane {

class ITimeManager;
class PatrolModeData;

// The patrol, for one of its main items: open while the mode is, and for as long as its event runs.
class PatrolItemSource final : public LimitedItemSource {
public:
    PatrolItemSource(Ref<PatrolModeData> modeData, Ptr<ItemConfig> item, Ref<ITimeManager> timeManager);

    // The mode's title.
    std::string ButtonTitle() const override;
    bool Available() const override;
    // Zero once it is not available.
    TimeSpan Remaining() const override;
    // The patrol's map, once its standing has been fetched.
    void Open() override;

private:
    Ref<PatrolModeData> _modeData;
    Ref<ITimeManager> _timeManager;
};

} // namespace corvane
