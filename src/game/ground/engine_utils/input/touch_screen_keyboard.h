#pragma once

#include "engine/scene/component.h"

#include <string>

namespace corvane {

class InputField;

// The device's keyboard for one line of text. Where the device has none on screen, a modal line of text stands in for
// it: Return or a press beside the line confirms, Escape cancels.
class TouchScreenKeyboard final : public Component {
public:
    enum class Status { Visible, Done, Canceled };

    // Single line, no auto-correction, no secure entry.
    static Ref<TouchScreenKeyboard> Open(std::string_view text);

    Status GetStatus() const { return _status; }
    const std::string& Text() const;
    // Takes it off the screen at the end of the frame.
    void Close();

private:
    void OnSubmitted(const std::string&) { _status = Status::Done; }
    void OnEditEnded(const std::string&);

    Ref<InputField> _field;
    Status _status = Status::Visible;
};

} // namespace corvane
