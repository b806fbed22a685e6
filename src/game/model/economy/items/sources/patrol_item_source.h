#pragma once

#include "game/model/economy/items/sources/i_item_source.h"

namespace corvane {

class ITimeManager;
class PatrolModeData;

// The patrol, for one of its main items: open while the mode is, and for as long as its event runs.
class PatrolItemSource final : public Object, public IItemSource {
public:
    PatrolItemSource(Ref<PatrolModeData> modeData, Ptr<ItemConfig> item, Ref<ITimeManager> timeManager);

    Ptr<ItemConfig> Item() const override { return _item; }
    // The mode's title.
    std::string ButtonTitle() const override;
    bool ButtonEnabled() const override { return true; }
    bool IsLimited() const override { return true; }
    // The item's.
    std::optional<std::string> Description() const override;
    bool Available() const override;
    // Zero once it is not available.
    TimeSpan Remaining() const override;
    void OpenPopup() override { ItemSources::OpenCraftPopup(*this); }
    // The patrol's map, once its standing has been fetched.
    void Open() override;

private:
    Ref<PatrolModeData> _modeData;
    Ptr<ItemConfig> _item;
    Ref<ITimeManager> _timeManager;
};

} // namespace corvane
