#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/screen.h"
#include "engine/scene/world.h"
#include "support/hands.h"

#include <gtest/gtest.h>

namespace corvane {

// A world with an overlay canvas, in which a logged error fails the test.
class CanvasFixture : public testing::Test, public Hands {
protected:
    void Step(int frames = 1) override {
        while (frames-- > 0)
            _world.Step(1.0f / 60);
    }

    // A new object with a T, by default in the middle of the canvas.
    template <class T>
    Ref<T> Add(std::string name, Vector2 size = {200, 50}, Vector2 position = {}, Ref<Component> parent = nullptr) {
        const Ref<SceneObject> object =
            SceneObject::Create(std::move(name), parent ? &parent->Node() : &_canvas->Node());
        const Ref<RectTransform> rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return object->GetOrAddComponent<T>();
    }

    Ref<Label> AddCaption(Ref<Component> parent, std::string_view text) {
        const Ref<Label> label = SceneObject::Create("Caption", &parent->Node())->AddComponent<Label>();
        label->SetText(text);
        return label;
    }

    ScopedLogSink _errors{[](LogLevel level, std::string_view line) { EXPECT_LT(level, LogLevel::Error) << line; }};
    World _world;
    Ref<Canvas> _canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
};

} // namespace corvane
