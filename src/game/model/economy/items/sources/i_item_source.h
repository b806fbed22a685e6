#pragma once

#include "base/date_time.h"
#include "base/object.h"

#include <optional>
#include <string>
#include <utility>

namespace corvane {

class ItemConfig;

// Where an item that the player lacks can be had: a chest, the battle pass of an event, the tournament, a store, or
// nowhere yet. The screens set the source button from ButtonEnabled, and call Open only on an available source.
class IItemSource {
public:
    virtual ~IItemSource() = default;

    virtual Ptr<ItemConfig> Item() const = 0;
    // Localised.
    virtual std::string ButtonTitle() const = 0;
    virtual bool ButtonEnabled() const = 0;
    // The source lasts for a time.
    virtual bool IsLimited() const = 0;
    // Localised; none for a source without one.
    virtual std::optional<std::string> Description() const = 0;
    // The item can be had there now.
    virtual bool Available() const = 0;
    virtual TimeSpan Remaining() const = 0;
    // The item's craft window on this source.
    virtual void OpenPopup() = 0;
    // The place itself.
    virtual void Open() = 0;
};

namespace ItemSources {
// The craft window of an item on a source whose item is available; nothing otherwise.
void OpenCraftPopup(IItemSource& source);
} // namespace ItemSources

// A source that lasts for a time (an event, the tournament, a chest of the queue): its button always shows, its
// popup is the item's craft window, and its description is the item's unless the source has one of its own.
class LimitedItemSource : public Object, public IItemSource {
public:
    Ptr<ItemConfig> Item() const final { return _item; }
    bool ButtonEnabled() const final { return true; }
    bool IsLimited() const final { return true; }
    std::optional<std::string> Description() const override;
    void OpenPopup() final { ItemSources::OpenCraftPopup(*this); }

protected:
    explicit LimitedItemSource(Ptr<ItemConfig> item) : _item(std::move(item)) {}

private:
    Ptr<ItemConfig> _item;
};

} // namespace corvane
