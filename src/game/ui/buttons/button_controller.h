#pragma once

#include "engine/input/key_code.h"
#include "engine/scene/component.h"

namespace corvane {

class Button;

// The button of every screen, window and popup, on the object of the button that it drives. So far it brings the hot
// key: a press of its key clicks the button when the window that it sits in owns the hot keys.
class ButtonController final : public Component {
public:
    static void Describe(Fields<ButtonController>& f);

private:
    void OnCreate() override;
    void OnTick() override;
    bool IsAddressed() const;

    KeyCode _hotKey = KeyCode::None;
    bool _useHotKey = false;
    Ref<Button> _button;
};

} // namespace corvane
