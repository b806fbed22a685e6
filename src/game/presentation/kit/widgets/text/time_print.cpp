/*
 * Types text out by raising the label's count of visible characters in a routine. SetData puts the
 * whole text on the label at once, hides it and starts Print. A new SetData, SkipPrint and
 * OnDisable can each cut a run short, so they stop the sound themselves; Print does so only when
 * it reaches the end.
 */
#include "game/presentation/kit/widgets/text/time_print.h"

#include "base/text.h"
#include "engine/scene/scene_object.h"

namespace corvane {
namespace {

const Registered<TimePrint> registered;

} // namespace

void TimePrint::Describe(Fields<TimePrint>& f) {
    f("PrintSpeed", &TimePrint::_printSpeed);
    f("TextField", &TimePrint::_textField).Required();
    f("PrintMessageSound", &TimePrint::_printMessageSound);
}

void TimePrint::SetData(std::string_view text) {
    _textField->SetText(text);
    _textField->SetVisibleCharacters(0);
    StopRoutine(_printing);
    StopSound();
    // An inactive label gets its text whole, with no routine and no sound.
    if (!_textField->IsActiveAndEnabled() || text.empty()) {
        _textField->SetVisibleCharacters(Label::AllCharacters);
        return;
    }
    _printing = StartRoutine(Print());
}

Routine TimePrint::Print() {
    if (_printMessageSound)
        _printMessageSound->Play();
    // The markup counts too, so a tagged message takes a little longer than its letters.
    const auto length = static_cast<size_t>(Text::Length(_textField->Text()));
    // At 0.03 seconds a character, a message of 100 characters takes about 3 seconds.
    for (size_t index = _textField->VisibleCharacters(); index < length; ++index) {
        _textField->SetVisibleCharacters(static_cast<int>(index + 1));
        co_yield WaitRealSeconds(_printSpeed);
    }
    StopSound();
}

bool TimePrint::SkipPrint() {
    if (!IsPrinting())
        return false;
    // Stopped before the text is revealed, or the routine's next step would cut it back to its own
    // index.
    StopRoutine(_printing);
    _textField->SetVisibleCharacters(Label::AllCharacters);
    StopSound();
    return true;
}

void TimePrint::OnDisable() {
    StopRoutine(_printing);
    StopSound();
}

void TimePrint::StopSound() {
    if (_printMessageSound)
        _printMessageSound->Stop();
}

} // namespace corvane
