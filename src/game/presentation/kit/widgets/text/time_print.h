#pragma once

#include "engine/audio/audio_source.h"
#include "engine/canvas/graphics/label.h"

namespace corvane {

// Types a message out on the label of its object, a character at a time in real time, with a sound while it types.
// Whoever steps through messages skips first, and goes on only when nothing was being typed.
class TimePrint final : public Component {
public:
    static void Describe(Fields<TimePrint>& f);

    void SetData(std::string_view text);
    // True, with the whole text shown, if a message was being typed.
    bool SkipPrint();
    bool IsPrinting() const { return _printing && _printing->IsRunning(); }

    void OnDisable() override;

private:
    Routine Print();
    void StopSound();

    float _printSpeed = 0.03f; // Seconds a character.
    Ref<Label> _textField;
    Ref<AudioSource> _printMessageSound; // Looping, while a message is typed.
    RoutineHandle _printing;
};

} // namespace corvane
