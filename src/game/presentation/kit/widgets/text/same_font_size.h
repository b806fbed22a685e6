#pragma once

#include "engine/canvas/graphics/label.h"

namespace corvane {

// Makes a group of labels that shrink to fit read at one size: each fits itself first, and then all are held to the
// smallest size that any of them reached.
class SameFontSize final : public Component {
public:
    static void Describe(Fields<SameFontSize>& f);

    void OnCreate() override;
    void OnEnable() override;

private:
    Routine Harmonise();

    float _fontSizeMin = 10;
    float _fontSizeMax = 72;
    std::vector<Ref<Label>> _textsList;
};

// One column of a row: its labels and the sizes they may take.
struct SameFontSizeItemParams {
    float FontSizeMin = 10;
    float FontSizeMax = 72;
    std::vector<Ref<Label>> TextsList;

    static void Describe(Fields<SameFontSizeItemParams>& f);
};

// The columns of a row made at run time.
class SameFontSizeDynamicItem final : public Component {
public:
    std::vector<SameFontSizeItemParams> Items;

    static void Describe(Fields<SameFontSizeDynamicItem>& f);
};

// Gives each column of rows made at run time one size. A screen clears it, adds each row it makes, and sets the sizes.
class SameFontSizeDynamic {
public:
    void AddItem(const Ref<SceneObject>& object);
    void SetSizes();
    void Clear() { _items.clear(); }

private:
    static Routine Harmonise(std::vector<Ref<SameFontSizeDynamicItem>> rows);

    std::vector<Ref<SameFontSizeDynamicItem>> _items;
};

// The size that best fit has given a label.
float ShownFontSize(const Label& label);
// Best fit between the two sizes.
void FitBetween(Label& label, float smallest, float largest);

} // namespace corvane
