#pragma once

#include "engine/physics/colliders.h"

namespace corvane {

enum class BorderType;

// Walls the visible part of the game plane in, so that battle bodies meet the edges of the screen. They are placed
// once, when it starts.
class CameraCollider final : public Component {
public:
    static void Describe(Fields<CameraCollider>& f);

    // An object on the borders' layer with a box that the battle knows as that edge.
    static Ref<BoxCollider> CreateBorderGo(const Ref<SceneObject>& parent, std::string name, BorderType borderType);

    void OnStart() override;

private:
    Ref<BoxCollider> _topBorderCollider;
    Ref<BoxCollider> _leftBorderCollider;
    Ref<BoxCollider> _rightBorderCollider;
    Ref<BoxCollider> _bottomBorderCollider;
};

} // namespace corvane
