#pragma once

#include "engine/scene/scene_object.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/model/missions/mission_complexity_helper.h"

#include <string>

namespace corvane {

enum class CoopRejectType : int32_t;
class UniSlot;
class UnislotData;

// What the parts of the briefing share: its text sizes, complexities compared as plain integers, and the showing,
// spawning and sounding of its parts.
namespace BriefingKit {

constexpr float LabelSize = 25;
constexpr float CurrencySize = 17;
constexpr int32_t FirstTeamUpTier = 5; // Compared as plain integers: anything from here on is a team-up tier.

inline int32_t AsInt(MissionComplexity complexity) {
    return static_cast<int32_t>(complexity);
}

inline MissionComplexity Next(MissionComplexity complexity) {
    return MissionComplexityHelper::NextComplexity(complexity);
}

inline void Show(const Ref<SceneObject>& node, bool shown) {
    if (node)
        node->SetActive(shown);
}

template <class T>
void ShowComponent(const Ref<T>& component, bool shown) {
    if (component)
        component->Node().SetActive(shown);
}

// From the common interface pool when pooling is on, else a fresh copy.
Ref<SceneObject> SpawnUnder(const SceneObjectLinkSafe& link, SceneObject& parent);
// The same under a parent that the prefab may lack: none, nothing spawned.
inline Ref<SceneObject> SpawnUnder(const SceneObjectLinkSafe& link, const Ref<SceneObject>& parent) {
    return parent ? SpawnUnder(link, *parent) : nullptr;
}
// A universal slot spawned so, showing the object with its slot record (or none); a copy that holds no slot goes back
// and null comes back.
Ref<UniSlot> SpawnSlot(const SceneObjectLinkSafe& link, SceneObject& parent, const Ptr<Object>& shown,
                       const Ptr<UnislotData>& slotData);
void PlaySound(const SoundEventsChainLink& sound, Object* owner);
// The text key of the warning that a refused co-op invitation shows, by the refusal's cause.
std::string CoopRejectedKey(CoopRejectType cause);

} // namespace BriefingKit
} // namespace corvane
