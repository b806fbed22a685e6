#pragma once

namespace corvane {

class SceneObject;

// A window's podium, at that path of the window, is drawn with the window: its holder draws its disc over no camera's
// model, as wide as its place and in the middle of it.
void ExpectPodiumDrawn(const SceneObject& window, const char* path);

} // namespace corvane
