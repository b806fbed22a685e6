#pragma once

#include "base/math/color.h"
#include "base/math/vector.h"
#include "engine/graphics/property_block.h"
#include "engine/scene/component.h"

#include <string>
#include <vector>

namespace corvane {

class Material;
class MeshRenderer;
class Renderer;

// One named shader value of an object's renderer.
template <class T>
class Property {
public:
    static void Describe(Fields<Property>& f) {
        f("_name", &Property::_name);
        f("_value", &Property::_value);
    }

    PropertyId Id() const { return PropertyId(_name); }
    const T& Value() const { return _value; }
    void SetValue(T value) { _value = value; }
    void SetName(std::string name) { _name = std::move(name); }

    void Set(PropertyBlock& block) const {
        if constexpr (std::is_same_v<T, Color>)
            block.SetColor(Id(), _value);
        else
            block.SetFloat(Id(), _value);
    }

private:
    std::string _name;
    T _value{};
};

using PropertyColor = Property<Color>;
using PropertyFloat = Property<float>;

// Gives its renderer a colour of its own, every frame.
class PerRendererData final : public Component {
public:
    static constexpr std::string_view ColorName = "_Color";

    static void Describe(Fields<PerRendererData>& f);

    void SetColor(Color color) { _color = color; }

    void OnPrepare() override;
    void OnCreate() override { OnPrepare(); }
    void OnTick() override;

private:
    Color _color = Color::White;
    Ref<Renderer> _renderer;
};

// Gives its renderer the listed values while it is enabled, and takes every value of its own off it when disabled.
class SetPerRenderData final : public Component {
public:
    static void Describe(Fields<SetPerRenderData>& f);

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Renderer> Target();

    std::vector<PropertyColor> _colors;
    std::vector<PropertyFloat> _floats;
    Ref<Renderer> _renderer;
};

// Tells the ship's renderers where the portal that it comes through is and which way it faces.
class PortalParametersController final : public Component {
public:
    static void Describe(Fields<PortalParametersController>& f);

    void OnEnable() override;

private:
    std::vector<Ref<MeshRenderer>> shipRenderers;
};

// Starts each renderer's wobble at a phase of its own, so that a crowd of them does not move in step.
class VirusFluctuationRandomizer final : public Component {
public:
    static void Describe(Fields<VirusFluctuationRandomizer>& f);

    void OnCreate() override;

private:
    std::vector<Ref<MeshRenderer>> _subMesh;
};

// Slides its renderer's texture; the renderer gets a material of its own for it.
class TextureScroller final : public Component {
public:
    static void Describe(Fields<TextureScroller>& f);

    void OnCreate() override;
    void OnTick() override;

private:
    Vector2 _speed;
    Material* _material = nullptr;
};

// Marks what the scene's tools look for; they do nothing by themselves.
class SortingLayerController final : public Component {
public:
    static void Describe(Fields<SortingLayerController>&) {}
};
class FogController final : public Component {
public:
    static void Describe(Fields<FogController>&) {}
};

} // namespace corvane
