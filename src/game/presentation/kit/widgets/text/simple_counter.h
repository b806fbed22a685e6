#pragma once

#include "engine/canvas/graphics/image.h"

namespace corvane {

// A whole number in digit pictures, one image a decimal place, ones first. Every image shows the strip of ten digits
// through its own copy of its material, shifted by "_VShift" to the digit that it stands for; places beyond the
// images are not shown.
class SimpleCounter final : public Component {
public:
    static constexpr int DigitCount = 10;
    static constexpr std::string_view UVOffsetPropertyName = "_VShift";

    std::vector<Ref<Image>> Digits;
    std::vector<Ptr<Sprite>> Sprites; // 0 to 9, cut from one texture.

    static void Describe(Fields<SimpleCounter>& f);

    float Value() const { return _value; }
    void SetValue(float value);
    int Shown() const { return _iValue; }

    void OnCreate() override;

private:
    void UdpateCounter();

    std::vector<Ptr<Material>> _materials;
    std::vector<Vector2> _uvs;
    PropertyId _UVOffsetPropertyId;
    int _iValue = 0;
    float _value = 0;
};

} // namespace corvane
