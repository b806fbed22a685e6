#pragma once

#include "base/signal.h"
#include "engine/canvas/graphics/graphic_mesh.h"
#include "engine/graphics/drawing/drawable.h"
#include "engine/scene/system.h"
#include "engine/text/text_layout.h"

namespace corvane {

// Plain panels for developers, over everything else. They are stated anew in every frame, and a control answers as it
// is stated. A touch that lands on one does not reach the canvases.
//
//     DebugGui::Get().Building.Add(this, [this](DebugGui& gui) {
//         gui.Label(Args("Bullets: {0}", _count));
//         gui.Row(2);
//         if (gui.Button("Spawn")) Spawn();
//         _collide = gui.Toggle("Colliders", _collide);
//     });
//
// Controls follow each other from the top of the area down. Lengths are pixels of Screen.
class DebugGui final : public System, private Drawable {
public:
    static constexpr Phase RunsIn = Phase::Input;

    struct Look {
        float FontSize = 0;
        float RowHeight = 0;
        Color Text;
        Color Control;
    };

    DebugGui();
    ~DebugGui() override;
    static DebugGui& Get();

    Signal<DebugGui&> Building;
    // Holds for the controls that follow. Each frame starts with one that suits the screen.
    Look Style;

    // Goes on from the top of another rectangle, and fills it if there is a colour. Each frame starts in the safe area.
    void Area(Rect area, Color background = Color::Clear);
    // The next so many controls share one row.
    void Row(int columns);
    void Space(float height) { Next(height); }

    void Label(std::string_view text);
    bool Button(std::string_view text);
    // These return the new value.
    bool Toggle(std::string_view text, bool value);
    float Slider(float value, float min, float max);
    std::string TextField(std::string text);

    // What `content` states is seen through a window of this height, and moves with a drag or the wheel.
    void Scroll(float height, float& position, const std::function<void()>& content);

    // From a press on a panel to its release.
    bool HoldsPointer() const { return _finger && _finger->IsOnPanel; }

    // Where the buttons of the last frame lay, by their text, for whoever taps the panels from outside. Kept only while
    // RecordsButtons is set; a button whose middle lay outside its view is left out.
    struct PlacedButton {
        std::string Text;
        Rect Area;
    };
    bool RecordsButtons = false;
    const std::vector<PlacedButton>& Buttons() const { return _buttons; }

    void Run() override;

private:
    struct Finger {
        int Id;
        Vector2 Start;
        Vector2 Position;
        Vector2 Delta;
        bool HasDragged = false;
        bool IsLifted = false;
        bool IsOnPanel = false;
    };

    struct Piece {
        Rect Clip;
        GraphicMesh Shape;
    };

    std::optional<DrawOrder> OrderFor(const Camera* camera, const Frustum& frustum) override;
    void Draw(DrawList& list) override;

    void FollowFinger();
    Rect Next(float height);
    float NextWidth() const;
    bool IsHeld(Rect rect);
    bool IsTapped(Rect rect);
    void Fill(Rect rect, Color color);
    void Write(Rect rect, std::string_view text, Alignment align);
    GraphicMesh& Shape();

    std::optional<Finger> _finger;
    std::optional<Rect> _editedField;
    bool _hasKeyboard = false;

    Rect _area;
    Rect _clip;
    float _top = 0; // Of the current row.
    float _rowHeight = 0;
    int _columns = 1;
    int _column = 0;

    std::vector<Piece> _pieces;
    std::vector<PlacedButton> _buttons;
    TextLayout _text;
};

} // namespace corvane
