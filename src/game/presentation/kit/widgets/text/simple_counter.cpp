/*
 * Shows a number by sliding a strip texture under each image instead of swapping sprites. OnCreate
 * checks the setup, gives every image its own material and records where each digit lies in the
 * texture; only then can UdpateCounter write a shift for each decimal place. SetValue redraws only
 * when the whole part changes.
 */
#include "game/presentation/kit/widgets/text/simple_counter.h"

#include "base/error.h"
#include "base/numbers.h"
#include "engine/graphics/material.h"

#include <cstdlib>

namespace corvane {
namespace {

const Registered<SimpleCounter> registered;

} // namespace

void SimpleCounter::Describe(Fields<SimpleCounter>& f) {
    f("Digits", &SimpleCounter::Digits);
    f("Sprites", &SimpleCounter::Sprites);
}

void SimpleCounter::OnCreate() {
    if (Digits.empty())
        throw Error("No Digits in SimpleCounter");
    if (Sprites.size() != DigitCount)
        throw Error("No sprites for digits in SimpleCounter, must be 10");
    _UVOffsetPropertyId = PropertyId(UVOffsetPropertyName);
    for (const Ref<Image>& digit : Digits) {
        digit->SetSprite(Sprites[0]);
        // A material shared between images would make one digit's shift move the others too.
        digit->Material = (digit->Material ? *digit->Material : Material::Default()).Clone();
        _materials.push_back(digit->Material);
    }
    for (const Ptr<Sprite>& sprite : Sprites) {
        const Vector2Int size = sprite->Atlas ? sprite->Atlas->Size() : Vector2Int(1, 1);
        _uvs.push_back({sprite->Region.x / static_cast<float>(size.x), sprite->Region.y / static_cast<float>(size.y)});
    }
    // Comes last, as it needs the materials and offsets; it also draws a value set before
    // OnCreate.
    UdpateCounter();
}

void SimpleCounter::SetValue(float value) {
    _value = value;
    const int whole = TruncateToInt(value);
    // Going from 7.2 to 7.9 redraws nothing, though Value() then returns 7.9.
    if (whole == _iValue)
        return;
    _iValue = whole;
    UdpateCounter();
}

void SimpleCounter::UdpateCounter() {
    // Meant for 0 and above; a negative number shows its digits.
    const int64_t shown = std::abs(static_cast<int64_t>(_iValue));
    int64_t place = 1;
    for (size_t i = 0; i < _materials.size(); ++i, place *= 10) {
        // For 407 the images get 407 % 10 / 1 = 7, 407 % 100 / 10 = 0 and 407 % 1000 / 100 = 4; a
        // fourth image gets 0.
        const auto digit = static_cast<size_t>(shown % (place * 10) / place);
        const Vector2 shift = _uvs[digit] - _uvs[0];
        _materials[i]->SetVector(_UVOffsetPropertyId, {shift.x, shift.y, 0, 0});
        Digits[i]->MarkMesh();
    }
}

} // namespace corvane
