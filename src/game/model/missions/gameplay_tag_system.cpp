/*
 * Keeps two separate records by tag id: the set of mission tags switched on for the battle, and
 * the listeners to wake when a tag fires. Init fills the first from the complexity modifiers, and
 * scene parts enter and leave the second as they are enabled and disabled. Neither affects the
 * other: firing a tag does not ask whether it is switched on, and switching one on wakes nobody.
 */
#include "game/model/missions/gameplay_tag_system.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/controller/gameplay_options.h"
#include "game/model/modes/complexity_modifier_config.h"

namespace corvane {

namespace {

const GameplayDefaultSystem<GameplayTagSystem, IGameplayTagSystem> registered(GameplaySystemKind::Tag);

} // namespace

void GameplayTagSystem::Init(IGameplayContext& context) {
    // Tags of all modifiers merge into one set, so a tag named by two of them counts once. Tags
    // already in the set are kept.
    for (const Ptr<ComplexityModifierBaseConfig>& modifier : context.Options().ComplexityModifiers) {
        if (modifier && modifier->ActiveMissionTags && !modifier->ActiveMissionTags->empty())
            AddMissionTags(modifier->ActiveMissionTags);
    }
}

void GameplayTagSystem::AddMissionTags(const std::optional<std::vector<TagConfigLink>>& tags) {
    if (!tags)
        return;
    for (const TagConfigLink& tag : *tags) {
        if (tag)
            _missionTags.insert(tag.Id().Id);
    }
}

bool GameplayTagSystem::ContainsMissionTag(const TagConfigLink& tag) const {
    return tag && _missionTags.contains(tag.Id().Id);
}

bool GameplayTagSystem::ContainsAnyMissionTag(const std::optional<std::vector<TagConfigLink>>& tags) const {
    // A missing list and an empty one both give false.
    return tags && std::ranges::any_of(*tags, [this](const TagConfigLink& tag) { return ContainsMissionTag(tag); });
}

int32_t GameplayTagSystem::AddListener(uint32_t tagId, ITagListener* listener) {
    // The first listener of a tag creates its registry. The returned index belongs to that
    // registry, so removal needs the same tag id with it.
    return _listeners[tagId].Register(listener);
}

void GameplayTagSystem::RemoveListener(uint32_t tagId, int32_t index) {
    if (const auto found = _listeners.find(tagId); found != _listeners.end())
        found->second.Unregister(index);
}

void GameplayTagSystem::FireTag(uint32_t tagId) {
    const auto found = _listeners.find(tagId);
    if (found == _listeners.end())
        return;
    // A std::map keeps its elements in place, so this reference stays good even if a listener
    // registers for a new tag while being fired.
    const Registry<ITagListener*>& registry = found->second;
    for (int i = 0; i < registry.Count(); ++i) {
        if (ITagListener* listener = registry[i])
            listener->Fire();
    }
}

// Listeners

void AbstractTagListener::Describe(Fields<AbstractTagListener>& f) {
    f("Tag", &AbstractTagListener::_tag);
}

void AbstractTagListener::OnEnable() {
    IGameplayContext* context = ContextNullable();
    // Without a context or a tag system the index stays -1, and OnDisable then has nothing to
    // remove.
    if (context && context->Tag())
        _index = context->Tag()->AddListener(_tag.Id().Id, this);
}

void AbstractTagListener::OnDisable() {
    IGameplayContext* context = ContextNullable();
    if (context && context->Tag() && _index != -1)
        context->Tag()->RemoveListener(_tag.Id().Id, _index);
    // Forgetting the index keeps a second disable from unregistering again.
    _index = -1;
}

void AnimationTagListener::Describe(Fields<AnimationTagListener>& f) {
    f.Base<AbstractTagListener>();
    f("Animation", &AnimationTagListener::_animation);
    f("Clip", &AnimationTagListener::_clip);
}

void AnimationTagListener::Fire() {
    // An assigned player wins; otherwise the one on this part's own node is used.
    const Ref<AnimationPlayer> animation = _animation ? _animation : Node().GetComponent<AnimationPlayer>();
    if (!animation || !_clip)
        return;
    const Ptr<AnimationClip> clip = _clip.Config();
    animation->SetClip(clip);
    animation->Play(clip);
}

namespace {

const Registered<AnimationTagListener> registeredListener;

} // namespace
} // namespace corvane
