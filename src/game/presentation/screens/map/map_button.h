#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "game/presentation/screens/map/mode_map_node.h"

namespace corvane {

// The two sounds of a map button, handed to its handler so that it plays the one that fits the outcome.
struct MapClickData {
    Ptr<AudioClip> ActiveSound;
    Ptr<AudioClip> InactiveSound;
    Ptr<AudioMixerGroup> Group;

    void PlayActive() const;
    void PlayInactive() const;
};

// Whether a tap on the map may act now: canvas input on, clicks allowed and at most one finger down.
bool MapTapAllowed();

// An element that reacts to a tap on its node. The node's tappable object calls OnClick.
template <class TMapNode>
class MapButton : public MapElementOf<TMapNode> {
public:
    using ClickData = MapClickData;

    static void Describe(Fields<MapButton>& f) {
        f.template Base<MapElementOf<TMapNode>>();
        f("_activeSound", &MapButton::_activeSound);
        f("_inactiveSound", &MapButton::_inactiveSound);
        f("_soundGroup", &MapButton::_soundGroup);
        f.Method("OnClick", &MapButton::Click);
    }

    void Click() {
        if (!MapTapAllowed())
            return;
        OnClick(ClickData{_activeSound, _inactiveSound, _soundGroup});
    }

protected:
    virtual void OnClick(const ClickData& data) = 0;

    Ptr<AudioClip> _activeSound;
    Ptr<AudioClip> _inactiveSound;
    Ptr<AudioMixerGroup> _soundGroup;
};

// A tap on a mode point: a warning while it is locked (a boss point still opens), the PvP radar for a carrier raid,
// otherwise the point's briefing.
class ModeMapStartMissionButton final : public MapButton<ModeMapNode> {
public:
    static void Describe(Fields<ModeMapStartMissionButton>& f);

protected:
    void OnClick(const ClickData& data) override;
};

// Opens the mission briefing of a point, pushing the current screen.
void OpenMapBriefing(const Ptr<ModePointData>& point);

} // namespace corvane
