/*
 * On creation, finds its canvas, marks its node to outlive scene changes, renames it and publishes
 * itself as the shared instance.
 */
#include "game/presentation/scenes/loading_canvas.h"

#include "base/fields/fields.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/scene_object.h"

namespace corvane {

const Registered<LoadingCanvas> registered;

void LoadingCanvas::OnCreate() {
    _canvas = Node().GetComponent<corvane::Canvas>();
    Node().KeepAcrossScenes();
    Node().SetName(std::string(ObjectName));
    _instance = this;
}

} // namespace corvane
