#include "game/presentation/screens/craft_brobot/craft_brobot_popup.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config_popup_data.h"

namespace corvane {

void CraftBrobotPopup::Describe(Fields<CraftBrobotPopup>& f) {
    f.Base<WindowBehaviour>();
}

void CraftBrobotPopup::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    NotBuilt("the craft popup's view");
}

void CraftBrobotPopup::ActionClose() {
    if (const auto data = WindowData().As<ItemConfigPopupData>(); data && data->ItemConfig)
        if (const Ref<IItemManager> items = AppController::Item())
            items->UnRegisterAutoCraftPopup(ConfigId<ItemConfig>(data->ItemConfig->ConfigId()));
    WindowBehaviour::ActionClose();
}

namespace {
const Registered<CraftBrobotPopup> registered;
}

} // namespace corvane
