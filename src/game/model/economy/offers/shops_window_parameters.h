#pragma once

#include "base/callback.h"
#include "base/fields/enum_info.h"
#include "base/object.h"
#include "game/ground/content/configs/config_link.h"
#include "game/ground/windows/presenter.h"

namespace corvane {

class AbstractStoreConfig;

// The tabs of the shops window.
enum class ShopsWindowTab : int32_t { Store = 0, Daily = 1, Crystals = 2 };
CORVANE_ENUM(ShopsWindowTab, Store, Daily, Crystals)

// How a screen opens the shops window: the tab shown first, the store that the store tab scrolls to, and what runs
// once the window has closed.
class ShopsWindowPresenterParameters final : public Object, public IPresenterParameters {
public:
    ShopsWindowTab Tab = ShopsWindowTab::Store;
    ConfigId<AbstractStoreConfig> Store; // Invalid for none.
    Action Callback;
};

} // namespace corvane
