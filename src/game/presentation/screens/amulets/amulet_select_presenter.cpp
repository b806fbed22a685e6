/*
 * Runs the amulet select screen, from the factory that opens it to the pooled slots and pages it
 * shows. The factory makes a presenter for one ship; opening hooks the events and fills the screen
 * through UpdateView. The presenter's list sets the order for everything: position i is the same
 * amulet in the list, the pages and the row, so all three are rebuilt together. Clicks travel from
 * slot to view to presenter, which asks the manager to equip, and the marks are redrawn when the
 * manager's events come back. Closing unhooks the events and gives up the spawned objects.
 */
#include "game/presentation/screens/amulets/amulet_select_presenter.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/amulets/amulet_data.h"
#include "game/model/economy/amulets/i_amulet_manager.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/panels/panel.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"

#include <algorithm>

namespace corvane {

void AmuletSelectPresenterConfig::Describe(Fields<AmuletSelectPresenterConfig>& f) {
    f.With(ConfigTypeId{400});
    DescribePrefab(f);
}

namespace {
// Nothing below reads these constants; they are here for what their construction does, so they
// must stay even though no code names them.
const Registered<AmuletSelectPresenterConfig> registeredConfig;
const Registered<AmuletSlotView> registeredSlot;
const Registered<AmuletSelectRoundPageItemView> registeredPageView;
const Registered<AmuletSelectRoundPageItem> registeredPage;
const Registered<AmuletSelectView> registeredView;

// Returns null when the link has no valid id, when it resolves to nothing or when there is no
// parent, so callers must check the result.
Ref<SceneObject> SpawnUi(const SceneObjectLinkSafe& prefab, const Ref<SceneObject>& parent) {
    const Ref<SceneObject> original = prefab.Id().Valid() ? prefab.Config() : nullptr;
    if (!original || !parent)
        return nullptr;
    const Ref<IPoolManager> pools = AppController::Pool();
    // A missing pool manager is not a failure: the null pool is passed on and the spawn still goes
    // ahead.
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    return SpawnOrInstantiate(pool, original, parent);
}
} // namespace

// Each name is a plain string beside its member pointer, so renaming a member in code does not
// change the name registered here.
void AmuletSlotView::Describe(Fields<AmuletSlotView>& f) {
    f("_checker", &AmuletSlotView::_checker);
    f("_selector", &AmuletSlotView::_selector);
    f("_new", &AmuletSlotView::_new);
    f("_icons", &AmuletSlotView::_icons);
    f.Method("ActionClick", &AmuletSlotView::ActionClick);
}

// Stops at the shorter list: with 5 icons and 4 images, the icon at index 4 is dropped.
void AmuletSlotView::SetIcons(const std::vector<SpriteLink>& icons) {
    for (size_t j = 0; j < std::min(icons.size(), _icons.size()); ++j)
        PanelExtensions::Show(_icons[j], icons[j].Id());
}

// Open and the presenter it makes use both managers without a null check, so they must be injected
// before a screen is opened.
void AmuletSelectPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_amuletManager, "_amuletManager");
}

bool AmuletSelectPresenterFactory::Open(PrefabId prefab, const Ptr<AmuletSelectPresenterParameters>& parameters,
                                        bool pushCurrentToStack) {
    // Null parameters give a default ship id, and the presenter then lists whatever the manager
    // returns for that id.
    const ConfigId<ShipConfig> ship = parameters ? parameters->ShipConfig : ConfigId<ShipConfig>();
    return _viewManager->OpenScreen(
        prefab, Ptr<IWindowPresenter<IAmuletSelectView>>(Make<AmuletSelectPresenter>(ship, _amuletManager)),
        pushCurrentToStack);
}

AmuletSelectPresenter::AmuletSelectPresenter(ConfigId<ShipConfig> ship, Ref<IAmuletManager> amuletManager)
    : _ship(ship), _amuletManager(std::move(amuletManager)) {}

// The hooks go in before UpdateView, so a page change raised while the screen is being filled
// still reaches OnPageChanged.
void AmuletSelectPresenter::DoOpen(IAmuletSelectView& view) {
    view.EquipClickEvent.Add(this, &AmuletSelectPresenter::OnEquipClicked);
    _amuletManager->AmuletChangedEvent.Add(this, &AmuletSelectPresenter::OnAmuletChanged);
    _amuletManager->AmuletRemovedEvent.Add(this, &AmuletSelectPresenter::OnAmuletRemoved);
    view.AmuletViewClickEvent.Add(this, &AmuletSelectPresenter::OnAmuletClick);
    view.PageChangedEvent.Add(this, &AmuletSelectPresenter::OnPageChanged);
    UpdateView();
}

void AmuletSelectPresenter::DoClose(IAmuletSelectView& view) {
    // OnPageChanged clears the new mark only when a change is reported, so the amulet on the last
    // page shown is marked as seen here. Without this, a screen opened and closed on one page
    // could leave its mark on.
    const int32_t current = view.CurrentIndex();
    if (current >= 0 && current < static_cast<int32_t>(_amulets.size()))
        _amuletManager->RemoveNewMark(_amulets[static_cast<size_t>(current)]);
    // The factory holds the manager too, so it can outlive this presenter; its hooks have to be
    // removed along with the view's.
    view.EquipClickEvent.RemoveAll(this);
    _amuletManager->AmuletChangedEvent.RemoveAll(this);
    _amuletManager->AmuletRemovedEvent.RemoveAll(this);
    view.AmuletViewClickEvent.RemoveAll(this);
    view.PageChangedEvent.RemoveAll(this);
}

void AmuletSelectPresenter::UpdateView() {
    IAmuletSelectView* view = View();
    if (!view)
        return;
    // The only place where the list is replaced. The steps after it bring pages and slots in line
    // with the new order.
    _amulets = _amuletManager->GetAmuletsForShip(_ship);
    // Worn amulets come first, and ids rise within each group: ids 7, 3 and 5 with 5 worn become
    // 5, 3, 7.
    std::ranges::stable_sort(_amulets, [this](const Ptr<AmuletData>& a, const Ptr<AmuletData>& b) {
        const bool ea = _amuletManager->IsEquipped(a);
        const bool eb = _amuletManager->IsEquipped(b);
        return ea != eb ? ea : a->Id < b->Id;
    });
    view->SetData(std::vector<Ptr<Object>>(_amulets.begin(), _amulets.end()));
    view->SetAmuletViewCount(static_cast<int32_t>(_amulets.size()));
    const Ptr<AmuletData> equipped = _amuletManager->GetEquippedAmulet(_ship);
    view->SetPage(equipped, false);
    for (int32_t i = 0; i < view->AmuletViewCount(); ++i)
        UpdateAmuletView(i, equipped);
    // Both calls read the view's current index, so they have to follow SetPage.
    UpdateSelection();
    UpdateEquipButton();
}

// Callers pass an index of 0 or more; only the upper ends are checked. The row can be shorter than
// the list, because a slot that fails to spawn is left out.
void AmuletSelectPresenter::UpdateAmuletView(int32_t index, const Ptr<AmuletData>& equipped) {
    IAmuletSelectView* view = View();
    if (!view || index >= static_cast<int32_t>(_amulets.size()) || index >= view->AmuletViewCount())
        return;
    const Ptr<AmuletData>& amulet = _amulets[static_cast<size_t>(index)];
    AmuletSlotView& slot = view->GetAmuletView(index);
    // This is the number the slot reports when clicked, so it must match the amulet's position in
    // the list.
    slot.SetIndex(index);
    std::vector<SpriteLink> icons;
    // A null modifier still adds an empty link; leaving it out would shift the later icons onto
    // the wrong images.
    for (const Ptr<ComplexityModifierBaseConfig>& modifier : amulet->Modifiers)
        icons.push_back(modifier ? modifier->Icon : SpriteLink());
    slot.SetIcons(icons);
    slot.SetChecked(amulet == equipped);
}

void AmuletSelectPresenter::UpdateSelection() {
    IAmuletSelectView* view = View();
    if (!view)
        return;
    // Bounded by both counts: UpdateView replaces the list and the pages before the row, so a page
    // change raised in between would meet slots of the old count.
    for (int32_t i = 0; i < view->AmuletViewCount() && i < static_cast<int32_t>(_amulets.size()); ++i) {
        AmuletSlotView& slot = view->GetAmuletView(i);
        slot.SetSelected(i == view->CurrentIndex());
        slot.SetNew(_amuletManager->IsNewMark(_amulets[static_cast<size_t>(i)]));
    }
}

// Null when there is no view, no current page or an index past the end of the list.
Ptr<AmuletData> AmuletSelectPresenter::SelectedAmulet() const {
    const IAmuletSelectView* view = View();
    const int32_t index = view ? view->CurrentIndex() : -1;
    return index >= 0 && index < static_cast<int32_t>(_amulets.size()) ? _amulets[static_cast<size_t>(index)] : nullptr;
}

bool AmuletSelectPresenter::EquipAvailable() const {
    return !_amuletManager->IsEquipped(SelectedAmulet());
}

void AmuletSelectPresenter::UpdateEquipButton() {
    if (IAmuletSelectView* view = View())
        view->SetEquipAvailable(EquipAvailable());
}

int32_t AmuletSelectPresenter::IndexOf(const Ptr<AmuletData>& amulet) const {
    const auto found = std::ranges::find(_amulets, amulet);
    return found == _amulets.end() ? -1 : static_cast<int32_t>(found - _amulets.begin());
}

// The mark is removed first because UpdateSelection asks the manager again and would otherwise
// draw it once more.
void AmuletSelectPresenter::OnPageChanged(int32_t index) {
    if (index >= 0 && index < static_cast<int32_t>(_amulets.size()))
        _amuletManager->RemoveNewMark(_amulets[static_cast<size_t>(index)]);
    UpdateSelection();
    UpdateEquipButton();
}

void AmuletSelectPresenter::OnAmuletClick(int32_t index) {
    IAmuletSelectView* view = View();
    if (!view || index < 0 || index >= static_cast<int32_t>(_amulets.size()))
        return;
    // A click on another slot only turns to its page; the marks follow when the scroller reports
    // the change. It takes a click on the slot already shown to wear the amulet.
    if (index != view->CurrentIndex()) {
        view->SetPage(index, true);
        return;
    }
    const Ptr<AmuletData>& amulet = _amulets[static_cast<size_t>(index)];
    if (_amuletManager->IsNewMark(amulet)) {
        _amuletManager->RemoveNewMark(amulet);
        UpdateAmuletView(index, _amuletManager->GetEquippedAmulet(_ship));
    }
    // The clicked amulet is the selected one by now, so this check is about it. A worn amulet is
    // left on: taking it off is the button's job.
    if (EquipAvailable())
        _amuletManager->Equip(_ship, amulet);
}

// Works as a switch: for a worn amulet the manager gets an empty ship id, which takes it off,
// otherwise it gets this ship. The button's text is not touched here but waits for
// OnAmuletChanged.
void AmuletSelectPresenter::OnEquipClicked() {
    const Ptr<AmuletData> selected = SelectedAmulet();
    _amuletManager->Equip(_amuletManager->IsEquipped(selected) ? ConfigId<ShipConfig>() : _ship, selected);
}

// Updates one slot in place and does not sort again, so a newly worn amulet keeps its position
// until the next UpdateView. In a swap, the amulet taken off needs an event of its own to lose its
// check.
void AmuletSelectPresenter::OnAmuletChanged(const Ptr<AmuletData>& amulet) {
    IAmuletSelectView* view = View();
    if (!view || !amulet || !amulet->IsCanEquip(_ship))
        return;
    const int32_t index = IndexOf(amulet);
    if (index < 0 || index >= view->AmuletViewCount())
        return;
    view->GetAmuletView(index).SetChecked(_amuletManager->IsEquipped(amulet));
    view->GetAmuletView(index).SetNew(_amuletManager->IsNewMark(amulet));
    if (amulet == SelectedAmulet())
        UpdateEquipButton();
}

// A removal shifts every later position, for example index 3 becomes 2 when index 1 goes, so the
// whole screen is rebuilt. Amulets outside this list are ignored.
void AmuletSelectPresenter::OnAmuletRemoved(const Ptr<AmuletData>& amulet) {
    if (IndexOf(amulet) >= 0)
        UpdateView();
}

void AmuletSelectRoundPageItemView::Describe(Fields<AmuletSelectRoundPageItemView>& f) {
    f("_abilitySprites", &AmuletSelectRoundPageItemView::_abilitySprites);
    f("_currentSlotImage", &AmuletSelectRoundPageItemView::_currentSlotImage);
    f("_currentTitle", &AmuletSelectRoundPageItemView::_currentTitle);
    f("_currentDescription", &AmuletSelectRoundPageItemView::_currentDescription);
    f("_amuletVisual", &AmuletSelectRoundPageItemView::_amuletVisual);
    f("_rayCastsGroup", &AmuletSelectRoundPageItemView::_rayCastsGroup);
    f("_animation", &AmuletSelectRoundPageItemView::_animation);
    f("_hideClip", &AmuletSelectRoundPageItemView::_hideClip);
    f("_showClip", &AmuletSelectRoundPageItemView::_showClip);
    f("_rotateTime", &AmuletSelectRoundPageItemView::_rotateTime);
    f.Method("ActionAbilityClick", &AmuletSelectRoundPageItemView::ActionAbilityClick);
}

void AmuletSelectRoundPageItemView::SetAmulet(Ptr<AmuletData> amulet) {
    _amulet = std::move(amulet);
    if (_amulet)
        for (size_t j = 0; j < std::min(_amulet->Modifiers.size(), _abilitySprites.size()); ++j)
            if (_amulet->Modifiers[j])
                PanelExtensions::Show(_abilitySprites[j], _amulet->Modifiers[j]->Icon.Id());
    // -1 differs from any real index, so the call below counts as a change and turns a reused
    // visual back to 0, even if it was on ability 0 already.
    _currentAbilityIndex = -1;
    SetCurrentAbility(0, false);
}

// Spreads the abilities evenly over a full turn: with 4 modifiers index 1 gives -90, with 3
// modifiers index 2 gives -240. Without modifiers it returns 0, which also avoids dividing by
// zero.
float AmuletSelectRoundPageItemView::Angle() const {
    const size_t count = _amulet ? _amulet->Modifiers.size() : 0;
    return count == 0 ? 0 : -static_cast<float>(_currentAbilityIndex) * 360.0f / static_cast<float>(count);
}

// Applies the angle at once. With the visual at -90, each icon gets a local +90, which cancels the
// turn for icons placed under the visual.
void AmuletSelectRoundPageItemView::Turn(float angle) {
    for (const Ref<SceneObject>& turned : {_amuletVisual, _rayCastsGroup})
        if (turned)
            turned->SetLocalEulerAngles(Vector3(0, 0, angle));
    // The icons stay upright.
    for (const Ref<Image>& sprite : _abilitySprites)
        if (sprite)
            sprite->Node().SetLocalEulerAngles(Vector3(0, 0, -angle));
}

// Picking the current ability again only refreshes the panel. The index is not checked here;
// ShowCurrent ignores one that is out of range.
void AmuletSelectRoundPageItemView::SetCurrentAbility(int32_t index, bool animate) {
    if (index != _currentAbilityIndex) {
        // Stored before Angle() is called, because Angle() reads this field.
        _currentAbilityIndex = index;
        const float angle = Angle();
        if (animate && _amuletVisual) {
            StartRotateAnimation(angle);
            // ShowCurrent is left to the end of the tween, so the texts do not change before the
            // hide clip has had its time.
            return;
        }
        Turn(angle);
    }
    ShowCurrent();
}

void AmuletSelectRoundPageItemView::StartRotateAnimation(float angle) {
    // Ends the visual's earlier turn, so that two tweens do not drive it to different angles.
    Tweens::Kill(_tween);
    if (_animation && _hideClip)
        _animation->Play(_hideClip);
    // The turn waits for the hide clip: a clip of 0.2 and the default rotate time of 0.3 end at
    // 0.5. Without a clip it starts at once.
    const float delay = _hideClip ? _hideClip->Length() : 0;
    if (_rayCastsGroup)
        Tweens::LocalRotate(_rayCastsGroup, Vector3(0, 0, angle), _rotateTime)->SetDelay(delay);
    _tween = Tweens::LocalRotate(_amuletVisual, Vector3(0, 0, angle), _rotateTime)
                 ->SetDelay(delay)
                 ->OnComplete({this, [this, angle] {
                                   if (_animation && _showClip)
                                       _animation->Play(_showClip);
                                   // The tweens moved the visual and the hit areas but not the
                                   // icons' own angles; Turn sets those upright for the new angle.
                                   Turn(angle);
                                   ShowCurrent();
                               }});
}

// The tween may end after Forget has dropped the amulet, so a null amulet is a normal case here
// and leaves the panel as it is.
void AmuletSelectRoundPageItemView::ShowCurrent() {
    if (!_amulet || _currentAbilityIndex < 0 || _currentAbilityIndex >= static_cast<int32_t>(_amulet->Modifiers.size()))
        return;
    const Ptr<ComplexityModifierBaseConfig>& modifier = _amulet->Modifiers[static_cast<size_t>(_currentAbilityIndex)];
    if (!modifier)
        return;
    PanelExtensions::Show(_currentSlotImage, modifier->Icon.Id());
    if (_currentTitle)
        _currentTitle->SetText(LocalizedOrKey(modifier->Title));
    if (_currentDescription)
        _currentDescription->SetText(modifier->DescriptionFormattedLocalized());
}

void AmuletSelectRoundPageItem::Describe(Fields<AmuletSelectRoundPageItem>& f) {
    f("_content", &AmuletSelectRoundPageItem::_content);
    f("_prefab", &AmuletSelectRoundPageItem::_prefab);
}

// Pages carry plain objects, so data of another type, or none, is ignored. The visual is spawned
// on first use and then kept for later amulets until OnClose.
void AmuletSelectRoundPageItem::SetData(const Ptr<Object>& data) {
    const auto amulet = data.As<AmuletData>();
    if (!amulet)
        return;
    if (!_view) {
        const Ref<SceneObject> spawned = SpawnUi(_prefab, _content ? _content : Ref<SceneObject>(&Node()));
        _view = spawned ? spawned->GetComponent<AmuletSelectRoundPageItemView>() : nullptr;
        // A pooled visual comes back where it last stood: it fills its page.
        if (const Ref<RectTransform> rect = spawned ? spawned->GetComponent<RectTransform>() : nullptr) {
            rect->SetAnchors(AnchorPreset::Stretch);
            rect->SetOffsets(Vector2(0, 0), Vector2(0, 0));
        }
        // Handed back at once, since OnClose only returns an object reached through _view. The
        // next SetData tries to spawn again.
        if (spawned && !_view) {
            DestroyOrMoveToPool(spawned);
            return;
        }
    }
    if (_view)
        _view->SetAmulet(amulet);
}

void AmuletSelectRoundPageItem::ResetData() {
    if (_view) {
        // Has to come before Forget: without the amulet ShowCurrent returns early, and the panel
        // would stay on the ability last picked.
        _view->SetCurrentAbility(0, false);
        _view->Forget();
    }
}

void AmuletSelectRoundPageItem::OnClose() {
    if (_view)
        DestroyOrMoveToPool(Ref<SceneObject>(&_view->Node()));
    // Cleared so that the next SetData spawns a visual instead of using one already given back.
    _view = nullptr;
}

void AmuletSelectView::Describe(Fields<AmuletSelectView>& f) {
    f.Base<ScreenBehaviour>();
    f("_roundRoundPageScroll", &AmuletSelectView::_roundRoundPageScroll);
    f("_amuletsContent", &AmuletSelectView::_amuletsContent);
    f("_amuletViewPrefab", &AmuletSelectView::_amuletViewPrefab);
    f("_equipButton", &AmuletSelectView::_equipButton);
    f("_equipText", &AmuletSelectView::_equipText);
    f("_unEquipText", &AmuletSelectView::_unEquipText);
    f.Method("ActionEquip", &AmuletSelectView::ActionEquip);
}

// The scroller is hooked and opened before the base step, so it is ready for whatever that step
// sets off.
void AmuletSelectView::BeforeOpen() {
    if (_roundRoundPageScroll) {
        _roundRoundPageScroll->PageChangedEvent.Add(this, &AmuletSelectView::OnScrollerPage);
        _roundRoundPageScroll->OnOpen();
    }
    ScreenView<IAmuletSelectView>::BeforeOpen();
}

// Mirrors BeforeOpen: the base step runs first, while the row and the scroller are still in place.
void AmuletSelectView::AfterClose() {
    ScreenView<IAmuletSelectView>::AfterClose();
    ClearRow();
    if (_roundRoundPageScroll) {
        _roundRoundPageScroll->PageChangedEvent.RemoveAll(this);
        _roundRoundPageScroll->OnClose();
    }
}

void AmuletSelectView::ClearRow() {
    // The exchange empties the member before any slot is given back, so AmuletViewCount() is
    // already 0 during the loop.
    for (const Ref<AmuletSlotView>& slot : std::exchange(_amuletViews, {}))
        if (slot) {
            // A pooled slot can be used again; with the old hook left on it, one click would be
            // reported twice.
            slot->ClickEvent.RemoveAll(this);
            DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
        }
}

// Slots that cannot be spawned are skipped, so AmuletViewCount() may end up below the count asked
// for: without a prefab, a count of 5 gives 0.
void AmuletSelectView::SetAmuletViewCount(int32_t count) {
    ClearRow();
    for (int32_t i = 0; i < count; ++i) {
        const Ref<SceneObject> spawned = SpawnUi(_amuletViewPrefab, _amuletsContent);
        if (const Ref<AmuletSlotView> slot = spawned ? spawned->GetComponent<AmuletSlotView>() : nullptr) {
            slot->ClickEvent.Add(this, &AmuletSelectView::OnSlotClick);
            _amuletViews.push_back(slot);
        }
    }
}

// Returns a reference and so cannot signal a missing slot with null; it throws instead, for
// example for index 3 of 3.
AmuletSlotView& AmuletSelectView::GetAmuletView(int32_t index) {
    if (index < 0 || index >= AmuletViewCount())
        throw RangeError(Args("There is no amulet slot {0} of {1}", index, AmuletViewCount()));
    return *_amuletViews[static_cast<size_t>(index)];
}

// The value only picks the button's text. False does not disable the button, because it then takes
// the amulet off.
void AmuletSelectView::SetEquipAvailable(bool value) {
    if (_equipButton)
        _equipButton->SetText(Localized(value ? _equipText : _unEquipText), 25);
}

int32_t AmuletSelectView::CurrentIndex() const {
    return _roundRoundPageScroll ? _roundRoundPageScroll->CurrentIndex() : -1;
}

void AmuletSelectView::SetData(std::vector<Ptr<Object>> data) {
    if (_roundRoundPageScroll)
        _roundRoundPageScroll->SetData(std::move(data));
}

// A null amulet changes nothing, which lets UpdateView pass the worn amulet on even when the ship
// wears none.
void AmuletSelectView::SetPage(const Ptr<AmuletData>& amulet, bool animate) {
    if (_roundRoundPageScroll && amulet)
        _roundRoundPageScroll->SetPage(Ptr<Object>(amulet), animate);
}

void AmuletSelectView::SetPage(int32_t index, bool animate) {
    if (_roundRoundPageScroll)
        _roundRoundPageScroll->SetPage(index, animate);
}

} // namespace corvane
