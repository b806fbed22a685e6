#pragma once

#include "engine/canvas/graphics/graphic.h"

namespace corvane {

// Greys what is written on the button of its object while that is disabled. Pictures in other colours stay as they are.
class KitButton final : public Component {
public:
    Ref<SceneObject> Content;
    Color Ink;
    Color DisabledInk;

    static void Describe(Fields<KitButton>& f);

    void OnLateTick() override;

private:
    std::optional<bool> _shownUsable;
};

// Has a caption and a page follow the toggle of its object, however that was set. The toggle joins the
// group on its parent.
class KitTab final : public Component {
public:
    Ref<Graphic> Caption;
    Color OnColor;
    Color OffColor;
    Ref<SceneObject> Page;

    static void Describe(Fields<KitTab>& f);

    void OnStart() override;
    void OnLateTick() override;
};

// Shows a share from 0 to 1 by the length of its fill.
class KitBar final : public Component {
public:
    Ref<RectTransform> Fill;

    static void Describe(Fields<KitBar>& f);

    float Value() const { return _value; }
    void SetValue(float share);

    void OnEnable() override { SetValue(_value); }
    void OnFieldsChanged() override { SetValue(_value); }

private:
    float _value = 0;
};

// Gives the frame on its object the colour of a rarity. One past either end counts as that end.
class KitSlot final : public Component {
public:
    std::vector<Color> Colors;

    static void Describe(Fields<KitSlot>& f);

    int Rarity() const { return _rarity; }
    void SetRarity(int rarity);

    void OnEnable() override { SetRarity(_rarity); }

private:
    int _rarity = 0;
};

} // namespace corvane
