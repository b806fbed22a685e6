/*
 * Shows the abilities of an amulet as a popup of cards. The factory loads the amulet and opens the
 * popup with a presenter, which has gathered the amulet's modifiers in its constructor. On
 * opening, the presenter asks the view for that many cards and fills those it gets; the view
 * spawns them and gives them back when it closes or is asked for a new count.
 */
#include "game/presentation/screens/amulets/amulet_abilities_presenter.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/model/economy/amulets/amulet_config.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/presentation/kit/rewards/amulet_ability_view.h"

#include <algorithm>

namespace corvane {

void AmuletAbilitiesPresenterConfig::Describe(Fields<AmuletAbilitiesPresenterConfig>& f) {
    f.With(ConfigTypeId{397});
    DescribePrefab(f);
}

namespace {
const Registered<AmuletAbilitiesPresenterConfig> registeredConfig;
const Registered<AmuletAbilitiesView> registeredView;
} // namespace

// Flattens the modifier lists into one, passing over empty lists, empty entries and modifiers that
// do not load. Only the modifiers are kept, not the reference to the amulet.
AmuletAbilitiesPresenter::AmuletAbilitiesPresenter(const AmuletConfig& amulet) {
    for (const std::optional<ModifierList>& list : OrEmpty(amulet.Modifiers))
        if (list)
            for (const std::optional<ModifierListEntry>& entry : OrEmpty(list->Items))
                if (entry)
                    if (const Ptr<ComplexityModifierBaseConfig> modifier = entry->Modifier.Load();
                        modifier && std::ranges::find(_modifiers, modifier) == _modifiers.end())
                        _modifiers.push_back(modifier);
    // The order follows the config ids, not the lists: modifiers met as 7, 3, 7 are shown as 3, 7,
    // the repeat having been dropped above.
    std::ranges::stable_sort(_modifiers, {},
                             [](const Ptr<ComplexityModifierBaseConfig>& modifier) { return modifier->ConfigId(); });
}

void AmuletAbilitiesPresenter::OnOpen(IAmuletAbilitiesView& view) {
    view.SetAbilityViewCount(static_cast<int32_t>(_modifiers.size()));
    // A card template that spawns no card leaves fewer cards than abilities: those are shown, and the popup opens.
    const size_t count = std::min(_modifiers.size(), static_cast<size_t>(std::max(view.AbilityViewCount(), 0)));
    for (size_t i = 0; i < count; ++i) {
        IAmuletAbilityView& card = view.GetAbilityView(static_cast<int32_t>(i));
        card.SetIcon(_modifiers[i]->Icon.Id());
        card.SetTitle(LocalizedOrKey(_modifiers[i]->Title));
        card.SetDescription(_modifiers[i]->DescriptionFormattedLocalized());
    }
}

void AmuletAbilitiesPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
}

bool AmuletAbilitiesPresenterFactory::Open(PrefabId prefab, const Ptr<AmuletAbilitiesPresenterParameters>& parameters,
                                           bool) {
    const Ptr<AmuletConfig> amulet = parameters ? parameters->Amulet.Load() : nullptr;
    // Without parameters or an amulet no popup opens, yet the answer is the same true as after an
    // opening.
    if (!amulet)
        return true;
    _viewManager->OpenPopup(
        prefab, Ptr<IWindowPresenter<IAmuletAbilitiesView>>(Make<AmuletAbilitiesPresenter>(*amulet)), false);
    return true;
}

void AmuletAbilitiesView::Describe(Fields<AmuletAbilitiesView>& f) {
    f.Base<PopupContentView<IAmuletAbilitiesView>>();
    f("_itemsContainer", &AmuletAbilitiesView::_itemsContainer);
    f("_itemPrefab", &AmuletAbilitiesView::_itemPrefab);
}

void AmuletAbilitiesView::SetAbilityViewCount(int32_t count) {
    // The old cards go first, so a second call replaces them instead of adding to them. It also
    // means that a missing template or container leaves the view with no cards.
    Clear();
    const Ref<SceneObject> original = _itemPrefab.Id().Valid() ? _itemPrefab.Config() : nullptr;
    if (!original || !_itemsContainer)
        return;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    for (int32_t i = 0; i < count; ++i) {
        const Ref<SceneObject> card = SpawnOrInstantiate(pool, original, _itemsContainer);
        if (!card)
            continue;
        if (const Ref<AmuletAbilityView> view = card->GetComponent<AmuletAbilityView>())
            _abilityViews.push_back(view);
        else
            DestroyOrMoveToPool(card);
    }
}

IAmuletAbilityView& AmuletAbilitiesView::GetAbilityView(int32_t index) {
    // The sign is checked before the cast below, which would turn -1 into a huge index.
    if (index < 0 || index >= AbilityViewCount())
        throw RangeError(Args("There is no ability card {0} of {1}", index, AbilityViewCount()));
    return *_abilityViews[static_cast<size_t>(index)];
}

void AmuletAbilitiesView::AfterClose() {
    PopupContentView<IAmuletAbilitiesView>::AfterClose();
    // The cards are let go only after the base class has done its part of the closing.
    Clear();
}

void AmuletAbilitiesView::Clear() {
    // The loop runs over the old list while the field is already empty, so AbilityViewCount no
    // longer counts cards that are being let go.
    for (const Ref<AmuletAbilityView>& card : std::exchange(_abilityViews, {}))
        if (card)
            DestroyOrMoveToPool(Ref<SceneObject>(&card->Node()));
}

} // namespace corvane
