/*
 * Lists abilities in a popup, one spawned item each with a slot, a name and a description. SetData
 * on the popup replaces the whole list, and each item gets its content through AbilitySlotData,
 * which fills gaps in the slot record from the ability's config. The popup owns the spawned items
 * until ClearItems gives them back, either before a new list or after closing.
 */
#include "game/presentation/screens/debriefing/abilities_popup.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/unislot_data.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/presentation/kit/slots/uni_slot.h"

namespace corvane {
namespace {

const Registered<AbilitiesPopupItem, AbilitiesPopup> registered;

} // namespace

// The shared slot record of an ability, with the ability's own title, description and icon where it has none.
Ptr<UnislotData> AbilitySlotData(const Ptr<AbilityConfig>& ability) {
    const Ptr<UnislotData> data = CommonUtility::GetSlotData(ability);
    if (!ability || !data)
        return data;
    // The fields are filled in place on the record that GetSlotData returned, and only where
    // blank, so values already set there win over the config's.
    if (data->Info.empty())
        data->Info = ability->Title;
    if (data->Description.empty())
        data->Description = ability->Description;
    if (!data->Icon().Valid())
        data->SetIcon(ability->Icon);
    return data;
}

void AbilitiesPopupItem::Describe(Fields<AbilitiesPopupItem>& f) {
    f("_abilitySlot", &AbilitiesPopupItem::_abilitySlot);
    f("_abilityNameText", &AbilitiesPopupItem::_abilityNameText);
    f("_abilityDescText", &AbilitiesPopupItem::_abilityDescText);
}

// A missing record clears both texts instead of leaving those of an ability shown earlier, which
// matters because an item may come from the pool with old content.
void AbilitiesPopupItem::SetData(const Ptr<AbilityConfig>& ability) {
    const Ptr<UnislotData> data = AbilitySlotData(ability);
    if (_abilitySlot)
        _abilitySlot->SetData(ability, data, {});
    if (_abilityNameText)
        _abilityNameText->SetText(data ? LocalizedOrKey(data->Info) : std::string());
    // The description goes straight to the string table, so it also needs StringSystem::Strings to
    // be set; without it the text is empty.
    if (_abilityDescText)
        _abilityDescText->SetText(data && StringSystem::Strings
                                      ? StringSystem::Strings->GetValueFormat(data->Description, {})
                                      : std::string());
}

void AbilitiesPopup::Describe(Fields<AbilitiesPopup>& f) {
    f.Base<PopupContentView<IAbilitiesPopupView>>();
    f("_abilitiesGroup", &AbilitiesPopup::_abilitiesGroup);
    f("_abilitiesItem", &AbilitiesPopup::_abilitiesItem);
}

// The old items go before the prefab and group are checked, so a call that can't spawn anything
// leaves an empty list and not a stale one.
void AbilitiesPopup::SetData(const std::vector<Ptr<AbilityConfig>>& abilityConfigs) {
    ClearItems();
    const Ref<SceneObject> original = _abilitiesItem.Config();
    if (!original || !_abilitiesGroup)
        return;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    for (const Ptr<AbilityConfig>& ability : abilityConfigs) {
        // Items are pooled only if the UI pool exists and the window manager allows pooling;
        // otherwise each is a fresh copy. DestroyOrMoveToPool is used to release them in either
        // case.
        const Ref<SceneObject> spawned =
            pool && WindowManager::PoolEnabled()
                ? pool->Spawn(original, original->LocalPosition(), Quaternion::Identity, _abilitiesGroup)
                : Instantiate(original, _abilitiesGroup);
        const Ref<AbilitiesPopupItem> item = spawned ? spawned->GetComponent<AbilitiesPopupItem>() : nullptr;
        // A prefab copy without AbilitiesPopupItem can't show an ability, so it is released right
        // away and the loop goes on with the next one.
        if (!item) {
            if (spawned)
                DestroyOrMoveToPool(spawned);
            continue;
        }
        item->SetData(ability);
        _abilitiesItems.push_back(item);
    }
}

// The list is emptied once its objects are released, so a second call, such as SetData after
// AfterClose, finds nothing to release twice.
void AbilitiesPopup::ClearItems() {
    for (const Ref<AbilitiesPopupItem>& item : _abilitiesItems)
        if (item)
            DestroyOrMoveToPool(Ref<SceneObject>(&item->Node()));
    _abilitiesItems.clear();
}

// Items are released only once the popup has closed, so they stay in place while it is closing.
void AbilitiesPopup::AfterClose() {
    ClearItems();
    PopupContentView::AfterClose();
}

} // namespace corvane
