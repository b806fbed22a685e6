/*
 * Rebuilds a developer panel from nothing in each frame. Run updates the one finger it follows,
 * drops the last frame's shapes, resets the layout and raises Building, whose listeners state the
 * controls. A control takes its cell from Next, asks IsHeld or IsTapped about the finger, and adds
 * its shapes to the pieces that Draw later replays. The finger and the edited field carry over
 * from frame to frame, and since controls have no identity of their own, both are matched to them
 * by place.
 */
#include "engine/debug/debug_gui.h"

#include "engine/canvas/events/event_system.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/screen.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/text/text_mesh.h"

namespace corvane {

namespace {

constexpr float Gap = 3;
constexpr Color ControlColor(0.18f, 0.29f, 0.53f, 0.92f);
constexpr Color Highlight(1, 1, 1, 0.3f);
constexpr Color FieldColor(0, 0, 0, 0.7f);

DebugGui::Look DefaultLook() {
    // Sizes grow with the screen's width: at twice the default width the font is 34 and a row 96.
    const float scale = static_cast<float>(Screen::Width()) / Screen::DefaultSize.x;
    return {.FontSize = 17 * scale, .RowHeight = 48 * scale, .Text = Color::White, .Control = ControlColor};
}

void EraseLastCharacter(std::string& text) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character. For "é", bytes C3 A9, the loop drops
    // A9 and the last step drops C3, so no half character is left.
    const auto continues = [](char byte) { return (byte & 0xC0) == 0x80; };
    while (!text.empty() && continues(text.back()))
        text.pop_back();
    if (!text.empty())
        text.pop_back();
}

} // namespace

DebugGui::DebugGui() {
    Input::Get(); // Made first, it runs first.
    Graphics::Get().Queue().Add(*this);
}

DebugGui::~DebugGui() {
    Graphics::Get().Queue().Remove(*this);
}

DebugGui& DebugGui::Get() {
    return World::Current().Get<DebugGui>();
}

void DebugGui::Run() {
    const bool held = HoldsPointer();
    // A text field has to claim the keyboard again in each frame, so a field that is no longer
    // stated gives it up.
    const bool hadKeyboard = std::exchange(_hasKeyboard, false);
    FollowFinger();
    _pieces.clear();
    _buttons.clear();
    Style = DefaultLook();
    Area(Screen::SafeArea());
    Building(*this);

    if (_hasKeyboard != hadKeyboard)
        Input::Get().SetWantsText(_hasKeyboard);
    // Compared after Building, because it is the controls that claim the finger, through IsHeld.
    if (HoldsPointer() && !held)
        EventSystem::Get().Block(this);
    else if (!HoldsPointer() && held)
        EventSystem::Get().Unblock(this);
}

void DebugGui::FollowFinger() {
    // A lifted finger stays for one whole frame, in which IsTapped can see the release, and goes
    // at the start of the next.
    if (_finger && _finger->IsLifted)
        _finger.reset();
    for (const TouchPoint& touch : Input::Get().Touches()) {
        if (!_finger && touch.Phase == TouchPhase::Began) {
            _finger = Finger{touch.Id, touch.Position, touch.Position};
            // Any new press ends the editing. If it lands on a text field, that field takes it up
            // again on release.
            _editedField.reset();
        } else if (_finger && _finger->Id == touch.Id) {
            _finger->Position = touch.Position;
            _finger->Delta = touch.Delta;
            _finger->IsLifted = touch.IsOver();
            // Once set it stays, so a finger that wanders off and returns is no tap. A canceled
            // touch counts as a drag for the same reason.
            _finger->HasDragged |= touch.Phase == TouchPhase::Canceled ||
                                   Vector2::Distance(_finger->Start, touch.Position) > EventSystem::DragThreshold();
        }
    }
}

void DebugGui::Area(Rect area, Color background) {
    _area = _clip = area;
    _top = area.YMax();
    _rowHeight = 0;
    _column = 0;
    _columns = 1;
    if (background.a > 0) {
        // Called for its side effect: a press on the bare background is claimed too.
        IsHeld(area);
        Fill(area, background);
    }
}

void DebugGui::Row(int columns) {
    // Up is positive, so the next row lies lower. The height is zeroed as it is used, so a second
    // call in a row does not move down again.
    _top -= std::exchange(_rowHeight, 0);
    _column = 0;
    // At least one, since NextWidth divides by it.
    _columns = std::max(columns, 1);
}

float DebugGui::NextWidth() const {
    return _area.width / _columns;
}

Rect DebugGui::Next(float height) {
    const Rect cell(_area.x + _column * NextWidth(), _top - height, NextWidth(), height);
    _rowHeight = std::max(_rowHeight, height);
    // A full row falls back to one column, so Row(2) holds for two controls and the third has a
    // line to itself.
    if (++_column == _columns)
        Row(1);
    return cell.Expanded(-Gap);
}

void DebugGui::Label(std::string_view text) {
    _text.SetText(text, {.Size = Style.FontSize});
    // Measured at the width that Next will leave after its gaps, so the wrapped text fits its
    // cell.
    const float height = _text.Measure(NextWidth() - 2 * Gap).y + 2 * Gap;
    Write(Next(_columns > 1 ? std::max(height, Style.RowHeight) : height), text, Alignment::Left);
}

bool DebugGui::Button(std::string_view text) {
    const Rect rect = Next(Style.RowHeight);
    Fill(rect, Style.Control);
    if (IsHeld(rect) && !_finger->HasDragged)
        Fill(rect, Highlight);
    Write(rect, text, Alignment::Center);
    if (RecordsButtons && _clip.Contains(rect.Center()))
        _buttons.push_back({std::string(text), rect});
    return IsTapped(rect);
}

bool DebugGui::Toggle(std::string_view text, bool value) {
    // A tap flips the value and no tap keeps it: true != true gives false, false != true gives
    // true.
    return Button(Args("[{0}] {1}", value ? "x" : "  ", text)) != value;
}

float DebugGui::Slider(float value, float min, float max) {
    const Rect rect = Next(Style.RowHeight);
    // IsHeld goes by where the press began, so the slider keeps following a finger that has slid
    // off it. From 10 to 20, a finger a quarter of the way along gives 12.5.
    if (IsHeld(rect))
        value = Math::Lerp(min, max, rect.PointToNormalized(_finger->Position).x);
    Fill(rect, FieldColor);
    Fill({rect.x, rect.y, rect.width * Math::InverseLerp(min, max, value), rect.height}, Style.Control);
    return value;
}

std::string DebugGui::TextField(std::string text) {
    const Rect rect = Next(Style.RowHeight);
    if (IsTapped(rect))
        _editedField = rect;
    // The field is known by its rectangle alone. If the layout shifts, it no longer matches and
    // the editing stops.
    const bool isEdited = _editedField == rect;
    if (isEdited) {
        _hasKeyboard = true;
        for (const Keystroke& stroke : Input::Get().Keystrokes()) {
            if (stroke.Key == KeyCode::Backspace)
                EraseLastCharacter(text);
            else if (stroke.Key == KeyCode::Return)
                _editedField.reset();
            text += stroke.Text;
        }
    }
    Fill(rect, FieldColor);
    // The bar marks the caret on screen only and is not part of the returned text.
    Write(rect.Expanded(-Gap), isEdited ? text + "|" : text, Alignment::Left);
    return text;
}

void DebugGui::Scroll(float height, float& position, const std::function<void()>& content) {
    Row(1);
    const Rect window(_area.x, _top - height, _area.width, height);
    const Rect outerClip = std::exchange(_clip, _clip.Intersection(window));
    // The content starts higher by the scrolled distance, and `start` is kept to measure its full
    // height afterwards.
    const float start = _top += position;
    content();
    Row(1);

    // Asked while the clip is still the window's, so a drag that began outside it does not scroll.
    if (IsHeld(window) && _finger->HasDragged)
        position += _finger->Delta.y;
    if (_clip.Contains(Input::Get().PointerPosition()))
        position -= Input::Get().Wheel().y * Style.RowHeight;
    // Content 500 high in a window of 200 scrolls from 0 to 300; shorter content stays at 0. The
    // new position shows in the next frame, as this one is already laid out.
    position = std::clamp(position, 0.0f, std::max(start - _top - height, 0.0f));
    _clip = outerClip;
    // What follows goes below the window, however tall the content was.
    _top = window.YMin();
}

// Also claims the finger.
bool DebugGui::IsHeld(Rect rect) {
    // Tests the start of the press and not the present position, so a control keeps its finger
    // until release, and parts cut off by a scroll window do not answer.
    if (!_finger || !rect.Intersection(_clip).Contains(_finger->Start))
        return false;
    _finger->IsOnPanel = true;
    return true;
}

bool DebugGui::IsTapped(Rect rect) {
    return IsHeld(rect) && _finger->IsLifted && !_finger->HasDragged;
}

void DebugGui::Fill(Rect rect, Color color) {
    GraphicMesh& shape = Shape();
    shape.Use({});
    shape.AddQuad(rect, {}, Color32(color));
}

void DebugGui::Write(Rect rect, std::string_view text, Alignment align) {
    if (!rect.Overlaps(_clip))
        return;
    _text.SetText(text, {.Size = Style.FontSize, .MinSize = Style.FontSize / 2, .Align = align});
    _text.Arrange(rect);
    AddTextMesh(Shape(), _text, Style.Text);
}

GraphicMesh& DebugGui::Shape() {
    // A new piece starts only where the clip changes. Going back to an earlier clip starts another
    // one, which keeps later shapes on top.
    if (_pieces.empty() || _pieces.back().Clip != _clip)
        _pieces.push_back({_clip});
    return _pieces.back().Shape;
}

std::optional<DrawOrder> DebugGui::OrderFor(const Camera* camera, const Frustum&) {
    // Takes no part in any camera's own drawing, only in the pass that has no camera.
    return camera ? std::nullopt : std::optional(DrawOrder{SortingLayer::Popups, INT32_MAX});
}

void DebugGui::Draw(DrawList& list) {
    for (const Piece& piece : _pieces) {
        list.PushClip(piece.Clip);
        piece.Shape.Draw(list, {}, Matrix4::Identity);
        list.PopClip();
    }
}

} // namespace corvane
