#pragma once

#include "engine/animation/animation_player.h"
#include "game/presentation/screens/map/map_button.h"
#include "game/presentation/screens/map/map_elements.h"
#include "game/presentation/screens/map/mode_map_space.h"

#include <optional>

namespace corvane {

class LobbySceneParameters;
class StoryMapSpace;

// A mission point of a story chapter.
class StoryMapNode final : public ModeMapNode {
public:
    static void Describe(Fields<StoryMapNode>& f);

    Ptr<ModePointData> PointData() const override;
    int32_t Stars() const;
    // The story's next point, else the first one that the core level still locks.
    bool IsDefault() const override;
    bool IsPassed() const override;
    std::string Label() const override;
    // One core upgrade away.
    bool IsAvailableAfterUpgrade() const;
    bool IsUpgradeAvailable() const;
    void OnLockerClick(const MapClickData& data);

    int32_t Number() const { return _number; }

private:
    int32_t _number = 0;
    mutable Ptr<ModePointData> _pointData;
};

// The space of one story chapter. It selects the point that the story map was opened with, marks it when asked, and
// else goes to the default point when forced to. What was asked for lies in the parameters of the lobby that holds
// the chapter, so that it outlasts the chapter's visits.
class StoryMapSpace final : public ModeMapSpace<StoryMapNode> {
public:
    static void Describe(Fields<StoryMapSpace>& f);

    void OnDisable() override;

    Ref<CameraPoint> SelectedPoint() const override;
    bool IsSelected(const StoryMapNode& node) const override;
    bool IsForceSelectedTyped(const StoryMapNode& node) const override;

private:
    // Null outside a lobby.
    Ptr<LobbySceneParameters> Parameters() const;
};

// The stars won at a point: none while it is locked.
class StoryMapStars final : public MapElementOf<StoryMapNode> {
public:
    static void Describe(Fields<StoryMapStars>& f);

protected:
    void DoRefresh() override;

private:
    std::vector<Ref<SceneObject>> _inactiveVisuals;
    std::vector<Ref<SceneObject>> _emptyStarsVisuals;
    std::vector<Ref<SceneObject>> _oneStarsVisuals;
    std::vector<Ref<SceneObject>> _twoStarsVisuals;
    std::vector<Ref<SceneObject>> _fullStarsVisuals;
};

// The reward that comes with a star count, shown while it is still to be won.
class StoryMapReward final : public MapElementOf<StoryMapNode> {
public:
    static void Describe(Fields<StoryMapReward>& f);

protected:
    void DoRefresh() override;

private:
    std::vector<Ref<SceneObject>> _visuals;
    int32_t _stars = 0;
};

// The wall on a point that the carrier core level still locks. It plays its idle clip by how far the core is, and the
// wall's fall once the core that opens the point is reached while the chapter stays loaded.
class StoryMapLocker final : public MapElementOf<StoryMapNode> {
public:
    static void Describe(Fields<StoryMapLocker>& f);

    void OnDisable() override;
    // Bound to the locker's tappable object.
    void OnClick();

    bool HasWall() const { return _hasWall; }

protected:
    void DoInitialize() override;
    void DoRefresh() override;

private:
    void PlayClip(const std::string& clip, bool waitForEnd);
    Routine WaitForEnd();

    Ref<AnimationPlayer> _animation;
    Ref<AnimationPlayer> _defaultAnimation;
    std::string _inactiveIdleClip;
    std::string _activeIdleClip;
    std::string _upgradeAvailableClip;
    std::string _passedClip;
    std::string _transitionClip;
    Ptr<AudioClip> _activeSound;
    Ptr<AudioClip> _inactiveSound;
    Ptr<AudioMixerGroup> _soundGroup;
    int32_t _unlockButtonMaxPoint = 0;
    Ref<SceneObject> _unlockButton;
    TutorialConfigLink _unlockTutorial; // None for a wall without its tutorial.
    bool _hasWall = false;
    RoutineHandle _wait;
};

// The stars still needed for the next core level, on the wall of a point one core upgrade away.
class StoryMapLockerStars final : public MapElementOf<StoryMapNode> {
public:
    static void Describe(Fields<StoryMapLockerStars>& f);

protected:
    void DoRefresh() override;

private:
    Ref<corvane::Label> _label;
    Color _inactiveColor = Color::White;
    Color _activeColor = Color::White;
    std::string _starsFormat = "{0} / {1}";
    std::string _upgradeAvailableKey;
};

// A node that stands for a whole chapter, leading to it.
class ChapterMapNode final : public MapNode {
public:
    static void Describe(Fields<ChapterMapNode>& f);

    int32_t Chapter() const { return _chapter; }
    bool IsLocked() const override;
    bool IsDefault() const override;

private:
    int32_t _chapter = 0;
};

// A tap on a chapter node: a warning while it is locked, else the chapter on the story map.
class ChapterMapButton final : public MapButton<ChapterMapNode> {
public:
    static void Describe(Fields<ChapterMapButton>& f);

protected:
    void OnClick(const ClickData& data) override;
};

// The portal text of a chapter node, in its locked or open look.
class MapText final : public MapElementOf<ChapterMapNode> {
public:
    static void Describe(Fields<MapText>& f);

protected:
    void DoRefresh() override;

private:
    Ref<corvane::Label> _portalText;
    Color _activePortalTextColor = Color::White;
    Color _inactivePortalTextColor = Color::White;
    Ptr<Font> _activePortalTextMaterial;
    Ptr<Font> _inactivePortalTextMaterial;
};

} // namespace corvane
