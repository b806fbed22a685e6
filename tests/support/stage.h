#pragma once

#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/graphics/screen.h"
#include "engine/scene/world.h"

namespace corvane {

template <class T>
Ref<T> Place(Vector3 position = {}, Ref<SceneObject> parent = nullptr) {
    const Ref<SceneObject> object = SceneObject::Create(TypeName(typeid(T)), parent);
    object->SetPosition(position);
    return object->AddComponent<T>();
}

// A world for tests of drawing. Its screen is 100 pixels square, and its camera shows a point of the plane z = 0 at the
// pixel with the same coordinates.
struct Stage {
    static constexpr int Side = 100;

    Stage() {
        Screen::Set({Side, Side});
        Eye->Orthographic = true;
        Eye->OrthographicSize = Side / 2;
    }

    // A square of plain colour about a point.
    static Ref<SpriteRenderer> Square(Vector3 center, float side, Color color, Ref<SceneObject> parent = nullptr) {
        const Ref<SpriteRenderer> square = Place<SpriteRenderer>(center, parent);
        square->Sprite = Make<Sprite>(Texture::White(), 1 / side);
        square->Color = color;
        return square;
    }

    World TheWorld;
    Ref<Camera> Eye = Place<Camera>({Side / 2, Side / 2, -10});
};

} // namespace corvane
