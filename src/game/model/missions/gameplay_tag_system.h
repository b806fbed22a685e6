#pragma once

#include "base/object.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/foundation/registry.h"
#include "game/model/battle/controller/gameplay_behaviour.h"
#include "game/model/battle/controller/i_gameplay_systems.h"

#include <map>
#include <set>

namespace corvane {

class AnimationPlayer;

// Woken when its mission tag fires.
class ITagListener {
public:
    virtual ~ITagListener() = default;
    virtual void Fire() = 0;
};

// The mission tags that the battle's complexity modifiers switch on, and the listeners waiting for a tag to fire.
class GameplayTagSystem final : public Object, public IGameplayTagSystem {
public:
    void Init(IGameplayContext& context) override;
    void Start() override {}

    void AddMissionTags(const std::optional<std::vector<TagConfigLink>>& tags);
    bool ContainsAnyMissionTag(const std::optional<std::vector<TagConfigLink>>& tags) const override;
    bool ContainsMissionTag(const TagConfigLink& tag) const;
    int32_t AddListener(uint32_t tagId, ITagListener* listener) override;
    void RemoveListener(uint32_t tagId, int32_t index) override;
    // Listeners that register during the walk into a later slot hear it too.
    void FireTag(uint32_t tagId) override;

private:
    std::set<uint32_t> _missionTags;
    std::map<uint32_t, Registry<ITagListener*>> _listeners;
};

// A scene part that reacts to its tag while it is enabled.
class AbstractTagListener : public GameplayBehaviour, public ITagListener {
public:
    static void Describe(Fields<AbstractTagListener>& f);

    void OnEnable() override;
    void OnDisable() override;

protected:
    TagConfigLink _tag;
    int32_t _index = -1;
};

// Plays a clip when its tag fires.
class AnimationTagListener final : public AbstractTagListener {
public:
    static void Describe(Fields<AnimationTagListener>& f);

    void Fire() override;

private:
    Ref<AnimationPlayer> _animation;
    AnimationClipLink _clip;
};

} // namespace corvane
