/*
 * Passes an ability's icon, title and description to the widgets of one card, and plays its show
 * and hide clips. Title, description, mark and clips are each tested before use, so a card laid
 * out without some of them still works. Clicks go out through the click event with the card itself
 * as argument, which lets one handler serve several cards.
 */
#include "game/presentation/kit/rewards/amulet_ability_view.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/presentation/kit/widgets/panels/panel.h"

namespace corvane {

void AmuletAbilityView::Describe(Fields<AmuletAbilityView>& f) {
    f("_icon", &AmuletAbilityView::_icon);
    f("_title", &AmuletAbilityView::_title);
    f("_description", &AmuletAbilityView::_description);
    f("_checked", &AmuletAbilityView::_checked);
    f("_animation", &AmuletAbilityView::_animation);
    f("_hideClip", &AmuletAbilityView::_hideClip);
    f("_showClip", &AmuletAbilityView::_showClip);
    f.Method("ActionClick", &AmuletAbilityView::ActionClick);
    f.Method("PlayHideAnimation", &AmuletAbilityView::PlayHideAnimation);
    f.Method("PlayShowAnimation", &AmuletAbilityView::PlayShowAnimation);
}

void AmuletAbilityView::SetChecked(bool value) {
    if (_checked)
        _checked->SetActive(value);
}

// The mark object itself holds the checked state; there is no separate flag. A card without a mark
// therefore reads as unchecked, even after SetChecked(true).
bool AmuletAbilityView::IsChecked() const {
    return _checked && _checked->IsActive();
}

void AmuletAbilityView::SetIcon(AssetId<Sprite> icon) {
    PanelExtensions::Show(_icon, icon);
}

void AmuletAbilityView::SetTitle(const std::string& title) {
    if (_title)
        _title->SetText(title);
}

void AmuletAbilityView::SetDescription(const std::string& description) {
    if (_description)
        _description->SetText(description);
}

void AmuletAbilityView::PlayHideAnimation() {
    Play(_hideClip);
}

void AmuletAbilityView::PlayShowAnimation() {
    Play(_showClip);
}

// Does nothing unless both the player and the clip are set.
void AmuletAbilityView::Play(const Ptr<AnimationClip>& clip) {
    if (_animation && clip)
        _animation->Play(clip);
}

namespace {
const Registered<AmuletAbilityView> registered;
}

} // namespace corvane
