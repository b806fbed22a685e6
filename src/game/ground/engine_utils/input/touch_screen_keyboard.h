#pragma once

#include "engine/scene/component.h"

#include <string>

namespace corvane {

class InputField;
class Label;

// The device's keyboard for one line of text. Where the device has none on screen, a modal window stands in for it:
// its question, the line, and two answers; Return confirms and Escape cancels as well.
class TouchScreenKeyboard final : public Component {
public:
    enum class Status { Visible, Done, Canceled };

    static void Describe(Fields<TouchScreenKeyboard>& f);

    // Single line, no auto-correction, no secure entry. The title is a key of the string table; empty asks plainly.
    // Null when the window's template cannot be made.
    static Ref<TouchScreenKeyboard> Open(std::string_view text, std::string_view title = {});

    Status GetStatus() const { return _status; }
    const std::string& Text() const;
    // Takes it off the screen at the end of the frame.
    void Close();

    void ActionConfirm();
    void ActionCancel();

    // A press beside the line, on an answer for one, takes the typing from it: it comes back to the line.
    void OnTick() override;

private:
    void Listen();
    void OnSubmitted(const std::string&) { _status = Status::Done; }
    void OnEditEnded(const std::string&);

    Ref<InputField> _field;
    Ref<Label> _title;
    Status _status = Status::Visible;
};

} // namespace corvane
