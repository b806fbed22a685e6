/*
 * Small components that keep the look of a canvas object in step with a state. The button and the
 * tab poll their control on each late tick, so they need no change events, while the bar and the
 * slot are pushed through their setters and apply the stored value again when enabled.
 */
#include "game/presentation/kit/kit_widgets.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/toggle.h"

namespace corvane {

const Registered<KitButton, KitTab, KitBar, KitSlot> registered;

void KitButton::Describe(Fields<KitButton>& f) {
    f("Content", &KitButton::Content).Required();
    f("Ink", &KitButton::Ink);
    f("DisabledInk", &KitButton::DisabledInk);
}

void KitButton::OnLateTick() {
    const bool usable = Node().GetComponent<Button>()->Interactable();
    // The stored state starts empty, which equals neither true nor false, so the first tick
    // colours the graphics too. After that only a change does.
    if (std::exchange(_shownUsable, usable) == usable)
        return;
    for (const Ref<Graphic>& graphic : Content->GetComponentsInChildren<Graphic>(Inactive::Include)) {
        if (graphic->Color() == Ink || graphic->Color() == DisabledInk)
            graphic->SetColor(usable ? Ink : DisabledInk);
    }
}

void KitTab::Describe(Fields<KitTab>& f) {
    f("Caption", &KitTab::Caption).Required();
    f("OnColor", &KitTab::OnColor);
    f("OffColor", &KitTab::OffColor);
    f("Page", &KitTab::Page);
}

void KitTab::OnStart() {
    // Toggles under the same parent thus share its group.
    if (const Ref<SceneObject> parent = Node().Parent())
        Node().GetComponent<Toggle>()->SetGroup(parent->GetComponent<ToggleGroup>());
}

void KitTab::OnLateTick() {
    const bool on = Node().GetComponent<Toggle>()->IsOn();
    Caption->SetColor(on ? OnColor : OffColor);
    if (Page)
        Page->SetActive(on);
}

void KitBar::Describe(Fields<KitBar>& f) {
    f("Fill", &KitBar::Fill).Required();
    f("Value", &KitBar::_value);
    f.Method("SetValue", &KitBar::SetValue);
}

void KitBar::SetValue(float share) {
    // Written so that the NaN of nothing out of nothing gives an empty bar.
    _value = share > 0 ? std::min(share, 1.0f) : 0;
    Fill->SetAnchorMax({_value, 1});
}

void KitSlot::Describe(Fields<KitSlot>& f) {
    f("Rarity", &KitSlot::_rarity);
    f("Colors", &KitSlot::Colors).Required();
}

void KitSlot::SetRarity(int rarity) {
    _rarity = rarity;
    // With five colours, rarity 7 takes index 4 and -1 takes index 0. An empty list has to be
    // ruled out first, as the clamp's upper bound would be -1, below its lower one.
    if (!Colors.empty())
        Node().GetComponent<Graphic>()->SetColor(Colors[std::clamp(rarity, 0, static_cast<int>(Colors.size()) - 1)]);
}

} // namespace corvane
