#pragma once

#include "base/format.h"
#include "base/token.h"
#include "game/ground/windows/window_behaviour.h"

#include <span>

namespace corvane {

class Label;

// A short message that closes itself after a few seconds of real time. At most one is up: a new text takes the place
// of the one shown, and the same text again is dropped, so that taps on a locked control do not stack toasts or
// restart the count.
class WarningWindow final : public WindowBehaviour {
public:
    class WarningWindowData final : public WindowData {
    public:
        explicit WarningWindowData(std::string text) : Text(std::move(text)) {}

        std::string Text;
    };

    static const SceneObjectLinkSafe& Prefab();

    // A queued toast waits for the windows queued before it. The text is localised once more when the toast opens, so
    // that a key shows its text and a plain message stays as it is.
    static void Show(std::string_view message, bool queued);
    static void ShowKey(std::string_view messageKey, bool queued);
    static void CloseWarning();

    static void Describe(Fields<WarningWindow>& f);

    Ref<Label> WarningText;

protected:
    void BeforeOpen() override;
    void AfterOpen() override;
    void BeforeClose() override;
    void OnDestroy() override;

private:
    static void Opening(WarningWindow& window);
    void Forget();

    static inline Ref<WarningWindow> _lastWarning;

    float _windowTime = 3; // Seconds.
    std::string _text;     // As it was asked for.
    Token _timer;
};

// Warnings from anywhere.
namespace WarningExtensions {
void Warning(std::string_view text, bool queued);
void WarningLocalized(std::string_view text, bool queued);
// Always queued.
void WarningLocalized(std::string_view format, std::span<const FormatArgument> variables);
} // namespace WarningExtensions

} // namespace corvane
