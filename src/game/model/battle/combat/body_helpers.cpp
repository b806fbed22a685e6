/*
 * Ties body deaths and the visibility of scene objects to outside triggers. WaitForTargetDeath
 * listens for ship deaths while it is enabled and kills its own body when the dead one's tag is in
 * its list. KillBodyAnimatorBehaviour kills when an animator enters a state, and finds the body
 * through a table on the animator's object. ElementsHidingHelper stands apart from both and
 * switches named groups of objects on and off.
 */
#include "game/model/battle/combat/body_helpers.h"

#include "base/fields/fields.h"
#include "base/text.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/animation/exposed_property_table.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"

#include <algorithm>

namespace corvane {

// Tagged death

void WaitForTargetDeath::Describe(Fields<WaitForTargetDeath>& f) {
    f("Tags", &WaitForTargetDeath::Tags);
}

// Replaces the tags with those in the text, split at semicolons and commas, trimmed and without
// empty parts: boss ;, tower gives the two tags boss and tower, and an empty text gives none.
void WaitForTargetDeath::SetTags(std::string_view text) {
    Tags.clear();
    size_t start = 0;
    // The last part ends at text.size(), so start then becomes size + 1 and the loop stops.
    while (start <= text.size()) {
        const size_t end = std::min(text.find_first_of(";,", start), text.size());
        std::string part(text.substr(start, end - start));
        const auto first = part.find_first_not_of(" \t\r\n");
        const auto last = part.find_last_not_of(" \t\r\n");
        if (first != std::string::npos)
            Tags.push_back(part.substr(first, last - first + 1));
        start = end + 1;
    }
}

// Overrides the tags until the next OnDisable. Only the first call saves the old ones: from {a},
// calls with {b} and then {c} still lead back to {a}.
void WaitForTargetDeath::SetSpawnTags(std::vector<std::string> tags) {
    if (!_templateTags)
        _templateTags = Tags;
    Tags = std::move(tags);
}

void WaitForTargetDeath::OnCreate() {
    _body = Node().GetComponent<Body>();
}

void WaitForTargetDeath::OnEnable() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->ShipDeathEvent.Add(this, &WaitForTargetDeath::OnShipDeath);
}

void WaitForTargetDeath::OnDisable() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->ShipDeathEvent.Remove(this, &WaitForTargetDeath::OnShipDeath);
    // The saved tags are taken out as they are put back, so that the next SetSpawnTags saves
    // afresh.
    if (_templateTags)
        Tags = *std::exchange(_templateTags, std::nullopt);
}

// Three kinds of removal do not count as a target's death; a ship lost to OutOfBounds or
// CheatRespawn still does.
void WaitForTargetDeath::OnShipDeath(Ship& ship, DamageReason reason) {
    if (reason == DamageReason::Timeout || reason == DamageReason::Destroy || reason == DamageReason::ExitGameplay)
        return;
    const Ref<Body> dead = ship.Body();
    if (Tags.empty() || !dead || std::ranges::find(Tags, dead->BodyTag()) == Tags.end())
        return;
    if (_body)
        _body->Kill(DamageReason::Hidden);
}

// Animator kill

void KillBodyAnimatorBehaviour::Describe(Fields<KillBodyAnimatorBehaviour>& f) {
    f("Target", &KillBodyAnimatorBehaviour::_target);
    f("Reason", &KillBodyAnimatorBehaviour::_reason);
}

void KillBodyAnimatorBehaviour::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
    const Ref<ExposedPropertyTable> table = animator.Node().GetComponent<ExposedPropertyTable>();
    if (!table)
        return;
    bool valid = false;
    const Ref<Body> body = table->GetReferenceValue(_target, valid).As<Body>();
    if (body && !body->IsDead())
        body->Kill(_reason);
}

// Groups of elements

const ElementsHidingHelper::Category ElementsHidingHelper::EmptyCategory;

void ElementsHidingHelper::Category::Describe(Fields<Category>& f) {
    f("Name", &Category::Name);
    f("Elements", &Category::Elements);
}

void ElementsHidingHelper::Describe(Fields<ElementsHidingHelper>& f) {
    f("Categories", &ElementsHidingHelper::Categories);
    f.Method("ShowAll", &ElementsHidingHelper::ShowAll);
    f.Method("HideAll", &ElementsHidingHelper::HideAll);
    f.Method("Show", &ElementsHidingHelper::Show);
    f.Method("Hide", &ElementsHidingHelper::Hide);
}

void ElementsHidingHelper::SetActive(const Category& category, bool active) {
    for (const Ref<SceneObject>& element : category.Elements)
        if (element)
            element->SetActive(active);
}

// The first category of that name wins. An unknown name gives the empty category, so Show and Hide
// then change nothing.
const ElementsHidingHelper::Category& ElementsHidingHelper::Find(const std::string& name) const {
    const auto found = std::ranges::find(Categories, name, &Category::Name);
    return found == Categories.end() ? EmptyCategory : *found;
}

void ElementsHidingHelper::ShowAll() {
    for (const Category& category : Categories)
        SetActive(category, true);
}

void ElementsHidingHelper::HideAll() {
    for (const Category& category : Categories)
        SetActive(category, false);
}

void ElementsHidingHelper::Show(const std::string& categoryName) {
    SetActive(Find(categoryName), true);
}

void ElementsHidingHelper::Hide(const std::string& categoryName) {
    SetActive(Find(categoryName), false);
}

const Registered<WaitForTargetDeath, KillBodyAnimatorBehaviour, ElementsHidingHelper::Category, ElementsHidingHelper>
    registered;

} // namespace corvane
