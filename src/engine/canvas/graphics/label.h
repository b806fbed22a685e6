#pragma once

#include "engine/canvas/graphics/graphic.h"
#include "engine/text/text_layout.h"

namespace corvane {

// Text on a canvas, plain or rich (see RichText). The fields of TextStyle are authored beside the text:
//
//     Label: {Text: Launch, Font: title, Size: 22, MinSize: 13, Align: Left, Overflow: Ellipsis}
//
// Shadow and Outline on the same object decorate it. Unlike other graphics it lets taps through unless told otherwise.
class Label : public Graphic {
public:
    static constexpr int AllCharacters = INT32_MAX;

    Label() { TakesHits = false; }

    static void Describe(Fields<Label>& f);

    const std::string& Text() const { return _text; }
    void SetText(std::string_view text);
    // Keeps room for a text of `size` bytes, which a label that is written again and again then takes without
    // allocating, however the lengths of its texts come.
    void ReserveText(size_t size) { _text.reserve(size); }

    const TextStyle& Style() const { return _style; }
    void SetStyle(const TextStyle& style);
    float FontSize() const { return _style.Size; }
    void SetFontSize(float size) { ChangeStyle(&TextStyle::Size, size); }
    void SetFont(Ptr<Font> font) { ChangeStyle(&TextStyle::Font, std::move(font)); }
    void SetAlign(Alignment align) { ChangeStyle(&TextStyle::Align, align); }
    void SetWrap(bool wrap) { ChangeStyle(&TextStyle::Wrap, wrap); }
    void SetRich(bool rich) { ChangeStyle(&TextStyle::Rich, rich); }
    // Draws the inline icons larger or smaller, in the room that they have.
    void SetIconScale(float scale) { ChangeStyle(&TextStyle::IconScale, scale); }

    // Without the tags. Hidden characters keep their room, so a text can be typed out without moving.
    int CharacterCount() const { return static_cast<int>(Shaped().CharacterCount()); }
    int VisibleCharacters() const { return _visibleCharacters; }
    void SetVisibleCharacters(int count) { ChangeMesh(_visibleCharacters, count); }

    // On one line for each paragraph, and at the present width.
    float PreferredWidth() const { return Shaped().Measure().x; }
    float PreferredHeight() const { return Shaped().Measure(Frame().Width()).y; }

    // The text as it lies in the rectangle now.
    const TextLayout& Arranged() const;
    // The id of the <link> at a point of the screen, or empty.
    std::string LinkAt(Vector2 screenPoint) const;

    SizeWish Wish(int axis) override { return {.Preferred = axis == 0 ? PreferredWidth() : PreferredHeight()}; }
    void OnFieldsChanged() override;

protected:
    void BuildMesh(GraphicMesh& mesh) override;

private:
    template <class T>
    void ChangeStyle(T TextStyle::* member, T value) {
        if (Change(_style.*member, std::move(value)))
            Reshape();
    }

    const TextLayout& Shaped() const;
    void Reshape();

    std::string _text;
    TextStyle _style;
    int _visibleCharacters = AllCharacters;

    mutable TextLayout _layout;
    mutable std::optional<std::string> _shapedText;
    mutable std::optional<Rect> _arrangedIn;
    mutable bool _isShaped = false;
};

} // namespace corvane
