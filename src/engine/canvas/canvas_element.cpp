/*
 * Ties elements to the rectangle of their object and works out what groups make of it. Enabling an
 * element enters it in the rectangle's list, which layout, drawing and hit tests go through, and
 * disabling takes it out again.
 */
#include "engine/canvas/canvas_element.h"

#include "engine/canvas/canvas_system.h"

namespace corvane {
namespace {

const Registered<CanvasGroup> registered;

} // namespace

RectTransform& CanvasElement::Frame() const {
    if (!_frame)
        _frame = &RectTransform::Of(Node());
    return *_frame;
}

void CanvasElement::OnEnable() {
    _joined = true;
    Frame().GatherElements();
    MarkLayout();
}

void CanvasElement::OnDisable() {
    _joined = false;
    // Calls the system directly, since MarkLayout does nothing once _joined is false.
    if (_frame) {
        std::erase(_frame->_elements, this);
        CanvasSystem::MarkLayout(*_frame);
    }
}

void CanvasElement::MarkLayout() const {
    if (_joined)
        CanvasSystem::MarkLayout(Frame());
}

void CanvasGroup::Describe(Fields<CanvasGroup>& f) {
    f("Alpha", &CanvasGroup::Alpha);
    f("Interactable", &CanvasGroup::Interactable);
    f("TakesHits", &CanvasGroup::TakesHits);
    f("IgnoreParents", &CanvasGroup::IgnoreParents);
}

GroupState CanvasGroup::StateOf(const SceneObject* object) {
    if (!object)
        return {};
    // Ancestors come first, so that a group that ignores its parents can discard what they added.
    GroupState state = StateOf(object->Parent().Get());
    if (const RectTransform* rect = RectTransform::On(*object)) {
        for (const CanvasElement* element : rect->Elements())
            element->ApplyTo(state);
    }
    return state;
}

void CanvasGroup::ApplyTo(GroupState& state) const {
    // The reset comes before the group's own values, which still count: 0.8 below 0.5 gives 0.4,
    // or 0.8 with IgnoreParents.
    if (IgnoreParents)
        state = {};
    state.Alpha *= Math::Clamp01(Alpha);
    state.Interactable &= Interactable;
    state.TakesHits &= TakesHits;
}

} // namespace corvane
